#!/usr/bin/env bash
# Builds the game (release) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
LAOYEJI_WEB=0 bash tools/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAOYEJI_TESTS=OFF -DLAOYEJI_BENCH=OFF
cmake --build build/release --target laoyeji
exec ./build/release/app/laoyeji "$@"
