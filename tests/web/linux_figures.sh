#!/usr/bin/env bash
# The Linux build's side of the page's figures (page_check.py --figures):
# what a player downloads (the program and its data, raw and gzip -9 per
# file), and the real game in a window under Xvfb with Start clicked and the
# first line typed out: its CPU over SECONDS and its memory.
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
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
t0=$(ticks); s0=$(date +%s%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s%N)
echo "memory: $(grep -E 'VmHWM|VmRSS' /proc/$game/status | tr -s ' \t\n' ' ')"
kill -TERM $game; wait $game || true
awk -v t=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v ns=$((s1 - s0)) \
  'BEGIN {printf "CPU with the first line typed out: %.1f%% of one core over %.1f s\n", 100 * (t / hz) / (ns / 1e9), ns / 1e9}'
