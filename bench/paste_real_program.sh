#!/usr/bin/env bash
# How long a paste holds the built program's window, met as a user meets it:
# the program runs on a virtual display under a window manager (Xvfb and
# openbox in a session bus of its own, with a scratch home), each tool is
# opened by a later start with its link (Tinkerdesk 'tinkerdesk://open/ID'),
# xdotool clicks into its input (the first large text box of the screen as
# drawn; on a screen of fields, the first input takes the focus as it does
# for a tool picked by name: Ctrl+/, the title, Return), another program (xclip) owns the
# clipboard with a text of 1, 12 and 64 MB (the one-line JSON array that
# PasteBlockBench pastes), Ctrl+V is pressed and the program is left to
# settle; then Ctrl+A and Delete clear it. PingWatch pings the main window
# meanwhile (_NET_WM_PING, answered on the GUI thread): a figure is the
# longest time a ping waited for its answer, in ms, from the key until the
# program has been idle for a while. The resident memory is read after every
# screen has been visited once and again after the pastes.
#
# Usage: bench/paste_real_program.sh <build folder> [--sizes 1,12,64] [--only ID,...]
#            [--except ID,...] [--runs N] [--again] [--interval MS] [--log FILE] [--no-build]
#   --sizes     the pasted texts' sizes in MB (of 1,000,000 bytes)
#   --only      these tools only (their ids, as `tinkerdesk list tools` gives them)
#   --except    all but these
#   --runs N    paste and clear N times on each screen and keep the lowest of
#               each figure, which tells a screen's own stall from the load of
#               a shared machine (default 1)
#   --again     after each paste, Ctrl+End and the same paste once more, into
#               the text the first left (a column of its own)
#   --interval  between pings (default 10 ms; a figure understates by up to it)
#   --log FILE  every step, with its answers and settle times (default: the
#               data folder's paste-real-program.log)
# PASTE_REAL_SHOTS=DIR saves the window after every paste, and where it
# clicked; PASTE_REAL_PERF=DIR profiles the GUI thread during each (below).
#
# Prints a row a screen (the longest block of each paste and each clear),
# the screens over 16 ms, the largest and the median of each column, and
# the resident memory. A screen whose first input could not take the focus
# (none, or the tool's search field kept it) is named apart and not pasted
# into.

set -euo pipefail

usage() {
    echo "usage: bench/paste_real_program.sh <build folder> [--sizes 1,12,64] [--only ID,...] [--except ID,...] [--runs N] [--again] [--interval MS] [--log FILE] [--no-build]" >&2
    exit 64
}
[ $# -ge 1 ] || usage
build=$(cd "$1" && pwd)
shift
sizes=1,12,64 only='' except='' runs=1 again='' interval=10 log='' build_first=1
while [ $# -gt 0 ]; do
    case $1 in
    --sizes) sizes=${2?}; shift 2 ;;
    --only) only=${2?}; shift 2 ;;
    --except) except=${2?}; shift 2 ;;
    --runs) runs=${2?}; shift 2 ;;
    --again) again=1; shift ;;
    --interval) interval=${2?}; shift 2 ;;
    --log) log=${2?}; shift 2 ;;
    --no-build) build_first=; shift ;;
    *) usage ;;
    esac
done
for tool in Xvfb openbox xdotool xclip dbus-run-session import python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: xvfb openbox xdotool xclip dbus imagemagick python3)" >&2; exit 69; }
done

program="$build/Tinkerdesk/Tinkerdesk"
cli="$build/libexec/tinkerdesk/tinkerdesk"
watcher="$build/bench/PingWatch"
data="$build/paste-real-program"
log=${log:-$data/paste-real-program.log}

# The session bus: this script again, inside a bus of its own.
if [ -z "${PASTE_REAL_IN_SESSION:-}" ]; then
    [ -z "$build_first" ] || cmake --build "$build" --target Tinkerdesk tinkerdesk PingWatch >/dev/null
    mkdir -p "$data"
    : > "$log"
    # The arguments already read are passed on as they were given.
    exec env PASTE_REAL_IN_SESSION=1 dbus-run-session -- "$0" "$build" --sizes "$sizes" --only "$only" \
        --except "$except" --runs "$runs" ${again:+--again} --interval "$interval" --log "$log" --no-build
fi

note() { printf '%s %s\n' "$(date +%T)" "$*" >> "$log"; }

# The texts, as PasteBlockBench makes them (AppBenchSupport::jsonRecords).
IFS=, read -r -a size_list <<< "$sizes"
for mb in "${size_list[@]}"; do
    [ -s "$data/$mb.json" ] || python3 - "$data/$mb.json" "$mb" <<'PY'
