#!/usr/bin/env bash
# Compares the line diff with GNU diff, whole processes interleaved in one
# run, on a pair of 100,000-line texts with 1 % of the lines replaced and on
# every pair LineDiffBench runs on: scattered edits (changed, deleted and
# inserted lines), disjoint texts, one line repeated against an alternation,
# long changed and long unrelated lines, one edit in a large file and a
# 2,000-line middle with every other line changed. Where both
# searches are minimal the counts of removed and added lines must agree;
# that is checked first. The repeated pair is the exception: our search
# gives up on its budget there and replaces the texts whole, by design.
#
# Usage: bench/diff_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/diff_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver LineDiffBench >/dev/null
driver="$build/bench/ToolDriver"
data="$build/diff-compare"
mkdir -p "$data/bench"

python3 - "$data" <<'PY'
import random, sys
data = sys.argv[1]
rng = random.Random(40)
words = ["value", "count", "index", "result", "buffer", "total", "offset", "length", "return", "if"]
old = [" " * (4 * rng.randrange(4)) + " ".join(rng.choice(words) for _ in range(2 + rng.randrange(8))) + f" = {k};"
       for k in range(100_000)]
new = [line if rng.randrange(100) else line.replace(" = ", " := ") for line in old]
open(f"{data}/replaced-a.txt", "w").write("\n".join(old) + "\n")
open(f"{data}/replaced-b.txt", "w").write("\n".join(new) + "\n")
PY
LINEDIFF_BENCH_DUMP="$data/bench" "$build/bench/LineDiffBench" \
    --benchmark_filter='lineDiff/|tableDiff/' --benchmark_min_time=0.01 >/dev/null

benchPairs="scatteredEdits disjoint repeated longLines longUnrelatedLines singleEdit tableMiddle"
for name in replaced $benchPairs; do
    [[ $name == repeated ]] && continue
    if [[ $name == replaced ]]; then a="$data/replaced-a.txt" b="$data/replaced-b.txt"
    else a="$data/bench/$name-a.txt" b="$data/bench/$name-b.txt"; fi
    ours=$("$driver" diff "$a" "$b" | grep -v -e '^---' -e '^+++' -e '^@@' | cut -c1 | sort | uniq -c | tr -s ' ' | tr '\n' ' ' || true)
    theirs=$(diff "$a" "$b" | grep -e '^<' -e '^>' | cut -c1 | tr '<>' '-+' | sort | uniq -c | tr -s ' ' | tr '\n' ' ' || true)
    [[ "$ours" == "$theirs" ]] || { echo "$name: line counts $ours differ from GNU diff's $theirs" >&2; exit 1; }
done

pairs=("diff 100k lines, 1 % replaced" "'$driver' diff '$data/replaced-a.txt' '$data/replaced-b.txt'"
       "diff '$data/replaced-a.txt' '$data/replaced-b.txt'")
for name in $benchPairs; do
    a="$data/bench/$name-a.txt" b="$data/bench/$name-b.txt"
    pairs+=("diff $name" "'$driver' diff '$a' '$b'" "diff '$a' '$b'")
done
python3 "$here/interleave.py" "$rounds" "${pairs[@]}"
