#!/usr/bin/env bash
# Compares Markdown to HTML (`tinkerdesk markdown-to-html -i`) with Debian's
# `cmark` on two documents of just under 2 MB, whole processes interleaved in
# one run, and prints the peak memory of each: dense markup (short headings,
# paragraphs with emphasis, links, code spans and escapes, nested lists,
# quotes, tables, fenced code) and prose (long paragraphs with a little
# inline markup between headings, lists, quotes and code). The two renderers
# differ in detail, so the outputs are first checked to hold the same number
# of headings, links, list items, code blocks and quotes.
#
# Usage: bench/markdown_compare.sh <Release build folder> [rounds]

set -euo pipefail

build=${1:?usage: bench/markdown_compare.sh <build folder> [rounds]}
rounds=${2:-15}
here=$(cd "$(dirname "$0")" && pwd)
command -v cmark >/dev/null || { echo "cmark is missing: run scripts/setup" >&2; exit 1; }
cmake --build "$build" --target tinkerdesk >/dev/null
cli="$build/libexec/tinkerdesk/tinkerdesk"
data="$build/markdown-compare"
mkdir -p "$data"
# The units of WebBench's BM_MarkdownToHTML document, just under the 2 MB a
# live conversion takes.
[[ -f "$data/input.md" ]] || python3 - "$data/input.md" <<'PY'
import sys
parts, size, k = [], 0, 0
while True:
    unit = ("## Section %d\n\n" % k +
            "Some **bold** text, some *emphasis*, a `code span`, a [link](https://example.test/%d \"Title\") "
            "and snake_case_words with a < b & c.\n" % k +
            "A second line of the paragraph with ~~struck~~ words and an escaped \\* star.  \n"
            "After a hard break.\n\n"
            "- item one\n  continued\n- item two\n  - nested [x](y)\n1. ordered\n- [x] task done\n\n"
            "> a quote with *em*\n> more of it\n\n"
            "| a | b |\n|:-:|--:|\n| 1 | **2** |\n| 3 | 4 |\n\n"
            "```swift\nlet x = 1 < 2\n```\n\n")
    if size + len(unit) > 1_990_000:
        break
    parts.append(unit)
    size += len(unit)
    k += 1
open(sys.argv[1], "w").write("".join(parts))
PY
[[ -f "$data/prose.md" ]] || python3 - "$data/prose.md" <<'PY'
import random, sys
random.seed(3)
words = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore "
         "et dolore magna aliqua").split()
def sentence():
    w = [random.choice(words) for _ in range(random.randint(8, 20))]
    r = random.random()
    if r < 0.15: w[2] = "**%s**" % w[2]
    elif r < 0.3: w[3] = "*%s*" % w[3]
    elif r < 0.4: w[1] = "[%s](https://example.test/%s)" % (w[1], w[4])
    elif r < 0.5: w[5] = "`%s()`" % w[5]
    return " ".join(w).capitalize() + "."
parts, size, k = [], 0, 0
while True:
    unit = "# Chapter %d\n\n" % k
    for _ in range(3):
        unit += "\n".join(" ".join(sentence() for _ in range(3)) for _ in range(3)) + "\n\n"
    unit += "".join("- %s\n" % sentence() for _ in range(3)) + "\n"
    unit += "> %s\n> %s\n\n" % (sentence(), sentence())
    unit += "```\ncode line one\ncode line two\n```\n\n"
    if size + len(unit) > 1_990_000:
        break
    parts.append(unit)
    size += len(unit)
    k += 1
open(sys.argv[1], "w").write("".join(parts))
PY
export XDG_DATA_HOME="$data/home"  # no saved recipes

for input in input prose; do
    "$cli" markdown-to-html -i "$data/$input.md" > "$data/ours.html"
    cmark "$data/$input.md" > "$data/theirs.html"
    for element in "<h[1-6]>" "<a href=" "<li>" "<pre><code" "<blockquote>"; do
        ours=$(grep -o "$element" "$data/ours.html" | wc -l)
        theirs=$(grep -o "$element" "$data/theirs.html" | wc -l)
        [[ "$ours" == "$theirs" ]] || { echo "$input.md, $element: $ours in ours, $theirs in cmark's" >&2; exit 1; }
    done
done
rm -f "$data/ours.html" "$data/theirs.html"

python3 "$here/interleave.py" "$rounds" \
    "markdown-to-html 2 MB markup" "'$cli' markdown-to-html -i '$data/input.md'" "cmark '$data/input.md'" \
    "markdown-to-html 2 MB prose" "'$cli' markdown-to-html -i '$data/prose.md'" "cmark '$data/prose.md'"

for input in input prose; do
    for command in "'$cli' markdown-to-html -i '$data/$input.md'" "cmark '$data/$input.md'"; do
        peak=$( { /usr/bin/time -f '%M' bash -c "$command >/dev/null"; } 2>&1 | tail -n 1)
        printf 'peak memory %-70s %6d KB\n' "$command" "$peak"
    done
done
