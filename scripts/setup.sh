#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing, with
# apt-get as root (through sudo when not run as root).
set -euo pipefail

# One package a line: the build tools, the two compilers (clang++ with its
# sanitizer runtime for the sanitizer build), the image library the host
# reads PNG files with, the test and benchmark libraries, and the sandbox's
# JSON, mesh-import and drawing libraries with the font its pictures are
# written in, and the memory checker the test programs run under
# (scripts/memcheck.sh). The fuzz targets' libFuzzer comes with clang's
# runtime package. The formatter and the linter of scripts/lint.sh are pinned
# at version 14: another version lays out the same .clang-format otherwise.
# Open CASCADE (with the threading library its CMake package asks for) reads
# the STEP files that scenes may name.
# The viewer's window library, the software renderer it draws through where
# there is no graphics card, and what its tests run under: a display server
# of their own, a driver of the real pointer and keys, a screenshot tool and
# the image tool that reads its pixels.
packages=(
  cmake
  ninja-build
  g++
  clang
  libclang-rt-dev
  libpng-dev
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  pkg-config
  nlohmann-json3-dev
  libassimp-dev
  libcairo2-dev
  libfontconfig-dev
  fonts-dejavu-core
  valgrind
  clang-format-14
  clang-tidy-14
  libocct-foundation-dev
  libocct-modeling-data-dev
  libocct-modeling-algorithms-dev
  libocct-visualization-dev
  libocct-ocaf-dev
  libocct-data-exchange-dev
  libtbb-dev
  libsdl2-dev
  libgl1-mesa-dri
  xvfb
  xauth
  xdotool
  x11-apps
  imagemagick
)

need=()
for p in "${packages[@]}"; do
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || need+=("$p")
done
[ ${#need[@]} -eq 0 ] && exit 0

echo "setup: installing ${need[*]}"
SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup: ${need[*]} must be installed, as root or with sudo" >&2
    exit 1
  fi
  SUDO=(sudo)
fi
"${SUDO[@]}" apt-get update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}"
