#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libglm-dev nlohmann-json3-dev libtweeny-dev libpng-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libasound2-dev libgles-dev libegl-dev
  libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libhiredis-dev libssl-dev redis-server redis-tools
  desktop-file-utils appstream groff-base dpkg-dev file
  xvfb openbox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
install=(apt-get install -y -qq --no-install-recommends "${missing[@]}")
as_root="Missing Debian packages; as root, run: apt-get update && ${install[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  SUDO=(sudo)
else
  echo "$as_root" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
if ! "${SUDO[@]}" apt-get update -qq || ! "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"; then
  echo "$as_root" >&2
  exit 1
fi
