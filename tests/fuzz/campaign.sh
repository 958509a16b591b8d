#!/bin/sh
# A long fuzzing campaign over every story-file reader and the picture decoder: runs each fuzzer for
# MINUTES, keeps what it finds in a corpus that lives on between campaigns,
# minimises that corpus, and reports per reader the executions, libFuzzer's
# edge and feature counts, and the source lines the kept corpus reaches.
#
#   tests/fuzz/campaign.sh BUILD MINUTES
#
# MINUTES is per reader, and may be a fraction. Optional environment:
#   KELM_FUZZ_CORPUS  where corpora, crash inputs and logs live
#                     (default BUILD/fuzz-campaign; BUILD is not committed)
#   KELM_FUZZ_RUNS    also stop a reader after this many executions
#   KELM_FUZZ_JOBS    how many readers run at once (default 1)
#   KELM_FUZZ_READERS which readers (default: all of them)
# Exits non-zero if any reader crashed, tripped a sanitizer or a check; the
# input that did it is kept in CORPUS/artifacts-READER/.
set -eu

if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD MINUTES" >&2
  exit 2
fi
build=$1
minutes=$2
# MINUTES may be a fraction; libFuzzer reads a time of 0 as "no limit".
total_seconds=$(awk -v m="$minutes" 'BEGIN { s = int(m * 60); print (s >= 1 ? s : 0) }')
if [ "$total_seconds" -lt 1 ]; then
  echo "$0: MINUTES must come to at least one second" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
readers=${KELM_FUZZ_READERS:-"lines choice branch flagset items save png"}
jobs=${KELM_FUZZ_JOBS:-1}
mkdir -p "$build"
build=$(cd "$build" && pwd)
work=${KELM_FUZZ_CORPUS:-$build/fuzz-campaign}
mkdir -p "$work"
work=$(cd "$work" && pwd)
coverage_build="$build/coverage"

# The files whose lines each reader is answerable for.
sources_of() {
  case $1 in
    lines) echo story/line_table.cpp platform/field_file.cpp ;;
    choice|branch|flagset) echo story/decision_tables.cpp platform/field_file.cpp ;;
    items) echo story/items.cpp platform/field_file.cpp ;;
    save) echo save/save_slots.cpp platform/field_file.cpp ;;
    png) echo platform/png_read.cpp platform/prepared_frames.cpp ;;
  esac
}

echo "building the fuzz targets in $build and, with coverage, in $coverage_build"
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build" -DKELM_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
CC=clang CXX=clang++ cmake -S "$source_dir" -B "$coverage_build" -DKELM_FUZZ=ON \
  -DKELM_FUZZ_COVERAGE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
for t in $readers; do
  cmake --build "$build" --target "fuzz_$t" -j2 >/dev/null
  cmake --build "$coverage_build" --target "fuzz_$t" -j2 >/dev/null
done

# One reader: fuzz, then merge the corpus down to the inputs that still add
# coverage, then replay it through the coverage build. Writes READER.result.
campaign_one() {
  t=$1
  fuzzer="$build/tests/fuzz/fuzz_$t"
  corpus="$work/corpus-$t"
  mkdir -p "$corpus" "$work/artifacts-$t"
  runs_option=""
  [ -n "${KELM_FUZZ_RUNS:-}" ] && runs_option="-runs=$KELM_FUZZ_RUNS"
  started=$(date +%s)
  status=ok
  # shellcheck disable=SC2086
  if ! "$fuzzer" -max_total_time="$total_seconds" $runs_option -max_len=8192 \
      -artifact_prefix="$work/artifacts-$t/" -print_final_stats=1 \
      "$corpus" "$here/corpus/$t" >"$work/$t.log" 2>&1; then
    status=FAILED
  fi
  seconds=$(($(date +%s) - started))
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log" | tail -n 1)

  before=$(find "$corpus" -type f | wc -l)
  rm -rf "$corpus.min"
  mkdir "$corpus.min"
  "$fuzzer" -merge=1 -max_len=8192 "$corpus.min" "$corpus" >"$work/$t.merge.log" 2>&1
  rm -rf "$corpus"
  mv "$corpus.min" "$corpus"
  after=$(find "$corpus" -type f | wc -l)

  # Replaying the kept corpus gives the edges and features it holds.
  replay=$("$fuzzer" -runs=0 -max_len=8192 "$corpus" 2>&1 | grep -E 'INITED|DONE' | tail -n 1 |
           sed -n 's/.*\(cov: [0-9]*\) \(ft: [0-9]*\).*/\1 \2/p')

  rm -f "$work/$t".profraw*
  LLVM_PROFILE_FILE="$work/$t.profraw" "$coverage_build/tests/fuzz/fuzz_$t" -runs=0 \
    -max_len=8192 "$corpus" >/dev/null 2>&1 || true
  lines=""
  llvm-profdata merge -sparse "$work/$t.profraw" -o "$work/$t.profdata" 2>/dev/null ||
    lines=" (no coverage profile)"
  for f in $(sources_of "$t"); do
    row=$(llvm-cov report "$coverage_build/tests/fuzz/fuzz_$t" -instr-profile="$work/$t.profdata" \
          "$source_dir/$f" 2>/dev/null | grep -F "$f" | awk '{print $(NF-3) " of " $(NF-5) " lines"}')
    lines="$lines  $f: $row;"
  done
  {
    echo "$t: $status, $executions executions in ${seconds}s, corpus $before -> $after files, $replay"
    echo "   lines:$lines"
  } >"$work/$t.result"
}

running=0
for t in $readers; do
  campaign_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

status=0
echo
echo "campaign of ${minutes} min per reader; corpora in $work"
for t in $readers; do
  cat "$work/$t.result"
  if grep -q FAILED "$work/$t.result"; then
    status=1
    echo "   see $work/$t.log and $work/artifacts-$t/" >&2
    tail -n 30 "$work/$t.log" >&2
  fi
done
exit $status
