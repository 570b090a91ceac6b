#!/usr/bin/env bash
# Sets up, builds and runs every test:
#   1. one build under AddressSanitizer and UndefinedBehaviorSanitizer
#      (optimised) that runs the whole suite, the program run included;
#   2. the optimised build of what the suite does not cover: the game as a
#      player starts it, the data tools and the benchmarks; the game is run,
#      and the long claims the sanitizer build leaves to it;
#   3. every fuzz target, built with clang in its own folder, run briefly.
# Each build goes through the compiler cache, and the generated data through
# the data cache (cmake/datacache.sh): the first build to need a file makes
# it, the others copy it. The end prints each phase's time, the cache's hit
# rate and the ten slowest tests.
#
# --cold-estimate runs it as a fresh clone's first run on this machine would:
# with a compiler cache and a data cache of its own, empty, removed at the
# end (the build folders must not exist yet). The README gives what such a
# run took on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."

cold_dir=""
case ${1:-} in
  "") ;;
  --cold-estimate)
    for d in build-asan build build-fuzz; do
      if [ -e "$d" ]; then
        echo "test.sh: --cold-estimate starts without build folders: remove $d (or run it in a fresh clone)" >&2
        exit 2
      fi
    done
    cold_dir=$(mktemp -d)
    export CCACHE_DIR=$cold_dir/ccache C9_DATA_CACHE=$cold_dir/data
    ;;
  *)
    echo "usage: test.sh [--cold-estimate]" >&2
    exit 2
    ;;
esac

phase_names=()
phase_secs=()
phase_from=$SECONDS
phase() {
  phase_names+=("$1")
  phase_secs+=($((SECONDS - phase_from)))
  phase_from=$SECONDS
}
summary() {
  local rc=$?
  # The report never changes how the run ended (head closing a pipe early is not a failure).
  set +e +o pipefail
  # A run stopped early stops the long claims it started beside it.
  [ -n "${long_claims:-}" ] && kill "$long_claims" 2>/dev/null
  echo
  echo "== times"
  local i
  for i in "${!phase_names[@]}"; do
    printf '  %-44s %5d s\n' "${phase_names[$i]}" "${phase_secs[$i]}"
  done
  printf '  %-44s %5d s\n' "total" "$SECONDS"
  if command -v ccache >/dev/null; then
    ccache --print-stats 2>/dev/null | awk '
      $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hit += $2 }
      $1 == "cache_miss" { miss += $2 }
      END { n = hit + miss; if (n) printf "== compiler cache: %d of %d compiles hit (%.1f %%)\n", hit, n, 100 * hit / n }'
  fi
  if [ -f build-asan/ctest.log ]; then
    # An entry is a test program's shard (many tests) or one of the scripted runs.
    echo "== the ten slowest test entries (under the sanitizers)"
    grep -E '^ *[0-9]+/[0-9]+ Test +#' build-asan/ctest.log |
      sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' |
      sort -rn | head -10 | awk '{ printf "  %8.2f s  %s\n", $1, $2 }'
  fi
  [ -n "$cold_dir" ] && rm -rf "$cold_dir"
  exit $rc
}
trap summary EXIT

bash scripts/setup.sh
command -v ccache >/dev/null && ccache -z >/dev/null
phase "set-up"
jobs=$(nproc)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DC9_SANITIZE=ON -DC9_TESTS=ON -DC9_BENCH=OFF
phase "build: sanitizers, with the tests"
# The window, input, sound and OpenGL tests run on a virtual display with
# SDL's silent sound driver when there is no real display.
display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1280x1024x24")
fi
# Mesa's software rasteriser draws on the calling thread (LP_NUM_THREADS=0):
# the leak checker's stop of every thread at exit can crash on its workers.
(cd build-asan && SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LP_NUM_THREADS=${LP_NUM_THREADS:-0} "${display[@]}" ctest --output-on-failure -j "$jobs" --timeout 900 2>&1 | tee ctest.log
 exit "${PIPESTATUS[0]}")
phase "suite under ASan/UBSan"
unset ASAN_OPTIONS UBSAN_OPTIONS
# A machine's disk may be small: a build whose work is done gives back its
# objects, archives and programs (the compiler cache rebuilds them in a minute),
# keeping its logs, its configuration and its data.
free_build() {
  find "$1" -type f \( -name '*.o' -o -name '*.a' -o \( -perm -u+x -exec sh -c 'head -c4 "$1" | grep -q ELF' _ {} \; \) \) -delete
}
free_build build-asan

# The optimised programs are linked without their debugging sections (the
# objects keep them, so the compiler cache's entries stay the same): each
# benchmark and fuzz target holds the whole game, and its debugging sections
# are half of it.
nodebug=-DCMAKE_EXE_LINKER_FLAGS=-Wl,--strip-debug
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DC9_TESTS=OFF -DC9_BENCH=ON -DC9_LONG_TESTS=ON "$nodebug"
phase "build: optimised game, tools, benchmarks"
# The long claims (several whole matches each), which the sanitizer build
# leaves to this one (the builds play the same matches), beside the game's
# run and the fuzz build. The window scenario waits for its own phase.
(cd build && ctest --output-on-failure -j "$jobs" --timeout 900 -LE scenario-window >ctest.log 2>&1) &
long_claims=$!
./build/calvora9 --headless --frames 600
echo "optimised game: 600 headless frames, exit 0"
phase "program run (optimised)"

# The fuzz targets and the archive tool their seeds are written with, nothing else.
C9_BUILD_TARGET=c9_fuzz_all CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DC9_FUZZ=ON -DC9_TESTS=OFF -DC9_BENCH=OFF "$nodebug"
phase "build: fuzz targets (clang), long claims beside"
if ! wait "$long_claims"; then
  cat build/ctest.log
  echo "the long claims (optimised) failed"
  exit 1
fi
long_claims=""
grep -E '^ *[0-9]+/[0-9]+ Test' build/ctest.log
phase "long claims (optimised): the rest of their time"
# The window scenario (a whole match in a window on a virtual display of its
# own, some five minutes on two cores) would take CI past its half hour: it
# runs where a display is present, a developer's desktop or a run under
# xvfb-run, and CI (no DISPLAY) leaves it out.
if [ -n "${DISPLAY:-}" ]; then
  (cd build && ctest --output-on-failure --timeout 1800 -L scenario-window 2>&1 | tee ctest-window.log
   exit "${PIPESTATUS[0]}")
  phase "window scenario (optimised)"
else
  echo "window scenario: no display (DISPLAY is unset), not run; with one, this script plays it"
fi
# Seeds written by the data tools: one archive, one deflated and one stored block.
seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds/afs_table" "$seeds/unpack"
build-fuzz/c9pack afs "$seeds/afs_table/two.afs" CMakeLists.txt scripts/test.sh
build-fuzz/c9pack block -z CMakeLists.txt "$seeds/unpack/deflated"
build-fuzz/c9pack block scripts/test.sh "$seeds/unpack/stored"
fuzz_one() {
  local target=$1 name
  name=$(basename "$target" _fuzz)
  name=${name#c9_}
  mkdir -p "build-fuzz/seeds/$name"
  if "$target" -max_total_time=20 -print_final_stats=0 "build-fuzz/seeds/$name" >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz target $name: clean"
  else
    tail -50 "build-fuzz/$name.log"
    echo "fuzz target $name failed"
    return 1
  fi
}
export -f fuzz_one
# The targets run side by side, one a core.
ls build-fuzz/fuzz/c9_*_fuzz | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'
phase "fuzzing"
