#!/usr/bin/env python3
"""Start-up of two builds of the application, side by side: runs each
program's "-TinkerdeskStartupReport YES" ROUNDS times, alternating between the
two so that a shared, loaded machine slows both alike, each run with fresh,
empty configuration, data, cache and state folders (a first launch). Prints
the median and the spread (lowest to highest) of the first frame after the
process started, the first frame after main() and the resident memory at the
first frame, for each program.

It builds nothing: give it the two programs, e.g. an older build's and this
one's. It needs a display; on a machine without one:

    xvfb-run -a bench/startup_compare.py 9 OLD/Tinkerdesk NEW/Tinkerdesk
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile

REPORT = re.compile(r"first frame (\d+) ms after the process started \((\d+) ms after main\); "
                    r"resident memory ([\d.]+) MB")


def run_once(program):
    with tempfile.TemporaryDirectory(prefix="tinkerdesk-startup-") as home:
        env = dict(os.environ)
        for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            env[name] = os.path.join(home, name.lower())
            os.makedirs(env[name], exist_ok=True)
        # No session bus: the run can hand nothing over to an instance already running.
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        done = subprocess.run([program, "-TinkerdeskStartupReport", "YES"], env=env, capture_output=True,
                              text=True, timeout=120)
    match = REPORT.search(done.stdout)
    if not match:
        sys.exit(f"no start-up report from {program} (exit {done.returncode}):\n{done.stdout}{done.stderr}")
    return float(match.group(1)), float(match.group(2)), float(match.group(3))


def summary(values, unit):
    return f"{statistics.median(values):7.1f} {unit} ({min(values):.1f}–{max(values):.1f})"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    programs = sys.argv[2:4]
    # Kept by position, not by name: the same program given twice is a baseline.
    runs = [[] for _ in programs]
    for _ in range(rounds):
        for index, program in enumerate(programs):
            runs[index].append(run_once(program))
    print(f"{rounds} runs each, alternating; medians (lowest–highest)")
    for index, (label, program) in enumerate(zip(("first", "second"), programs)):
        process, main_ms, resident = zip(*runs[index])
        print(f"{label}: {program}")
        print(f"  first frame after process start {summary(process, 'ms')}")
        print(f"  first frame after main          {summary(main_ms, 'ms')}")
        print(f"  resident at first frame         {summary(resident, 'MB')}")


if __name__ == "__main__":
    main()
