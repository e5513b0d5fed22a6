#!/usr/bin/env bash
# Compares the CSV pack engines with other tools doing the same work on the
# same generated file: 1,000,000 rows × 8 columns (id, customer_id, region,
# quarter, revenue, name, note, score), the note quoted and holding commas,
# just under the pack parser's 64,000,000-byte limit. The figures are the
# best of several runs, in seconds, with the ratio other / ours.
#
# Usage: bench/csvpack_compare.sh <build folder with bench/CSVPack*Bench> [runs]
#
# Each comparison is one section below; a section adds its own lines to the
# report through `report NAME OURS OTHER`.

set -euo pipefail

build=${1:?usage: bench/csvpack_compare.sh <build folder> [runs]}
runs=${2:-3}
data="$build/csvpack-compare"
mkdir -p "$data"
table="$data/table.csv"

# The shared input, written once.
if [ ! -s "$table" ]; then
python3 - "$table" <<'PY'
import sys
regions = ["North", "South", "East", "West", "Central"]
first = ["Ann", "Bob", "Cleo", "Dev", "Eve", "Finn", "Gus", "Hana", "Ivo", "Jun"]
words = ["late", "paid", "open", "net 30", "rush", "gift", "promo", "retry"]
seed = 2024
def nxt():
    global seed
    seed = (seed * 1664525 + 1013904223) % 2**32
    return seed >> 8
out = ["id,customer_id,region,quarter,revenue,name,note,score\n"]
for k in range(1, 1_000_001):
    customer = 10000 + nxt() % 20000
    region = regions[nxt() % 5]
    quarter = 1 + nxt() % 4
    revenue = f"{nxt() % 10000}.{nxt() % 100:02d}"
    person = nxt() % 40000
    name = f"{first[person % 10]} {person // 10}"
    form = nxt() % 3
    if form == 1:
        name = name.upper()
    elif form == 2:
        name = f'" {name} "'
    note = words[nxt() % 8] + ", " + words[nxt() % 8]
    if nxt() % 8 != 0:
        note += " " + words[nxt() % 8]
    if nxt() % 16 == 0:
        note += ' ""ok""'
    out.append(f'{k},C{customer},{region},Q{quarter},{revenue},{name},"{note}",{nxt() % 100}\n')
text = "".join(out)
assert len(text.encode()) <= 64_000_000, len(text.encode())
open(sys.argv[1], "w", newline="").write(text)
PY
fi
echo "input: $table ($(stat -c %s "$table") bytes), best of $runs runs"

# Best wall-clock seconds of a command over the runs.
best_of() {
    local best="" start end t
    for _ in $(seq "$runs"); do
        start=$(date +%s.%N)
        "$@" > /dev/null
        end=$(date +%s.%N)
        t=$(echo "$end - $start" | bc -l)
        if [ -z "$best" ] || (( $(echo "$t < $best" | bc -l) )); then best=$t; fi
    done
    printf '%.3f' "$best"
}

# Milliseconds of one Google Benchmark case, read from its JSON report; the
# file to read is passed through CSVPACK_BENCH_INPUT.
bench_ms() {
    local executable=$1 filter=$2
    if [ ! -x "$build/bench/$executable" ]; then
        echo "bench/$executable is not built in $build" >&2
        exit 1
    fi
    CSVPACK_BENCH_INPUT="$table" "$build/bench/$executable" --benchmark_filter="$filter" \
        --benchmark_repetitions="$runs" --benchmark_format=json 2>/dev/null |
        python3 -c 'import json, sys
runs = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") == "iteration"]
print(min(b["real_time"] * {"ms": 1, "us": 1e-3, "ns": 1e-6, "s": 1e3}[b["time_unit"]] for b in runs))'
}

report() {
    local name=$1 ours=$2 other=$3
    printf '%-40s ours %8.3f s   other %8.3f s   ratio %6.2f×\n' "$name" "$ours" "$other" \
        "$(echo "$other / $ours" | bc -l)"
}

# --- Parse: CSVPackParser.parse against python3's csv module reading every
# record into a list of lists (the same shape of result).
python_parse() {
    python3 - "$table" <<'PY'
import csv, io, sys, time
with open(sys.argv[1], newline="") as f:
    text = f.read()
start = time.perf_counter()
rows = list(csv.reader(io.StringIO(text)))
print(time.perf_counter() - start)
PY
}
python_best=""
for _ in $(seq "$runs"); do
    t=$(python_parse)
    if [ -z "$python_best" ] || (( $(echo "$t < $python_best" | bc -l) )); then python_best=$t; fi
done
ours_ms=$(bench_ms CSVPackCoreBench BM_Parse64MB)
report "parse (python3 csv module)" "$(echo "$ours_ms / 1000" | bc -l)" "$python_best"

# --- Further comparisons (merge, pivot and the other engines) follow here.

# --- Pivot and join end to end against mlr (Miller, installed by scripts/setup
# for benchmarks only): ours parses the text, runs the engine and writes the
# result as CSV text in one process, timed inside it; mlr reads the same file
# from the page cache and writes to /dev/null. The join's right table is
# 200,000 customers C10000 to C209999, so every order finds its customer.
customers="$data/customers.csv"
if [ ! -s "$customers" ]; then
python3 - "$customers" <<'PY'
import sys
segments = ["retail", "wholesale", "online", "partner"]
cities = ["Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis"]
seed = 7
def nxt():
    global seed
    seed = (seed * 1664525 + 1013904223) % 2**32
    return seed >> 8
out = ["customer_id,segment,city\n"]
for k in range(200_000):
    segment = segments[nxt() % 4]
    out.append(f"C{10000 + k},{segment},{cities[nxt() % 8]}\n")
open(sys.argv[1], "w", newline="").write("".join(out))
PY
fi
if command -v mlr > /dev/null; then
    export CSVPACK_BENCH_RIGHT="$customers"
    ours_ms=$(bench_ms CSVPackEnginesBench BM_EndToEndPivot)
    mlr_s=$(best_of mlr --icsv --ocsv stats1 -a sum -f revenue -g region,quarter "$table")
    report "pivot region,quarter sum (mlr stats1)" "$(echo "$ours_ms / 1000" | bc -l)" "$mlr_s"
    ours_ms=$(bench_ms CSVPackEnginesBench BM_EndToEndJoin)
    mlr_s=$(best_of mlr --icsv --ocsv join -j customer_id -f "$customers" "$table")
    report "join on customer_id (mlr join)" "$(echo "$ours_ms / 1000" | bc -l)" "$mlr_s"
    unset CSVPACK_BENCH_RIGHT
else
    echo "mlr not installed (scripts/setup installs miller): pivot and join comparisons skipped"
fi
