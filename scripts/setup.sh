#!/usr/bin/env bash
# Installs everything the build and the tests need on Debian 12 (run as root).
# Safe to run again: each step checks what is already there.
set -euo pipefail

DEPS_DIR="${ZB_DEPS_DIR:-/opt/zintraboost-deps}"
PACKAGES=(
  cmake ninja-build g++ pkg-config
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine64 wine xvfb xdotool x11-apps imagemagick
  nlohmann-json3-dev googletest fonts-dejavu-core fonts-wqy-microhei
  x11-utils libx11-dev bc xz-utils dpkg-dev procps time
  python3 openssl libssl-dev tesseract-ocr osslsigncode faketime softhsm2 libengine-pkcs11-openssl
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# apt source needs deb-src lines; add them to the stock sources file once.
src=/etc/apt/sources.list.d/debian.sources
need_update=0
if [ -f "$src" ] && ! grep -q '^Types:.*deb-src' "$src"; then
  sed -i 's/^Types: deb$/Types: deb deb-src/' "$src"
  need_update=1
fi
# Machines with the one-line format instead: source lines beside the binary ones.
if [ -f /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list && \
   ! grep -rqs '^deb-src \|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/zintraboost-src.list
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ ! -f "$DEPS_DIR/imgui/imgui.h" ]; then
  need_update=1
fi
if [ "$need_update" = 1 ]; then
  apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Dear ImGui sources (core and backends) from the source package, kept outside the repository.
if [ ! -f "$DEPS_DIR/imgui/imgui.h" ]; then
  mkdir -p "$DEPS_DIR/download"
  (cd "$DEPS_DIR/download" && apt-get source --download-only imgui >/dev/null)
  orig=$(ls "$DEPS_DIR"/download/imgui_*.orig.tar.* | head -n 1)
  rm -rf "$DEPS_DIR/imgui.tmp" && mkdir -p "$DEPS_DIR/imgui.tmp"
  tar -xf "$orig" -C "$DEPS_DIR/imgui.tmp" --strip-components=1
  rm -rf "$DEPS_DIR/imgui" && mv "$DEPS_DIR/imgui.tmp" "$DEPS_DIR/imgui"
fi
echo "setup: dependencies ready in $DEPS_DIR"
