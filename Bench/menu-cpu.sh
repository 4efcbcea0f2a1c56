#!/usr/bin/env bash
# CPU the game's process takes on each menu screen in a real window under Xvfb (no GPU, so GL
# would run on Mesa's CPU rasteriser), with and without the battery saver. Prints one line per
# screen: its share of one core beside the target, and the steps and pictures of the whole run
# (drawn, sent to SDL, shown in the window). 100% is one core; every thread counts.
#
#   Bench/menu-cpu.sh [build/quellan]
#   MENU_CPU_SECONDS=20   seconds measured per screen (default 20)
#   MENU_CPU_DISPLAY=:57  the Xvfb display to start (default: a free one)
#   MENU_CPU_SCREENS="select brakkus"  only some screens (select quellan brakkus settings scores)
#   MENU_CPU_SHOTS=DIR    keep each screen's last picture there (DIR/<screen>-saver-<off|on>.png)
#   SDL_RENDER_DRIVER=software  any SDL setting passes through to the game
#
# Needs Xvfb and xdotool; without them it says so and exits 0, so `make bench` still runs.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
game=${1:-build/quellan}
seconds=${MENU_CPU_SECONDS:-20}
display=${MENU_CPU_DISPLAY:-}
screens=${MENU_CPU_SCREENS:-select quellan brakkus settings scores}
target_cpu=30 target_saver=15

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "menu-cpu: skipped, $tool is not installed"; exit 0; }
done
[ -x "$game" ] || { echo "menu-cpu: no game at $game (build first)" >&2; exit 1; }

work=$(mktemp -d /tmp/menu-cpu.XXXXXX)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
if [ -n "$display" ]; then
    Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
else  # Xvfb picks a free display and names it
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
    display=":$(cat "$work/display")"
fi
kill -0 "$xvfb" 2>/dev/null || { echo "menu-cpu: Xvfb could not start on ${display:-a free display}" >&2; exit 1; }
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xdotool mousemove 1279 799  # the pointer rests outside the window

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }  # user + system, every thread
wait_for() {  # log line, seconds
    local deadline=$((SECONDS + ${2:-20}))
    until grep -q "$1" "$work/game.log"; do
        [ $SECONDS -ge $deadline ] && return 1
        sleep 0.1
    done
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.15; done; }

# One screen: start the game, steer to the screen, let it settle, measure, quit.
measure() {  # screen, battery saver (0 or 1)
    local screen=$1 saver=$2
    rm -rf "$work/prefs"
    mkdir -p "$work/prefs"
    echo "{ \"BATTERY_SAVER_MODE_SETTING_CHANGED\": $saver }" >"$work/prefs/prefs.json"
    local shot=()
    [ -n "${MENU_CPU_SHOTS:-}" ] && mkdir -p "$MENU_CPU_SHOTS" &&
        shot=(--screenshot "$MENU_CPU_SHOTS/$screen-saver-$([ "$saver" = 1 ] && echo on || echo off).png")
    "$game" --prefs "$work/prefs" "${shot[@]}" 2>"$work/game.log" &
    local pid=$!
    local window
    window=$(timeout 20 xdotool search --sync --name Quellan | head -1)
    if [ -z "$window" ]; then
        echo "menu-cpu: no game window on $DISPLAY (SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-unset})" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    xdotool windowfocus "$window" 2>/dev/null
    if ! wait_for "GameState: SplashScreen_In"; then
        echo "menu-cpu: the game did not start (log: $(tail -1 "$work/game.log"))" >&2
        kill "$pid" 2>/dev/null
        return 1
    fi
    sleep 1.5
    keys space
    wait_for "GameState: GameSelect_In"
    sleep 1
    case $screen in
        quellan) keys Return ;;
        brakkus) keys Right Return ;;
        settings) keys Right Return; wait_for "MainMenu_In"; sleep 1; keys Down Down Return ;;
        scores) keys Right Return; wait_for "MainMenu_In"; sleep 1; keys Down Return ;;
    esac
    sleep 3  # transitions and fades are over
    local before after
    before=$(ticks "$pid")
    sleep "$seconds"
    after=$(ticks "$pid")
    kill -TERM "$pid"
    wait "$pid"
    local cpu pictures
    cpu=$(awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%.0f", 100 * t / hz / s }')
    pictures=$(grep -o "Window: .*" "$work/game.log" | tail -1)
    local target=$target_cpu
    [ "$saver" = 1 ] && target=$target_saver
    local verdict="ok"
    [ "$cpu" -gt "$target" ] && verdict="OVER"
    printf "%-9s battery saver %-3s %4s%% of a core  (target %2s%%, %s)  whole run: %s\n" "$screen" \
        "$([ "$saver" = 1 ] && echo on || echo off)" "$cpu" "$target" "$verdict" "${pictures#Window: }"
}

echo "menu-cpu: ${seconds} s a screen, window under Xvfb $display, renderer ${SDL_RENDER_DRIVER:-default}; load $(cut -d' ' -f1-3 /proc/loadavg)"
for saver in 0 1; do
    for screen in $screens; do measure "$screen" "$saver"; done
done
