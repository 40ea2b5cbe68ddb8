#!/usr/bin/env bash
# Start to first drawn menu frame, from exec, full screen and windowed, over
# several runs (the window front's own trace line tells when its first frame
# was presented). On the reference machine:
#   LP_NUM_THREADS=2 taskset -c 0,1 bench/startup.sh [RUNS]
# Needs a display (runs its own Xvfb at 1920x1080 when DISPLAY is unset).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
app="${MENAGERIE:-build/default/menagerie}"
runs="${1:-5}"
if [ -z "${DISPLAY:-}" ]; then own_xvfb; fi
measure() {
  local mode="$1" flags="$2" all=()
  for ((i = 0; i < runs; i++)); do
    local fifo; fifo="$(mktemp -u)"; mkfifo "$fifo"
    local t0; t0=$(date +%s%N)
    "$app" --trace $flags 2>"$fifo" &
    local pid=$!
    while IFS= read -r line; do
      if [[ "$line" == *"first frame drawn"* ]]; then
        all+=($(( ($(date +%s%N) - t0) / 1000000 )))
        break
      fi
    done <"$fifo"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -f "$fifo"
  done
  read -r med lo hi < <(stats "${all[@]}")
  echo "$mode: start to first menu frame $lo-$hi ms, median $med ms ($runs runs)"
}
measure "full screen" ""
measure "960x540 window" "--windowed"
