#!/usr/bin/env bash
# Compares the line diff with GNU diff, whole processes interleaved in one
# run, on two pairs of 100,000-line texts: one with 1 % of the lines replaced
# and LineDiffBench's scattered edits (changed, deleted and inserted lines).
# Both searches are minimal, so the counts of removed and added lines must
# agree; that is checked first.
#
# Usage: bench/diff_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/diff_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver LineDiffBench >/dev/null
driver="$build/bench/ToolDriver"
data="$build/diff-compare"
mkdir -p "$data/scattered"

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
LINEDIFF_BENCH_DUMP="$data/scattered" "$build/bench/LineDiffBench" \
    --benchmark_filter='lineDiff/scatteredEdits' --benchmark_min_time=0.01 >/dev/null

for pair in "replaced-a.txt replaced-b.txt" "scattered/a.txt scattered/b.txt"; do
    set -- $pair
    a="$data/$1" b="$data/$2"
    ours=$("$driver" diff "$a" "$b" | grep -v -e '^---' -e '^+++' -e '^@@' | cut -c1 | sort | uniq -c | tr -s ' ' | tr '\n' ' ' || true)
    theirs=$(diff "$a" "$b" | grep -e '^<' -e '^>' | cut -c1 | tr '<>' '-+' | sort | uniq -c | tr -s ' ' | tr '\n' ' ' || true)
    [[ "$ours" == "$theirs" ]] || { echo "$1: line counts $ours differ from GNU diff's $theirs" >&2; exit 1; }
done

python3 "$here/interleave.py" "$rounds" \
    "diff 100k lines, 1 % replaced" "'$driver' diff '$data/replaced-a.txt' '$data/replaced-b.txt'" \
        "diff '$data/replaced-a.txt' '$data/replaced-b.txt'" \
    "diff 100k lines, scattered edits" "'$driver' diff '$data/scattered/a.txt' '$data/scattered/b.txt'" \
        "diff '$data/scattered/a.txt' '$data/scattered/b.txt'"
