#!/usr/bin/env bash
# Menagerie's start-up, memory and idle processor time beside peer programs,
# measured in one run on one screen:
#   bench/peers.sh [ROUNDS]      (default 10; MENAGERIE=path/to/menagerie)
# Peers: Tux Paint (apt-get install tuxpaint) and, when installed, GCompris
# (apt-get install gcompris-qt). A run takes about three minutes.
#
# The reference machine: every program runs on processors $APP_CPUS (default
# 0,1) with LP_NUM_THREADS=2 and SDL_AUDIODRIVER=dummy, with a scratch HOME, on
# one Xvfb of this script's own at 1920x1080x24.
#
# One method times every program, whatever it draws with: bench/firstframe
# (built here) reads the clock, forks and execs the program, then watches the
# screen. Each time the X DAMAGE extension reports drawing it copies the area
# of the program's top-level window off the screen (MIT-SHM); the first copy
# whose pixels are not all one colour is the first drawn frame. A mapped or
# cleared window does not count; a splash or loading bar does. The pointer is
# hidden and its square left out. Xvfb and the watcher run on $WATCH_CPUS
# (default: two processors outside $APP_CPUS where the machine has them), so
# that watching takes nothing from the programs' two.
#
# Rounds start the programs in turn (A B C A B C ...), full screen, then in a
# 960x540 window, after one untimed start of each (caches warm, first-run
# dialogs over). Then each runs once more in each mode for "still": when its
# window last changed before a second without change (a loading screen is
# over by then). The full-screen one is left at its menu: 2 s after still,
# RSS and PSS from /proc/PID/smaps_rollup (with its child processes), then
# utime+stime from /proc/PID/stat over $IDLE_SECONDS (default 20), with the X
# server's beside it.
#
# The peers' flags: with no window manager, Tux Paint's --fullscreen=native
# stays a 1x1 window, so full screen is --fullscreen=yes --1920x1080; GCompris
# has no size flag (Qt's -qwindowgeometry 960x540 gives 960 wide, and it keeps
# a minimum height).
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/lib.sh
rounds="${1:-10}"
app="${MENAGERIE:-build/default/menagerie}"
idle="${IDLE_SECONDS:-20}"
app_cpus="${APP_CPUS:-0,1}"
export PATH="$PATH:/usr/games"
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "usage: bench/peers.sh [ROUNDS]" >&2; exit 1; }

