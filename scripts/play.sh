#!/usr/bin/env bash
# Sets up, builds and starts the game. Without a display it runs headless
# for ten seconds of frames; arguments are passed on to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DC9_TESTS=OFF
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ $# -eq 0 ]; then
  echo "no display: running headless for 600 frames"
  exec ./build/calvora9 --headless --frames 600
fi
exec ./build/calvora9 "$@"
