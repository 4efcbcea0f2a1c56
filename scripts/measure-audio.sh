#!/usr/bin/env bash
# Measures how loud the game plays: runs each game with autoplay and the real mixer, records
# the output with SDL's disk audio driver, and prints peak and RMS levels (sox). The mixer opens
# float stereo at 44.1 kHz, so the recording is 32-bit float; a peak at or above 0 dBFS would
# clip on a 16-bit device and fails the run.
#
#   scripts/measure-audio.sh [GAME...]       games: quellan brakkus (default both)
#   QUELLAN_BIN=path/to/quellan  SECONDS_PER_GAME=85  AUDIO_OUT=/tmp/quellan-audio
#   BY_GROUP=1   also record music alone and effects alone (the other group turned right down)
#
# Autoplay walks the front end first (the silent splash, game select, the menu: about 20 s),
# so the default 85 s leaves about a minute of play. Needs no display or sound card: the window
# opens on SDL's dummy video driver (override with SDL_VIDEODRIVER=offscreen) and the game runs
# in real time; use an optimised build, or slow frames stretch the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bin="${QUELLAN_BIN:-./build/quellan}"
seconds="${SECONDS_PER_GAME:-85}"
out="${AUDIO_OUT:-/tmp/quellan-audio}"
games=("$@")
[ ${#games[@]} -gt 0 ] || games=(quellan brakkus)

command -v sox > /dev/null || { echo "measure-audio: sox is needed (apt-get install sox)" >&2; exit 2; }
[ -x "$bin" ] || { echo "measure-audio: no game at $bin (build the quellan target, or set QUELLAN_BIN)" >&2; exit 2; }
mkdir -p "$out"

# Volume preferences for a mix: all, music alone or effects alone (attenuations in dB).
volumes() {
  local music=-2.0 sfx=-0.5
  case "$1" in
    music) sfx=-77.0 ;;
    effects) music=-77.0 ;;
  esac
  printf '{"MasterVol": -0.5, "MasterMus": %s, "MasterSfx": %s, "MasterVolSlider": 1.0, "MasterMusSlider": 1.0, "MasterSfxSlider": 1.0}\n' "$music" "$sfx"
}

mixes=(all)
[ "${BY_GROUP:-0}" = 1 ] && mixes+=(music effects)

status=0
for game in "${games[@]}"; do
 for mix in "${mixes[@]}"; do
  name="$game-$mix"
  raw="$out/$name.raw" wav="$out/$name.wav" log="$out/$name.log" prefs="$out/prefs-$name"
  rm -rf "$raw" "$wav" "$prefs"
  mkdir -p "$prefs"
  volumes "$mix" > "$prefs/prefs.json"
  echo "== $game ($mix): $seconds s of autoplay with sound"
  if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}" \
      "$bin" --autoplay --game "$game" --seconds "$seconds" --seed 1 --prefs "$prefs" > "$log" 2>&1; then
    echo "   the game failed; its log: $log" >&2
    tail -n 5 "$log" >&2
    status=1
    continue
  fi
  if grep -q "Audio: no sound device" "$log"; then
    echo "   the mixer did not open ($(grep -m1 'Audio: no sound device' "$log")); nothing recorded" >&2
    status=1
    continue
  fi
  # The device format is what the mixer opened: float unless it says otherwise.
  if grep -q "did not open in float format" "$log"; then format=(-e signed-integer -b 16); else format=(-e floating-point -b 32); fi
  sox -t raw -r 44100 "${format[@]}" -c 2 "$raw" "$wav"
  sox "$wav" -n stat 2>&1 | grep -E "^(Length|Maximum amplitude|Minimum amplitude|RMS +amplitude|Maximum delta)" | sed 's/^/   /'
  levels=$(sox "$wav" -n stats 2>&1)
  peak=$(awk '/^Pk lev dB/ {print $4}' <<< "$levels")
  rms=$(awk '/^RMS lev dB/ {print $4}' <<< "$levels")
  rmsPeak=$(awk '/^RMS Pk dB/ {print $4}' <<< "$levels")
  echo "   peak ${peak} dBFS, RMS ${rms} dBFS (loudest 50 ms window ${rmsPeak} dBFS)"
  if [ "$peak" = "-inf" ]; then
    # Game B has no music, so its music-alone recording is silent by design.
    if [ "$mix" = all ]; then echo "   silence: nothing was played" >&2; status=1; else echo "   silent"; fi
  elif awk -v p="$peak" 'BEGIN { exit !(p + 0 >= 0) }'; then
    echo "   CLIPPING: the peak reaches 0 dBFS" >&2
    status=1
  fi
 done
done
exit $status
