#!/usr/bin/env bash
# Compares the YAML converter with python3-yaml's C loader and dumper
# (CSafeLoader, CSafeDumper) on the same data: generated records of about
# 2 MB and 20 MB. Python reads the YAML file into objects and dumps the JSON
# file's objects as YAML; ours converts the same files (YAML → JSON text, JSON
# text → YAML text). Figures are the best of several runs, in milliseconds.
#
# Usage: bench/yaml_compare.sh <build folder with bench/YAMLBench> [runs]

set -euo pipefail

build=${1:?usage: bench/yaml_compare.sh <build folder> [runs]}
runs=${2:-3}
bench="$build/bench/YAMLBench"
data="$build/yaml-compare"
mkdir -p "$data"

for mb in 2 20; do
  json="$data/records-$mb.json"
  yaml="$data/records-$mb.yaml"
  python3 - "$json" "$yaml" "$mb" <<'PY'
import json, sys, yaml
path_json, path_yaml, mb = sys.argv[1], sys.argv[2], int(sys.argv[3])
cities = ["Oslo", "Lima", "Kyoto", "Quito", "Accra", "Perth", "Porto", "Tunis"]
seed, records, size, k = 2024, [], 2, 0
def nxt():
    global seed
    seed = (seed * 1664525 + 1013904223) % 2**32
    return seed >> 8
while size < mb * 1_000_000:
    r = {"id": k, "name": "User %d" % (nxt() % 100000), "email": "user%d@example.com" % (nxt() % 100000),
         "active": nxt() % 2 == 1, "score": nxt() % 1000 + (nxt() % 100) / 100, "city": cities[nxt() % 8],
         "tags": ["red", "blue"], "address": {"street": "%d Main St" % (nxt() % 999), "zip": "0%d" % (nxt() % 9999)},
         "note": "Lorem ipsum: dolor sit amet # not a comment", "empty": None}
    records.append(r); size += len(json.dumps(r)); k += 1
with open(path_json, "w") as f: json.dump(records, f)
with open(path_yaml, "w") as f: yaml.dump(records, f, Dumper=yaml.CSafeDumper, sort_keys=False)
PY
  best() { sort -n | head -1; }
  py_load=$(for _ in $(seq "$runs"); do python3 -c '
import sys, time, yaml
text = open(sys.argv[1]).read(); t = time.perf_counter(); yaml.load(text, Loader=yaml.CSafeLoader)
print(round((time.perf_counter() - t) * 1000, 1))' "$yaml"; done | best)
  py_dump=$(for _ in $(seq "$runs"); do python3 -c '
import json, sys, time, yaml
data = json.load(open(sys.argv[1])); t = time.perf_counter(); yaml.dump(data, Dumper=yaml.CSafeDumper, sort_keys=False)
print(round((time.perf_counter() - t) * 1000, 1))' "$json"; done | best)
  ours=$(TINKERDESK_YAML_FILE="$yaml" TINKERDESK_JSON_FILE="$json" "$bench" --benchmark_filter='File' \
    --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
    awk -F, '/_mean"/ {gsub(/"/, "", $1); print $1, $3}')
  echo "== $mb MB (YAML $(du -h "$yaml" | cut -f1), JSON $(du -h "$json" | cut -f1))"
  echo "python3-yaml CSafeLoader: $py_load ms   CSafeDumper: $py_dump ms"
  echo "ours (mean over runs, ms):"
  echo "$ours"
done
