#!/usr/bin/env bash
# Compares identifying 500 files on the MIME Types screen (from the drop to
# the drawn table, files in the page cache) with `file -b --mime-type` over
# the same 500 files in one run, best of several runs for both; prints
# ours ÷ file (goal <= 0.5).
#
# Usage: bench/mime_compare.sh <build folder with bench/SecurityMIMEBench> [runs]

set -euo pipefail

build=${1:?usage: bench/mime_compare.sh <build folder> [runs]}
runs=${2:-5}

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# The kinds a download folder holds, a few kilobytes each.
python3 - "$folder" <<'PY'
import os, random, sys
folder = sys.argv[1]
random.seed(7)
kinds = [
    ("png", bytes.fromhex("89504e470d0a1a0a0000000d4948445200000100000001000806000000") + b"\x11" * 4000),
    ("jpg", bytes.fromhex("ffd8ffe000104a46494600010100000100010000") + b"\x22" * 6000),
    ("pdf", b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n" + b"x" * 3000),
    ("zip", b"PK\x03\x04\x14\x00\x00\x00\x08\x00" + b"\x01" * 5000),
    ("json", b'{"name": "value", "list": [1, 2, 3]}\n' * 60),
    ("bin", b"\x01" + bytes(random.getrandbits(8) for _ in range(7999))),
]
for i in range(500):
    ext, data = kinds[i % len(kinds)]
    with open(os.path.join(folder, "file%d.%s" % (i, ext)), "wb") as f:
        f.write(data)
PY

cat "$folder"/* > /dev/null

best_file=
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  file -b --mime-type "$folder"/* > /dev/null
  t=$(( ($(date +%s%N) - start) ))
  if [ -z "$best_file" ] || [ "$t" -lt "$best_file" ]; then best_file=$t; fi
done

ours=$(TINKERDESK_MIME_BENCH_DIR="$folder" QT_QPA_PLATFORM=offscreen "$build/bench/SecurityMIMEBench" \
  --benchmark_filter='^BM_MIMEDetect500Dropped' --benchmark_repetitions="$runs" --benchmark_format=csv 2>/dev/null |
  awk -F, '/_mean|_median|_stddev|_cv/ { next } /^"BM_/ { t = $3; if (best == "" || t < best) best = t } END { print best }')

awk -v o="$ours" -v f="$best_file" 'BEGIN {
  fm = f / 1e6
  printf "500 files: ours %.2f ms, file -b --mime-type %.2f ms, ours / file = %.2f (goal <= 0.5)\n", o, fm, o / fm }'
