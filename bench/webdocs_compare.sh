#!/usr/bin/env bash
# Sets the web engines against outside tools on the same 2 MB texts:
# WebTool.minify of JavaScript and of CSS against `esbuild --minify-whitespace`
# (goal: within 1.5 x its wall time), and the JavaScript beautifier against
# js-beautify (python3-jsbeautifier; goal: at least 20 x faster). The texts
# are the benchmark's generated samples. Tool figures are the best of several
# runs with process start included; ours are means, in ms.
#
# Usage: bench/webdocs_compare.sh <build folder with bench/WebDocsCodeBench> [runs]

set -euo pipefail

build=${1:?usage: bench/webdocs_compare.sh <build folder> [runs]}
runs=${2:-5}
bench="$build/bench/WebDocsCodeBench"
data="$build/webdocs-compare"
mkdir -p "$data"
TINKERDESK_WEB_SAMPLE_DIR="$data" "$bench" --benchmark_filter=WriteSamples >/dev/null 2>&1

best_of() {
  local best=""
  for _ in $(seq "$runs"); do
    local start
    start=$(date +%s%N)
    "$@" >/dev/null
    local ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
  done
  echo "$best"
}

ours() {
  "$bench" --benchmark_filter="$1\$" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null | awk -F, '/_mean"/ {printf "%.1f", $3}'
}

esbuild_js=$(best_of sh -c "esbuild --minify-whitespace --loader=js < '$data/sample.js'")
esbuild_css=$(best_of sh -c "esbuild --minify-whitespace --loader=css < '$data/sample.css'")
ours_js=$(ours BM_MinifyJS)
ours_css=$(ours BM_MinifyCSS)
ours_beautify=$(ours BM_BeautifyJS)
start=$(date +%s%N)
/usr/bin/python3 -c "import jsbeautifier, sys; jsbeautifier.beautify(open(sys.argv[1]).read())" "$data/sample.js"
jsb=$(( ($(date +%s%N) - start) / 1000000 ))

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "samples: $(du -h "$data/sample.js" | cut -f1) JavaScript, $(du -h "$data/sample.css" | cut -f1) CSS"
echo "minify JS:   ours ${ours_js} ms, esbuild ${esbuild_js} ms, ours/esbuild $(ratio "$ours_js" "$esbuild_js") (goal <= 1.5)"
echo "minify CSS:  ours ${ours_css} ms, esbuild ${esbuild_css} ms, ours/esbuild $(ratio "$ours_css" "$esbuild_css") (goal <= 1.5)"
echo "beautify JS: ours ${ours_beautify} ms, js-beautify ${jsb} ms (one run), js-beautify/ours $(ratio "$jsb" "$ours_beautify") (goal >= 20)"
