#!/usr/bin/env bash
# Compares the Data pack's XML → JSON conversion with `xmllint --noout`
# (libxml2-utils) on the same generated 20 MB document. Figures are CPU
# seconds (user + system) of the best of several runs; xmllint's include its
# process start, ours only the conversion.
#
# Usage: bench/datapack_xml_compare.sh <build folder with bench/DataPackBench> [runs]

set -euo pipefail

build=${1:?usage: bench/datapack_xml_compare.sh <build folder> [runs]}
runs=${2:-5}
bench="$build/bench/DataPackBench"
data="$build/datapack-xml-compare"
mkdir -p "$data"
sample="$data/catalog.xml"
TINKERDESK_DATAPACK_XML_OUT="$sample" "$bench" --benchmark_filter=WriteXMLSample >/dev/null 2>&1

best=""
for _ in $(seq "$runs"); do
  cpu=$( { /usr/bin/time -f "%U %S" xmllint --noout "$sample" >/dev/null; } 2>&1 | awk '{printf "%d", ($1 + $2) * 1000}')
  if [ -z "$best" ] || [ "$cpu" -lt "$best" ]; then best=$cpu; fi
done
ours=$(TINKERDESK_DATAPACK_XML_FILE="$sample" "$bench" --benchmark_filter=XMLFileToJSON \
  --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
  awk -F, '/_min"|_mean"/ {print $4; exit}')
echo "document: $(du -h "$sample" | cut -f1)"
echo "xmllint --noout:        $best ms CPU (best of $runs)"
echo "XMLJSONConverter (fwd): ${ours} ms CPU (mean of $runs)"
