#!/usr/bin/env bash
# Measures the robustness budget: every hostile picture file the tests write, loaded in a
# process of its own, with its time and peak memory. Exit status 1 when any is over budget.
#
#   scripts/hostile-budget.sh [SCALE]   (needs the ordinary build in build/)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
cmake --build "$build_dir" --target hostile_budget >/dev/null
exec "$build_dir/bench/hostile_budget" "$@"
