#!/usr/bin/env bash
# tools/tidy.sh [FILE...]  Runs clang-tidy with the project's .clang-tidy over the given .cpp files, or over every
#                          source file of src, tests, tools and bench, two at a time at low priority; a header is
#                          checked through the files that include it. Prints each finding once and fails if any.
set -euo pipefail
cd "$(dirname "$(dirname "$(readlink -f "$0")")")"
[[ "${1:-}" != -h && "${1:-}" != --help ]] || { sed -n '2,4s/^# //p' "$0"; exit; }
# The checks are written for version 19: older versions cannot read .clang-tidy, nor the build's precompiled headers.
tidy=clang-tidy-19
command -v "$tidy" >/dev/null || { echo "tools/tidy.sh needs $tidy (packages.txt)" >&2; exit 2; }
[ -f build/dev/compile_commands.json ] || cmake --preset dev >/dev/null

if (($#)); then
    files=()
    for file in "$@"; do files+=("$(readlink -f "$file")"); done
else
    files=("$PWD/src/" "$PWD/tests/" "$PWD/tools/" "$PWD/bench/")
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
nice -n 19 run-clang-tidy-19 -p build/dev -clang-tidy-binary "$tidy" -j "${TIDY_JOBS:-2}" -quiet "${files[@]}" >"$log" 2>&1 ||
    true
# A header's findings come once for every file that includes it.
found=$(grep -E ': (warning|error): ' "$log" | sort -u || true)
if [ -n "$found" ]; then
    echo "$found"
    echo "clang-tidy: $(wc -l <<<"$found") findings" >&2
    exit 1
fi
echo "clang-tidy: clean" >&2
