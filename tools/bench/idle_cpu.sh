#!/usr/bin/env bash
# CPU used by the real game idling in a real window under Xvfb, as a share of
# one core: runs kelm for SECONDS (after a second of warm-up) and reads its
# user+system time from /proc.
#   tools/bench/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
build=$(realpath "${1:-build}")
seconds=${2:-10}
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 2; }
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
cd "$build/game"
DISPLAY=$display ./kelm &
game=$!
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
t0=$(ticks); s0=$(date +%s%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s%N)
kill -TERM $game; wait $game || true
hz=$(getconf CLK_TCK)
awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) \
  'BEGIN {printf "idle title in a real window: %.1f%% of one core over %.1f s\n", 100 * (t / hz) / (ns / 1e9), ns / 1e9}'
