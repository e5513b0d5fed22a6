#!/usr/bin/env bash
# Compares the whole-file JSON preview (parse, pretty text, display cut and
# full highlighting) with `python3 -m json.tool` on the same generated
# 5,000,000-byte file of records, each timed as the median of its runs.
# The goal is a preview in at most half of python's time (and 150 ms).
# Then the previewer itself, under a virtual X server, on the same file and on
# an empty one: the median first frame it reports (the same goals) and the
# memory the file adds to the empty file's (the viewer's peak plus the
# builder's), whose goal is at most four times the bytes read.
#
# Usage: bench/preview_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/preview_compare.sh <build folder> [rounds]}
rounds=${2:-7}
cmake --build "$build" --target LinksPreviewBench tinkerdesk-preview tinkerdesk-preview-build >/dev/null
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

# The previewer's own report: "first frame N ms ...; viewer peak X MB, builder
# peak Y MB". Each run prints "<first frame ms> <viewer + builder MB>".
empty="$data/empty.json"
: >"$empty"
previewer_runs() {
  for _ in $(seq "$rounds"); do
    xvfb-run -a "$build/Tinkerdesk/tinkerdesk-preview" "$1" -TinkerdeskStartupReport YES 2>/dev/null |
      sed -n 's/.*first frame \([0-9.]*\) ms.*viewer peak \([0-9.]*\) MB, builder peak \([0-9.]*\) MB.*/\1 \2 \3/p' |
      awk '{ printf "%s %.3f\n", $1, $2 + $3 }'
  done
}
full_runs=$(previewer_runs "$file")
empty_runs=$(previewer_runs "$empty")
python3 - "$python_ms" "$rounds" "$(stat -c %s "$file")" "$full_runs" "$empty_runs" <<'PY'
import statistics, sys
python_ms, rounds, size = float(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
def runs(text):
    rows = [tuple(map(float, line.split())) for line in text.splitlines() if line.strip()]
    if len(rows) != rounds:
        sys.exit(f"the previewer reported {len(rows)} of {rounds} runs")
    return rows
full, empty = runs(sys.argv[4]), runs(sys.argv[5])
frame = statistics.median(r[0] for r in full)
memory = statistics.median(r[1] for r in full) - statistics.median(r[1] for r in empty)
print(f"previewer first frame: {frame:.0f} ms (median of {rounds}; goal <= 150 ms), "
      f"ratio to python {frame / python_ms:.3f} (goal <= 0.5)")
print(f"previewer memory above an empty file: {memory:.1f} MB, viewer peak + builder peak "
      f"(medians of {rounds}; goal <= {4 * size / 2**20:.1f} MB, 4 x the {size} bytes read)")
PY
