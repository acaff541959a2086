#!/usr/bin/env bash
# Compiles the portable engine modules with emscripten's em++ so the web build stays open.
set -euo pipefail
cd "$(dirname "$0")/.."
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build/web-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAOYEJI_WERROR=ON \
    "-DLAOYEJI_ENGINE_MODULES=core;data;text;ui;widgets;render;platform;audio" >/dev/null
cmake --build build/web-check -j "$(nproc)"
echo "web check: engine compiled with em++"
