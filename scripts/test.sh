#!/usr/bin/env bash
# Sets up, builds and runs every test: once optimised, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then a short run of every
# fuzz target, built with clang in its own folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DC9_TESTS=ON
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DC9_SANITIZE=ON -DC9_TESTS=ON
(cd build-asan && ctest --output-on-failure -j "$jobs" --timeout 900)

CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DC9_FUZZ=ON -DC9_TESTS=OFF -DC9_BENCH=OFF
# Seeds written by the data tools: one archive, one deflated and one stored block.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds/afs_table" "$seeds/unpack"
build-fuzz/c9pack afs "$seeds/afs_table/two.afs" CMakeLists.txt scripts/test.sh
build-fuzz/c9pack block -z CMakeLists.txt "$seeds/unpack/deflated"
build-fuzz/c9pack block scripts/test.sh "$seeds/unpack/stored"
for target in build-fuzz/fuzz/c9_*_fuzz; do
  name=$(basename "$target" _fuzz)
  name=${name#c9_}
  corpus="$seeds/$name"
  mkdir -p "$corpus"
  "$target" -max_total_time=20 -print_final_stats=0 "$corpus" >"build-fuzz/$name.log" 2>&1 ||
    { tail -50 "build-fuzz/$name.log"; echo "fuzz target $name failed"; exit 1; }
  echo "fuzz target $name: clean"
done
