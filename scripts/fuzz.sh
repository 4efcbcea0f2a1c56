#!/usr/bin/env bash
# Builds the fuzz targets (CMake preset "fuzz", in build-fuzz/) and runs each one for N seconds
# (default 30) on its seeds and its committed regression files. Exits non-zero at the first
# target with a finding (a crash, a sanitizer report, a hang past 10 s or a runaway
# allocation); the input that caused it is kept in build-fuzz/findings/<target>/.
#
#   scripts/fuzz.sh [seconds]          FUZZ_TARGETS="scene template" to build and run only some
#                                      FUZZ_SEED=N for the same sequence of inputs every time
#
# Inputs that reached new code are kept in build-fuzz/corpus/<target>/ and seed the next run.
# A finding, once fixed, goes into Tests/Fuzz/Regressions/<target>/ as a small file, where the
# normal build's ctest (fuzz_replay.<target>) replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="${JOBS:-$(nproc)}"

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
# Only what the chosen targets need: the scene and template targets carry the whole game.
targets=(fuzz_targets)
if [ -n "${FUZZ_TARGETS:-}" ]; then
    targets=()
    for name in $FUZZ_TARGETS; do targets+=("fuzz_$name"); done
    [[ " $FUZZ_TARGETS " == *" scene "* || " $FUZZ_TARGETS " == *" template "* ]] && targets+=(game_assets)
fi
cmake --build build-fuzz --target "${targets[@]}" -j "$jobs" >build-fuzz/build.log 2>&1 ||
    { tail -n 40 build-fuzz/build.log; exit 1; }

mkdir -p build-fuzz/logs
# A fixed seed and the same starting corpus make a run start down the same path of inputs (not
# exactly: coverage feedback varies a little from run to run), so CI's short pass mostly retraces
# the longer one run by hand before a change lands.
seed_option=""
[ -n "${FUZZ_SEED:-}" ] && seed_option="-seed=$FUZZ_SEED"
failed=0
# fuzz-targets.txt: one "name|seed folder;seed folder|libFuzzer options" line a target.
while IFS='|' read -r name seeds options; do
    [ -n "$name" ] || continue
    if [ -n "${FUZZ_TARGETS:-}" ] && [[ " $FUZZ_TARGETS " != *" $name "* ]]; then continue; fi
    work="build-fuzz/corpus/$name"
    findings="build-fuzz/findings/$name"
    log="build-fuzz/logs/$name.log"
    mkdir -p "$work" "$findings"
    IFS=';' read -ra dirs <<<"$seeds"
    [ -d "Tests/Fuzz/Regressions/$name" ] && dirs+=("Tests/Fuzz/Regressions/$name")
    # shellcheck disable=SC2086  # options are separate words
    if build-fuzz/Tests/Fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/" $seed_option $options "$work" "${dirs[@]}" >"$log" 2>&1; then
        echo "fuzz $name: ${seconds} s, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs, no finding"
    else
        echo "fuzz $name: FINDING (log: $log, input: $findings/)"
        grep -m1 -B2 -A30 -E '^==[0-9]+==ERROR|deadly signal|ALARM|out-of-memory|runtime error' "$log" || tail -n 40 "$log"
        failed=1
        break
    fi
done <build-fuzz/fuzz-targets.txt
exit "$failed"
