#!/usr/bin/env bash
# Plays level 1 in the real game window under Xvfb, clicking with xdotool the way a player
# does, and saves a screenshot of the whole screen at each key moment of the level:
#
#   bash tools/playthrough-shots.sh [--build DIR] [--game EXE] [--out DIR]
#
# --build DIR  the build to take the game from (default build/debug); the script builds the
#              game's executable laoyeji there
# --game EXE   another executable to play instead
# --out DIR    where the screenshots go (default DIR/playthrough-shots)
#
# The path: the chat opens, the assistant's welcome; a reply; the message with the game's link
# and the assistant's hint about it; the link installs the game; a launch with the settings as
# installed ends on the black screen and the warning; acknowledging it, the assistant points to
# the browser; the forum thread, read down to its last reply; the property dialog with compatibility on and the list of
# systems open; the launch with the right system; the game running; the statistics panel; its
# button (there is no level 2 yet: the desktop stays without a level).
#
# Points are given in the game's world units (a 1920 x 1080 view, origin bottom-left) and turned
# into the window's screen pixels: x * width / 1920, y flipped.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

build="$root/build/debug"
game=""
out=""
inside=0
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --game) game=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --inside) inside=1; shift ;;
        *) echo "playthrough-shots: unknown argument $1" >&2; exit 2 ;;
    esac
done
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
[ -n "$out" ] || out="$build/playthrough-shots"

if [ "$inside" = 0 ]; then
    for tool in xvfb-run xdotool import; do
        command -v "$tool" > /dev/null || { echo "playthrough-shots: $tool is needed (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
    done
    if [ -z "$game" ]; then
        [ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja
        cmake --build "$build" --target laoyeji
        game="$build/app/laoyeji"
    fi
    mkdir -p "$out"
    rm -f "$out"/*.png
    exec xvfb-run -a -s '-screen 0 1280x720x24' \
        bash "$0" --inside --build "$build" --game "$game" --out "$out"
fi

# ---- Inside the virtual display ----

# A player of its own, starting at level 1: the player's remembered progress is not touched.
XDG_DATA_HOME=$(mktemp -d)
export XDG_DATA_HOME

"$game" > "$out/game.log" 2>&1 &
pid=$!
trap 'kill "$pid" 2> /dev/null || true; rm -rf "$XDG_DATA_HOME"' EXIT

wid=""
for _ in $(seq 1 100); do
    wid=$(xdotool search --onlyvisible --pid "$pid" 2> /dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "playthrough-shots: the game window did not appear" >&2; cat "$out/game.log" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$wid")"  # X Y WIDTH HEIGHT

# Screen pixel of a world point.
at() { echo "$((X + $1 * WIDTH / 1920)) $((Y + HEIGHT - $2 * HEIGHT / 1080))"; }
click() { xdotool mousemove $(at "$1" "$2") sleep 0.05 click 1; sleep 0.15; }
clicks() { xdotool mousemove $(at "$2" "$3") sleep 0.05 click --repeat "$1" --delay 90 1; sleep 0.15; }
n=0
shot() {
    n=$((n + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$out" "$n" "$1")
    import -window root "$file"
    echo "$file"
}

# World points of the level's controls (the layouts of the chat window, the desktop's icon
# column, the property dialog opened at the game's icon, the warning dialog and the panel).
reply0="709 414"; link="743 535"
icon1="65 887"; icon2="65 765"
compToggle="314 594"; compList="267 556"; compItem97="267 495"; okButton="313 196"
warnButton="960 449"; browserClose="1499 911"; forumPage="1020 500"; panelButton="960 315"

sleep 3;    shot chat-opens
sleep 5;    shot welcome-hint
click $reply0
sleep 9.5;  shot link-and-archive-hint
sleep 4
click $link
sleep 0.8;  shot game-installed
sleep 3.5

clicks 2 $icon2                 # launched with the settings as installed
sleep 1.0;  shot black-screen
sleep 2.8;  shot warning
sleep 3.5
click 200 200                   # beside the box: it stays, its shadow flashes
sleep 0.1;  shot shadow-flash
sleep 1.2
click $warnButton
sleep 1.0;  shot look-in-the-browser
sleep 3.5

clicks 2 $icon1
sleep 1.2;  shot forum-thread
xdotool mousemove $(at $forumPage) sleep 0.05 click --repeat 8 --delay 60 5
sleep 0.5;  shot forum-thread-read-on
click $browserClose

clicks 3 $icon2
sleep 0.5
click $compToggle
click $compList
sleep 0.3;  shot property-dialog
click $compItem97
click $okButton

clicks 2 $icon2
sleep 2.4;  shot game-running
sleep 2.4;  shot statistics-panel
click $panelButton
sleep 1.0;  shot after-the-level

kill "$pid" 2> /dev/null || true
wait "$pid" 2> /dev/null || true
grep -E "没有下一关！" "$out/game.log" > /dev/null && echo "level 2 asked for: 没有下一关！"
