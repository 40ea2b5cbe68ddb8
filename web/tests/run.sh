#!/bin/sh
# The page in a real browser: headless Chromium opens the built site from a
# local server, plays it with touch events (web/tests/drive.js) and reports;
# then the menu is compared with the desktop build's at the same size.
#   web/tests/run.sh [SITE [OUT]]
# SITE defaults to build/web/site, OUT to build/web/test-out. MENAGERIE_NATIVE
# names the desktop program for the comparison (default: build/default/menagerie;
# none found: the comparison is skipped). WEB_TEST_ACTIVITIES: the activities
# played (default: the first menu page and three of the second). Exits non-zero when a step failed.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
site=${1:-$root/build/web/site}
out=${2:-$root/build/web/test-out}
activities=${WEB_TEST_ACTIVITIES:-animalitos,marinos,jungla,perritos,saltitos,huevo,voladores,caparazon,monos,escondidos,delfin,sapitos,nivel2:granja,nivel2:nocturnos,nivel2:profundo}
native=${MENAGERIE_NATIVE:-$root/build/default/menagerie}
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "run.sh: no chromium (apt-get install chromium)"; exit 2; }
[ -f "$site/index.html" ] || { echo "run.sh: no page in $site (cmake --build --preset web)"; exit 2; }
rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d)
server_pid=
browser_pid=
cleanup() {
  [ -n "$browser_pid" ] && kill -- "-$browser_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT INT TERM

python3 "$root/web/tests/serve.py" "$site" "$out" >"$tmp/port" 2>"$out/server.log" &
server_pid=$!
for _ in $(seq 50); do [ -s "$tmp/port" ] && break; sleep 0.1; done
port=$(head -n1 "$tmp/port")
[ -n "$port" ] || { echo "run.sh: the test server did not start"; cat "$out/server.log"; exit 2; }

sandbox=
[ "$(id -u)" = 0 ] && sandbox=--no-sandbox
# Its own process group, so the browser and its helpers end together.
setsid "$browser" --headless --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --user-data-dir="$tmp/profile" $sandbox --use-gl=swiftshader --enable-unsafe-swiftshader \
  --touch-events=enabled --autoplay-policy=no-user-gesture-required --window-size=1000,760 --hide-scrollbars --enable-logging=stderr --v=0 \
  "http://127.0.0.1:$port/__test/harness.html?activities=$activities" \
  >"$out/browser.log" 2>&1 &
browser_pid=$!

limit=${WEB_TEST_TIMEOUT:-600}
t=0
while [ ! -f "$out/report.json" ]; do
  sleep 1
  t=$((t + 1))
  if [ $t -ge "$limit" ]; then echo "run.sh: no report after $limit s"; tail -20 "$out/browser.log"; exit 1; fi
done
kill -- "-$browser_pid" 2>/dev/null || true
browser_pid=

# The desktop build's menu at the same size and seed.
if [ -x "$native" ]; then
  x=
  [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null && x="xvfb-run -a"
  printf 'tick 75\nscreenshot %s\nquit\n' "$out/menu-desktop.png" |
    MENAGERIE_PACKAGES="${MENAGERIE_PACKAGES:-$(dirname "$native")/packages}" \
    $x "$native" --headless --seed 1 --lang es --script - >"$out/desktop.log" 2>&1 || true
fi

python3 "$root/web/tests/check.py" "$out" "$site"