missing=()
[ -x "$app" ] || missing+=("no $app: cmake --build <build dir> --target menagerie, or set MENAGERIE")
command -v Xvfb >/dev/null || missing+=("no Xvfb: apt-get install xvfb")
command -v tuxpaint >/dev/null || missing+=("no Tux Paint: apt-get install tuxpaint")
command -v c++ >/dev/null || missing+=("no C++ compiler: apt-get install g++")
if [ ${#missing[@]} -gt 0 ]; then
  printf 'peers: %s\n' "${missing[@]}" >&2
  exit 1
fi
have_gcompris=1
command -v gcompris-qt >/dev/null || have_gcompris=0

out="$(dirname "$app")/bench/peers"
mkdir -p "$out"
watcher="$(dirname "$app")/bench/firstframe"
if [ ! -x "$watcher" ] || [ bench/firstframe.cpp -nt "$watcher" ]; then
  if ! c++ -O2 -std=c++20 -o "$watcher" bench/firstframe.cpp -lX11 -lXext -lXfixes -lXdamage \
    2>"$out/build.log"; then
    echo "peers: cannot build bench/firstframe.cpp (see $out/build.log):" \
      "apt-get install libx11-dev libxext-dev libxfixes-dev libxdamage-dev" >&2
    exit 1
  fi
fi

# The watcher's processors: two not given to the programs, else the same.
if [ -z "${WATCH_CPUS:-}" ]; then
  declare -A taken=()
  IFS=, read -ra parts <<<"$app_cpus"
  for p in "${parts[@]}"; do
    if [[ "$p" == *-* ]]; then for ((c = ${p%-*}; c <= ${p#*-}; c++)); do taken[$c]=1; done
    else taken[$p]=1; fi
  done
  free_cpus=()
  for ((c = 0; c < $(nproc) && ${#free_cpus[@]} < 2; c++)); do
    [ -n "${taken[$c]:-}" ] || free_cpus+=("$c")
  done
  WATCH_CPUS="$(IFS=,; echo "${free_cpus[*]:-$app_cpus}")"
fi

scratch="$(mktemp -d)"
at_exit 'rm -rf "$scratch"'
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run" LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
own_xvfb "$WATCH_CPUS"

names=(Menagerie "Tux Paint")
full=("$app" "tuxpaint --fullscreen=yes --1920x1080 --startblank --nolockfile")
window=("$app --windowed" "tuxpaint --windowed --960x540 --startblank --nolockfile")
if [ $have_gcompris = 1 ]; then
  names+=(GCompris)
  full+=("gcompris-qt -f")
  window+=("gcompris-qt -w -qwindowgeometry 960x540")
fi
n=${#names[@]}
log="$out/programs.log"
: >"$log"

# Starts one program and prints "FIRST STILL PID" (ms; STILL -1 when not asked).
start_watched() {
  taskset -c "$WATCH_CPUS" "$watcher" --cpus "$app_cpus" --timeout 30000 "$@" 2>>"$log"
}

echo "peers: $rounds rounds; programs on processors $app_cpus (LP_NUM_THREADS=2)," \
  "Xvfb and watcher on $WATCH_CPUS; $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
for ((p = 0; p < n; p++)); do
  start_watched -- ${full[p]} >/dev/null || true
  start_watched -- ${window[p]} >/dev/null || true
done

declare -A times=() at=()
: >"$out/times.txt"
for mode in full window; do
  for ((r = 0; r < rounds; r++)); do
    for ((p = 0; p < n; p++)); do
      if [ $mode = full ]; then cmd=${full[p]}; else cmd=${window[p]}; fi
      if line="$(start_watched -- $cmd)" && [ -n "$line" ]; then
        times[$mode,$p]+="${line%% *} "
        at[$mode,$p,$r]="${line%% *}"
        echo "$mode ${names[p]// /_} $r ${line%% *}" >>"$out/times.txt"
      else
        echo "peers: ${names[p]} ($mode) drew nothing in one round (see $log)" >&2
      fi
    done
  done
done

# The pids of a process and its descendants.
tree() {
  local p="$1" c
  echo "$p"
  for c in $(cat /proc/"$p"/task/*/children 2>/dev/null); do tree "$c"; done
}
# utime+stime of processes, in clock ticks.
ticks() {
  local sum=0 p s f
  for p in "$@"; do
    s="$(cat /proc/"$p"/stat 2>/dev/null)" || continue
    read -ra f <<<"${s##*) }"
    sum=$((sum + f[11] + f[12]))
  done
  echo "$sum"
}
hz="$(getconf CLK_TCK)"

declare -A still=() stillw=() rss=() pss=() cpu=() xcpu=()
for ((p = 0; p < n; p++)); do
  if line="$(start_watched --settle 1000 -- ${window[p]})" && [ -n "$line" ]; then
    read -r _ st _ <<<"$line"
    stillw[$p]="$st"
  fi
  cmd=${full[p]}
  [ $p = 0 ] && cmd="$cmd --trace"
  tag="$(tr -cd 'A-Za-z' <<<"${names[p]}")"
  fifo="$scratch/held"
  rm -f "$fifo" && mkfifo "$fifo"
  # The watcher itself in the background (not a subshell around it), so
  # that ending it ends the program too.
  taskset -c "$WATCH_CPUS" "$watcher" --cpus "$app_cpus" --timeout 30000 --settle 1000 --hold \
    --save "$out/$tag" -- $cmd >"$fifo" 2>>"$log" &
  held=$!
  line=""
  read -r line <"$fifo" || true
  if [ -z "$line" ]; then
    echo "peers: ${names[p]} did not come up for the memory run (see $log)" >&2
    wait $held || true
    continue
  fi
  read -r _ st pid <<<"$line"
  still[$p]="$st"
  sleep 2
  pids=($(tree "$pid"))
  read -r r s < <(for q in "${pids[@]}"; do cat /proc/"$q"/smaps_rollup 2>/dev/null; done |
    awk '/^Rss:/ { r += $2 } /^Pss:/ { s += $2 } END { printf "%.1f %.1f\n", r / 1024, s / 1024 }')
  rss[$p]="$r" pss[$p]="$s"
  a0="$(ticks $(tree "$pid"))" x0="$(ticks "$OWN_XVFB_PID")"
  sleep "$idle"
  a1="$(ticks $(tree "$pid"))" x1="$(ticks "$OWN_XVFB_PID")"
  cpu[$p]="$(awk -v d=$((a1 - a0)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.2f", 100 * d / hz / s }')"
  xcpu[$p]="$(awk -v d=$((x1 - x0)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.2f", 100 * d / hz / s }')"
  kill $held 2>/dev/null || true
  wait $held 2>/dev/null || true
done

echo
printf '%-34s %8s %8s %8s %6s %9s\n' "start to first drawn frame, ms" median min max runs \
  "/Tux Paint"
declare -A median=()
for mode in full window; do
  for ((p = 0; p < n; p++)); do
    label="${names[p]}, full screen 1920x1080"
    [ $mode = window ] && label="${names[p]}, 960x540 window"
    read -ra v <<<"${times[$mode,$p]:-}"
    if [ ${#v[@]} -eq 0 ]; then
      printf '%-34s %8s\n' "$label" "none drawn"
      continue
    fi
    read -r med lo hi < <(stats "${v[@]}")
    median[$mode,$p]="$med"
    # Round by round against Tux Paint started next to it: steadier than the
    # medians when the machine's speed drifts.
    ratios=()
    for ((r = 0; r < rounds; r++)); do
      a="${at[$mode,$p,$r]:-}" b="${at[$mode,1,$r]:-}"
      [ -n "$a" ] && [ -n "$b" ] && ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { print a / b }')")
    done
    ratio="-"
    [ ${#ratios[@]} -gt 0 ] && ratio="$(stats "${ratios[@]}" | awk '{ printf "%.2f", $1 }')"
    printf '%-34s %8.0f %8.0f %8.0f %6d %9s\n' "$label" "$med" "$lo" "$hi" ${#v[@]} "$ratio"
  done
done
echo "(/Tux Paint: the median of each round's ratio; every start: $out/times.txt)"
echo
printf '%-34s %17s   %s\n' "one more run each" "still at, ms" "at the menu, full screen"
printf '%-34s %8s %8s %8s %8s %8s %8s\n' "" window full "RSS MiB" "PSS MiB" "CPU %" "Xvfb %"
for ((p = 0; p < n; p++)); do
  [ -n "${rss[$p]:-}" ] || continue
  st="${still[$p]}" sw="${stillw[$p]:--}"
  [ "$st" = "-1.0" ] && st="never"
  [ "$sw" = "-1.0" ] && sw="never"
  printf '%-34s %8s %8s %8s %8s %8s %8s\n' "${names[p]}" "${sw%.*}" "${st%.*}" "${rss[$p]}" \
    "${pss[$p]}" "${cpu[$p]}" "${xcpu[$p]}"
done
echo "(CPU over ${idle} s at the menu, one clock tick $(awk -v hz="$hz" -v s="$idle" \
  'BEGIN { printf "%.2f", 100 / hz / s }') %; PSS splits shared libraries among all the machine's
  processes that map them, so it moves with what else runs; frames the watcher saw: $out/*.ppm)"

echo
verdict() {  # name value goal unit
  local f="%.2f"
  [ "$4" = ms ] && f="%.0f"
  awk -v n="$1" -v v="$2" -v g="$3" -v u="$4" -v f="$f" 'BEGIN {
    printf "  %s: " f " %s, goal <= " f " %s: ", n, v, u, g, u
    if (v <= g) print "met"; else printf "missed by " f " %s\n", v - g, u }'
}
echo "goals:"
[ -n "${median[full,0]:-}" ] && verdict "Menagerie full screen, median start" "${median[full,0]}" 300 ms
[ -n "${median[window,0]:-}" ] && [ -n "${median[window,1]:-}" ] &&
  verdict "Menagerie 960x540 window, median start (Tux Paint's)" "${median[window,0]}" \
    "${median[window,1]}" ms
[ -n "${cpu[0]:-}" ] && verdict "Menagerie idle CPU at the menu" "${cpu[0]}" 0.2 %
grep -h 'first frame drawn' "$log" | tail -n1 | sed 's/^/Menagerie trace: /' || true
[ $have_gcompris = 1 ] || echo "(GCompris not installed: apt-get install gcompris-qt to add it)"
if grep -q 'already on the screen' "$log"; then
  echo "peers: warning: a program started while another's window was still up (see $log)"
fi
