#!/usr/bin/env bash
# Times our JPEG encode (PPM → JPEG at quality 90) and decode
# (JPEG → pixels, upright) of the benchmarks' 12-megapixel photo-like picture
# against cjpeg and djpeg from Debian's libjpeg-turbo-progs, whole processes,
# each round running every command in turn (every other round in the
# opposite order) so a shared machine slows both sides alike. Each pair
# runs twice: pinned to one core (where a decode split over threads shows
# its full processor cost in its wall time) and unpinned.
#
# cjpeg runs with its defaults, which are what the layer writes: 4:2:0,
# the accurate integer DCT, the standard Huffman tables (no optimized
# coding), baseline, a JFIF header. djpeg writes its PPM to /dev/null.
#
# A further pair decodes the same photo marked with an EXIF orientation of
# a quarter turn, which the layer applies and djpeg does not: its ratio is
# what turning a sideways photo upright costs over djpeg's plain decode.
#
# The coder runs twice: alone, in JPEGDriver (beside the given
# ImageLayerDriver in the build), a program with no Qt that decodes a mapped
# file into plain rows and encodes from them; and through the image layer, in
# ImageLayerDriver, which reads the file as the screens do (into memory of its
# own) and makes QImages, and so loads Qt Gui and the ~45 libraries it needs:
# a program that only makes one QImage starts 4 to 9 ms slower than a plain
# C++ one, nearly all of it the loader mapping and binding those libraries
# (most are linked to bind every symbol at load), which no change to the
# layer removes while its pictures are QImages.
#
# Another pair times the start and exit of each program alone (doing
# nothing, against djpeg -version), and a last table gives the ratios with
# each side's own start taken off: what is the coders' and not the
# processes'.
#
# Builds nothing: pass the ImageLayerDriver of a Release (or RelWithDebInfo)
# build, and optionally a second one (say, built before a change) to run in
# the same rounds, so that before and after are measured on the same load.
#
# Usage: bench/jpeg_compare.sh <ImageLayerDriver> [rounds] [core] [other ImageLayerDriver]

set -euo pipefail

driver=${1:?usage: bench/jpeg_compare.sh <ImageLayerDriver> [rounds] [core] [other ImageLayerDriver]}
rounds=${2:-9}
core=${3:-$(($(nproc) - 1))}
other=${4:-}
for d in "$driver" $other; do [[ -x "$d" ]] || { echo "$d is not an executable" >&2; exit 1; }; done
for tool in cjpeg djpeg taskset; do
    command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup" >&2; exit 1; }
done
export QT_QPA_PLATFORM=offscreen
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$driver" photo "$data/photo.ppm"
cjpeg -quality 90 "$data/photo.ppm" > "$data/photo.jpg"
"$driver" encode "$data/photo.ppm" 90 > "$data/ours.jpg"
# The layer writes Qt's JFIF header (dots per inch, 72 × 72 by default) where
# cjpeg writes an aspect ratio of 1:1; everything after those 20 bytes is
# the same when both coders were given the same settings.
same=$(cmp -s -i 20 "$data/ours.jpg" "$data/photo.jpg" && echo "the same" || echo "DIFFERENT")
# The photo with an EXIF block right after SOI whose one entry is the
# orientation 6 (turned a quarter clockwise to be upright).
python3 - "$data/photo.jpg" "$data/turned.jpg" <<'PY'
import sys
photo = open(sys.argv[1], "rb").read()
tiff = b"II*\0\x08\0\0\0" + b"\x01\0" + b"\x12\x01\x03\0\x01\0\0\0\x06\0\0\0" + b"\0\0\0\0"
exif = b"Exif\0\0" + tiff
open(sys.argv[2], "wb").write(photo[:2] + b"\xff\xe1" + (len(exif) + 2).to_bytes(2, "big") + exif + photo[2:])
PY
echo "q90 file: ours $(stat -c %s "$data/ours.jpg") bytes, cjpeg $(stat -c %s "$data/photo.jpg"); after the JFIF header $same"
if [[ -x "$(dirname "$driver")/JPEGDriver" ]]; then
    "$(dirname "$driver")/JPEGDriver" encode "$data/photo.ppm" 90 > "$data/coder.jpg"
    # Its JFIF header gives 72 dots per inch, the layer's Qt's default of 96.
    echo "the coder alone: after the JFIF header the same file as through the layer? $(cmp -s -i 20 "$data/coder.jpg" "$data/ours.jpg" && echo yes || echo NO)"
