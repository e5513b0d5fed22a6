#!/usr/bin/env bash
# Compares the whole-file JSON preview (parse, pretty text, display cut and
# full highlighting) with `python3 -m json.tool` on the same generated
# 5,000,000-byte file of records, each timed as the median of its runs.
# The goal is a preview in at most half of python's time (and 150 ms).
#
# Usage: bench/preview_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/preview_compare.sh <build folder> [rounds]}
rounds=${2:-7}
cmake --build "$build" --target LinksPreviewBench >/dev/null
data="$build/preview-compare"
mkdir -p "$data"
file="$data/records-5mb.json"

python3 - "$file" <<'PY'
import json, sys
cities = ["Oslo", "Lima", "Kyoto", "Zürich", "Kraków", "東京"]
seed = 2024
def nxt():
    global seed
    seed = (seed * 1664525 + 1013904223) % 2**32
    return seed >> 8
parts, size, k = [], 1, 0
while True:
    record = json.dumps({"id": k, "name": f"User {k}", "email": f"user{k}@example.com", "age": 18 + nxt() % 60,
                         "active": bool(nxt() % 2), "score": nxt() % 10000 + 0.5, "manager": None,
                         "address": {"city": cities[nxt() % 6], "zip": f"0{nxt() % 10000}"},
                         "tags": ["a \"quoted\" tag", "b"]}, ensure_ascii=False, separators=(",", ":"))
    add = len(record.encode()) + (1 if parts else 0)
    if size + add + 1 > 5_000_000:
        break
    parts.append(record)
    size += add
    k += 1
text = "[" + ",".join(parts)
text += " " * (5_000_000 - len(text.encode()) - 1) + "]"
open(sys.argv[1], "w", encoding="utf-8").write(text)
PY

python_ms=$(python3 - "$file" "$rounds" <<'PY'
import subprocess, sys, time
times = []
for _ in range(int(sys.argv[2])):
    start = time.perf_counter()
    subprocess.run(["python3", "-m", "json.tool", sys.argv[1]], stdout=subprocess.DEVNULL, check=True)
    times.append((time.perf_counter() - start) * 1000)
times.sort()
print(f"{times[len(times) // 2]:.1f}")
PY
)

preview_ms=$(TINKERDESK_PREVIEW_JSON_FILE="$file" "$build/bench/LinksPreviewBench" \
  --benchmark_filter=QuickLookJSONWhole5MB --benchmark_repetitions="$rounds" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_median/ { printf "%.1f", $3 }')

echo "python3 -m json.tool: ${python_ms} ms (median of ${rounds})"
echo "JSON preview:         ${preview_ms} ms (median of ${rounds})"
python3 -c "print(f'ratio: {float(\"$preview_ms\") / float(\"$python_ms\"):.3f} (goal <= 0.5)')"
