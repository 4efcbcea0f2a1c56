#!/usr/bin/env bash
# Runs every benchmark of the development build (optimised, with debug info). Extra arguments
# go to each benchmark, e.g. scripts/bench.sh --benchmark_filter=Physics
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
found=0
for exe in build/Bench/*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  found=1
  echo "== $(basename "$exe")"
  "$exe" "$@"
done
[ "$found" = 1 ] || { echo "no benchmarks built in build/Bench" >&2; exit 1; }
echo "== menu-cpu"
bash Bench/menu-cpu.sh build/quellan  # says so and passes when Xvfb or xdotool is missing
