#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need (Debian 12).
# Does nothing when they are all there already.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
    libopenal-dev libstb-dev libbox2d-dev nlohmann-json3-dev libglm-dev
    libgtest-dev libbenchmark-dev
    fonts-wqy-microhei fontconfig fonttools python3-fonttools
    librsvg2-bin sox libsox-fmt-base
    xvfb xauth
)
if [[ "${LAOYEJI_WEB_CHECK:-1}" == 1 ]]; then
    packages+=(emscripten)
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
