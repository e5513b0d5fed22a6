#!/usr/bin/env python3
"""Runs the application's tool-switch benchmark of two or more programs in
turn, each run in a virtual X display with fresh configuration, data and
cache folders, and prints the medians over the runs side by side: wall time
to the first frame and main-thread CPU of the cold, back, warm and home
switches, how many tools took more than 16 ms of CPU cold, and the tools
slowest in CPU. Taking turns in a rotating order (A B C, B C A, C A B, ...)
lets a shared, loaded machine slow every program alike. Builds nothing.

Usage: bench/switch_compare.py [-n RUNS] [--keep DIR] [--pin CPUS] [--tools LIST] PROGRAM_A PROGRAM_B [PROGRAM_C ...] [-- ARGS...]
  PROGRAM_A, ...        Tinkerdesk executables (e.g. build/Tinkerdesk/Tinkerdesk)
  -n RUNS               runs of each program (default 3)
  --keep DIR            keep each run's report and CSV in DIR
  --pin CPUS            run every program on these CPUs only (taskset's
                        list, e.g. 2,3), so that none gets more cores
  --tools LIST          also print the medians over these tools only (their
                        raw names, comma-separated, or @FILE with one name
                        per word and '#' comments): an older build whose other
                        screens were placeholders is compared like with like
  ARGS                  further launch arguments for all (e.g. -TinkerdeskKeepAliveScreens 4)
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


def cpu_per_tool(path):
    """{(raw name, title): {group: main-thread CPU ms}} from the benchmark's CSV."""
    tools = {}
    with open(path, newline="", encoding="utf-8") as handle:
        for row in csv.DictReader(handle):
            figures = {group: float(row[f"{group}_cpu_ms"]) for group in GROUPS[:3] if row.get(f"{group}_cpu_ms")}
            if figures:
                tools[(row["tool"], row["title"])] = figures
    return tools


def read_tools(value):
    """The raw tool names of --tools: a comma-separated list or @FILE."""
    if value.startswith("@"):
        with open(value[1:], encoding="utf-8") as handle:
            text = "\n".join(line.split("#", 1)[0] for line in handle)
        return set(text.split())
    return {name.strip() for name in value.split(",") if name.strip()}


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
        tools = cpu_per_tool(csv_line.group(1))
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
    parser.add_argument("--tools")
    parser.add_argument("programs", nargs="+")
    arguments = sys.argv[1:]
    extra = []
    if "--" in arguments:
        extra = arguments[arguments.index("--") + 1:]
        arguments = arguments[:arguments.index("--")]
    options = parser.parse_args(arguments)
    if len(options.programs) < 2:
        parser.error("at least two programs to compare")
    if shutil.which("xvfb-run") is None:
        sys.exit("xvfb-run is missing (Debian's xvfb package)")
    if options.pin and shutil.which("taskset") is None:
        sys.exit("taskset is missing (Debian's util-linux package)")

    labels = [chr(ord("A") + index) for index in range(len(options.programs))]
    programs = dict(zip(labels, options.programs))
    results = {label: [] for label in labels}
    for index in range(options.runs):
        shift = index % len(labels)
        for label in labels[shift:] + labels[:shift]:
            results[label].append(run_once(programs[label], extra, options.keep, label, index, options.pin))
            print(f"run {index + 1}/{options.runs} {label} done", file=sys.stderr)

    print("\n".join(f"{label}: {programs[label]}" for label in labels))
    print(f"medians of {options.runs} runs each (ms)")
    print(f"{'':28}" + "".join(f"{label:>9}" for label in labels))
    for group in GROUPS:
        for key, name in (("wall", "wall to first frame"), ("cpu", "main-thread CPU")):
            row = [median_or_nan([figures.get(group, {}).get(key) for figures, _ in results[label]])
                   for label in labels]
            print(f"{group + ' ' + name:28}" + "".join(f"{value:9.1f}" for value in row))

    if options.tools:
        chosen = read_tools(options.tools)
        print(f"over the {len(chosen)} tools listed: median over the tools of each tool's median (ms)")
        for group in GROUPS[:3]:
            row = []
            for label in labels:
                keys = {key for _, tools in results[label] for key in tools if key[0] in chosen}
                row.append(median_or_nan([median_or_nan([tools.get(key, {}).get(group) for _, tools in results[label]])
                                          for key in keys]))
            print(f"{group + ' main-thread CPU':28}" + "".join(f"{value:9.1f}" for value in row))

    per_tool = {}
    for label in labels:
        titles = {key[1] for _, tools in results[label] for key in tools}
        per_tool[label] = {title: median_or_nan([next((figures.get("cold") for key, figures in tools.items()
                                                       if key[1] == title), None) for _, tools in results[label]])
                           for title in titles}
        over = sum(1 for value in per_tool[label].values() if value > CPU_BUDGET_MS)
        print(f"{label}: {over} of {len(per_tool[label])} tools over {CPU_BUDGET_MS:.0f} ms CPU cold (median per tool)")
    print("slowest cold CPU (median per tool):")
    print(f"  {'tool':30}" + "".join(f"{label:>9}" for label in labels))
    every = set().union(*(per_tool[label] for label in labels))
    worst = sorted(every, key=lambda title: -max(per_tool[label].get(title, 0) for label in labels))
    for title in worst[:12]:
        values = [per_tool[label].get(title, float("nan")) for label in labels]
        print(f"  {title[:30]:30}" + "".join(f"{value:9.1f}" for value in values))


main()
