#!/usr/bin/env bash
# Checks every tracked C++ file against the committed .clang-format with
# Debian's clang-format 14 and lists the ones that differ; with --fix it
# rewrites them in place instead. Touches nothing without --fix.
# Usage: scripts/format-check.sh [--fix] [file...]
set -euo pipefail
cd "$(dirname "$0")/.."

FORMAT=${CLANG_FORMAT:-clang-format-14}
if ! command -v "$FORMAT" > /dev/null; then
  echo "format-check: $FORMAT not found (scripts/install-deps.sh installs clang-format-14)" >&2
  exit 2
fi

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' '*.hpp' '*.cc' '*.c')
fi
[ ${#files[@]} -gt 0 ] || { echo "format-check: no C++ file to check" >&2; exit 2; }

if [ $fix -eq 1 ]; then
  "$FORMAT" --style=file -i "${files[@]}"
  echo "format-check: ${#files[@]} files formatted"
  exit 0
fi

# One run over every file; each place that would change is reported as
# "file:line:col: error: code should be clang-formatted".
report=$("$FORMAT" --style=file --dry-run --Werror "${files[@]}" 2>&1 > /dev/null || true)
mapfile -t bad < <(printf '%s\n' "$report" |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
others=$(printf '%s\n' "$report" | grep -E ': error: ' | grep -v 'code should be clang-formatted' || true)
if [ -n "$others" ]; then
  printf '%s\n' "$others" >&2
  exit 2
fi
if [ ${#bad[@]} -gt 0 ]; then
  printf 'format-check: %s differs from .clang-format\n' "${bad[@]}" >&2
  echo "format-check: ${#bad[@]} of ${#files[@]} files differ; scripts/format-check.sh --fix rewrites them" >&2
  exit 1
fi
echo "format-check: ${#files[@]} files match .clang-format"
