#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# headless from another working directory, through one activity.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/menagerie share/menagerie/hub.json share/menagerie/common.json \
         share/applications/org.menagerie.Menagerie.desktop \
         share/icons/hicolor/scalable/apps/org.menagerie.Menagerie.svg \
         share/icons/hicolor/48x48/apps/org.menagerie.Menagerie.png \
         share/metainfo/org.menagerie.Menagerie.metainfo.xml share/man/man6/menagerie.6.gz \
         share/doc/menagerie/LICENSE share/doc/menagerie/copyright; do
  [ -e "$prefix/$f" ] || { echo "install: $f is missing"; exit 1; }
done
cd /
out="$(env -u MENAGERIE_PACKAGES "$prefix/bin/menagerie" --headless --script - <<'SCRIPT'
tick 3
tapon perritos
tick 10
expect /hub/perritos visible 1
tapon instrucciones
tick 3
tapon volver
tick 3
quit
SCRIPT
)"
echo "$out" | grep -v '^trace:' | grep -qx ok || { echo "installed app did not open an activity:"; echo "$out"; exit 1; }
echo "$out" | grep -q FAIL && { echo "$out"; exit 1; }
"$prefix/bin/menagerie" --version
