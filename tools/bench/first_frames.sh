#!/usr/bin/env bash
# The frame budget when pictures first appear: plays every recorded route
# (tests/storyc/routes, as tools/dev/record_play.py plays them, without the
# shots) with kelm-frame-cpu --paced, and prints each route's worst frame by
# the game thread's CPU, then the worst of all against the limit of 16.7 ms
# (one frame at 60 Hz). Exits 1 when a frame is over it. A benchmark run on
# purpose, on a quiet machine: CPU time is what it reads, but a loaded
# machine still slows the caches and the clock.
#   tools/bench/first_frames.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath "${1:-build}")
rounds=${2:-1}
limit=16.7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$root/tools/dev/record_play.py" "$root/tests/storyc/routes" "$build/game" "$work/recorded" >/dev/null
for play in "$work"/recorded/*.play; do
  grep -v '^shot ' "$play" >"$work/$(basename "$play")"
done
worst=0
for round in $(seq "$rounds"); do
  for play in "$work"/*.play; do
    route=$(basename "$play" .play)
    line=$(cd "$build/game" && "$build/tools/play/kelm-frame-cpu" "$play" 1 --paced |
           sed -n "/worst by the game thread's CPU/{n;p;}")
    ms=$(echo "$line" | awk '{print $7}')
    echo "round $round, $route: $line"
    worst=$(awk -v a="$worst" -v b="$ms" 'BEGIN { print (b > a ? b : a) }')
  done
done
if awk -v w="$worst" -v l="$limit" 'BEGIN { exit !(w <= l) }'; then
  echo "worst game-thread frame $worst ms: within the $limit ms limit"
else
  echo "worst game-thread frame $worst ms: over the $limit ms limit"
  exit 1
fi
