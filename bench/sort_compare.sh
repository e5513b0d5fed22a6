#!/usr/bin/env bash
# Compares the line sort (ascending, case-sensitive) of 1,000,000 lines of
# mixed-case UTF-8 (about 23 MB, in NFC, where byte order is the sort's order)
# with `LC_ALL=C sort`, threaded and with --parallel=1, whole processes
# interleaved in one run. The outputs are checked byte-identical first.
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

"$driver" sort-lines "$data/lines.txt" > "$data/ours.txt"
LC_ALL=C sort "$data/lines.txt" | cmp - "$data/ours.txt" || { echo "the sorted lines differ from sort's" >&2; exit 1; }
rm -f "$data/ours.txt"

python3 "$here/interleave.py" "$rounds" \
    "sort 1,000,000 lines" "'$driver' sort-lines '$data/lines.txt'" "LC_ALL=C sort '$data/lines.txt'" \
    "sort 1,000,000 lines, one thread" "'$driver' sort-lines '$data/lines.txt'" \
    "LC_ALL=C sort --parallel=1 '$data/lines.txt'"
