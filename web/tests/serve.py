#!/usr/bin/env python3
"""Static server for the page tests, on 127.0.0.1 only.

Serves the built site at /, the test harness (this folder) at /__test/, and
takes the harness's report. POST /__test/offline makes every site file fail
from then on (the page must come from its service worker). Counts the bytes
of every site file it sends, for the page's download size.
  serve.py SITE OUT  (prints the port on its first line)
"""
import base64
import http.server
import json
import os
import sys
import threading

SITE, OUT = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
TESTS = os.path.dirname(os.path.abspath(__file__))
state = {"offline": False, "sent": {}, "refused": 0}
lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def translate_path(self, path):
        path = path.split("?", 1)[0].split("#", 1)[0]
        if path.startswith("/__test/"):
            return os.path.join(TESTS, os.path.basename(path))
        rel = os.path.normpath(path.lstrip("/")) if path != "/" else "index.html"
        if rel.startswith(".."):
            return os.path.join(SITE, "missing")
        return os.path.join(SITE, rel)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")  # every load is counted
        super().end_headers()

    def do_GET(self):
        test = self.path.startswith("/__test/")
        if not test and state["offline"]:
            with lock:
                state["refused"] += 1
            self.send_error(503, "offline")
            return
        if not test:
            p = self.translate_path(self.path)
            if os.path.isfile(p):
                with lock:
                    key = os.path.relpath(p, SITE)
                    state["sent"][key] = state["sent"].get(key, 0) + os.path.getsize(p)
        super().do_GET()

    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(n)
        if self.path == "/__test/offline":
            state["offline"] = True
        elif self.path == "/__test/report":
            report = json.loads(body)
            os.makedirs(OUT, exist_ok=True)
            for name, url in report.pop("shots", {}).items():
                with open(os.path.join(OUT, name + ".png"), "wb") as f:
                    f.write(base64.b64decode(url.split(",", 1)[1]))
            with lock:
                report["served"] = dict(state["sent"])
                report["refusedOffline"] = state["refused"]
            tmp = os.path.join(OUT, "report.json.tmp")
            with open(tmp, "w") as f:
                json.dump(report, f, indent=2)
            os.replace(tmp, os.path.join(OUT, "report.json"))
        else:
            self.send_error(404)
            return
        self.send_response(204)
        self.end_headers()

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
