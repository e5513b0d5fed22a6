#!/usr/bin/env bash
# Compares the jq engine with node and python3 doing the same work on the same
# files: a generated array of about 20 MB of records and an array of
# 1,000,000 numbers. For each filter every contender parses the file, runs the
# filter and writes the result as compact JSON text; the figures are the best
# of several runs, parse and total.
#
# Usage: bench/jq_compare.sh <build folder with bench/JQBench> [runs]

set -euo pipefail

build=${1:?usage: bench/jq_compare.sh <build folder> [runs]}
runs=${2:-5}
bench="$build/bench/JQBench"
data="$build/jq-compare"
mkdir -p "$data"
records="$data/records.json"
numbers="$data/numbers.json"

python3 - "$records" "$numbers" <<'PY'
import json, sys
cities = ["Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis", "Hanoi", "Dakar",
          "Bern", "Riga", "Cork", "Graz", "Malmo", "Split", "Turku", "Ghent", "Brno", "Lyon"]
tags = ["red", "green", "blue", "admin", "guest", "beta", "staff", "vip"]
seed = 2024
def next_value():
    global seed
    seed = (seed * 1664525 + 1013904223) % 2**32
    return seed >> 8
parts, size, k = [], 2, 0
while size < 20_000_000:
    age = 18 + next_value() % 60
    city = cities[next_value() % 20]
    record_tags = [tags[next_value() % 8] for _ in range(1 + next_value() % 3)]
    active = bool(next_value() % 2)
    score = float(f"{next_value() % 100}.{next_value() % 100}")
    text = json.dumps({"id": k, "name": f"User {k}", "age": age, "city": city, "tags": record_tags,
                       "active": active, "score": score}, separators=(",", ":"))
    parts.append(text)
    size += len(text) + 1
    k += 1
with open(sys.argv[1], "w") as out:
    out.write("[" + ",".join(parts) + "]")
seed = 7
values = [next_value() % 100000 for _ in range(1_000_000)]
with open(sys.argv[2], "w") as out:
    out.write(json.dumps(values, separators=(",", ":")))
PY

# Each line: name, parse seconds, total seconds (best of the runs).
node - "$records" "$numbers" "$runs" > "$data/node.txt" <<'JS'
const fs = require("fs");
const [records, numbers, runs] = process.argv.slice(2);
const texts = { records: fs.readFileSync(records, "utf8"), numbers: fs.readFileSync(numbers, "utf8") };
const filters = [
  ["names", "records", d => d.map(x => JSON.stringify(x.name)).join("\n")],
  ["select", "records", d => JSON.stringify(d.filter(x => x.age > 30))],
  ["group", "records", d => {
    const groups = new Map();
    for (const x of d) { if (!groups.has(x.city)) groups.set(x.city, []); groups.get(x.city).push(x); }
    const keys = [...groups.keys()].sort();
    return JSON.stringify(keys.map(k => groups.get(k).length));
  }],
  ["tostring", "records", d => JSON.stringify(d.map(x => JSON.stringify(x)).length)],
  ["update", "numbers", d => JSON.stringify(d.map(x => x + 1))],
];
for (const [name, input, run] of filters) {
  let parse = Infinity, total = Infinity;
  for (let i = 0; i < Number(runs); i++) {
    const t0 = process.hrtime.bigint();
    const d = JSON.parse(texts[input]);
    const t1 = process.hrtime.bigint();
    const out = run(d);
    const t2 = process.hrtime.bigint();
    if (out.length < 0) throw new Error();
    parse = Math.min(parse, Number(t1 - t0) / 1e9);
    total = Math.min(total, Number(t2 - t0) / 1e9);
  }
  console.log(name, parse, total);
}
JS

python3 - "$records" "$numbers" "$runs" > "$data/python.txt" <<'PY'
import json, sys, time
records, numbers, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
texts = {"records": open(records).read(), "numbers": open(numbers).read()}
def group(d):
    groups = {}
    for x in d:
        groups.setdefault(x["city"], []).append(x)
    return json.dumps([len(groups[k]) for k in sorted(groups)], separators=(",", ":"))
