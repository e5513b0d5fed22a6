#!/usr/bin/env bash
# Compares XMLTool.format with `xmllint --format` (libxml2-utils) on the same
# generated 2 MB document. Figures are the best of several runs, in ms.
#
# Usage: bench/xml_compare.sh <build folder with bench/MarkupBench> [runs]

set -euo pipefail

build=${1:?usage: bench/xml_compare.sh <build folder> [runs]}
runs=${2:-5}
bench="$build/bench/MarkupBench"
data="$build/xml-compare"
mkdir -p "$data"
sample="$data/catalog.xml"
TINKERDESK_XML_SAMPLE_OUT="$sample" "$bench" --benchmark_filter=WriteSample >/dev/null 2>&1

best=""
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  xmllint --format "$sample" >/dev/null
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
done
ours=$(TINKERDESK_XML_FILE="$sample" "$bench" --benchmark_filter=FileFormat --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | awk -F, '/_mean"/ {print $3}')
echo "document: $(du -h "$sample" | cut -f1)"
echo "xmllint --format: $best ms (best of $runs, process start included)"
echo "XMLTool.format:   ${ours} ms (mean of $runs)"
