#!/usr/bin/env bash
# Time from process start to the first title frame presented, headless:
# kelm-play runs two passes (the second pass's page flip presents the first
# drawn title frame) and exits, shutdown included. Prints the medians of RUNS
# runs: wall time, and CPU time (user + system), which a busy machine
# disturbs far less.
#   tools/bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-30}
cd "$build/game"
script=$(mktemp)
printf 'frames 2\n' >"$script"
out=$(mktemp)
for _ in $(seq "$runs"); do
  /usr/bin/time -a -o "$out" -f '%e %U %S' ./kelm-play "$script" >/dev/null
done
awk '{wall[NR] = $1 * 1000; cpu[NR] = ($2 + $3) * 1000}
  function median(a, n,   i, j, t) {
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  END { printf "startup to first title frame over %d runs: median wall %.0f ms, median CPU %.0f ms\n", NR, median(wall, NR), median(cpu, NR) }' "$out"
rm -f "$script" "$out"
