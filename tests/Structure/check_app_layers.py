#!/usr/bin/env python3
"""Checks that the desktop application's folders include each other only
downwards and in no cycle, and that the application model's header includes
no folder but the services of Core/.

Every folder of Tinkerdesk/ (a subfolder counts as a folder of its own) sits
on a layer of the table below; a folder the table does not name is a tool's
and sits on the tools' layer, above the application model and beneath the
folders that gather the tools (the open routing, the integrations, the shell,
the program). A source may include a header of its own layer or of a lower
one, never of a higher one, and the folders of each layer include each other
in no cycle. A few include lines wait for changes under way (WAITING below):
they are let through by name, and the check fails once one of them is gone,
until its entry is dropped too.

Usage: check_app_layers.py <source root> [--report]
  --report also prints every layer's folders that include another folder.
Exits 1 and names every offending include line when a rule is broken.
"""

import collections
import os
import re
import sys

# folder (relative to Tinkerdesk/) -> layer; higher layers may include lower ones.
LAYERS = {
    "Foundation": 0,   # stored values, pasteboard, settings defaults, layout intents, symbols, window routes
    "LiveCompute": 0,  # the live computation machinery
    "Core": 1,         # the model's services: settings store, sidebar layout, recipes, navigation, scripts, tool states
    "Chrome/Codec": 1, # the codec tools' shared state and frames
    "ToolSwitchTiming": 1,  # the tool switch's timing, probes and benchmark
    "Chrome": 2,       # the screens' widgets and style, which the editor draws with
    "Editor": 3,       # the code editor, its text views, find bar and file commands
    "Panes": 4,        # the titled editor panes and the codec and pack screens built of them
    ".": 5,            # the application model, the window scope, the tool inputs and the registration list
    # 6: every folder not named here, the tools (TOOLS below)
    "FileOpening": 7,  # opening files in the tools that read them
    "History": 7,      # the input history over every tool
    "Home": 7,         # the home grid of the tools
    "Integrations": 8, # links, the tray, the heads-up display, global shortcuts, the clipboard's auto-open
    "Onboarding": 9,   # the welcome window, which records the global shortcuts
    "QuickPanel": 9,   # the quick panel, a floating window shaped like the heads-up display
    "Scripts": 9,      # the user scripts tool, whose commands report through the heads-up display
    "SystemServices": 9,  # the text services on the session bus, and starting at login
    "CommandBar": 10,  # the command bar over tools, history, files and scripts
    "Settings": 10,    # the settings window over every service
    "StateAccessors": 10,  # the model's work on tools' states it cannot see: loaded user scripts, image batches
    "Shell": 11,       # the main window, its menus and the application object
    "Program": 12,     # the program's entry point
}
TOOLS = 6

# Include lines of a lower layer that reach up only until a change under way
# lands: each names the source, the headers it may still include, and what
# takes them away. An entry whose source no longer includes one of its
# headers fails the check, so the list shrinks as those changes arrive.
WAITING = {}

# Headers that nearly everything includes and that must include no folder of
# the application but the services beneath them: a change behind them would
# rebuild every screen and test. Nor does the model declare a tool's state:
# code that wants one asks for it by class and tool (Core/ModelStates.h).
NO_FOLDER_INCLUDES = {"AppModel.h": {"Core"}}
STATE_DECLARATION = re.compile(r'^\s*class\s+(\w+State)\s*;')

INCLUDE = re.compile(r'^\s*#\s*include\s*"Tinkerdesk/([^"]+)"')


def folder_of(relative_path):
    folder = os.path.dirname(relative_path)
    return folder if folder else "."


def shown(folder):
    return "Tinkerdesk/" if folder == "." else f"Tinkerdesk/{folder}/"


def layer_of(folder):
    return LAYERS.get(folder, TOOLS)


def read_includes(app_root):
    """(from folder, to folder, 'file:line', source, header) for every include of another folder's header."""
    found = []
    for directory, _, names in os.walk(app_root):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(directory, name)
            relative = os.path.relpath(path, app_root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    source_folder, target_folder = folder_of(relative), folder_of(match.group(1))
                    if source_folder != target_folder:
                        found.append((source_folder, target_folder, f"Tinkerdesk/{relative}:{number}",
                                      relative, match.group(1)))
    return found


def cycles(edges, nodes):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(edges.get(node, ())):
            if successor not in nodes:
                continue
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    sys.setrecursionlimit(max(1000, 10 * len(nodes)))
    for node in sorted(nodes):
        if node not in index:
            visit(node)
    return components


def main(arguments):
    if len(arguments) < 2:
        print(__doc__)
        return 2
    app_root = os.path.join(arguments[1], "Tinkerdesk")
    failures = []

    for folder in LAYERS:
        if not os.path.isdir(os.path.join(app_root, folder)):
            failures.append(f"the layer table names Tinkerdesk/{folder}, which does not exist")

    includes = read_includes(app_root)
    edges = collections.defaultdict(set)
    waited = set()
    for source_folder, target_folder, where, source, header in includes:
        edges[source_folder].add(target_folder)
        if header in WAITING.get(source, ()):
            waited.add((source, header))
            continue
        if layer_of(target_folder) > layer_of(source_folder):
            failures.append(
                f"{where}: {shown(source_folder)} (layer {layer_of(source_folder)}) includes "
                f"{shown(target_folder)} (layer {layer_of(target_folder)}), a higher layer")

    for source, headers in sorted(WAITING.items()):
        for header in sorted(headers):
            if (source, header) not in waited:
                failures.append(f"Tinkerdesk/{source} no longer includes Tinkerdesk/{header}: "
                                "drop it from the waiting list")

    for header in NO_FOLDER_INCLUDES:
        with open(os.path.join(app_root, header), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if match and folder_of(match.group(1)) not in {"."} | NO_FOLDER_INCLUDES[header]:
                    failures.append(f"Tinkerdesk/{header}:{number}: includes Tinkerdesk/{match.group(1)}, "
                                    "a folder's header; declare what it needs instead")
                declared = STATE_DECLARATION.match(line)
                if declared:
                    failures.append(f"Tinkerdesk/{header}:{number}: declares {declared.group(1)}, a tool's state; "
                                    "its users ask for it with stateOf")

    folders = set(edges) | {target for targets in edges.values() for target in targets}
    layers = sorted(set(LAYERS.values()) | {TOOLS})
    for layer in layers:
        members = {folder for folder in folders if layer_of(folder) == layer}
        for component in cycles(edges, members):
            failures.append(f"the folders of layer {layer} include each other in a cycle: {', '.join(map(shown, component))}")

    if "--report" in arguments:
        for layer in layers:
            members = sorted(folder for folder in folders if layer_of(folder) == layer and edges.get(folder))
            print(f"layer {layer}: {len(members)} folders include another: {', '.join(members)}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
