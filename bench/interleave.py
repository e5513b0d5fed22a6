#!/usr/bin/env python3
"""Times pairs of whole processes interleaved in one run, for the *_compare.sh
scripts: each round runs every command of every pair once, in turn, so a
shared, loaded machine slows both sides of a pair alike. Prints the median
and the spread (lowest to highest) of each side and the ratio of medians,
for wall time and for processor time (user + system). On a loaded machine
the processor time is the steadier figure: waiting for a core does not count.

Usage: interleave.py ROUNDS NAME OURS THEIRS [NAME OURS THEIRS ...]
Each command is a shell command line; its standard output goes to /dev/null.
"""
import resource
import statistics
import subprocess
import sys
import time


def timed(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    done = subprocess.run(command, shell=True, stdout=subprocess.DEVNULL)
    elapsed = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode not in (0, 1):  # diff-like tools exit 1 on a difference
        sys.exit(f"failed ({done.returncode}): {command}")
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return elapsed, cpu


def main():
    rounds = int(sys.argv[1])
    args = sys.argv[2:]
    pairs = [args[i:i + 3] for i in range(0, len(args), 3)]
    times = {name: ([], []) for name, _, _ in pairs}
    for _ in range(rounds):
        for name, ours, theirs in pairs:
            times[name][0].append(timed(ours))
            times[name][1].append(timed(theirs))
    print(f"{'work':34} {'':5} {'ours s (spread)':>22} {'theirs s (spread)':>22} {'ours/theirs':>11}")
    for name, _, _ in pairs:
        for label, index in (("wall", 0), ("cpu", 1)):
            ours = [t[index] for t in times[name][0]]
            theirs = [t[index] for t in times[name][1]]
            mo, mt = statistics.median(ours), statistics.median(theirs)
            print(f"{name:34} {label:5} {mo:8.3f} ({min(ours):.3f}-{max(ours):.3f}) "
                  f"{mt:8.3f} ({min(theirs):.3f}-{max(theirs):.3f}) {mo / mt:11.2f}")


main()
