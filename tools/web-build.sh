#!/usr/bin/env bash
# Builds the game for the web into build/web/, ready to serve:
#
#   python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web
#
# then open http://127.0.0.1:8000/ (index.html?level=N starts at level N). The page is
# index.html, laoyeji.js + laoyeji.wasm (the game) and laoyeji.data + laoyeji-data.js (content/
# and the built assets). The CMake build itself is in build/web-cmake.
#
# Box2D for WebAssembly is built once from Debian's box2d source package, the version of the
# installed libbox2d-dev, and kept in build/web-deps; the source index apt needs for that lives
# there too, so the system's apt configuration stays as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc)
deps=$root/build/web-deps
box2d=$deps/box2d

if [[ ! -f $box2d/lib/cmake/box2d/box2dConfig.cmake ]]; then
    version=$(dpkg-query -W -f='${Version}' libbox2d-dev 2>/dev/null || true)
    echo "== Box2D ${version:-(newest)} for WebAssembly, from Debian's source package"
    apt=$deps/apt
    rm -rf "$deps/src" "$deps/box2d-build" "$box2d"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$deps/src"
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]" \
        "http://deb.debian.org/debian $codename main" > "$apt/sources.list"
    aptopts=(-q -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache")
    if [[ $(id -u) -eq 0 ]]; then
        aptopts+=(-o APT::Sandbox::User=root)  # the download goes into our own folder
    fi
    apt-get "${aptopts[@]}" update > "$deps/apt-update.log"
    (cd "$deps/src" && apt-get "${aptopts[@]}" source "box2d${version:+=$version}" > "$deps/apt-source.log")
    src=$(find "$deps/src" -mindepth 1 -maxdepth 1 -type d -name 'box2d-*' | head -n 1)
    if [[ -z $src ]]; then
        echo "web-build: apt-get source box2d left no box2d-* folder in $deps/src" >&2
        exit 1
    fi
    emcmake cmake -S "$src" -B "$deps/box2d-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF \
        -DCMAKE_INSTALL_PREFIX="$box2d" > "$deps/box2d-configure.log" 2>&1 ||
        { cat "$deps/box2d-configure.log" >&2; exit 1; }
    cmake --build "$deps/box2d-build" -j "$jobs" > "$deps/box2d-build.log" 2>&1 ||
        { cat "$deps/box2d-build.log" >&2; exit 1; }
    cmake --install "$deps/box2d-build" > /dev/null
fi

echo "== the game for the web"
# Optimised for size: the page is downloaded on phones too. Programs built here run under plain
# node: Debian's emcmake would make the emulator "node --experimental-wasm-threads", an option
# node 20 refuses.
mkdir -p build/web-cmake
if ! emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DLAOYEJI_WERROR=ON \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
    -Dbox2d_DIR="$box2d/lib/cmake/box2d" -DLAOYEJI_WEB_SITE_DIR="$root/build/web" \
    -DCMAKE_C_FLAGS_MINSIZEREL="-Oz -DNDEBUG" -DCMAKE_CXX_FLAGS_MINSIZEREL="-Oz -DNDEBUG" \
    > build/web-cmake/configure.log 2>&1; then
    cat build/web-cmake/configure.log >&2
    exit 1
fi
cmake --build build/web-cmake -j "$jobs"
echo "web build: build/web ($(du -sh build/web | cut -f1)): serve it with" \
    "python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web"
echo "web package: $(ls -t build/web-cmake/laoyeji-web-*.zip | head -n 1) (unpack it into any folder of a" \
    "static host; the second visit plays offline)"
