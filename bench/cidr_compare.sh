#!/usr/bin/env bash
# Compares summarising 100,000 CIDR blocks with python's
# ipaddress.collapse_addresses on the same blocks (IPv4 and IPv6 apart).
# Python is timed on blocks it has already read, as the benchmark times ours;
# best of several runs for both, and the ratio python ÷ ours is printed.
#
# Usage: bench/cidr_compare.sh <Release build folder with bench/SecurityCIDRBench> [runs]

set -euo pipefail

build=${1:?usage: bench/cidr_compare.sh <build folder> [runs]}
runs=${2:-5}
data="$build/cidr-compare"
mkdir -p "$data"

CIDR_BENCH_DATA="$data" "$build/bench/SecurityCIDRBench" --benchmark_filter='^BM_Summarize' \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_min"?,|_mean"?,/ { next } /_median/ { gsub(/"/, "", $1); print $1, $3 }' > "$data/ours.txt"

for version in v4 v6; do
  ours=$(awk -v v="$version" 'index($1, "IP" v) { print $2; exit }' "$data/ours.txt")
  theirs=$(python3 - "$data/$version.txt" "$runs" <<'PY'
import ipaddress, sys, time
nets = [ipaddress.ip_network(line.strip()) for line in open(sys.argv[1]) if line.strip()]
best = None
for _ in range(int(sys.argv[2])):
    start = time.perf_counter()
    out = list(ipaddress.collapse_addresses(nets))
    t = (time.perf_counter() - start) * 1000
    best = t if best is None or t < best else best
print("%.2f" % best)
PY
)
  awk -v v="$version" -v o="$ours" -v t="$theirs" 'BEGIN {
    printf "summarise 100,000 IP%s blocks: ours %.2f ms, python %.2f ms, python / ours = %.1f (goal >= 20)\n", v, o, t, t / o }'
done
