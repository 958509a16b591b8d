#!/usr/bin/env bash
# The Linux build's side of the page's figures (page_check.py --figures):
# what a player downloads (the program and its data, raw and gzip -9 per
# file), and the real game in a window under Xvfb with Start clicked and the
# first line typed out: its CPU over SECONDS and its memory. A sound server
# running (PulseAudio, PipeWire) takes the game's sound, and its CPU is
# counted beside the game's, as page_check.py counts it beside Chromium's;
# without one the game's sound runs on its frame clock, unheard.
#   tests/web/linux_figures.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-10}
cd "$build/game"
python3 - <<'PY'
import gzip, os
files = ["kelm"] + [os.path.join(r, n) for d in ("resource", "images") for r, _, ns in os.walk(d) for n in ns]
raw = sum(os.path.getsize(f) for f in files)
packed = sum(len(gzip.compress(open(f, "rb").read(), 9)) for f in files)
print("download (kelm, resource/, images/): %d bytes raw, %d bytes gzip -9 per file" % (raw, packed))
PY
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display
./kelm 2>/dev/null &
game=$!
sleep 2
window=$(xdotool search --sync --pid $game | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"
# Start, at (100, 400) of the picture; the line is out well within 5 s.
xdotool mousemove $((X + 100)) $((Y + 400)) click 1
sleep 5
server=$(pgrep -x 'pulseaudio|pipewire|pipewire-pulse' | head -1 || true)
ticks() { if [ -n "$1" ]; then awk '{print $14 + $15}' "/proc/$1/stat"; else echo 0; fi; }
t0=$(ticks $game); v0=$(ticks "$server"); s0=$(date +%s%N)
sleep "$seconds"
t1=$(ticks $game); v1=$(ticks "$server"); s1=$(date +%s%N)
echo "memory: $(grep -E 'VmHWM|VmRSS' /proc/$game/status | tr -s ' \t\n' ' ')"
kill -TERM $game; wait $game || true
awk -v t=$((t1 - t0)) -v v=$((v1 - v0)) -v server="$server" -v hz="$(getconf CLK_TCK)" -v ns=$((s1 - s0)) \
  'BEGIN {s = ns / 1e9
          printf "CPU with the first line typed out: %.1f%% of one core over %.1f s: the game %.1f%%, the sound server %s\n",
                 100 * ((t + v) / hz) / s, s, 100 * (t / hz) / s,
                 server == "" ? "not running" : sprintf("%.1f%%", 100 * (v / hz) / s)}'