import sys
size = int(sys.argv[2]) * 1_000_000
parts, length, i = ["["], 1, 0
while length + 80 < size:
    part = ("," if i else "") + '{"id":%d,"name":"user%d","active":true,"score":%d}' % (i, i, i % 97)
    parts.append(part)
    length += len(part)
    i += 1
parts.append("]")
text = "".join(parts)
text += " " * (size - len(text))
open(sys.argv[1], "w").write(text)
PY
done

# A scratch home, with the welcome window of a first start already seen.
home=$(mktemp -d "$data/home.XXXXXX")
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home/runtime"
mkdir -p "$XDG_CONFIG_HOME/Vantrell" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\ntinkerdesk.onboardingShown=true\n' > "$XDG_CONFIG_HOME/Vantrell/Tinkerdesk.conf"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

pids=()
owner='' profiler=''
cleanup() {
    [ -z "$owner" ] || kill "$owner" 2>/dev/null || true
    [ -z "$profiler" ] || kill -INT "$profiler" 2>/dev/null || true
    for (( i = ${#pids[@]} - 1; i >= 0; i-- )); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# A display no one else uses: other builds on the machine pick numbers too.
display=
for _ in 1 2 3 4 5 6 7 8; do
    n=$(( 400 + RANDOM % 500 ))
    if DISPLAY=":$n" xprop -root >/dev/null 2>&1; then continue; fi
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >> "$log" 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
        DISPLAY=":$n" xprop -root >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb" 2>/dev/null && DISPLAY=":$n" xprop -root >/dev/null 2>&1; then
        display=":$n"
        pids+=("$xvfb")
        break
    fi
    kill "$xvfb" 2>/dev/null || true
done
[ -n "$display" ] || { echo "no virtual display could start" >&2; exit 69; }
export DISPLAY="$display"
openbox >> "$log" 2>&1 &
pids+=($!)
# A window mapped before the manager has taken the screen is never managed.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

"$program" >> "$log" 2>&1 &
app=$!
pids+=("$app")
coproc WATCH { exec "$watcher" --pid "$app" --interval "$interval" 2>> "$log"; }
pids+=("$WATCH_PID")
watch_in=${WATCH[1]} watch_out=${WATCH[0]}

# One command to PingWatch and its one-line answer.
ask() {
    local reply
    echo "$1" >&"$watch_in"
    IFS= read -r -t 600 reply <&"$watch_out" || { echo "PingWatch stopped answering" >&2; exit 70; }
    printf '%s' "$reply"
}
# (PingWatch's pipes are not open in a pipeline's subshells.)
longest() {
    local reply
    reply=$(ask report)
    awk '{ print $2 }' <<< "$reply"
}
settle() { ask "settle ${1:-600} ${2:-120000}"; }
rss_mb() { awk '/^VmRSS:/ { printf "%.0f", $2 / 1024 }' "/proc/$app/status"; }

window=
for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --pid "$app" --class Tinkerdesk 2>/dev/null | head -1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the program showed no window" >&2; exit 70; }
note "display $display, program $app, window $window: $(settle 1000 60000)"

# The tools: id and title, as the command line lists them.
tools=()
titles=()
while read -r id title; do
    if [ -n "$only" ] && [[ ",$only," != *",$id,"* ]]; then continue; fi
    if [[ ",$except," == *",$id,"* ]]; then continue; fi
    tools+=("$id")
    titles+=("$title")
done < <("$cli" list tools)

# The tool search field's left edge: its focus ring tells whether a tool
# picked by name kept the focus there (no input of its own took it).
search_edge() { import -window "$window" -crop 12x28+4+55 +repage rgb:- 2>/dev/null | md5sum; }
focused_edge='' unfocused_edge=''

# Opens the tool by its link, as a later start hands it over, and waits for
# the window to show it.
open_tool() {
    local id=$1 title=$2 name
    "$program" "tinkerdesk://open/$id" >> "$log" 2>&1
    for _ in $(seq 100); do
        name=$(xdotool getwindowname "$window" 2>/dev/null) || true
        [ "$name" = "$title — Tinkerdesk" ] && break
        sleep 0.05
    done
    note "$id: opened ($name), $(settle 600 30000)"
}

# Where to click into the screen's input, read from the window as drawn:
# the first (top, then left) large white box right of the sidebar, the
# editor or text box a screen takes its text in; a point of it off the
# middle, where an empty editor offers its sample. Nothing when the screen
# shows none.
input_point() {
    local width height
    read -r width height < <(xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
    import -window "$window" -depth 8 rgb:- 2>/dev/null | python3 -c '
import sys
width, height = map(int, sys.argv[1:3])
pixels = sys.stdin.buffer.read()
step, sidebar = 4, 240
if len(pixels) < width * height * 3:
    sys.exit(0)
columns, rows = width // step, height // step
white = [[pixels[((r * step) * width + c * step) * 3:((r * step) * width + c * step) * 3 + 3] == b"\xff\xff\xff"
          for c in range(columns)] for r in range(rows)]
seen = [[False] * columns for _ in range(rows)]
boxes = []
for r in range(rows):
    for c in range(columns):
        if not white[r][c] or seen[r][c]:
            continue
        stack, cells = [(r, c)], 0
        seen[r][c] = True
        top, left, bottom, right = r, c, r, c
        while stack:
            y, x = stack.pop()
            cells += 1
            top, bottom, left, right = min(top, y), max(bottom, y), min(left, x), max(right, x)
            for ny, nx in ((y + 1, x), (y - 1, x), (y, x + 1), (y, x - 1)):
                if 0 <= ny < rows and 0 <= nx < columns and white[ny][nx] and not seen[ny][nx]:
                    seen[ny][nx] = True
                    stack.append((ny, nx))
        w, h = (right - left + 1) * step, (bottom - top + 1) * step
        if left * step >= sidebar and w >= 120 and h >= 60 and cells * step * step >= 0.6 * w * h:
            boxes.append((top * step // 20, left * step, top * step, w, h))
if boxes:
    _, x, y, w, h = min(boxes)
    print(x + int(0.7 * w), y + int(0.3 * h))
' "$width" "$height"
}

# Gives the tool's input the focus: a click into it, else, on a screen of
# fields, the focus a tool picked by name gives its first input (the tool
# search: its title up to its first letter outside ASCII, which keeps the
# shown tool among the matches, then Return). False when the search field
# kept the focus.
focus_input() {
    local id=$1 title=$2 typed point
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    point=$(input_point)
    if [ -n "$point" ]; then
        # shellcheck disable=SC2086
        xdotool mousemove --window "$window" $point click 1
        note "$id: clicked at $point"
        if [ -n "${PASTE_REAL_SHOTS:-}" ]; then
            mkdir -p "$PASTE_REAL_SHOTS"
            import -window "$window" png:- 2>/dev/null |
                convert - -fill red -draw "circle ${point% *},${point#* } $(( ${point% *} + 5 )),${point#* }" \
                    "$PASTE_REAL_SHOTS/$id-click.png" || true
        fi
        settle 400 30000 > /dev/null
        return 0
    fi
    typed=$(python3 -c 'import sys; t = sys.argv[1]; print(t[:next((i for i, c in enumerate(t) if ord(c) > 126), len(t))].strip())' "$title")
    [ -n "$unfocused_edge" ] || unfocused_edge=$(search_edge)
    xdotool key --clearmodifiers ctrl+slash
    sleep 0.2
    [ -n "$focused_edge" ] || focused_edge=$(search_edge)
    xdotool type --clearmodifiers --delay 15 -- "$typed"
    xdotool key --clearmodifiers Return
    settle 400 30000 > /dev/null
    note "$id: no box to click, the first input picked by name"
    if [ "$focused_edge" = "$unfocused_edge" ]; then
        return 0  # the ring could not be told: assume the input took it
    fi
    [ "$(search_edge)" != "$focused_edge" ]
}

# Another program owning the clipboard with the text, until stopped.
own_clipboard() {
    xclip -selection clipboard -quiet -i "$1" < /dev/null > /dev/null 2>&1 &
    owner=$!
    for _ in $(seq 200); do
        xclip -o -selection clipboard -t TARGETS 2>/dev/null | grep -q UTF8_STRING && kill -0 "$owner" 2>/dev/null && return 0
        sleep 0.05
    done
    return 1
}
release_clipboard() {
    [ -z "$owner" ] || { kill "$owner" 2>/dev/null || true; wait "$owner" 2>/dev/null || true; }
    owner=
}

# With PASTE_REAL_PERF=DIR, the GUI thread's calls during each paste and
# clear (perf record --call-graph dwarf on the program's main thread) go to DIR/ID-MB.data.
profile_start() {
    [ -n "${PASTE_REAL_PERF:-}" ] || return 0
    mkdir -p "$PASTE_REAL_PERF"
    perf record --call-graph dwarf,32768 -t "$app" -o "$PASTE_REAL_PERF/$1.data" > /dev/null 2>&1 &
    profiler=$!
    sleep 0.3  # perf has no signal of its own that it has started
}
profile_stop() {
    [ -n "$profiler" ] || return 0
    kill -INT "$profiler" 2>/dev/null || true
    wait "$profiler" 2>/dev/null || true
    profiler=''
}

# Presses the keys and waits for the program to settle, profiled as NAME:
# `measured` is the longest wait meanwhile, `settled` how it settled.
measure() {
    local name=$1
    shift
    profile_start "$name"
    ask mark > /dev/null
    xdotool key --clearmodifiers "$@"
    settled=$(settle 600 180000)
    measured=$(longest)
    profile_stop
}

# Every screen once, as a window that has shown them keeps them.
declare -A takes_text
for i in "${!tools[@]}"; do
    open_tool "${tools[i]}" "${titles[i]}"
    if focus_input "${tools[i]}" "${titles[i]}"; then takes_text[${tools[i]}]=1; else takes_text[${tools[i]}]=; fi
done
settle 3000 60000 > /dev/null
rss_visited=$(rss_mb)
note "resident after visiting ${#tools[@]} screens: $rss_visited MB"

printf '%-22s' screen
for mb in "${size_list[@]}"; do printf ' %7s' "${mb}MB"; [ -z "$again" ] || printf ' %7s' again; printf ' %7s' clear; done
printf '\n'
results=()  # id and its figures, one line each
none=()
for i in "${!tools[@]}"; do
    id=${tools[i]}
    if [ -z "${takes_text[$id]}" ]; then none+=("$id"); continue; fi
    open_tool "$id" "${titles[i]}"
    if ! focus_input "$id" "${titles[i]}"; then none+=("$id"); continue; fi
    row=$id
    printf '%-22s' "$id"
    for mb in "${size_list[@]}"; do
        best_paste='' best_again='' best_clear=''
        for (( run = 0; run < runs; run++ )); do
            own_clipboard "$data/$mb.json" || { note "$id: xclip did not take the clipboard"; exit 70; }
            # The program may look at a new clipboard of its own accord:
            # that is not the paste.
            note "$id $mb MB: owner taken, $(settle 600 60000), longest $(longest)"
            before=$(rss_mb)
            measure "$id-$mb" ctrl+v
            paste=$measured
            note "$id $mb MB: paste $paste ms, $settled, resident $before -> $(rss_mb) MB"
            [ -z "${PASTE_REAL_SHOTS:-}" ] || { mkdir -p "$PASTE_REAL_SHOTS"; import -window "$window" "$PASTE_REAL_SHOTS/$id-$mb.png"; }
            if [ -n "$again" ]; then
                xdotool key --clearmodifiers ctrl+End
                settle 400 30000 > /dev/null
                measure "$id-$mb-again" ctrl+v
                pasted_again=$measured
                note "$id $mb MB: again $pasted_again ms, $settled, resident $(rss_mb) MB"
                best_again=$(awk -v a="$pasted_again" -v b="$best_again" 'BEGIN { print (b == "" || a < b) ? a : b }')
            fi
            release_clipboard
            settle 600 60000 > /dev/null
            measure "$id-$mb-clear" ctrl+a Delete
            clear=$measured
            note "$id $mb MB: clear $clear ms, $settled, resident $(rss_mb) MB"
            best_paste=$(awk -v a="$paste" -v b="$best_paste" 'BEGIN { print (b == "" || a < b) ? a : b }')
            best_clear=$(awk -v a="$clear" -v b="$best_clear" 'BEGIN { print (b == "" || a < b) ? a : b }')
        done
        printf ' %7.0f' "$best_paste"
        row+=" $best_paste"
        if [ -n "$again" ]; then printf ' %7.0f' "$best_again"; row+=" $best_again"; fi
        printf ' %7.0f' "$best_clear"
        row+=" $best_clear"
    done
    printf '\n'
    results+=("$row")
done
settle 3000 60000 > /dev/null
rss_after=$(rss_mb)

printf '%s\n' "${results[@]}" | awk -v sizes="$sizes" -v visited="$rss_visited" -v after="$rss_after" '
    function median(values, count,    i, j, t) {
        for (i = 1; i <= count; i++)
            for (j = i + 1; j <= count; j++)
                if (values[j] < values[i]) { t = values[i]; values[i] = values[j]; values[j] = t }
        return count ? (count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2) : 0
    }
    {
        rows++
        over = ""
        for (c = 2; c <= NF; c++) {
            column[c, rows] = $c
            if ($c > largest[c]) largest[c] = $c
            if ($c > 16) over = over (over ? "," : "") c
        }
        columns = NF
        if (over != "") { overs++; named = named (named ? ", " : "") $1 }
    }
    END {
        printf "%-22s", "largest"
        for (c = 2; c <= columns; c++) printf " %7.0f", largest[c]
        printf "\n%-22s", "median"
        for (c = 2; c <= columns; c++) {
            for (r = 1; r <= rows; r++) values[r] = column[c, r]
            printf " %7.0f", median(values, rows)
        }
        printf "\nscreens over 16 ms: %d of %d%s\n", overs, rows, overs ? " (" named ")" : ""
        printf "resident: %d MB after visiting every screen, %d MB after the pastes (%.2f x)\n", visited, after,
               visited ? after / visited : 0
    }'
[ ${#none[@]} -eq 0 ] || echo "no input took the focus, not pasted into: ${none[*]}"
