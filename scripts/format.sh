#!/usr/bin/env bash
# scripts/format.sh [--check]: lays out every C++ file of the project by .clang-format (clang-format 14,
# Debian's). With --check it changes nothing and fails when a file is not laid out so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
format=${CLANG_FORMAT:-clang-format-14}
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(git ls-files -z -- '*.cpp' '*.h')
if [ "${1:-}" = --check ]; then
  "$format" --dry-run -Werror "${files[@]}"
else
  "$format" -i "${files[@]}"
fi
