#!/usr/bin/env bash
# Compares AES-256-CBC with PBKDF2 (10,000 iterations of SHA-256) encrypting
# about 100 MB to Base64 in 64-character lines (AESTool's OpenSSL format) with
# `openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256 -a`, whole processes
# interleaved in one run, then the peak memory of each. openssl opens ours
# first, and we open openssl's.
#
# Usage: bench/aes_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/aes_compare.sh <build folder> [rounds]}
rounds=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
command -v openssl >/dev/null || { echo "openssl is missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target ToolDriver >/dev/null
driver="$build/bench/ToolDriver"
data="$build/aes-compare"
mkdir -p "$data"
# About 100 MB of text: the Base64 of 75 MB of random bytes, in lines.
[[ -f "$data/input.txt" ]] || head -c $((75 * 1000 * 1000)) /dev/urandom | base64 -w 76 > "$data/input.txt"
printf 'correct horse battery staple' > "$data/pass"

"$driver" aes-openssl "$data/input.txt" "$data/pass" > "$data/ours.txt"
openssl enc -d -aes-256-cbc -pbkdf2 -iter 10000 -md sha256 -a -pass "file:$data/pass" -in "$data/ours.txt" |
    cmp - "$data/input.txt" || { echo "openssl does not open our output to the input" >&2; exit 1; }
rm -f "$data/ours.txt"

python3 "$here/interleave.py" "$rounds" \
    "AES-256-CBC PBKDF2 100 MB to Base64" "'$driver' aes-openssl '$data/input.txt' '$data/pass'" \
    "openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256 -a -pass 'file:$data/pass' -in '$data/input.txt'"

for command in "'$driver' aes-openssl '$data/input.txt' '$data/pass'" \
    "openssl enc -aes-256-cbc -pbkdf2 -iter 10000 -md sha256 -a -pass 'file:$data/pass' -in '$data/input.txt'"; do
    peak=$( { /usr/bin/time -f '%M' bash -c "$command >/dev/null"; } 2>&1 | tail -n 1)
    printf 'peak memory %-40.40s %8d KB\n' "$command" "$peak"
done
