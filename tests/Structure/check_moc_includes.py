#!/usr/bin/env python3
"""Checks that every header with a Q_OBJECT has its moc output included at the
end of the source that implements it.

AUTOMOC compiles the moc output of any header that no source includes in one
generated unit per target (mocs_compilation.cpp). For the application that
unit held some four hundred moc files, took the longest of any object and was
rebuilt whenever any of those headers changed. A source that ends with
`#include "moc_Foo.cpp"` compiles Foo.h's moc output itself, rebuilt only when
it or Foo.h changes.

The source is Foo.cpp beside Foo.h, or the one named in IMPLEMENTED_BY for a
header without one. AUTOMOC writes every included moc file into one folder per
target, so two such headers of the same name in one tree would collide: that
is checked too.

Usage: check_moc_includes.py SOURCE_ROOT [--fix]
  --fix appends the missing include lines instead of reporting them.
Exits 1 and names every header whose moc output no source includes.
"""
import os
import re
import sys

# The folders whose targets run AUTOMOC.
TREES = ["Tinkerdesk", "VantrellUI", "VantrellUpdates", "VantrellGallery", "PreviewExtension", "tests", "bench"]

# Headers without a source of their own name -> the source that implements them.
IMPLEMENTED_BY = {
    "Tinkerdesk/Integrations/ShortcutBackend.h": "Tinkerdesk/Integrations/GlobalShortcuts.cpp",
    "Tinkerdesk/Integrations/InstanceBusAdaptor.h": "Tinkerdesk/Integrations/InstanceBus.cpp",
    "VantrellUpdates/UpdateEngine.h": "VantrellUpdates/VantrellUpdateEngine.cpp",
}

MOC_MACRO = re.compile(r"^\s*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)\b", re.MULTILINE)


def moc_headers(root):
    """Relative paths of the headers AUTOMOC runs moc on, in a stable order."""
    found = []
    for tree in TREES:
        for directory, folders, files in os.walk(os.path.join(root, tree)):
            folders.sort()
            for name in sorted(files):
                if not name.endswith(".h"):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as header:
                    if MOC_MACRO.search(header.read()):
                        found.append(os.path.relpath(path, root))
    return found


def include_line(header):
    return f'#include "moc_{os.path.splitext(os.path.basename(header))[0]}.cpp"'


def main(arguments):
    if not arguments or arguments[0].startswith("-"):
        print(__doc__)
        return 2
    root = arguments[0]
    fix = "--fix" in arguments[1:]
    failures = []
    missing = {}  # source -> include lines to append
    names = {}
    for header in moc_headers(root):
        tree = header.split(os.sep)[0]
        name = os.path.basename(header)
        other = names.setdefault((tree, name), header)
        if other != header:
            failures.append(f"{header} and {other} have moc output of one name in one tree: rename one")
        source = IMPLEMENTED_BY.get(header, os.path.splitext(header)[0] + ".cpp")
        if not os.path.exists(os.path.join(root, source)):
            failures.append(f"{header}: no source {source} to include its moc output "
                            f"(name the implementing source in IMPLEMENTED_BY of {os.path.basename(__file__)})")
            continue
        with open(os.path.join(root, source), encoding="utf-8") as text:
            if include_line(header) in text.read():
                continue
        missing.setdefault(source, []).append(include_line(header))

    for source, lines in sorted(missing.items()):
        if fix:
            path = os.path.join(root, source)
            with open(path, encoding="utf-8") as text:
                content = text.read()
            if not content.endswith("\n"):
                content += "\n"
            content += "\n" + "\n".join(lines) + "\n"
            with open(path, "w", encoding="utf-8") as text:
                text.write(content)
            print(f"{source}: appended {', '.join(lines)}")
        else:
            for line in lines:
                failures.append(f"{source} does not end with {line} (tests/Structure/{os.path.basename(__file__)} "
                                f"SOURCE_ROOT --fix appends it)")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
