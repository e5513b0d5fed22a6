#!/usr/bin/env bash
# Compares Base64 encoding and decoding of 256 MiB of random bytes with
# coreutils `base64 -w0` / `base64 -d`, whole processes on the same files,
# interleaved in one run, encoding both streamed and in one buffer. Outputs
# are checked equal first.
#
# Usage: bench/base64_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/base64_compare.sh <build folder> [rounds]}
rounds=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
cmake --build "$build" --target ToolDriver >/dev/null
driver="$build/bench/ToolDriver"
data="$build/base64-compare"
mkdir -p "$data"
[[ -f "$data/input.bin" ]] || head -c $((256 << 20)) /dev/urandom > "$data/input.bin"
base64 -w0 "$data/input.bin" > "$data/reference.txt"

"$driver" base64 "$data/input.bin" > "$data/ours.txt"
cmp "$data/ours.txt" "$data/reference.txt" || { echo "encode output differs from base64 -w0" >&2; exit 1; }
"$driver" base64-whole "$data/input.bin" > "$data/ours.txt"
cmp "$data/ours.txt" "$data/reference.txt" || { echo "one-buffer encode output differs from base64 -w0" >&2; exit 1; }
"$driver" base64-decode "$data/reference.txt" | cmp - "$data/input.bin" ||
    { echo "decode output differs from the input" >&2; exit 1; }
rm -f "$data/ours.txt"

python3 "$here/interleave.py" "$rounds" \
    "Base64 encode 256 MiB" "'$driver' base64 '$data/input.bin'" "base64 -w0 '$data/input.bin'" \
    "Base64 encode 256 MiB in one buffer" "'$driver' base64-whole '$data/input.bin'" "base64 -w0 '$data/input.bin'" \
    "Base64 decode 256 MiB" "'$driver' base64-decode '$data/reference.txt'" "base64 -d '$data/reference.txt'"
