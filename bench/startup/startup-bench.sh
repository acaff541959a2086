#!/usr/bin/env bash
# Start-up and peak memory of the game against an empty SDL2 + OpenGL ES 2 program
# (laoyeji_empty_gl), run in the same batch, alternately, several rounds; prints the medians
# and each figure's ratio to the empty program's.
#
#   bash bench/startup/startup-bench.sh [BUILD_DIR] [ROUNDS] [FRAMES]
#
# BUILD_DIR defaults to build/release (configure it with -DCMAKE_BUILD_TYPE=Release and build
# the laoyeji and laoyeji_empty_gl targets). Each run draws FRAMES frames (default 30) in SDL's
# offscreen driver; "first frame" is the time from exec to the first present, as each program
# logs it; peak RSS is the kernel's high-water mark of the whole run (GNU time's %M). The game
# starts at every level in turn, with a throw-away data folder. Two more rows show what any
# program pays before its first picture on this machine: the empty program also linking one
# shader program and drawing one textured triangle (+shader), and also opening the silent
# OpenAL output the game opens without a sound card (+shader+audio).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/release}
rounds=${2:-5}
frames=${3:-30}
game=$build/app/laoyeji
empty=$build/bench/startup/laoyeji_empty_gl
for exe in "$game" "$empty"; do
    [[ -x $exe ]] || { echo "startup-bench: no $exe: build it first" >&2; exit 1; }
done
[[ -x /usr/bin/time ]] || { echo "startup-bench: needs GNU time (/usr/bin/time)" >&2; exit 1; }
levels=$(grep -o '"levelId"[[:space:]]*:[[:space:]]*[0-9]*' content/levels.json | grep -o '[0-9]*$' | tr '\n' ' ')
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export SDL_VIDEODRIVER=offscreen XDG_DATA_HOME=$tmp/data HOME=$tmp/home
mkdir -p "$XDG_DATA_HOME" "$HOME"

# One run: "<first frame ms> <peak RSS KB>" appended to $tmp/<name>.
run() {
    local name=$1
    shift
    /usr/bin/time -f 'peak %M' -o "$tmp/time" "$@" > "$tmp/out" 2>&1 || {
        echo "startup-bench: '$*' failed:" >&2
        tail -n 20 "$tmp/out" >&2
        exit 1
    }
    local ms kb
    ms=$(grep -o 'first frame presented [0-9]* ms' "$tmp/out" | grep -o '[0-9]*' | head -n 1)
    kb=$(grep -o 'peak [0-9]*' "$tmp/time" | grep -o '[0-9]*')
    echo "${ms:-?} $kb" >> "$tmp/$name"
}

for ((r = 0; r < rounds; ++r)); do
    run empty "$empty" --frames "$frames"
    run shader "$empty" --frames "$frames" --draw
    run shaderaudio "$empty" --frames "$frames" --draw --audio
    for l in $levels; do
        run "level$l" "$game" --level "$l" --frames "$frames"
    done
done

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
div() { awk -v a="$1" -v b="$2" 'BEGIN {print a / b}'; }
emptyMs=$(cut -d' ' -f1 "$tmp/empty" | median)
emptyKb=$(cut -d' ' -f2 "$tmp/empty" | median)
printf '%-8s %16s %8s %14s %8s\n' what 'first frame ms' ratio 'peak RSS MB' ratio
printf '%-8s %16s %8s %14.1f %8s\n' empty "$emptyMs" 1.00 "$(div "$emptyKb" 1024)" 1.00
row() {
    local ms kb
    ms=$(cut -d' ' -f1 "$tmp/$1" | median)
    kb=$(cut -d' ' -f2 "$tmp/$1" | median)
    printf '%-8s %16s %8.2f %14.1f %8.2f\n' "$2" "$ms" "$(div "$ms" "$emptyMs")" \
        "$(div "$kb" 1024)" "$(div "$kb" "$emptyKb")"
}
row shader '+shader'
row shaderaudio '+sh+aud'
for l in $levels; do
    row "level$l" "level $l"
done
echo "(medians of $rounds rounds, $frames frames a run, SDL offscreen driver; +shader: the empty"
echo " program with one shader program and a textured triangle, +sh+aud: and OpenAL's silent output)"
