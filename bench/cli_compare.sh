#!/usr/bin/env bash
# Times the tinkerdesk program as whole processes against the tools a shell
# user would otherwise reach for, interleaved in one run: start-up (version,
# upper) against python3 -c doing the same, json-format of 2 MB against
# python3 -m json.tool, hash of 200 MB against sha256sum and openssl dgst
# (with the peak memory of each), and list --json
# against a bare python3 start. Outputs are checked equal first where they
# must agree.
#
# Usage: bench/cli_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/cli_compare.sh <build folder> [rounds]}
rounds=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target tinkerdesk >/dev/null
cli="$build/libexec/tinkerdesk/tinkerdesk"
data="$build/cli-compare"
mkdir -p "$data"
[[ -f "$data/input.bin" ]] || head -c $((200 * 1000 * 1000)) /dev/urandom > "$data/input.bin"
[[ -f "$data/input.json" ]] || python3 - "$data/input.json" <<'PY'
import json, sys
# Just under 2,000,000 bytes, the most a single transform step takes.
n = 25000
while True:
    rows = [{"id": i, "name": "item %d" % i, "tags": ["a", "b", "c"], "price": i * 0.25, "ok": i % 2 == 0}
            for i in range(n)]
    text = json.dumps(rows)
    if len(text) <= 1_990_000:
        break
    n -= 250
open(sys.argv[1], "w").write(text)
PY
export XDG_DATA_HOME="$data/home"  # no saved recipes

[[ "$("$cli" hash --raw -i "$data/input.bin")" == "$(sha256sum "$data/input.bin" | cut -d' ' -f1)" ]] ||
    { echo "hash differs from sha256sum" >&2; exit 1; }

python3 "$here/interleave.py" "$rounds" \
    "version" "'$cli' version" "python3 -c 'print(\"tinkerdesk 1.0\")'" \
    "upper" "printf hello | '$cli' upper" "printf hello | python3 -c 'import sys; print(sys.stdin.read().upper())'" \
    "json-format 2 MB" "'$cli' json-format < '$data/input.json'" "python3 -m json.tool < '$data/input.json'" \
    "hash 200 MB" "'$cli' hash --raw -i '$data/input.bin'" "sha256sum '$data/input.bin'" \
    "hash 200 MB vs openssl" "'$cli' hash --raw -i '$data/input.bin'" "openssl dgst -sha256 '$data/input.bin'" \
    "list --json" "'$cli' list --json" "python3 -c pass"

# The hash is read in pieces: its peak memory stays a few megabytes whatever the file.
for command in "'$cli' hash --raw -i '$data/input.bin'" "openssl dgst -sha256 '$data/input.bin'"; do
    peak=$( { /usr/bin/time -f '%M' bash -c "$command >/dev/null"; } 2>&1 | tail -n 1)
    printf 'peak memory %-60s %6d KB\n' "$command" "$peak"
done
