#!/bin/sh
# Builds the story-file and picture fuzz targets with clang and runs each for a few
# seconds from our seed corpus. Exits non-zero on any crash, sanitizer
# report or failed check.
#
#   tests/fuzz/run.sh BUILD_DIR [SECONDS_PER_TARGET]
set -eu

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [SECONDS_PER_TARGET]" >&2
  exit 2
fi
build=$1
seconds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
targets="lines choice branch flagset items save game png"

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DKELM_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for t in $targets; do
  cmake --build "$build" --target "fuzz_$t" -j2 >/dev/null
done

# New inputs go to a scratch corpus in the build folder; the seeds in the
# repository stay as we wrote them. Crash inputs land there too.
work="$build/fuzz-run"
mkdir -p "$work"
status=0
for t in $targets; do
  mkdir -p "$work/corpus-$t" "$work/artifacts-$t"
  echo "fuzz_$t: ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=8192 \
      -artifact_prefix="$work/artifacts-$t/" -print_final_stats=0 \
      "$work/corpus-$t" "$here/corpus/$t" >"$work/$t.log" 2>&1; then
    echo "fuzz_$t FAILED, see $work/$t.log and $work/artifacts-$t/" >&2
    tail -n 30 "$work/$t.log" >&2
    status=1
  else
    grep -E '^#[0-9]+.*DONE' "$work/$t.log" | tail -n 1 || true
  fi
done
exit $status
