#!/usr/bin/env bash
# Compares the image compressor's per-image work with Debian's
# libjpeg-turbo-progs: twenty photo-like 12-megapixel JPEGs, one at a time,
# re-encoded at quality 0.75 by ImageCompressBench against a shell loop of
# `djpeg | cjpeg -quality 75`, whole processes interleaved in one run.
# Both decode each file and encode it again; ours also reads its metadata
# and applies the orientation, as the screen does.
#
# Usage: bench/image_compress_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/image_compress_compare.sh <build folder> [rounds]}
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
command -v djpeg >/dev/null && command -v cjpeg >/dev/null || { echo "djpeg/cjpeg are missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target ImageCompressBench -j 4 >/dev/null
bench="$build/bench/ImageCompressBench"
data="$build/image-compress-compare"
mkdir -p "$data"
export QT_QPA_PLATFORM=offscreen
[[ -f "$data/IMG_0020.jpg" ]] || "$bench" photos "$data" 20

python3 "$here/interleave.py" "$rounds" \
    "compress 20 × 12 MP JPEG at 75" \
    "'$bench' compress 0.75 '$data'/IMG_*.jpg" \
    "for f in '$data'/IMG_*.jpg; do djpeg \"\$f\" | cjpeg -quality 75 > /dev/null; done"
