#!/usr/bin/env python3
"""The sanitized run's processes, as CTest will start them: each slice of a
large suite runs only its slice (its own shard variables), and every process
gets the suite's pinned environment, one variable an entry. A slice that got
them as one joined entry ran its whole suite, once for each slice."""

import json
import re
import subprocess
import sys

ctest, build_dir = sys.argv[1], sys.argv[2]
listing = json.loads(subprocess.run([ctest, "--test-dir", build_dir, "--show-only=json-v1"],
                                    check=True, capture_output=True, text=True).stdout)

faults = []
slices = 0
for test in listing["tests"]:
    name = test["name"]
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    if "COST" not in properties:
        continue  # not a suite process
    environment = properties.get("ENVIRONMENT", [])
    if "TZ=UTC" not in environment:
        faults.append(f"{name}: no TZ=UTC entry in {environment}")
    match = re.search(r" \((\d+) of (\d+)\)$", name)
    if match:
        slices += 1
        index, total = int(match.group(1)) - 1, int(match.group(2))
        for entry in (f"GTEST_TOTAL_SHARDS={total}", f"GTEST_SHARD_INDEX={index}"):
            if entry not in environment:
                faults.append(f"{name}: no {entry} entry in {environment}")

if slices == 0:
    faults.append("no suite is sliced; the large suites should be")
for fault in faults[:20]:
    print(fault)
print(f"{slices} slices checked, {len(faults)} faults")
sys.exit(1 if faults else 0)
