# Pieces the start-up scripts share; source it from bash.

# Prints "MEDIAN MIN MAX" of the numbers given (an even count's median is the
# mean of the middle two); nothing for none.
stats() {
  [ $# -gt 0 ] || return 0
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
          printf "%g %g %g\n", m, v[1], v[NR] }'
}

# Runs a shell command when the script exits, after those asked for before.
BENCH_AT_EXIT=()
at_exit() {
  BENCH_AT_EXIT+=("$1")
  trap 'for c in "${BENCH_AT_EXIT[@]}"; do eval "$c"; done' EXIT
}

# Starts an Xvfb of its own at 1920x1080x24 on a free display number, with a
# black root (so an empty screen is one colour), exports DISPLAY and ends it
# when the script exits. Optional argument: the processors to keep it on.
own_xvfb() {
  command -v Xvfb >/dev/null || { echo "no Xvfb: apt-get install xvfb" >&2; exit 1; }
  local fd_file; fd_file="$(mktemp)"
  local pin=(); [ -n "${1:-}" ] && pin=(taskset -c "$1")
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 1920x1080x24 -br -nolisten tcp 3>"$fd_file" \
    >/dev/null 2>&1 &
  OWN_XVFB_PID=$!
  at_exit 'kill "$OWN_XVFB_PID" 2>/dev/null || true'
  for ((i = 0; i < 100; i++)); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  [ -s "$fd_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$fd_file")"
  rm -f "$fd_file"
}
