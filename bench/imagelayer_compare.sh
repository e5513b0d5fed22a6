#!/usr/bin/env bash
# Compares the image layer's JPEG decode and encode of a 12-megapixel
# photo-like picture with djpeg and cjpeg from Debian's libjpeg-turbo-progs,
# whole processes interleaved in one run, at the same quality (90). Our q90
# file is checked first against cjpeg's: the same size within 1 % and no
# lower PSNR against the source (ImageMagick's compare measures it).
#
# Usage: bench/imagelayer_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/imagelayer_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
command -v djpeg >/dev/null && command -v cjpeg >/dev/null && command -v compare >/dev/null ||
    { echo "djpeg, cjpeg or compare is missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target ImageLayerDriver -j 3 >/dev/null
driver="$build/bench/ImageLayerDriver"
data="$build/imagelayer-compare"
mkdir -p "$data"
[[ -f "$data/photo.ppm" ]] || "$driver" photo "$data/photo.ppm"
cjpeg -quality 90 "$data/photo.ppm" > "$data/photo.jpg"

"$driver" encode "$data/photo.ppm" 90 > "$data/ours.jpg"
djpeg -outfile "$data/ours.ppm" "$data/ours.jpg"
djpeg -outfile "$data/theirs.ppm" "$data/photo.jpg"
psnr() { compare -metric PSNR "$data/photo.ppm" "$1" null: 2>&1 || true; }
python3 - "$(stat -c %s "$data/ours.jpg")" "$(stat -c %s "$data/photo.jpg")" \
    "$(psnr "$data/ours.ppm")" "$(psnr "$data/theirs.ppm")" <<'PY'
import sys
ours, theirs = int(sys.argv[1]), int(sys.argv[2])
psnr_ours, psnr_theirs = float(sys.argv[3].split()[0]), float(sys.argv[4].split()[0])
print(f"q90 file: ours {ours} bytes, cjpeg {theirs} ({ours / theirs:.4f}); "
      f"PSNR ours {psnr_ours:.3f} dB, cjpeg {psnr_theirs:.3f} dB")
if abs(ours / theirs - 1) > 0.01 or psnr_ours < psnr_theirs - 0.005:
    sys.exit("our q90 file is not cjpeg's size within 1 % at its PSNR")
PY
rm -f "$data/ours.jpg" "$data/ours.ppm" "$data/theirs.ppm"

python3 "$here/interleave.py" "$rounds" \
    "decode 12 MP JPEG" "'$driver' decode '$data/photo.jpg'" "djpeg -outfile /dev/null '$data/photo.jpg'" \
    "encode 12 MP JPEG q90" "'$driver' encode '$data/photo.ppm' 90" "cjpeg -quality 90 '$data/photo.ppm'"
