#!/usr/bin/env bash
# The peak memory (maximum resident set, from /usr/bin/time) of the tinkerdesk
# program on inputs just under the 2,000,000-byte limit of a transform step,
# each shaped to give the engine its largest count of matches or tokens, as a
# multiple of the input: regex-replace of one-character matches (against
# python3's re.sub on the same text), sql-format and sql-minify of operators
# and of NUL bytes, js-format and js-minify of open brackets. Each should
# stay under 16 times its input.
#
# Usage: bench/peak_memory.sh <Release build folder>

set -euo pipefail

build=${1:?usage: bench/peak_memory.sh <build folder>}
cmake --build "$build" --target tinkerdesk >/dev/null
cli="$build/libexec/tinkerdesk/tinkerdesk"
data="$build/peak-memory"
mkdir -p "$data"
python3 - "$data" <<'PY'
import os, sys
folder = sys.argv[1]
for name, piece in [("a", "a"), ("star", "*"), ("nul", "\0"), ("bracket", "[")]:
    path = os.path.join(folder, name + ".txt")
    if not os.path.exists(path):
        open(path, "w").write(piece * 1_999_999)
PY
export XDG_DATA_HOME="$data/home"  # no saved recipes

# Prints one row: the peak in MB and as a multiple of the input.
peak() {
    local label=$1 input=$2
    shift 2
    /usr/bin/time -o "$data/peak.txt" -f %M "$@" < "$input" > /dev/null 2>&1 || true
    local kilobytes
    kilobytes=$(tail -1 "$data/peak.txt")
    local bytes
    bytes=$(stat -c %s "$input")
    awk -v l="$label" -v k="$kilobytes" -v b="$bytes" \
        'BEGIN { printf "%-44s %8.1f MB %6.1f x\n", l, k / 1024, k * 1024 / b }'
}

printf '%-44s %11s %8s\n' "run (input 1,999,999 bytes)" "peak" "ratio"
peak "regex-replace --arg a --arg2 b of a" "$data/a.txt" "$cli" regex-replace --arg a --arg2 b --raw
peak "  python3 re.sub('a', 'b')" "$data/a.txt" \
    python3 -c "import re, sys; sys.stdout.write(re.sub('a', 'b', sys.stdin.read()))"
peak "sql-format of *" "$data/star.txt" "$cli" sql-format --raw
peak "sql-format of NUL" "$data/nul.txt" "$cli" sql-format --raw
peak "sql-minify of *" "$data/star.txt" "$cli" sql-minify --raw
peak "sql-minify of NUL" "$data/nul.txt" "$cli" sql-minify --raw
peak "js-format of [" "$data/bracket.txt" "$cli" js-format --raw
peak "js-minify of [" "$data/bracket.txt" "$cli" js-minify --raw
peak "version (the program alone)" "$data/a.txt" "$cli" version
