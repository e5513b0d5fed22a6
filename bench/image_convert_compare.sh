#!/usr/bin/env bash
# Compares the image resizer and converter with Debian's tools over twenty
# photo-like 12-megapixel JPEGs, one at a time, whole processes interleaved
# in one run: resizing to 1280 px wide at quality 90 against ImageMagick's
# convert -resize 1280x -quality 90 on one thread (a shell loop, one process
# per photo, as it is used), and WebP at quality 85 against cwebp -q 85.
# Goals: resize at most 0.6 times ImageMagick's time, WebP at most 1.15
# times cwebp's.
#
# Usage: bench/image_convert_compare.sh <Release build folder with benches> [rounds]

set -euo pipefail

build=${1:?usage: bench/image_convert_compare.sh <build folder> [rounds]}
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own binary, so no wrapper in front of it is timed.
magick=$(command -v convert-im6.q16 || command -v convert || true)
[[ -n "$magick" ]] && command -v cwebp >/dev/null || { echo "ImageMagick or cwebp is missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target ImageConvertBench -j 4 >/dev/null
driver="$build/bench/ImageConvertBench"
data="$build/image-convert-compare"
mkdir -p "$data/in" "$data/ours" "$data/theirs"
[[ -f "$data/in/photo-20.jpg" ]] || QT_QPA_PLATFORM=offscreen "$driver" photos "$data/in" 20
photos=$(ls "$data"/in/*.jpg | tr '\n' ' ')

python3 "$here/interleave.py" "$rounds" \
    "resize 20 × 12 MP to 1280 px q90" \
    "QT_QPA_PLATFORM=offscreen '$driver' resize '$data/ours' $photos" \
    "for f in $photos; do MAGICK_THREAD_LIMIT=1 '$magick' \"\$f\" -resize 1280x -quality 90 '$data/theirs/'\$(basename \"\$f\"); done" \
    "WebP 20 × 12 MP q85" \
    "QT_QPA_PLATFORM=offscreen '$driver' webp '$data/ours' $photos" \
    "for f in $photos; do cwebp -quiet -q 85 \"\$f\" -o '$data/theirs/'\$(basename \"\$f\" .jpg).webp; done"
