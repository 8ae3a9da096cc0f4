#!/usr/bin/env bash
# Checks with clang-format (the repository's .clang-format) the C++ files changed on this
# branch: against FORMAT_BASE when given, else against the merge base with main (or
# origin/main), else, when HEAD is that base or none can be found (a fresh clone of main),
# the files changed by the last commit. Uncommitted changes count as changed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

clang_format=${CLANG_FORMAT:-clang-format}
command -v "$clang_format" >/dev/null || { echo "check-format: $clang_format not found" >&2; exit 2; }

base=${FORMAT_BASE:-}
if [ -z "$base" ]; then
  for branch in main origin/main; do
    if git rev-parse -q --verify "$branch^{commit}" >/dev/null; then
      candidate=$(git merge-base HEAD "$branch" || true)
      if [ -n "$candidate" ] && [ "$candidate" != "$(git rev-parse HEAD)" ]; then
        base=$candidate
        break
      fi
    fi
  done
fi
if [ -z "$base" ] && git rev-parse -q --verify HEAD~1 >/dev/null; then
  base=HEAD~1
fi

if [ -n "$base" ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.cpp' '*.h')
else
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')   # a single commit: all of it
fi
[ ${#files[@]} -eq 0 ] && { echo "check-format: no C++ files changed"; exit 0; }

echo "check-format: ${#files[@]} file(s) changed since ${base:-the first commit}"
"$clang_format" --dry-run -Werror "${files[@]}"
