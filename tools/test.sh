#!/usr/bin/env bash
# Builds and runs every test: a normal build, a build under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Debian package (checked unpacked, and by lintian), and the
# web build (em++) played in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
jobs=$(nproc)
# Each stage's header carries the minutes since the start, so that a slow stage shows in the log.
stage() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

stage "normal build"
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLAOYEJI_WERROR=ON
cmake --build build/debug -j "$jobs"
ctest --test-dir build/debug --output-on-failure -j "$jobs"

stage "sanitizer build"
# -O1: the sanitizers' playthroughs run several times faster than at -O0, and the reports
# still name the lines. GCC's maybe-uninitialized warning misfires inside the standard
# library's std::function under the sanitizers at -O1; the normal build keeps it.
asan_flags="-O1 -g1 -Wno-maybe-uninitialized"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLAOYEJI_WERROR=ON -DLAOYEJI_SANITIZE=ON \
    -DLAOYEJI_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="$asan_flags" -DCMAKE_C_FLAGS_DEBUG="$asan_flags"
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build/asan --output-on-failure -j "$jobs"

stage "Debian package (Release build)"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAOYEJI_WERROR=ON \
    -DLAOYEJI_TESTS=OFF -DLAOYEJI_BENCH=OFF
cmake --build build/release -j "$jobs"
bash tools/package-check.sh build/release

stage "web build"
bash tools/web-build.sh

stage "web test (headless Chromium)"
# Playwright as pinned in tools/web-test/package-lock.json, installed next to the test.
want=$(node -p "require('./tools/web-test/package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "try { require('./tools/web-test/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [[ "$have" != "$want" ]]; then
    npm ci --prefix tools/web-test --no-audit --no-fund --loglevel=error
fi
# The web package as a player's host serves it: the zip, unpacked below the host's root.
node tools/web-test/web-test.js --zip "$(ls -t build/web-cmake/laoyeji-web-*.zip | head -n 1)"
stage "done"
