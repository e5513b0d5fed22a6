#!/usr/bin/env python3
"""Keeps two kinds of code from coming back once they were taken out.

Fixed waits in the tests: a test waits for what it asserts (QTest::qWaitFor,
QTRY_VERIFY, QSignalSpy::wait, a loop that polls the condition), and a test
that must let time pass says so through processEventsFor (EventLoopWaits.h).
A call that sleeps or runs the event loop for a set time (QTest::qWait,
QThread::sleep/msleep/usleep, std::this_thread::sleep_for, usleep,
nanosleep) fails the check, unless it is the body of a loop on the same line
(`while (!done) QThread::msleep(1);`, a poll) or its file is listed below
with the count of such calls it keeps and why.

Numbered parts in the application: a screen's constructor is built of
functions named for what they build, not of parts marked "// 1. The
toolbar.", "// 2. ..." in one long body. An indented comment that starts
with a number and a full stop (or "Step N") in Tinkerdesk/ or
PreviewExtension/ fails the check.

Usage: check_waits_and_numbered_parts.py <source root>
Exits 1 and names every offending line.
"""

import os
import re
import sys

FIXED_WAIT = re.compile(
    r"\b(?:QTest::qWait|QThread::(?:m|u)?sleep|std::this_thread::sleep_for|usleep|nanosleep)\s*\(")
POLL = re.compile(r"^\s*(?:while|for)\s*\(.*\)\s*[\w:]*sleep(?:_for)?\s*\(")

# Files whose fixed waits are the subject of the test, with how many they keep.
KEPT_WAITS = {
    # A cancellation arriving while the work runs: the work takes far longer
    # than the wait, whatever the machine.
    "tests/TinkerdeskKit/Security/AESToolTests.cpp": 1,
    "tests/TinkerdeskKit/Platform/RegexTests.cpp": 1,
    "tests/TinkerdeskKit/JSONPack/JSONSchemaValidatorTests.cpp": 1,
    "tests/TinkerdeskKit/JQ/JQEngineTests.cpp": 1,
    "tests/TinkerdeskKit/JSON/JSONPathToolTests.cpp": 1,
    # A deletion at varied moments of a worker's answer: the moment is the subject.
    "tests/Tinkerdesk/ImagePack/ImageCompareViewTests.cpp": 1,
    "tests/TinkerdeskKit/Scripts/ScriptEngineTests.cpp": 2,  # and the helper's idle wake-ups over a period
    # A watchdog that ends a wait the test must show never happens.
    "tests/TinkerdeskKit/Transforms/SecureFileTests.cpp": 2,
    # Keys held past the auto-repeat delay of the X server.
    "tests/X11/ToolSwitchKeysX11Tests.cpp": 1,
    # Where the helper that names the period is defined.
    "tests/EventLoopWaits.h": 1,
}

NUMBERED_PART = re.compile(r"^\s{4,}//\s*(?:Step\s+)?\d+[.)]\s")
PART_FOLDERS = ("Tinkerdesk", "PreviewExtension")


def sources(root, folder):
    for directory, _, names in os.walk(os.path.join(root, folder)):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                path = os.path.join(directory, name)
                yield os.path.relpath(path, root).replace(os.sep, "/"), path


def main(arguments):
    if len(arguments) < 2:
        print(__doc__)
        return 2
    root = arguments[1]
    failures = []

    for relative, path in sources(root, "tests"):
        found = []
        with open(path, encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                code = line.split("//", 1)[0]
                if FIXED_WAIT.search(code) and not POLL.search(code):
                    found.append(number)
        kept = KEPT_WAITS.get(relative, 0)
        if len(found) > kept:
            for number in found:
                failures.append(f"{relative}:{number}: waits a fixed time; wait for what the test asserts "
                                "(or name the period with processEventsFor)")
    for relative in sorted(KEPT_WAITS):
        if not os.path.exists(os.path.join(root, relative)):
            failures.append(f"{relative} is gone: drop it from the kept waits")

    for folder in PART_FOLDERS:
        for relative, path in sources(root, folder):
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    if NUMBERED_PART.match(line):
                        failures.append(f"{relative}:{number}: a numbered part; build it in a function named "
                                        "for what it builds")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
