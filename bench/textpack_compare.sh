#!/usr/bin/env bash
# Compares the text pack engines with the standard tools doing the same work
# on the same bytes. The benchmark programs write their inputs into a data
# folder (TEXTPACK_BENCH_DATA); each tool is timed on those files, best of
# several runs, and the ratio engine ÷ tool is printed.
#
# Usage: bench/textpack_compare.sh <build folder with bench/TextPackBench> [runs]

set -euo pipefail

build=${1:?usage: bench/textpack_compare.sh <build folder> [runs]}
runs=${2:-5}
data="$build/textpack-compare"
mkdir -p "$data"
export TEXTPACK_BENCH_DATA="$data"

# Best wall time in milliseconds of a command run $runs times.
best_ms() {
  local best="" start end ms
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    ms=$(( (end - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

# The mean time in milliseconds of one benchmark of a program.
bench_ms() {
  local program=$1 name=$2
  "$build/bench/$program" --benchmark_filter="^${name}(/|\$)" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="$name" 'index($1, name) { gsub(/"/, "", $1); print int($3 + 0.5); exit }'
}

report() {
  local what=$1 ours=$2 theirs=$3 tool=$4 goal=$5
  awk -v w="$what" -v o="$ours" -v t="$theirs" -v tool="$tool" -v g="$goal" 'BEGIN {
    r = (t > 0) ? o / t : 0
    printf "%-44s %7d ms   %-34s %7d ms   ratio %5.2f (goal %s)\n", w, o, tool, t, r, g }'
}

echo "== text pack engines (text-a)"
wc_ms=$(bench_ms TextPackBench BM_WordCounter64MB)
replace_ms=$(bench_ms TextPackBench BM_FindReplaceColour64MB)
prose="$data/crlf-prose.txt"
report "word counter, 64 MB CRLF prose" "$wc_ms" \
  "$(LC_ALL=C.UTF-8 best_ms wc -mw "$prose")" "LC_ALL=C.UTF-8 wc -mw" "<= 4x"
report "colour -> color, preserve case, 64 MB" "$replace_ms" \
  "$(best_ms sed 's/colour/color/g' "$prose")" "sed 's/colour/color/g'" "<= 4x"

echo "== text pack engines (text-b)"
# Runs after the section above, so the whitespace cleaner reads the prose
# file that benchmark wrote and sed times the same bytes.
clean_ms=$(bench_ms TextPackCleanBench BM_WhitespaceDefaultsCRLF64MB)
shuffle_ms=$(bench_ms TextPackCleanBench BM_ShuffleMillionLines)
slug_ms=$(bench_ms TextPackCleanBench BM_SlugifyMixedScripts)
strip_ms=$(bench_ms TextPackCleanBench BM_StripHTMLTags64MB)
cancel_ms=$(bench_ms TextPackCleanBench BM_StripHTMLBackFromCancel)
sed_ms=$(best_ms sed -e 's/\r$//' -e 's/[ \t]*$//' "$prose")
report "whitespace cleaner, defaults, 64 MB CRLF" "$clean_ms" "$sed_ms" "sed: CR and blanks at line ends" "<= 0.2x, <= 400 ms"
report "shuffle, 1,000,000 lines" "$shuffle_ms" \
  "$(best_ms shuf "$data/shuffle-lines.txt")" "shuf" "<= 1.5x"
report "slugify, 100,000 mixed-script lines" "$slug_ms" \
  "$(best_ms uconv -x Any-Latin "$data/slug-scripts.txt")" "uconv -x Any-Latin" "<= 2x"
printf "%-44s %7d ms   (goal <= 1000 ms)\n" "strip HTML tags, 64 MB, 1,000,000 unclosed" "$strip_ms"
printf "%-44s %7d ms   (goal <= 50 ms)\n" "strip HTML tags, back after a cancel" "$cancel_ms"
