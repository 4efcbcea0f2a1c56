#!/usr/bin/env bash
# Starts the game: in a window when there is a display, otherwise a headless autoplay run
# that writes screenshots and says where they went.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/quellan "$@"
fi
out="$PWD/build/autoplay-shots"
mkdir -p "$out"
echo "No display found: running a headless autoplay game; screenshots go to $out"
./build/quellan --headless --autoplay --seconds 120 --screenshots "$out" --every 600 "$@"
echo "Screenshots written to $out"
