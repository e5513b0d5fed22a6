#!/usr/bin/env python3
"""Checks that no text the programs show names a key by another platform's
symbol: keys are written by their Linux names ("Return", "Esc", "Backspace",
"Ctrl+Shift+C"), as the shortcuts window and the menus write them.

Every string literal of the sources is read, its escapes (\\uXXXX,
\\UXXXXXXXX) as the characters they stand for, and must hold none of the
symbols below. The return symbol also draws a line break inside a one-line
preview; the sources that draw it so are named in LINE_BREAK_MARKS.

Usage: check_key_names.py <source root>
Exits 1 and names every literal that holds a symbol.
"""

import os
import re
import sys

SOURCE_FOLDERS = ["Tinkerdesk", "TinkerdeskKit", "TinkerdeskCLI", "TinkerdeskScriptHost", "VantrellUI",
                  "VantrellUpdates", "PreviewExtension"]

KEY_SYMBOLS = {
    "\u21E7": "Shift",
    "\u2318": "Ctrl",
    "\u2325": "Alt",
    "\u2303": "Ctrl",
    "\u238B": "Esc",
    "\u232B": "Backspace",
    "\u2326": "Delete",
    "\u21A9": "Return",
    "\u23CE": "Return",
    "\u21E5": "Tab",
}

# Sources where the return symbol stands for a line break in a text shown on
# one line, never for the key.
LINE_BREAK_MARKS = {
    "Tinkerdesk/CSVPack/CSVPackTableView.cpp",
    "Tinkerdesk/Diff/DiffRows.cpp",
    "TinkerdeskKit/History/HistoryState.cpp",
}
LINE_BREAK_SYMBOL = "\u23CE"
# Where the tab symbol stands for a tab character, never for the key.
TAB_MARKS = {"Tinkerdesk/CSV/CSVState.h"}
TAB_SYMBOL = "\u21E5"

# A C++ string literal, with an optional encoding prefix; raw literals are
# read whole by their delimiter.
LITERAL = re.compile(r'(?:u8|u|U|L)?R"([^(\s]{0,16})\((.*?)\)\1"|(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"', re.S)
ESCAPE = re.compile(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})")
LINE_COMMENT = re.compile(r"//[^\n]*")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)


def without_comments(text):
    # Literals first, so that a "//" inside one is not taken for a comment.
    pieces = []
    at = 0
    for match in re.finditer(r'(?:u8|u|U|L)?R"([^(\s]{0,16})\(.*?\)\1"|"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'|//[^\n]*|/\*.*?\*/', text, re.S):
        pieces.append(text[at:match.start()])
        token = match.group(0)
        if token.startswith("//") or token.startswith("/*"):
            pieces.append("\n" * token.count("\n"))
        else:
            pieces.append(token)
        at = match.end()
    pieces.append(text[at:])
    return "".join(pieces)


def unescaped(literal):
    return ESCAPE.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), literal)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = sys.argv[1]
    failures = []
    for folder in SOURCE_FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h", ".mm")):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8") as source:
                    text = without_comments(source.read())
                for match in LITERAL.finditer(text):
                    literal = unescaped(match.group(2) if match.group(2) is not None else match.group(3) or "")
                    for symbol, key in KEY_SYMBOLS.items():
                        if symbol not in literal:
                            continue
                        if symbol == LINE_BREAK_SYMBOL and relative in LINE_BREAK_MARKS:
                            continue
                        if symbol == TAB_SYMBOL and relative in TAB_MARKS:
                            continue
                        line = text.count("\n", 0, match.start()) + 1
                        failures.append(f"{relative}:{line}: U+{ord(symbol):04X} in a text; write the key as “{key}”")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
