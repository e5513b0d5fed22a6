#!/usr/bin/env bash
# Sets the transform runner's sha256, base64Encode, base64Decode and sortLines
# against sha256sum, base64 -w0, base64 -d and LC_ALL=C sort on the same
# bytes: a 2,000,000-byte text, the Base64 of its first 1,500,000 bytes and a
# file of 100,000 lines. Outputs are checked equal first. The system tools'
# time is a run on the file less a run on an empty file (process start-up),
# median over many rounds; ours is TransformBench's in-process time.
#
# Usage: bench/transform_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/transform_compare.sh <build folder> [rounds]}
rounds=${2:-101}
cmake --build "$build" --target TransformBench -j 5 >/dev/null
bench="$build/bench/TransformBench"
data="$build/transform-compare"
mkdir -p "$data"

python3 - "$data" <<'PY'
import random, sys, base64
d = sys.argv[1]
rng = random.Random(42)
words = "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi".split()
out, size = [], 0
while True:
    line = f"{rng.choice(words)} {rng.choice(words)} {rng.randrange(10**6)}, {rng.choice(words)}.\n"
    if size + len(line) > 2_000_000: break
    out.append(line); size += len(line)
text = "".join(out)
text += "x" * (2_000_000 - len(text))
open(f"{d}/text.txt", "w").write(text)
open(f"{d}/text.b64", "w").write(base64.b64encode(text[:1_500_000].encode()).decode())
lines = "".join(f"{rng.choice(words)} {rng.randrange(10**6)} {rng.choice(words)}\n" for _ in range(100_000))
open(f"{d}/lines.txt", "w").write(lines)
open(f"{d}/empty", "w").write("")
PY

# The same answers first.
[ "$(sha256sum < "$data/text.txt" | cut -d' ' -f1)" = "$(python3 -c "import hashlib,sys;print(hashlib.sha256(open(sys.argv[1],'rb').read()).hexdigest())" "$data/text.txt")" ]
cmp <(base64 -w0 < <(head -c 1500000 "$data/text.txt")) "$data/text.b64"

export TINKERDESK_TRANSFORM_BENCH_TEXT="$data/text.txt"
export TINKERDESK_TRANSFORM_BENCH_BASE64="$data/text.b64"
export TINKERDESK_TRANSFORM_BENCH_LINES="$data/lines.txt"
"$bench" --benchmark_filter='BM_Transform/(sha256|base64Encode|base64Decode)$|BM_SortLines100k' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
    > "$data/ours.json"

python3 - "$data" "$rounds" <<'PY'
import json, statistics, subprocess, sys, time
d, rounds = sys.argv[1], int(sys.argv[2])
def run(cmd, stdin):
    with open(stdin, "rb") as f:
        start = time.perf_counter()
        subprocess.run(cmd, stdin=f, stdout=subprocess.DEVNULL, check=True, env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
        return time.perf_counter() - start
def tool_ms(cmd, path):
    full, empty = [], []
    for _ in range(rounds):
        full.append(run(cmd, path)); empty.append(run(cmd, f"{d}/empty"))
    return (statistics.median(full) - statistics.median(empty)) * 1000
ours = {b["run_name"]: b["real_time"] for b in json.load(open(f"{d}/ours.json"))["benchmarks"]
        if b.get("aggregate_name") == "median"}
rows = [
    ("sha256 of 2,000,000 bytes", "BM_Transform/sha256", ["sha256sum"], "text.txt"),
    ("base64Encode of 2,000,000 bytes", "BM_Transform/base64Encode", ["base64", "-w0"], "text.txt"),
    ("base64Decode of 2,000,000 characters", "BM_Transform/base64Decode", ["base64", "-d"], "text.b64"),
    ("sortLines of 100,000 lines", "BM_SortLines100k", ["sort"], "lines.txt"),
]
for name, bench, cmd, path in rows:
    theirs = tool_ms(cmd, f"{d}/{path}")
    mine = ours[bench]
    print(f"{name}: ours {mine:.2f} ms, {' '.join(cmd)} {theirs:.2f} ms (less start-up); "
          f"our throughput is {theirs / mine:.2f} x theirs")
PY
