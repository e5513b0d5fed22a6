#!/usr/bin/env python3
"""Runs the application's tool-switch benchmark of two programs alternately,
each run in a virtual X display with fresh configuration, data and cache
folders, and prints the medians over the runs side by side: wall time to
the first frame and main-thread CPU of the cold, back, warm and home
switches, how many tools took more than 16 ms of CPU cold, and the tools
slowest in CPU. Alternating (A B, B A, A B, ...) lets a shared, loaded
machine slow both programs alike. Builds nothing.

Usage: bench/switch_compare.py [-n RUNS] [--keep DIR] [--pin CPUS] PROGRAM_A PROGRAM_B [-- ARGS...]
  PROGRAM_A, PROGRAM_B  Tinkerdesk executables (e.g. build/Tinkerdesk/Tinkerdesk)
  -n RUNS               runs of each program (default 3)
  --keep DIR            keep each run's report and CSV in DIR
  --pin CPUS            run both on these CPUs only (taskset's list, e.g. 2,3),
                        so that neither gets more cores than the other
  ARGS                  further launch arguments for both (e.g. -TinkerdeskKeepAliveScreens 4)
Needs xvfb-run (Debian's xvfb package).
"""
import argparse
import csv
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

GROUPS = ("cold", "back", "warm", "home")
CPU_BUDGET_MS = 16.0


def parse_report(text):
    """{group: {"wall": median, "cpu": median}} from the printed report."""
    figures, group = {}, None
    for line in text.splitlines():
        head = re.fullmatch(r"(cold|back|warm|home):", line.strip())
        if head:
            group = head.group(1)
            figures[group] = {}
            continue
        found = re.match(r"\s+(wall to first frame|main-thread CPU)\s*: median ([\d.]+)", line)
        if group and found:
            figures[group]["wall" if found.group(1).startswith("wall") else "cpu"] = float(found.group(2))
    return figures


def cold_cpu_per_tool(path):
    """{title: cold main-thread CPU ms} from the benchmark's CSV."""
    tools = {}
    with open(path, newline="", encoding="utf-8") as handle:
        for row in csv.DictReader(handle):
            if row.get("cold_cpu_ms"):
                tools[row["title"]] = float(row["cold_cpu_ms"])
    return tools


def run_once(program, args, keep, label, index, pin=None):
    with tempfile.TemporaryDirectory(prefix="switch-compare-") as folder:
        env = dict(os.environ)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            env[name] = os.path.join(folder, name.lower())
            os.makedirs(env[name])
        # The CSV goes to the temporary folder: this run's own.
        env["TMPDIR"] = folder
        env.pop("QT_QPA_PLATFORM", None)
        command = ["xvfb-run", "-a", program, "-TinkerdeskSwitchBenchmark", "YES",
                   "-TinkerdeskSwitchBenchmarkQuit", "YES", *args]
        if pin:
            command = ["taskset", "-c", pin, *command]
        done = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                              text=True, check=False)
        report = done.stdout
        csv_line = re.search(r"^CSV: (.+)$", report, re.MULTILINE)
        if done.returncode != 0 or not csv_line or not os.path.exists(csv_line.group(1)):
            sys.exit(f"{program}: the benchmark did not finish (exit {done.returncode})\n{report}")
        tools = cold_cpu_per_tool(csv_line.group(1))
        if keep:
            os.makedirs(keep, exist_ok=True)
            base = os.path.join(keep, f"{label}-{index + 1}")
            with open(base + ".txt", "w", encoding="utf-8") as handle:
                handle.write(report)
            shutil.copy(csv_line.group(1), base + ".csv")
        return parse_report(report), tools


def median_or_nan(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("-n", type=int, default=3, dest="runs")
    parser.add_argument("--keep")
    parser.add_argument("--pin")
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("args", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    extra = options.args[1:] if options.args[:1] == ["--"] else options.args
    if shutil.which("xvfb-run") is None:
        sys.exit("xvfb-run is missing (Debian's xvfb package)")
    if options.pin and shutil.which("taskset") is None:
        sys.exit("taskset is missing (Debian's util-linux package)")

    programs = {"A": options.a, "B": options.b}
    results = {"A": [], "B": []}
    for index in range(options.runs):
        order = ("A", "B") if index % 2 == 0 else ("B", "A")
        for label in order:
            results[label].append(run_once(programs[label], extra, options.keep, label, index, options.pin))
            print(f"run {index + 1}/{options.runs} {label} done", file=sys.stderr)

    print(f"A: {programs['A']}\nB: {programs['B']}\nmedians of {options.runs} runs each (ms)")
    print(f"{'':28}{'A':>9}{'B':>9}")
    for group in GROUPS:
        for key, name in (("wall", "wall to first frame"), ("cpu", "main-thread CPU")):
            row = [median_or_nan([figures.get(group, {}).get(key) for figures, _ in results[label]])
                   for label in ("A", "B")]
            print(f"{group + ' ' + name:28}{row[0]:9.1f}{row[1]:9.1f}")

    per_tool = {}
    for label in ("A", "B"):
        titles = {title for _, tools in results[label] for title in tools}
        per_tool[label] = {title: median_or_nan([tools.get(title) for _, tools in results[label]])
                           for title in titles}
        over = sum(1 for value in per_tool[label].values() if value > CPU_BUDGET_MS)
        print(f"{label}: {over} of {len(per_tool[label])} tools over {CPU_BUDGET_MS:.0f} ms CPU cold (median per tool)")
    print("slowest cold CPU (median per tool):")
    print(f"  {'tool':30}{'A':>9}{'B':>9}")
    worst = sorted(set(per_tool["A"]) | set(per_tool["B"]),
                   key=lambda title: -max(per_tool["A"].get(title, 0), per_tool["B"].get(title, 0)))
    for title in worst[:12]:
        a, b = per_tool["A"].get(title, float("nan")), per_tool["B"].get(title, float("nan"))
        print(f"  {title[:30]:30}{a:9.1f}{b:9.1f}")


main()
