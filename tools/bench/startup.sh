#!/usr/bin/env bash
# Time from process start to the first title frame presented, headless:
# kelm-play runs two passes (the second pass's page flip presents the first
# drawn title frame) and exits. Prints the median of RUNS runs in ms.
#   tools/bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-30}
cd "$build/game"
script=$(mktemp)
printf 'frames 2\n' >"$script"
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  ./kelm-play "$script" >/dev/null
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
rm -f "$script"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "startup to first title frame: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", a[int((NR+1)/2)]/1000, a[1]/1000, a[NR]/1000, NR}'
