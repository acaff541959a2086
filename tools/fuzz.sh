#!/usr/bin/env bash
# Fuzzes the content loaders with libFuzzer for as long as wanted:
#   bash tools/fuzz.sh [SECONDS] [extra libFuzzer options...]   (default 60 s; 0 runs until Ctrl+C)
# Builds build/fuzz with clang (AddressSanitizer and UndefinedBehaviorSanitizer on), seeds the
# corpus in build/fuzz/corpus from the real content and writes findings to build/fuzz/findings.
# Keep a finding by copying it to tests/game/fuzz/regressions/: the test command replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
jobs=$(( $(nproc) > 2 ? 2 : $(nproc) ))
# AddressSanitizer and most of UndefinedBehaviorSanitizer: clang 14 cannot build the routines
# (coroutines) with coverage and the whole of -fsanitize=undefined together.
checks=address,float-cast-overflow,signed-integer-overflow,shift,bounds,null,alignment,return
checks+=,unreachable,vla-bound,integer-divide-by-zero,bool,enum
flags="-fsanitize=fuzzer-no-link,$checks -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLAOYEJI_WERROR=ON \
    -DLAOYEJI_SANITIZE=OFF -DLAOYEJI_BENCH=OFF -DLAOYEJI_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$checks" \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
cmake --build build/fuzz -j "$jobs" --target laoyeji_content_fuzz
mkdir -p build/fuzz/corpus build/fuzz/findings
export LAOYEJI_FUZZ_SEEDS=build/fuzz/corpus
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
exec build/fuzz/tests/game/fuzz/laoyeji_content_fuzz build/fuzz/corpus \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix=build/fuzz/findings/ "$@"
