#!/usr/bin/env bash
# Measures what the front end costs sitting still in a real window: starts a private Xvfb,
# opens the game on it, skips the splash, waits on the game select (or a game's main menu)
# and reads the process's CPU time over a window of seconds. 100% is one whole core; Mesa's
# rasteriser threads count as the game's. Every combination of renderer and battery saver runs
# once; the figures print as a table.
#
#   scripts/measure-menu-cpu.sh [SCREEN...]     screens: select main (default both)
#   QUELLAN_BIN=path/to/quellan  MEASURE_SECONDS=20  SETTLE_SECONDS=5  DISPLAY_NUMBER=77
#   RENDERERS="default software"   (default: the GL renderer SDL picks; software: SDL's own)
#   SAVERS="0 1"                   (battery saver off and on)
#   SHOTS=DIR                      also save each screen's picture (written by the game as it quits)
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${QUELLAN_BIN:-./build/quellan}"
seconds="${MEASURE_SECONDS:-20}"
settle="${SETTLE_SECONDS:-5}"
display=":${DISPLAY_NUMBER:-77}"
renderers=(${RENDERERS:-default software})
savers=(${SAVERS:-0 1})
screens=("$@")
[ ${#screens[@]} -gt 0 ] || screens=(select main)

[ -x "$bin" ] || { echo "measure-menu-cpu: no game at $bin (build it, or set QUELLAN_BIN)" >&2; exit 2; }
for tool in Xvfb xdotool; do
  command -v "$tool" > /dev/null || { echo "measure-menu-cpu: $tool is needed" >&2; exit 2; }
done

work="$(mktemp -d)"
Xvfb "$display" -screen 0 1280x800x24 > "$work/xvfb.log" 2>&1 &
xvfb=$!
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1
kill -0 "$xvfb" 2> /dev/null || { echo "measure-menu-cpu: Xvfb did not start on $display" >&2; cat "$work/xvfb.log" >&2; exit 2; }

ticks_per_second="$(getconf CLK_TCK)"
# User plus system time of a process and all its threads, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Keys that bring the game from its splash to the screen asked for.
go_to() {
  local window="$1" screen="$2"
  sleep 2
  xdotool key --window "$window" space  # past the splash (any key after its first second)
  sleep 2
  if [ "$screen" = main ]; then
    xdotool key --window "$window" Return  # the game chosen first on the select screen
    sleep 2
  fi
}

printf '%-8s %-9s %-7s %8s\n' screen renderer saver "cpu %"
for screen in "${screens[@]}"; do
  for renderer in "${renderers[@]}"; do
    for saver in "${savers[@]}"; do
      prefs="$work/prefs-$screen-$renderer-$saver"
      mkdir -p "$prefs"
      printf '{"BATTERY_SAVER_MODE_SETTING_CHANGED": %s}\n' "$saver" > "$prefs/prefs.json"
      env_args=(DISPLAY="$display")
      [ "$renderer" = software ] && env_args+=(SDL_RENDER_DRIVER=software)
      shot_args=()
      if [ -n "${SHOTS:-}" ]; then
        mkdir -p "$SHOTS"
        shot_args=(--screenshot "$(realpath "$SHOTS")/$screen-$renderer-saver$saver.png")
      fi
      env "${env_args[@]}" "$bin" --prefs "$prefs" "${shot_args[@]}" > "$work/game.log" 2>&1 &
      game=$!
      window=""
      for _ in $(seq 50); do
        window="$(DISPLAY="$display" xdotool search --pid "$game" 2> /dev/null | head -n 1 || true)"
        [ -n "$window" ] && break
        sleep 0.2
      done
      if [ -z "$window" ]; then
        echo "measure-menu-cpu: the game opened no window; its log:" >&2
        tail -n 5 "$work/game.log" >&2
        exit 1
      fi
      DISPLAY="$display" go_to "$window" "$screen"
      sleep "$settle"
      before="$(cpu_ticks "$game")"
      sleep "$seconds"
      after="$(cpu_ticks "$game")"
      kill "$game" 2> /dev/null || true  # SIGTERM: the game quits as if its window closed
      wait "$game" 2> /dev/null || true
      game=""
      awk -v s="$screen" -v r="$renderer" -v v="$saver" -v t="$((after - before))" -v hz="$ticks_per_second" \
          -v secs="$seconds" 'BEGIN { printf "%-8s %-9s %-7s %7.1f%%\n", s, r, (v == 1 ? "on" : "off"), 100 * t / hz / secs }'
    done
  done
done
