#!/usr/bin/env bash
# Runs every benchmark of the development build (optimised, with debug info), then prints each
# figure the frame is held to beside its target. Extra arguments go to each benchmark's default
# run, e.g. scripts/bench.sh --benchmark_filter=Physics
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

shopt -s nullglob
found=0
for exe in build/Bench/*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  found=1
  name="$(basename "$exe")"
  echo "== $name"
  "$exe" "$@" 2>&1 | grep -v '^\[' | tee "$out/$name.txt"
done
[ "$found" = 1 ] || { echo "no benchmarks built in build/Bench" >&2; exit 1; }

if [ -x build/Bench/ArenaStress ]; then
  echo "== ArenaStress, the large wave"
  build/Bench/ArenaStress --enemies 600 --bullets 2000 --frames 900 2>&1 | grep -v '^\[' | tee "$out/ArenaStress-large.txt"
fi

echo "== menu-cpu"
# A real window on its own Xvfb (says so and passes without Xvfb or xdotool).
env -u SDL_VIDEODRIVER bash Bench/menu-cpu.sh build/quellan | tee "$out/menu-cpu.txt"

echo
python3 scripts/bench-summary.py "$out"
