#!/usr/bin/env python3
"""Reads the page test's report (web/tests/run.sh): prints the figures, checks
every step and the screenshots, compares the page's menu with the desktop's.
  check.py OUT [SITE]   (exit 1 when something failed)"""
import json
import os
import subprocess
import sys

out = sys.argv[1]
report = json.load(open(os.path.join(out, "report.json")))
failed = []


def im(tool):
    # ImageMagick by its Debian path: another `convert` may come first on PATH.
    for p in ("/usr/bin/%s-im6.q16" % tool, "/usr/bin/%s" % tool):
        if os.path.exists(p):
            return p
    return None


def spread(png):
    """Standard deviation of the picture's grey levels, 0..1 (0: one flat colour)."""
    r = subprocess.run([im("identify"), "-format", "%[fx:standard_deviation]", png],
                       capture_output=True, text=True)
    return float(r.stdout.strip() or 0)


for s in report["steps"]:
    print(("ok   " if s["ok"] else "FAIL ") + s["name"] + (" (" + s["detail"] + ")" if s["detail"] else ""))
    if not s["ok"]:
        failed.append(s["name"])

print("canvas %sx%s; menu: first frame %s ms, complete %s ms after navigation (offline: %s ms, %s ms)" % (
    *report.get("canvas", ["?", "?"]), report.get("firstFrameMs"), report.get("menuCompleteMs"),
    report.get("offlineFirstFrameMs"), report.get("offlineMenuCompleteMs")))
served = report.get("served", {})
site = os.path.join(os.path.dirname(os.path.abspath(out)), "site") if len(sys.argv) < 3 else sys.argv[2]
files = {k: os.path.getsize(os.path.join(site, k)) for k in served if os.path.exists(os.path.join(site, k))}
print("the page: %.2f MB in %d files (%s); %.2f MB sent in all (the service worker fetches each file once more)" % (
    sum(files.values()) / 1e6, len(files), ", ".join("%s %.2f MB" % (k, v / 1e6) for k, v in
    sorted(files.items(), key=lambda kv: -kv[1]) if v > 50000), sum(served.values()) / 1e6))
print("requests refused while offline: %d" % report.get("refusedOffline", 0))
if not report.get("refusedOffline") and report.get("offlineFirstFrameMs") is None:
    failed.append("the offline load did not happen")
if "text" in report:
    t = report["text"]
    print("text field 600x140 at 32 px: SDL2_ttf in the program %s ms, browser canvas %s ms (web font load %s ms)" % (
        t["ttfMsPerField"], t["canvasMsPerField"], t["webFontLoadMs"]))
busiest = None
for act, f in report.get("activities", {}).items():
    d, g = f["draw"], f["frameInterval"]
    print("  %-12s draw ms median %s p95 %s max %s (%s frames); browser frame interval median %s p95 %s; audio peak %s" % (
        act, d.get("median"), d.get("p95"), d.get("max"), d.get("n"), g.get("median"), g.get("p95"), f.get("audioPeak")))
    if d.get("n") and (busiest is None or d["p95"] > busiest[1]["p95"]):
        busiest = (act, d)
if busiest:
    print("busiest: %s, draw p95 %s ms, max %s ms" % (busiest[0], busiest[1]["p95"], busiest[1]["max"]))

for shot in ("menu", "menu-offline", "menu-after-back"):
    p = os.path.join(out, shot + ".png")
    if not os.path.exists(p):
        failed.append(shot + " screenshot missing")
        print("FAIL no %s screenshot" % shot)
    elif spread(p) < 0.05:
        failed.append(shot + " screenshot is flat")
        print("FAIL the %s screenshot is one flat colour" % shot)

desk = os.path.join(out, "menu-desktop.png")
if os.path.exists(desk) and im("compare"):
    web = os.path.join(out, "menu.png")
    r = subprocess.run([im("compare"), "-metric", "RMSE", web, desk, os.path.join(out, "menu-diff.png")],
                       capture_output=True, text=True)
    rmse = r.stderr.strip()
    r = subprocess.run([im("compare"), "-metric", "AE", "-fuzz", "10%", web, desk, "null:"],
                       capture_output=True, text=True)
    try:
        differing = float(r.stderr.split()[0])
    except (ValueError, IndexError):
        differing = -1
    size = subprocess.run([im("identify"), "-format", "%w %h", web], capture_output=True, text=True).stdout.split()
    n = int(size[0]) * int(size[1]) if len(size) == 2 else 1
    share = differing / n if differing >= 0 else 1
    print("menu against the desktop build: RMSE %s; %.1f %% of pixels differ by more than 10 %%" % (rmse, 100 * share))
    # Moving clouds and antialiasing differ (about 1 %); another language, a
    # missing picture or a misplaced stage differ far more.
    if share > 0.03:
        failed.append("the menu differs from the desktop's")
        print("FAIL the page's menu differs from the desktop's on %.0f %% of its pixels" % (100 * share))
else:
    print("no desktop screenshot to compare with (set MENAGERIE_NATIVE)")

print("FAILED: " + "; ".join(failed) if failed else "all page tests passed")
sys.exit(1 if failed else 0)
