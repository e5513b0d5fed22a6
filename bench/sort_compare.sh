#!/usr/bin/env bash
# Compares the line sort (ascending, case-sensitive) of mixed-case UTF-8
# lines (in NFC, where byte order is the sort's order) with `LC_ALL=C sort`
# at 2, 20 and 200 MB, whole processes interleaved in one run. The 2 MB input
# (just under the 2,000,000 bytes the command line takes for one transform)
# goes through `tinkerdesk sort-lines`, the larger ones through the bench
# driver's sort-lines, the same library sort without that limit. Each size
# twice: with the threads either program starts by default, and on one
# thread each, like with like: GNU sort with --parallel=1, ours held to one
# processor by `taskset` (it starts no more threads than the processors it
# may run on), both pinned to the same processor. Then the descending sort of
# 1,000,000 lines (about 23 MB) against `sort -r`, and the case-insensitive
# one against `sort -s -f` on lines of the same shape in ASCII letters,
# digits, spaces and hyphens (where folding to lower case, as ours does, and
# to upper case, as sort's does, give one order). The outputs are checked
# byte-identical first.
#
# Usage: bench/sort_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/sort_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver tinkerdesk >/dev/null
driver="$build/bench/ToolDriver"
cli="$build/libexec/tinkerdesk/tinkerdesk"
data="$build/sort-compare"
mkdir -p "$data"
# The first processor this script may run on, for the one-thread rows.
cpu=$(python3 -c 'import os; print(min(os.sched_getaffinity(0)))')
one="taskset -c $cpu"

for mb in 2 20 200; do
    [[ -f "$data/lines-${mb}mb.txt" ]] || python3 - "$data/lines-${mb}mb.txt" "$mb" <<'PY'
import random, sys
random.seed(7)
words = ["alpha", "Bravo", "charlie", "Delta", "écho", "Foxtrot", "golf", "Hôtel", "india", "Juliett",
         "kilo", "Lima", "mike", "Novembre", "öscar", "papa", "Québec", "romeo", "Sierra", "tango",
         "Übung", "victor", "Whisky", "x-ray", "Yankee", "zulu", "straße", "ĳssel", "Ñandú", "çedilla"]
limit, size = int(sys.argv[2]) * 1_000_000, 0
with open(sys.argv[1], "wb") as out:
    while True:
        line = (" ".join(random.choice(words) for _ in range(2)) + " %d\n" % random.randrange(100000)).encode()
        if size + len(line) > limit:
            break
        out.write(line)
        size += len(line)
PY
done

[[ -f "$data/lines.txt" ]] || python3 - "$data/lines.txt" <<'PY'
import random, sys
random.seed(7)
words = ["alpha", "Bravo", "charlie", "Delta", "écho", "Foxtrot", "golf", "Hôtel", "india", "Juliett",
         "kilo", "Lima", "mike", "Novembre", "öscar", "papa", "Québec", "romeo", "Sierra", "tango",
         "Übung", "victor", "Whisky", "x-ray", "Yankee", "zulu", "straße", "ĳssel", "Ñandú", "çedilla"]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for i in range(1_000_000):
        out.write(" ".join(random.choice(words) for _ in range(2)) + " %d\n" % random.randrange(100000))
PY

[[ -f "$data/ascii.txt" ]] || python3 - "$data/ascii.txt" <<'PY'
import random, sys
random.seed(8)
words = ["alpha", "Bravo", "charlie", "Delta", "echo", "Foxtrot", "golf", "Hotel", "india", "Juliett",
         "kilo", "Lima", "mike", "November", "oscar", "papa", "Quebec", "romeo", "Sierra", "tango",
         "Uniform", "victor", "Whisky", "x-ray", "Yankee", "zulu", "ALPHA", "bravo", "CHARLIE", "delta"]
with open(sys.argv[1], "w", encoding="ascii") as out:
    for i in range(1_000_000):
        out.write(" ".join(random.choice(words) for _ in range(2)) + " %d\n" % random.randrange(100000))
PY

check() {  # check "OUR COMMAND" FILE SORT-OPTIONS...
    local ours=$1 file=$2
    shift 2
    eval "$ours" > "$data/ours.txt"
    LC_ALL=C sort "$@" "$file" | cmp - "$data/ours.txt" ||
        { echo "$ours differs from sort $*" >&2; exit 1; }
    rm -f "$data/ours.txt"
}
check "'$cli' sort-lines -i '$data/lines-2mb.txt'" "$data/lines-2mb.txt"
check "$one '$cli' sort-lines -i '$data/lines-2mb.txt'" "$data/lines-2mb.txt"
for mb in 20 200; do
    check "'$driver' sort-lines '$data/lines-${mb}mb.txt'" "$data/lines-${mb}mb.txt"
    check "$one '$driver' sort-lines '$data/lines-${mb}mb.txt'" "$data/lines-${mb}mb.txt"
done
check "'$driver' sort-lines '$data/lines.txt' descending" "$data/lines.txt" -r
check "'$driver' sort-lines '$data/ascii.txt' caseless" "$data/ascii.txt" -s -f

rows=(
    "sort 2 MB (command line)" "'$cli' sort-lines -i '$data/lines-2mb.txt'" "LC_ALL=C sort '$data/lines-2mb.txt'"
    "sort 2 MB (command line), 1 thread" "$one '$cli' sort-lines -i '$data/lines-2mb.txt'"
    "LC_ALL=C $one sort --parallel=1 '$data/lines-2mb.txt'"
)
for mb in 20 200; do
    rows+=("sort $mb MB" "'$driver' sort-lines '$data/lines-${mb}mb.txt'" "LC_ALL=C sort '$data/lines-${mb}mb.txt'"
           "sort $mb MB, 1 thread" "$one '$driver' sort-lines '$data/lines-${mb}mb.txt'"
           "LC_ALL=C $one sort --parallel=1 '$data/lines-${mb}mb.txt'")
done
rows+=("sort 1,000,000 lines descending" "'$driver' sort-lines '$data/lines.txt' descending"
       "LC_ALL=C sort -r '$data/lines.txt'"
       "sort 1,000,000 ASCII lines caseless" "'$driver' sort-lines '$data/ascii.txt' caseless"
       "LC_ALL=C sort -s -f '$data/ascii.txt'")
python3 "$here/interleave.py" "$rounds" "${rows[@]}"
