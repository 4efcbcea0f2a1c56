#!/usr/bin/env bash
# Re-records the committed replays in Tests/Replays after a change that alters play on purpose.
#
#   scripts/record-replays.sh            all three
#   scripts/record-replays.sh brakkus    one of: brakkus quellan frontend
#
# brakkus and quellan are the attract mode's pilot playing each game from the front end with a
# fixed seed. frontend is a person's session in a real window under Xvfb, typed by xdotool at a
# player's pace: the splash skipped, game select, a settings change and Escape back, a game of
# Brakkus, initials (Up / Down the letter, Left / Right the slot), the table. Its preferences
# start from a Brakkus table low enough for a short game to enter it. Each new recording is
# replayed headless before it replaces the committed one.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/quellan
out=Tests/Replays
work=$(mktemp -d)
# KEEP=1 keeps the work folder (logs, pictures every two seconds of the window) for a look.
cleanup() { kill $(jobs -p) 2>/dev/null || true; if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi; }
trap cleanup EXIT
[ -x "$game" ] || make build

record_pilot() {  # name, game, seed, play seconds, run seconds
    mkdir -p "$work/$1"
    "$game" --headless --autoplay --game "$2" --seed "$3" --play-seconds "$4" --seconds "$5" \
        --prefs "$work/$1" --record "$work/$1.replay" 2>"$work/$1.log"
}

# Waits until the game's log shows a line matching $1 (at most $2 seconds).
wait_for() {
    local deadline=$((SECONDS + ${2:-30}))
    until grep -q "$1" "$work/frontend.log"; do
        [ $SECONDS -lt $deadline ] || { echo "record-replays: timed out waiting for '$1'" >&2; exit 1; }
        sleep 0.2
    done
}
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.09; done; }
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
# Flies and fires about in short bursts until the game's log shows $1, so no key is still being
# pressed once the next screen is up.
fly_until() {
    local moves=(w s a d) fires=(Right Left Up Down) i=0 deadline=$((SECONDS + 120))
    until grep -q "$1" "$work/frontend.log" || [ $SECONDS -ge $deadline ]; do
        xdotool keydown "${fires[i % 4]}"; hold "${moves[(i / 4 + i) % 4]}" 0.6; xdotool keyup "${fires[i % 4]}"
        i=$((i + 1))
    done
}

record_frontend() {
    command -v xdotool >/dev/null || { echo "record-replays: frontend needs xdotool and Xvfb (apt-get install xdotool xvfb)" >&2; exit 1; }
    mkdir -p "$work/fe-prefs"
    {
        echo "{"
        for i in 0 1 2 3 4 5 6 7 8 9; do
            echo "\"BRAKSCORE$i\": $(( (i + 1) * 50 )),"
            echo "\"BRAKSCORENAME$i\": \"AAA\","
        done
        echo "\"MasterVol\": -0.5"
        echo "}"
    } >"$work/fe-prefs/prefs.json"
    export DISPLAY=:97
    Xvfb "$DISPLAY" -screen 0 1280x800x24 >/dev/null 2>&1 &
    sleep 1
    xdotool mousemove 1279 799  # the pointer rests outside the window, as a keyboard player's does
    # The software renderer in the window too, so its last picture can be compared byte for byte
    # with the headless replay's (a GPU rounds its blending differently).
    SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy "$game" --seed 4242 --prefs "$work/fe-prefs" --record "$work/frontend.replay" \
        --screenshot "$work/frontend-window.png" ${KEEP:+--screenshots "$work/shots" --every 120} \
        2>"$work/frontend.log" &
    local pid=$!
    local window
    window=$(xdotool search --sync --name Quellan | head -1)
    xdotool windowfocus "$window"  # keys go to the game while the pointer rests elsewhere
    wait_for "GameState: SplashScreen_In"
    sleep 1.5
    keys space                                         # skips the splash after its first second
    wait_for "GameState: GameSelect_In"
    sleep 1
    keys Right Return                                  # Brakkus
    wait_for "GameState: MainMenu_In"
    sleep 1
    keys Up Up Up Up Down Down Return                  # SETTINGS
    sleep 1.5
    keys Left Left Left Down Down Down Down Return     # master volume down, static sticks on
    sleep 0.5
    keys Escape                                        # back to the menu
    sleep 1
    keys Up Up Up Up Return                            # PLAY
    wait_for "GameState: Brakkus Game_In"
    fly_until "Brakkus_Game_Exit"
    wait_for "HighScore_Enter" 10
    sleep 2
    keys Up Right Up Up Up Up Up Up Up Up Up Up Up Up Up Up Right Up Return   # initials BOB
    sleep 4                                            # the table
    kill -TERM "$pid"
    wait "$pid" || true
    kill %1 2>/dev/null || true
}

check_and_keep() {  # name
    local r="$work/$1.replay"
    [ -s "$r" ] || { echo "record-replays: $1 was not recorded (log: $work/$1.log)" >&2; exit 1; }
    "$game" --headless --replay "$r" --screenshot "$work/$1-replayed.png" 2>"$work/$1-replay.log" || {
        echo "record-replays: $1 does not replay:" >&2; tail -3 "$work/$1-replay.log" >&2; exit 1; }
    if [ -f "$work/$1-window.png" ] && ! cmp -s "$work/$1-window.png" "$work/$1-replayed.png"; then
        echo "record-replays: $1's last picture replayed headless differs from the window's" >&2; exit 1
    fi
    mkdir -p "$out"
    cp "$r" "$out/$1.replay"
    echo "record-replays: $out/$1.replay ($(grep -m1 '^steps' "$r"))"
}

for name in "${@:-brakkus quellan frontend}"; do
    for n in $name; do
        case "$n" in
            brakkus) record_pilot brakkus brakkus 11 240 265 ;;
            quellan) record_pilot quellan quellan 5 200 250 ;;
            frontend) record_frontend ;;
            *) echo "record-replays: unknown replay '$n' (brakkus, quellan, frontend)" >&2; exit 64 ;;
        esac
        check_and_keep "$n"
    done
done
