#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (or $ZORBLY_WEB_BUILD_DIR)
# and serves the page on http://127.0.0.1:8080/ (ZORBLY_WEB_PORT), until
# Ctrl+C. --build-only stops after the build (CI). Installs what it needs
# with apt: Emscripten, the optimiser's acorn module, the stb headers, the
# DejaVu fonts, and the Debian source packages of zlib and libpng, which are
# compiled into the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZORBLY_WEB_BUILD_DIR:-$root/build-web}
port=${ZORBLY_WEB_PORT:-8080}
jobs=${ZORBLY_JOBS:-$(nproc)}
build_only=false
for arg in "$@"; do
  case $arg in
    --build-only) build_only=true ;;
    -h|--help) sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option '$arg' (--build-only or --help)" >&2; exit 2 ;;
  esac
done

packages=(emscripten node-acorn libstb-dev fonts-dejavu-core libglm-dev nlohmann-json3-dev libtweeny-dev
  dpkg-dev cmake ninja-build g++ python3)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  as_root=()
  if ((EUID != 0)); then
    if sudo -n true 2>/dev/null; then as_root=(sudo); else
      echo "web.sh: missing packages; as root run: apt-get install -y ${missing[*]}" >&2; exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get install -y "${missing[@]}" || {
    "${as_root[@]}" apt-get update && "${as_root[@]}" apt-get install -y "${missing[@]}"; }
fi

mkdir -p "$build"
# zlib and libpng as Debian ships them, from its source archive, through a
# source list of our own (the machine's apt setup is left alone).
sources=$build/sources
if ! compgen -G "$sources/zlib-*/zlib.h" >/dev/null || ! compgen -G "$sources/libpng1.6-*/png.h" >/dev/null; then
  rm -rf "$sources" && mkdir -p "$sources/apt/lists/partial" "$sources/apt/parts"
  cat > "$sources/apt/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  apt_own=(-o Dir::Etc::SourceParts="$sources/apt/parts" -o Dir::Etc::SourceList=/dev/null
    -o Dir::State::Lists="$sources/apt/lists" -o APT::Sandbox::User=root)
  apt-get "${apt_own[@]}" update -qq
  (cd "$sources" && apt-get "${apt_own[@]}" source -qq --download-only zlib libpng1.6 \
    && for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done)
fi

# The header-only libraries, seen through links: Emscripten's sysroot hides
# /usr/include.
include=$build/include
mkdir -p "$include"
for lib in glm nlohmann tweeny stb; do ln -sfn "/usr/include/$lib" "$include/$lib"; done

# The sounds, synthesised by the desktop's generator built for this machine;
# the music tracks go at half their sample rate (scripts/web-sounds.py).
host=$build/host
mkdir -p "$host"
soundgen=$host/zorbly_soundgen
if [[ ! -x $soundgen ]] || [[ -n $(find "$root/tools/soundgen" "$root/scripts/web-sounds.py" -newer "$soundgen" \
    -name '*.[chp]*' | head -n 1) ]]; then
  g++ -std=c++20 -O2 -I"$root" "$root"/tools/soundgen/*.cpp -o "$soundgen.new"
  rm -rf "$host/sounds" "$build/generated/sounds"
  "$soundgen.new" "$host/sounds" >/dev/null
  python3 "$root/scripts/web-sounds.py" "$host/sounds" "$build/generated/sounds" menu.wav village.wav egypt.wav
  mv "$soundgen.new" "$soundgen"
fi

export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLY_WARNINGS_AS_ERRORS=ON \
  -DZORBLY_WEB_INCLUDE="$include" -DZORBLY_WEB_SOURCES="$sources" -DZORBLY_WEB_ASSETS="$build/generated" >/dev/null
cmake --build "$build" --parallel "$jobs"
echo "web.sh: the page is in $build ($(du -ch "$build"/zorbly.{js,wasm,data} | tail -n 1 | cut -f1) to download before compression)"

$build_only && exit 0
echo "web.sh: Ctrl+C stops the server"
exec python3 "$root/scripts/web-serve.py" --port "$port" "$build"