fi

# Each round runs every pair pinned, then unpinned, ours then theirs; the
# medians of each side and their ratio are printed. Times come from the
# kernel's accounting of the finished child (microseconds), as /usr/bin/time
# reads it but without its 10 ms rounding, which is a sixth of a decode here.
# Each set is named by its driver and, for the other build, "other".
pairs=()
add_pairs() {  # <label> <ImageLayerDriver>
    local label=$1 layer=$2 coder
    coder="$(dirname "$layer")/JPEGDriver"
    if [[ -x "$coder" ]]; then
        pairs+=("$label coder: decode" "'$coder' decode '$data/photo.jpg'" "djpeg -outfile /dev/null '$data/photo.jpg'"
                "$label coder: encode q90" "'$coder' encode '$data/photo.ppm' 90" "cjpeg -quality 90 '$data/photo.ppm'"
                "$label coder: start" "'$coder' start" "djpeg -version 2>/dev/null")
    else
        echo "no JPEGDriver beside $layer: the coder alone is not timed for it" >&2
    fi
    pairs+=("$label layer: decode" "'$layer' decode '$data/photo.jpg'" "djpeg -outfile /dev/null '$data/photo.jpg'"
            "$label layer: decode, a quarter turn" "'$layer' decode '$data/turned.jpg'" "djpeg -outfile /dev/null '$data/turned.jpg'"
            "$label layer: encode q90" "'$layer' encode '$data/photo.ppm' 90" "cjpeg -quality 90 '$data/photo.ppm'"
            "$label layer: start" "'$layer' start" "djpeg -version 2>/dev/null")
}
add_pairs "" "$driver"
[[ -z "$other" ]] || add_pairs "other" "$other"
python3 - "$rounds" "$core" "${pairs[@]}" <<'PY'
import os, resource, statistics, subprocess, sys, time

rounds, core = int(sys.argv[1]), sys.argv[2]
args = sys.argv[3:]
pairs = [args[i:i + 3] for i in range(0, len(args), 3)]
placements = {"core " + core: ["taskset", "-c", core], "unpinned": []}

def timed(prefix, command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(prefix + ["sh", "-c", "exec " + command], stdout=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit(f"failed ({done.returncode}): {command}")
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)

times = {}
# Every other round runs the commands in the opposite order: run in one
# order only, the same driver's decode measured about 3 ms slower as the
# first driver than as the second, whichever of the two builds it was.
for round in range(rounds):
    for placement, prefix in placements.items():
        for name, ours, theirs in pairs if round % 2 == 0 else pairs[::-1]:
            sides = (("ours", ours), ("theirs", theirs))
            for side, command in sides if round % 2 == 0 else sides[::-1]:
                times.setdefault((placement, name, side), []).append(timed(prefix, command))

print(f"{'work':44} {'':5} {'ours ms':>8} {'theirs ms':>9} {'ours/theirs':>11}   (medians of {rounds}; cpu = user + system)")
for placement in placements:
    for name, _, _ in pairs:
        for column, index in (("wall", 0), ("cpu", 1)):
            ours = statistics.median(t[index] for t in times[placement, name, "ours"])
            theirs = statistics.median(t[index] for t in times[placement, name, "theirs"])
            print(f"{name.strip() + ', ' + placement:44} {column:5} {ours * 1e3:8.1f} {theirs * 1e3:9.1f} {ours / theirs:11.2f}")

print(f"\n{'less each side start':44} {'':5} {'ours ms':>8} {'theirs ms':>9} {'ours/theirs':>11}")
for placement in placements:
    for name, _, _ in pairs:
        if name.endswith(": start"):
            continue
        start = name.split(":")[0] + ": start"
        for column, index in (("wall", 0), ("cpu", 1)):
            net = {}
            for side in ("ours", "theirs"):
                median = lambda work: statistics.median(t[index] for t in times[placement, work, side])
                net[side] = median(name) - median(start)
            print(f"{name.strip() + ', ' + placement:44} {column:5} {net['ours'] * 1e3:8.1f} {net['theirs'] * 1e3:9.1f} {net['ours'] / net['theirs']:11.2f}")
PY
