#!/usr/bin/env bash
# Compares xxHash64 of a 256 MiB file of random bytes (the hash tool's
# chunked file hashing) with `xxhsum -H1` from Debian's xxhash package, whole
# processes interleaved in one run. The digests are checked equal first.
#
# Usage: bench/hash_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/hash_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
command -v xxhsum >/dev/null || { echo "xxhsum is missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target ToolDriver >/dev/null
driver="$build/bench/ToolDriver"
data="$build/hash-compare"
mkdir -p "$data"
[[ -f "$data/input.bin" ]] || head -c $((256 << 20)) /dev/urandom > "$data/input.bin"

ours=$("$driver" xxh64 "$data/input.bin" | cut -d' ' -f1)
theirs=$(xxhsum -H1 "$data/input.bin" | cut -d' ' -f1)
[[ "$ours" == "$theirs" ]] || { echo "digest $ours differs from xxhsum's $theirs" >&2; exit 1; }

python3 "$here/interleave.py" "$rounds" \
    "xxHash64 256 MiB" "'$driver' xxh64 '$data/input.bin'" "xxhsum -H1 '$data/input.bin'"
