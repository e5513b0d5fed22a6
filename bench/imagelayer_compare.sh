#!/usr/bin/env bash
# Compares the image layer's JPEG decode and encode of a 12-megapixel
# photo-like picture with djpeg and cjpeg from Debian's libjpeg-turbo-progs,
# whole processes interleaved in one run, at the same quality (90).
#
# Usage: bench/imagelayer_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/imagelayer_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
command -v djpeg >/dev/null && command -v cjpeg >/dev/null || { echo "djpeg/cjpeg are missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target ImageLayerDriver -j 5 >/dev/null
driver="$build/bench/ImageLayerDriver"
data="$build/imagelayer-compare"
mkdir -p "$data"
[[ -f "$data/photo.ppm" ]] || "$driver" photo "$data/photo.ppm"
cjpeg -quality 90 "$data/photo.ppm" > "$data/photo.jpg"

python3 "$here/interleave.py" "$rounds" \
    "decode 12 MP JPEG" "'$driver' decode '$data/photo.jpg'" "djpeg -outfile /dev/null '$data/photo.jpg'" \
    "encode 12 MP JPEG q90" "'$driver' encode '$data/photo.ppm' 90" "cjpeg -quality 90 '$data/photo.ppm'"
