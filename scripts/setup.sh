#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
set -euo pipefail
packages=(cmake ninja-build g++ pkg-config zlib1g-dev libsdl2-dev libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev ccache
          libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg fonts-dejavu-core
          libfreetype-dev fonts-dejavu-extra fonts-vlgothic fonts-alee
          libgl1-mesa-dri libegl1 xvfb xauth x11-apps espeak-ng sox fluidsynth fluid-soundfont-gm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
