#!/usr/bin/env bash
# Lays out every C++ file of the game, the engine, the tools, the tests and the benchmarks as
# .clang-format says. `scripts/format.sh --check` changes nothing and fails, naming the files,
# when one is laid out otherwise (a ctest runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
FORMAT=${CLANG_FORMAT:-clang-format}
mapfile -t files < <(git ls-files -- 'Engine/*.cpp' 'Engine/*.h' 'Assets/Scripts/*.cpp' 'Assets/Scripts/*.h' \
    'Tools/*.cpp' 'Tools/*.h' 'Tests/*.cpp' 'Tests/*.h' 'Bench/*.cpp' 'Bench/*.h' 2>/dev/null ||
    find Engine Assets/Scripts Tools Tests Bench -name '*.cpp' -o -name '*.h')
if [ "${1:-}" = "--check" ]; then
    # One run over every file; its complaints name file:line, one file per line here.
    if ! report=$("$FORMAT" --dry-run -Werror "${files[@]}" 2>&1); then
        echo "format: files differ from .clang-format (run scripts/format.sh):"
        printf '%s\n' "$report" | grep -oE '^[^: ]+\.(cpp|h):' | sort -u | sed 's/:$//; s/^/  /'
        exit 1
    fi
    echo "format: ${#files[@]} files laid out as .clang-format says"
else
    "$FORMAT" -i "${files[@]}"
fi
