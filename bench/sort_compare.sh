#!/usr/bin/env bash
# Compares the line sort (ascending, case-sensitive) of 1,000,000 lines of
# mixed-case UTF-8 (about 23 MB, in NFC, where byte order is the sort's order)
# with `LC_ALL=C sort`, threaded and with --parallel=1, whole processes
# interleaved in one run; then the descending sort against `sort -r`, and the
# case-insensitive one against `sort -s -f` on lines of the same shape in
# ASCII letters, digits, spaces and hyphens (where folding to lower case, as
# ours does, and to upper case, as sort's does, give one order). The outputs
# are checked byte-identical first.
#
# Usage: bench/sort_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/sort_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver >/dev/null
driver="$build/bench/ToolDriver"
data="$build/sort-compare"
mkdir -p "$data"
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

check() {  # check FILE MODE SORT-OPTIONS...
    local file=$1 mode=$2
    shift 2
    "$driver" sort-lines "$file" $mode > "$data/ours.txt"
    LC_ALL=C sort "$@" "$file" | cmp - "$data/ours.txt" ||
        { echo "the lines sorted ${mode:-ascending} differ from sort $*" >&2; exit 1; }
    rm -f "$data/ours.txt"
}
check "$data/lines.txt" ""
check "$data/lines.txt" descending -r
check "$data/ascii.txt" caseless -s -f

python3 "$here/interleave.py" "$rounds" \
    "sort 1,000,000 lines" "'$driver' sort-lines '$data/lines.txt'" "LC_ALL=C sort '$data/lines.txt'" \
    "sort 1,000,000 lines, one thread" "'$driver' sort-lines '$data/lines.txt'" \
    "LC_ALL=C sort --parallel=1 '$data/lines.txt'" \
    "sort 1,000,000 lines descending" "'$driver' sort-lines '$data/lines.txt' descending" \
    "LC_ALL=C sort -r '$data/lines.txt'" \
    "sort 1,000,000 ASCII lines caseless" "'$driver' sort-lines '$data/ascii.txt' caseless" \
    "LC_ALL=C sort -s -f '$data/ascii.txt'"
