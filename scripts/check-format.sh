#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted as .clang-format says;
# names each file that drifts and fails when there is one.
# Usage: scripts/check-format.sh   (format a file with clang-format -i FILE)
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format > /dev/null; then
  echo "check-format.sh needs clang-format (scripts/setup.sh installs it)" >&2
  exit 1
fi
# The files are checked in groups, as many groups at once as there are cores.
mapfile -t drift < <(
  git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h' |
    xargs -0 -r -n 32 -P "$(nproc 2>/dev/null || echo 2)" sh -c '
      for file; do
        clang-format --dry-run --Werror "$file" > /dev/null 2>&1 || echo "$file"
      done' sh | sort)
if [ ${#drift[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${drift[@]}"
  echo "${#drift[@]} file(s) drift from .clang-format" >&2
  exit 1
fi
echo "every C++ file is formatted"
