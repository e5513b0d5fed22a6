#!/usr/bin/env bash
# The peak memory (maximum resident set, from /usr/bin/time) of the tinkerdesk
# program given large inputs, most of them refused by a command's limits
# only once read: 200 MB piped in, an endless device (/dev/zero, read up to
# the 256 MB input limit) and a 200 MB file, through every command that
# reads an input; then a recipe of 1,000 `upper` steps over 2 MB. Each row
# gives the peak in MB, the bytes read and the goal, 1.2 times the bytes
# read plus 30 MB.
#
# Usage: bench/cli_input_memory.sh <build folder> [tinkerdesk program]
# (the program defaults to the build folder's; give another to compare).

set -euo pipefail

build=${1:?usage: bench/cli_input_memory.sh <build folder> [program]}
cli=${2:-$build/libexec/tinkerdesk/tinkerdesk}
[ -n "${2:-}" ] || cmake --build "$build" --target tinkerdesk >/dev/null
data="$(cd "$build" && pwd)/cli-input-memory"
mkdir -p "$data/home/Tinkerdesk"
export XDG_DATA_HOME="$data/home"
[ -s "$data/200M.bin" ] || head -c 200000000 /dev/zero > "$data/200M.bin"
[ -s "$data/2M.txt" ] || head -c 1999999 /dev/zero | tr '\0' a > "$data/2M.txt"
python3 - "$data/home/Tinkerdesk/recipes.json" <<'PY'
import json, sys, uuid
steps = [{"argument": "", "argument2": "", "id": str(uuid.UUID(int=i + 1)).upper(), "transform": "upper"}
         for i in range(1000)]
recipe = {"created": "2026-01-01T00:00:00Z", "id": "AAAAAAAA-0000-4000-8000-000000000001", "name": "Thousand",
          "steps": steps}
json.dump({"recipes": [recipe], "version": 1}, open(sys.argv[1], "w"))
PY

# One row: label, bytes read, then the command line (its input already
# redirected by the caller through "$@").
row() {
    local label=$1 bytes=$2
    shift 2
    /usr/bin/time -o "$data/peak.txt" -f %M "$@" > /dev/null 2>&1 || true
    awk -v l="$label" -v k="$(tail -1 "$data/peak.txt")" -v b="$bytes" \
        'BEGIN { printf "%-46s %8.1f MB %8.1f MB %8.1f MB\n", l, k / 1024, b / 1e6, 1.2 * b / 1e6 + 30 }'
}
piped() { head -c 200000000 /dev/zero | "$@"; }

printf '%-46s %11s %11s %11s\n' "run" "peak" "read" "goal"
for command in base64-encode upper detect jwt ts; do
    row "200 MB piped: $command" 200000000 bash -c "head -c 200000000 /dev/zero | '$cli' $command"
    row "-i /dev/zero: $command" 256000001 "$cli" "$command" -i /dev/zero
    row "-i 200 MB file: $command" 200000000 "$cli" "$command" -i "$data/200M.bin"
done
row "200 MB piped: hash" 200000000 bash -c "head -c 200000000 /dev/zero | '$cli' hash"
row "200 MB piped: recipe Thousand" 200000000 bash -c "head -c 200000000 /dev/zero | '$cli' recipe Thousand"
row "2 MB: recipe Thousand (1,000 upper steps)" 1999999 bash -c "'$cli' recipe Thousand < '$data/2M.txt'"
row "2 MB: upper" 1999999 bash -c "'$cli' upper < '$data/2M.txt'"
