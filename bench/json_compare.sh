#!/usr/bin/env bash
# Compares the JSON tool's pretty-print and minify with node's
# JSON.stringify(JSON.parse(s), null, 2) and JSON.stringify(JSON.parse(s)),
# whole processes reading the file and writing the text, on two generated
# arrays of records: 200,000 records (about 38 MB) and about 64 MB. Outputs
# are checked equal to node's first; the runs are interleaved in one go. Then
# the peak memory of each of our runs, as a multiple of its input.
#
# Usage: bench/json_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/json_compare.sh <build folder> [rounds]}
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver >/dev/null
driver="$build/bench/ToolDriver"
data="$build/json-compare"
mkdir -p "$data"

# Records of about 190 bytes: integers, decimals, booleans, null, strings with
# escapes and non-ASCII letters, a nested object and a short array. Numbers
# are written as node writes them (40, not 40.0), so both outputs can be compared byte for byte.
python3 - "$data/records-200k.json" "$data/records-64mb.json" <<'PY'
import json, sys
cities = ["Oslo", "Lima", "Kyoto", "Quito", "Accra", "Zürich", "Porto", "Kraków", "Hanoi", "Dakar"]
tags = ["red", "green", "blue", "admin", "guest", "beta", "staff", "vip"]
notes = ["plain text", "a \"quoted\" word", "two\nlines", "tab\there", "back\\slash", "café crème"]
def records(stop):
    seed, k, size = 2024, 0, 2
    def next_value():
        nonlocal seed
        seed = (seed * 1664525 + 1013904223) % 2**32
        return seed >> 8
    while not stop(k, size):
        score = next_value() % 10000
        text = json.dumps({"id": k, "name": f"User {k}", "email": f"user{k}@example.com",
                           "age": 18 + next_value() % 60, "active": bool(next_value() % 2),
                           "score": score / 100 if score % 100 else score // 100, "manager": None,
                           "address": {"city": cities[next_value() % 10], "zip": f"{next_value() % 100000:05}"},
                           "tags": [tags[next_value() % 8] for _ in range(next_value() % 4)],
                           "note": notes[next_value() % 6]},
                          separators=(",", ":"), ensure_ascii=False)
        yield text
        size += len(text.encode()) + 1
        k += 1
for path, stop in ((sys.argv[1], lambda k, size: k == 200_000),
                   (sys.argv[2], lambda k, size: size > 63_800_000)):
    with open(path, "w", encoding="utf-8") as out:
        out.write("[" + ",".join(records(stop)) + "]")
PY

node_pretty="node -e 'process.stdout.write(JSON.stringify(JSON.parse(require(\"fs\").readFileSync(process.argv[1], \"utf8\")), null, 2))'"
node_minify="node -e 'process.stdout.write(JSON.stringify(JSON.parse(require(\"fs\").readFileSync(process.argv[1], \"utf8\"))))'"

args=()
for name in 200k 64mb; do
    input="$data/records-$name.json"
    for mode in pretty minify; do
        reference="node_$mode"
        eval "${!reference} '$input'" > "$data/reference.txt"
        "$driver" "json-$mode" "$input" > "$data/ours.txt"
        cmp -s "$data/ours.txt" "$data/reference.txt" ||
            { echo "json-$mode output of $input differs from node's" >&2; exit 1; }
        args+=("JSON $mode $name ($(($(stat -c %s "$input") / 1000000)) MB)"
               "'$driver' json-$mode '$input'" "${!reference} '$input'")
    done
done
rm -f "$data/ours.txt" "$data/reference.txt"

python3 "$here/interleave.py" "$rounds" "${args[@]}"

# Peak memory of one run of ours per input and mode (resident set, the
# mapped input included), against the input's size.
python3 - "$driver" "$data/records-200k.json" "$data/records-64mb.json" <<'PY'
import os, subprocess, sys
driver, inputs = sys.argv[1], sys.argv[2:]
for path in inputs:
    for mode in ("pretty", "minify"):
        child = subprocess.Popen([driver, f"json-{mode}", path], stdout=subprocess.DEVNULL)
        _, _, usage = os.wait4(child.pid, 0)
        peak = usage.ru_maxrss * 1024
        print(f"peak memory, json-{mode} {os.path.basename(path)}: {peak / 1e6:.0f} MB, "
              f"{peak / os.path.getsize(path):.1f} x the input")
PY
