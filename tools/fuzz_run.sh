#!/usr/bin/env bash
# Runs one libFuzzer target the way ./test does (the test fuzz.<name>):
#   fuzz_run.sh <fuzz binary> <fuzz/<name> folder> <work folder> <seconds> [more seed folders...]
# 1. Every input kept in <folder>/crashes/ is replayed; one that still fails fails the run.
# 2. The target fuzzes for <seconds> (ORVO_FUZZ_SECONDS overrides it) from <folder>/seeds/, the corpus that
#    earlier runs grew under <work folder>/<name>/, the further seed folders and the kept crash
#    inputs, with the tokens of <folder>/dict.
#    A new crash, leak, time-out or memory blow-up fails the run and its input is written to <folder>/crashes/.
# 3. The coverage reached is printed last, and kept in <work folder>/reports/<name>.txt for ./test's summary.
set -uo pipefail

if [ $# -lt 4 ]; then
  echo "usage: fuzz_run.sh <fuzz binary> <target folder> <work folder> <seconds> [seed folders...]" >&2
  exit 2
fi
binary="$1"
folder="$2"
work="$3"
seconds="${ORVO_FUZZ_SECONDS:-$4}"
name="$(basename "$folder")"
shift 4
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz $name: ORVO_FUZZ_SECONDS must be a whole number of seconds above zero, not '$seconds'" >&2
  exit 2
fi

corpus="$work/$name/corpus"
log="$work/$name/last-run.log"
report="$work/reports/$name.txt"
crashes="$folder/crashes"
mkdir -p "$corpus" "$work/reports" "$crashes"
rm -f "$report"

# One input may take this long and this much memory: more is a stall or a blow-up, and a failure.
limits=(-timeout=20 -rss_limit_mb=2048 -report_slow_units=1000 -print_funcs=0)

mapfile -t kept < <(find "$crashes" -maxdepth 1 -type f ! -name '.*' | sort)
if [ ${#kept[@]} -gt 0 ]; then
  echo "fuzz $name: replaying ${#kept[@]} kept input(s) from $crashes"
  for input in "${kept[@]}"; do
    if ! "$binary" "${limits[@]}" "$input" >"$log" 2>&1; then
      tail -n 80 "$log"
      echo "fuzz $name: FAILED: the kept input $input still fails" | tee "$report"
      exit 1
    fi
  done
fi

# libFuzzer adds what it finds to the first folder only: the corpus of this build.
dirs=("$corpus" "$folder/seeds" "$@")
[ ${#kept[@]} -gt 0 ] && dirs+=("$crashes")
dict=()
[ -f "$folder/dict" ] && dict=(-dict="$folder/dict")
"$binary" "${limits[@]}" "${dict[@]}" -max_total_time="$seconds" -artifact_prefix="$crashes/" \
  -print_final_stats=1 "${dirs[@]}" >"$log" 2>&1
status=$?

# libFuzzer's own lines: what it loaded, the corpus it started from, and where it ended.
grep -E '^INFO: (Loaded|A corpus|seed)|^#[0-9]+[[:space:]]+(INITED|DONE)|^stat::' "$log"
edges_total="$(sed -nE 's/^INFO: Loaded [0-9]+ modules? +\(([0-9]+) inline 8-bit counters\).*/\1/p' "$log" | head -n 1)"
last="$(grep -E '^#[0-9]+[[:space:]]+(INITED|NEW|REDUCE|pulse|DONE)' "$log" | tail -n 1)"
edges="$(sed -nE 's/.* cov: ([0-9]+).*/\1/p' <<<"$last")"
features="$(sed -nE 's/.* ft: ([0-9]+).*/\1/p' <<<"$last")"
runs="$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")"
if [ $status -ne 0 ]; then
  tail -n 120 "$log"
  echo "fuzz $name: FAILED (exit $status) after ${runs:-0} runs; the input is kept in $crashes/" | tee "$report"
  exit 1
fi
if [ -z "$edges" ] || [ -z "$edges_total" ]; then
  tail -n 40 "$log"
  echo "fuzz $name: FAILED: libFuzzer reported no coverage (is the target instrumented?)" | tee "$report"
  exit 1
fi
echo "fuzz $name: covered $edges of $edges_total edges ($((100 * edges / edges_total))%), $features features," \
  "$runs runs in $seconds s" | tee "$report"
