#!/usr/bin/env bash
# Compares the TOML reader (TOML text → JSON text) with python3's tomllib
# (TOML text → objects), and the binary property-list reader and writer
# (bytes ⇄ value) with python3's plistlib (bytes ⇄ objects), on the same
# generated files of about 20 MB. Figures in milliseconds: python's best of
# several runs, ours the mean.
#
# Usage: bench/plist_toml_compare.sh <build folder with bench/DataPlistTOMLBench> [runs]

set -euo pipefail

build=${1:?usage: bench/plist_toml_compare.sh <build folder> [runs]}
runs=${2:-3}
bench="$build/bench/DataPlistTOMLBench"
data="$build/plist-toml-compare"
mkdir -p "$data"
toml="$data/records.toml"
bplist="$data/records.bplist"
TINKERDESK_TOML_OUT="$toml" TINKERDESK_BPLIST_OUT="$bplist" "$bench" --benchmark_filter=WriteSamples >/dev/null 2>&1

best() { sort -n | head -1; }
py_toml=$(for _ in $(seq "$runs"); do python3 -c '
import sys, time, tomllib
text = open(sys.argv[1], encoding="utf-8").read(); t = time.perf_counter(); tomllib.loads(text)
print(round((time.perf_counter() - t) * 1000, 1))' "$toml"; done | best)
py_read=$(for _ in $(seq "$runs"); do python3 -c '
import sys, time, plistlib
data = open(sys.argv[1], "rb").read(); t = time.perf_counter(); plistlib.loads(data)
print(round((time.perf_counter() - t) * 1000, 1))' "$bplist"; done | best)
py_write=$(for _ in $(seq "$runs"); do python3 -c '
import sys, time, plistlib
value = plistlib.loads(open(sys.argv[1], "rb").read()); t = time.perf_counter()
plistlib.dumps(value, fmt=plistlib.FMT_BINARY, sort_keys=False)
print(round((time.perf_counter() - t) * 1000, 1))' "$bplist"; done | best)
# Aggregates need two repetitions at least.
repetitions=$(( runs < 2 ? 2 : runs ))
ours=$(TINKERDESK_TOML_FILE="$toml" TINKERDESK_BPLIST_FILE="$bplist" "$bench" --benchmark_filter='File' \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_mean"/ {gsub(/"/, "", $1); print $1, $3}')
echo "TOML $(du -h "$toml" | cut -f1), binary plist $(du -h "$bplist" | cut -f1)"
echo "python3 tomllib.loads: $py_toml ms   plistlib.loads: $py_read ms   plistlib.dumps (binary): $py_write ms"
echo "ours (mean wall time over runs, ms):"
echo "$ours"
