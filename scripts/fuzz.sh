#!/usr/bin/env bash
# Builds the picture decoders' fuzz entries with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build-fuzz/, and runs them.
#
#   scripts/fuzz.sh build                  build the four entries
#   scripts/fuzz.sh seeds                  rewrite tests/fuzz/corpus/ from the tests' fixtures
#                                          (needs the ordinary build in build/)
#   scripts/fuzz.sh run ENTRY RUNS [ARGS]  run one entry for RUNS executions, starting from its
#                                          seed corpus; new inputs go to build-fuzz/corpus/ENTRY,
#                                          crashes to build-fuzz/crashes/ENTRY; extra ARGS go to
#                                          libFuzzer
#   scripts/fuzz.sh check ENTRY INPUT...   replay inputs (files or folders) through the
#                                          ordinary build's replay of ENTRY and name the
#                                          slowest with its time (needs build/)
#
# libFuzzer's -timeout counts wall-clock time, and the run is at nice 19: on a machine busy
# with builds a unit that takes a fraction of a second can be starved past it. A time-out is
# a fault only if `check` (no sanitizers, nothing else running) shows the product slow too.
#
# Entries: JpegPhotoFuzz JpegThumbnailFuzz WindowsBitmapFuzz MagickFormatsFuzz. A crash found
# is fixed, and its input kept in tests/fuzz/reproducers/ENTRY/, which the ordinary test
# suite replays.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_dir=${FUZZ_BUILD_DIR:-$here/build-fuzz}
entries=(JpegPhotoFuzz JpegThumbnailFuzz WindowsBitmapFuzz MagickFormatsFuzz)

build() {
  local flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
  CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKADELO_FUZZ=ON \
    -DKADELO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build "$fuzz_dir" -j 2 --target "${entries[@]}"
}

case "${1:-}" in
  build)
    build
    ;;
  seeds)
    cmake --build "$here/build" --target fuzz_seed_writer
    rm -rf "$here/tests/fuzz/corpus"
    "$here/build/tests/fuzz/fuzz_seed_writer" "$here/tests/fuzz/corpus"
    ;;
  run)
    entry=${2:?entry}
    runs=${3:?number of executions}
    shift 3
    [ -x "$fuzz_dir/tests/fuzz/$entry" ] || build
    mkdir -p "$fuzz_dir/corpus/$entry" "$fuzz_dir/crashes/$entry"
    # ImageMagick and Qt keep a few objects until exit; leak reports would stop the run.
    ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 \
    QT_QPA_PLATFORM=offscreen \
      nice -n 19 "$fuzz_dir/tests/fuzz/$entry" -runs="$runs" -max_len=16384 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$fuzz_dir/crashes/$entry/" -print_final_stats=1 "$@" \
        "$fuzz_dir/corpus/$entry" "$here/tests/fuzz/corpus/$entry"
    ;;
  check)
    entry=${2:?entry}
    shift 2
    cmake --build "$here/build" --target "${entry}Replay" >/dev/null
    QT_QPA_PLATFORM=offscreen "$here/build/tests/fuzz/${entry}Replay" "$@"
    ;;
  *)
    echo "usage: $0 build | seeds | run ENTRY RUNS [LIBFUZZER-ARGS] | check ENTRY INPUT..." >&2
    exit 2
    ;;
esac
