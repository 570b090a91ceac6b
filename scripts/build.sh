#!/usr/bin/env bash
# Configures and builds into DIR (default build/) with any extra CMake flags;
# C9_BUILD_TARGET names one target to build in place of all of them.
# Every build goes through the compiler cache; paths below the checkout are
# hashed relative to it, so a clone in another folder hits the same entries.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros
  export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
if [ -n "${C9_BUILD_TARGET:-}" ]; then
  cmake --build "$dir" --target "$C9_BUILD_TARGET"
else
  cmake --build "$dir"
fi
