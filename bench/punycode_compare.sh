#!/usr/bin/env bash
# Compares the Punycode screen's 2,000 lines (converted and shown, the
# quiet period not counted) with idn2 --no-tr46 converting the same lines
# (the whole process, best of several runs); prints ours ÷ idn2.
#
# Usage: bench/punycode_compare.sh <Release build folder with bench/SecurityPackBench> [runs]

set -euo pipefail

build=${1:?usage: bench/punycode_compare.sh <build folder> [runs]}
runs=${2:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines="$work/domains.txt"

# Bare domains, most with a label outside ASCII.
python3 - "$lines" <<'PY'
import sys
stems = ["bücher", "münchen", "日本語", "пример", "straße", "café", "ascii"]
tops = ["example", "de", "jp", "рф", "com"]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for i in range(2000):
        out.write("%s%d.%s\n" % (stems[i % 7], i, tops[i % 5]))
PY

theirs=$(LC_ALL=C.UTF-8 python3 - "$lines" "$runs" <<'PY'
import subprocess, sys, time
path, runs = sys.argv[1], int(sys.argv[2])
best = None
for _ in range(runs):
    with open(path, "rb") as source:
        s = time.perf_counter()
        subprocess.run(["idn2", "--no-tr46"], stdin=source, stdout=subprocess.DEVNULL, check=True)
        t = (time.perf_counter() - s) * 1000
    best = t if best is None or t < best else best
print("%.3f" % best)
PY
)

ours=$(TINKERDESK_PUNYCODE_LINES="$lines" QT_QPA_PLATFORM=offscreen "$build/bench/SecurityPackBench" \
  --benchmark_filter='^BM_Punycode2000LinesShown' --benchmark_format=csv 2>/dev/null |
  awk -F, '/^"BM_Punycode2000LinesShown/ { print $NF }')  # the median_ms counter

awk -v o="$ours" -v t="$theirs" 'BEGIN {
  printf "Punycode, 2000 lines: ours %.2f ms, idn2 --no-tr46 %.2f ms, ours / idn2 = %.2f (goal <= 0.5)\n", o, t, o / t }'
