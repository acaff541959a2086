#!/usr/bin/env bash
# Checks the Debian package of a Release build folder (default build/release):
#
#   bash tools/package-check.sh [BUILD_DIR]
#
# makes it with cpack, runs lintian on it (no errors allowed), unpacks it with dpkg-deb -x into
# a temporary folder, refuses any file of the game's data that the game never reads (a format
# sample, an SVG source) and runs the unpacked game offscreen from another current folder: it
# must answer --version and --help, draw the same start screen as the build's own executable, and,
# with its data taken away, say which folder it looked in. HOME and XDG_DATA_HOME point into
# the temporary folder, so the player's own files are never touched.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(realpath "${1:-build/release}")
fail() { echo "package check FAILED: $*" >&2; exit 1; }

[[ -f $build/CPackConfig.cmake ]] || fail "$build is not a configured build folder (no CPackConfig.cmake)"
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
rm -f "$build"/laoyeji_*.deb
(cd "$build" && cpack > cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
deb=$build/laoyeji_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "cpack made no $deb; see $build/cpack.log"

echo "== lintian $(basename "$deb")"
lintian --fail-on error "$deb" ||
    fail "lintian reports errors in $deb"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
for f in usr/games/laoyeji usr/share/applications/laoyeji.desktop usr/share/man/man6/laoyeji.6.gz \
    usr/share/icons/hicolor/48x48/apps/laoyeji.png usr/share/games/laoyeji/content/levels.json \
    usr/share/games/laoyeji/assets/laoyeji-font.ttf; do
    [[ -e $tmp/root/$f ]] || fail "$deb has no /$f"
done
grep -q '^Name\[zh_CN\]=老爷机$' "$tmp/root/usr/share/applications/laoyeji.desktop" ||
    fail "the menu entry has no Chinese name"
# Nothing the game never reads: every file of its data is a document or a picture that the
# content pack names (laoyeji_contentpack --names), or one the executable itself opens.
data=$tmp/root/usr/share/games/laoyeji
names=$("$build/app/laoyeji_contentpack" --names "$data/assets/content.pack") ||
    fail "the package's content pack cannot be read"
unread=()
while IFS= read -r -d '' file; do
    rel=${file#"$data"/}
    case $rel in
        assets/content.pack | assets/atlas-pack.json | assets/laoyeji-font.ttf | \
            assets/sounds/*.wav | assets/art/cursors/*.png) continue ;;
        content/*.json) grep -qxF "$rel" <<< "$names" && continue ;;
        content/*.png) grep -qxF "picture ${rel#content/}" <<< "$names" && continue ;;
        assets/art/*.png)
            picture=${rel#assets/}
            grep -qxF -e "picture ${picture%.png}.svg" -e "picture $picture" <<< "$names" && continue ;;
    esac
    unread+=("/${file#"$tmp/root/"}")
done < <(find "$data" -type f -print0)
((${#unread[@]} == 0)) || fail "$deb ships files the game never reads: ${unread[*]}"
deps=$(dpkg-deb -f "$deb" Depends)
[[ $deps == *libsdl2* ]] || fail "the package's dependencies miss SDL2: '$deps'"

mkdir -p "$tmp/elsewhere" "$tmp/home/.local/share"
export HOME=$tmp/home XDG_DATA_HOME=$tmp/home/.local/share SDL_VIDEODRIVER=offscreen
game=$tmp/root/usr/games/laoyeji
cd "$tmp/elsewhere"
[[ $("$game" --version) == "laoyeji $version" ]] || fail "--version says '$("$game" --version)'"
"$game" --help | grep -q -- '--data DIR' || fail "--help does not list --data"

echo "== the unpacked game, from $tmp/elsewhere"
run=(--frames 60 --fixed-step 0.05)
"$game" "${run[@]}" --screenshot "$tmp/unpacked.png" > "$tmp/unpacked.log" 2>&1 ||
    { cat "$tmp/unpacked.log" >&2; fail "the unpacked game did not run"; }
"$build/app/laoyeji" "${run[@]}" --screenshot "$tmp/build.png" > "$tmp/build.log" 2>&1 ||
    { cat "$tmp/build.log" >&2; fail "the build's own game did not run"; }
shots=$root/build/package-check-shots
mkdir -p "$shots"
cp "$tmp/unpacked.png" "$tmp/build.png" "$shots/"
# The same screen as the build's executable, up to the task bar's clock.
node -e '
  const fs = require("fs");
  const { decodePng, regionStats, changedFraction } = require(process.argv[1]);
  const a = decodePng(fs.readFileSync(process.argv[2])), b = decodePng(fs.readFileSync(process.argv[3]));
  const all = { x0: 0, y0: 0, x1: a.width, y1: a.height };
  const st = regionStats(a, all), f = changedFraction(a, b, all);
  if (st.colours < 200 || f > 0.01) {
    console.error(`${st.colours} colours, ${(100 * f).toFixed(2)}% of the pixels differ from the screen of the build (want at least 200 and at most 1%)`);
    process.exit(1);
  }' "$root/tools/web-test/png.js" "$shots/unpacked.png" "$shots/build.png" ||
    fail "the unpacked game's screen is not the build's: compare $shots/unpacked.png and $shots/build.png"

echo "== the unpacked game without its data"
mv "$tmp/root/usr/share/games/laoyeji" "$tmp/moved-data"
if "$game" --frames 1 > "$tmp/missing.log" 2>&1; then fail "the game ran without its data"; fi
grep -qF "$tmp/root/usr/share/games/laoyeji" "$tmp/missing.log" ||
    fail "without its data the game did not name the folder it tried: $(cat "$tmp/missing.log")"
# ... and a folder named by --data is read instead.
"$game" --data "$tmp/moved-data" --frames 2 > "$tmp/data.log" 2>&1 ||
    { cat "$tmp/data.log" >&2; fail "the game did not run from --data $tmp/moved-data"; }
echo "package check: $deb ($(du -h "$deb" | cut -f1)) passes lintian and plays unpacked" \
    "(depends on: $deps); screenshots in $shots"
