#!/usr/bin/env bash
# tools/format.sh [--check]  Formats every C++ source file of the project with the project's .clang-format, or with
#                            --check only lists the files that are not formatted and fails if there are any.
set -euo pipefail
cd "$(dirname "$(dirname "$(readlink -f "$0")")")"
[[ "${1:-}" != -h && "${1:-}" != --help ]] || { sed -n '2,3s/^# //p' "$0"; exit; }
# Written for version 19, like the clang-tidy checks: older versions lay some lines out otherwise.
format=clang-format-19
command -v "$format" >/dev/null || { echo "tools/format.sh needs $format (packages.txt)" >&2; exit 2; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp')
if [[ "${1:-}" == --check ]]; then
    unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 "$format" --dry-run 2>&1 |
        sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
    if [ -n "$unformatted" ]; then
        echo "$unformatted"
        echo "clang-format: $(wc -l <<<"$unformatted") files are not formatted (tools/format.sh formats them)" >&2
        exit 1
    fi
    echo "clang-format: clean" >&2
    exit
fi
printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 40 "$format" -i
