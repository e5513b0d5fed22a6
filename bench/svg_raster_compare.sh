#!/usr/bin/env bash
# Compares the SVG raster screen's render at 2× (the codec's librsvg drawing
# and its PNG encoder) with rsvg-convert -z 2 from Debian's librsvg2-bin, whole
# processes interleaved in one run, on a 1200 × 800 poster.
#
# Usage: bench/svg_raster_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/svg_raster_compare.sh <build folder> [rounds]}
rounds=${2:-9}
here=$(cd "$(dirname "$0")" && pwd)
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target SVGRasterDriver -j 4 >/dev/null
driver="$build/bench/SVGRasterDriver"
data="$build/svg-raster-compare"
mkdir -p "$data"
"$driver" sample "$data/poster.svg"

python3 "$here/interleave.py" "$rounds" \
    "SVG 1200x800 at 2x to PNG" "'$driver' render '$data/poster.svg' 2" "rsvg-convert -z 2 '$data/poster.svg'"
