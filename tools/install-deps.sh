#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need; prints what it installs.
set -euo pipefail

PACKAGES=(
  clang-19 libclang-rt-19-dev clang-format-19 llvm-19 cmake ninja-build mold ccache pkg-config python3 python3-yaml
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libglm-dev libfreetype-dev libharfbuzz-dev libstb-dev
  libtinygltf-dev nlohmann-json3-dev libyaml-cpp-dev zlib1g-dev libcurl4-openssl-dev libenet-dev libsodium-dev
  libfmt-dev libspdlog-dev libboost1.81-dev libcpp-httplib-dev libsqlite3-dev libgtest-dev libgmock-dev
  libbenchmark-dev libimgui-dev libtheora-dev libogg-dev fonts-bebas-neue fonts-lato fonts-material-design-icons-iconfont librsvg2-bin xvfb xauth
)

# The tests fetch the public parsing suites from the npm registry: node and npm, from Debian where the machine
# has none of its own.
if ! command -v npm >/dev/null || ! command -v node >/dev/null; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then SUDO=(); else SUDO=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
