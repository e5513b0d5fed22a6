#!/usr/bin/env python3
"""Checks that a program does not link the libraries its first screen never
uses, which it opens the first time a feature needs them: each one named
below must be missing from the program's NEEDED entries, and present in
those of the module that opens it instead (so a check that read nothing
would not pass).

Usage: check_startup_libraries.py <program> <module>=<library prefix>[,<prefix>…] …
  e.g. check_startup_libraries.py Tinkerdesk libtinkerdesk-pdf.so=libQt6Pdf.so
A module given as "-" stands for a library the program opens itself by its
soname. Exits 1 and names every library the program still needs.
"""

import subprocess
import sys


def needed(path):
    out = subprocess.run(["readelf", "-d", "-W", path], capture_output=True, text=True, check=True).stdout
    return [line.split("[", 1)[1].split("]", 1)[0] for line in out.splitlines() if "(NEEDED)" in line]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    program = needed(sys.argv[1])
    if not program:
        sys.exit(f"{sys.argv[1]}: no NEEDED entries read")
    failures = []
    for argument in sys.argv[2:]:
        module, prefixes = argument.split("=", 1)
        for prefix in prefixes.split(","):
            linked = [name for name in program if name.startswith(prefix)]
            if linked:
                failures.append(f"{sys.argv[1]} needs {', '.join(linked)}: open it on demand instead")
            if module != "-" and not any(name.startswith(prefix) for name in needed(module)):
                failures.append(f"{module} does not need {prefix}: the check names the wrong module")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
