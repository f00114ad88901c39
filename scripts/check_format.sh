#!/usr/bin/env bash
# Checks that every C++ source in src, tests, tools and bench is as clang-format (.clang-format)
# writes it; lists the files that differ and fails when there are any. Changes nothing: apply with
#   clang-format -i <file>...
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "check_format.sh: clang-format is not installed (scripts/setup.sh installs it)" >&2
  exit 2
fi

differ=()
while IFS= read -r -d '' file; do
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || differ+=("$file")
done < <(find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if ((${#differ[@]})); then
  echo "check_format.sh: ${#differ[@]} file(s) differ from clang-format's layout:"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check_format.sh: every source is formatted"
