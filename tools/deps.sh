#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (Debian 12).
# Does nothing when they are all there already. LAOYEJI_WEB=0 leaves out what only the web
# build and its browser test need (emscripten, Chromium, dpkg-dev for Box2D's source package,
# node and npm for Playwright).
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
    libopenal-dev libstb-dev libbox2d-dev nlohmann-json3-dev libglm-dev
    libgtest-dev libbenchmark-dev valgrind
    fonts-wqy-microhei fontconfig fonttools python3-fonttools
    librsvg2-bin sox libsox-fmt-base
    clang libclang-rt-14-dev
    xvfb xauth
    dpkg-dev lintian
)
if [[ "${LAOYEJI_WEB:-1}" == 1 ]]; then
    packages+=(emscripten chromium dpkg-dev python3 pngquant imagemagick)
    # A node of the machine's own (not Debian's) may be there already; Debian's npm would
    # conflict with it, so both come from Debian only when there is no npm at all.
    if ! command -v npm > /dev/null; then
        packages+=(nodejs npm)
    fi
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=""
if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
