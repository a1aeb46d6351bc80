#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails, listing the files, when any C++ source of the project differs from what the project's
# .clang-format makes of it. `scripts/check-format.sh fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "format: these files differ from .clang-format (scripts/check-format.sh fix formats them):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "format: all ${#files[@]} sources match .clang-format"