filters = [
    ("names", "records", lambda d: "\n".join(json.dumps(x["name"], ensure_ascii=False) for x in d)),
    ("select", "records", lambda d: json.dumps([x for x in d if x["age"] > 30], separators=(",", ":"), ensure_ascii=False)),
    ("group", "records", group),
    ("tostring", "records", lambda d: json.dumps(len([json.dumps(x, separators=(",", ":"), ensure_ascii=False) for x in d]))),
    ("update", "numbers", lambda d: json.dumps([x + 1 for x in d], separators=(",", ":"))),
]
for name, source, run in filters:
    parse = total = float("inf")
    for _ in range(runs):
        t0 = time.perf_counter()
        d = json.loads(texts[source])
        t1 = time.perf_counter()
        run(d)
        t2 = time.perf_counter()
        parse, total = min(parse, t1 - t0), min(total, t2 - t0)
    print(name, parse, total)
PY

JQ_BENCH_RECORDS="$records" JQ_BENCH_NUMBERS="$numbers" "$bench" \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=false \
    --benchmark_format=json --benchmark_out="$data/jq.json" --benchmark_out_format=json > /dev/null

python3 - "$data" <<'PY'
import json, sys
data = sys.argv[1]
def table(path):
    rows = {}
    for line in open(path):
        name, parse, total = line.split()
        rows[name] = (float(parse), float(total))
    return rows
node, python = table(f"{data}/node.txt"), table(f"{data}/python.txt")
best, errors = {}, {}
for b in json.load(open(f"{data}/jq.json"))["benchmarks"]:
    if b.get("run_type") != "iteration":
        continue
    name = b["run_name"]
    if b.get("error_occurred"):
        errors[name] = b.get("error_message", "error")
        continue
    seconds = b["real_time"] / {"ms": 1e3, "us": 1e6, "ns": 1e9}[b["time_unit"]]
    best[name] = min(best.get(name, seconds), seconds)
names = {"names": ".[] | .name", "select": "map(select(.age > 30))", "group": "group_by(.city) | map(length)",
         "tostring": "[.[] | tostring] | length", "update": ".[] |= . + 1"}
ours = {"names": ("BM_RecordFilter/0", "BM_RecordFilterTotal/0", "BM_ParseRecords"),
        "select": ("BM_RecordFilter/1", "BM_RecordFilterTotal/1", "BM_ParseRecords"),
        "group": ("BM_RecordFilter/2", "BM_RecordFilterTotal/2", "BM_ParseRecords"),
        "tostring": ("BM_RecordFilter/3", "BM_RecordFilterTotal/3", "BM_ParseRecords"),
        "update": ("BM_UpdateNumbers", "BM_UpdateNumbersTotal", "BM_ParseNumbers")}
print(f"{'filter':34} {'jq run':>8} {'jq tot':>8} {'node':>8} {'py':>8}  {'tot/node':>8} {'py/tot':>7}  (ms; run = compile+eval+text)")
for key, label in names.items():
    run_name, total_name, parse_name = ours[key]
    if total_name in errors or total_name not in best:
        print(f"{label:34} pending: {errors.get(total_name, 'not measured')}")
        continue
    run, total = best[run_name], best[total_name]
    n, p = node[key][1], python[key][1]
    print(f"{label:34} {run*1e3:8.1f} {total*1e3:8.1f} {n*1e3:8.1f} {p*1e3:8.1f}  {total/n:8.2f} {p/total:7.2f}")
print(f"input parse: records jq {best['BM_ParseRecords']*1e3:.1f} ms, node {node['names'][0]*1e3:.1f} ms, "
      f"python {python['names'][0]*1e3:.1f} ms; numbers jq {best['BM_ParseNumbers']*1e3:.1f} ms, "
      f"node {node['update'][0]*1e3:.1f} ms, python {python['update'][0]*1e3:.1f} ms")
print(f"live length on 512 KB: {best['BM_LiveLength512KB']*1e3:.3f} ms (goal under 10 ms)")
PY
