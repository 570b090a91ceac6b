#!/usr/bin/env bash
# Runs the speed goals' benchmarks from an optimised build, each RUNS times
# pinned to one core, and prints the median (with the lowest and highest) of
# each goal's figure. Other work on the machine moves single runs a good deal;
# the medians move far less.
#   bash scripts/bench.sh [BUILD=build] [CORE=0] [RUNS=5]
# The OpenGL runs need a display: without one they go through xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
core=${2:-0}
runs=${3:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The file-queue benchmark's archives, as they stand before the runs.
archives() { find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'c9bench.*' 2>/dev/null | sort; }
before=$(archives)

display=()
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi

for i in $(seq "$runs"); do
  for b in softraster boot filequeue heap; do
    SDL_AUDIODRIVER=dummy taskset -c "$core" "$build/bench/c9_bench_${b}_bench" >"$out/$b-$i.txt" 2>/dev/null
  done
  SDL_AUDIODRIVER=dummy "${display[@]}" taskset -c "$core" "$build/bench/c9_bench_gl_bench" >"$out/gl-$i.txt" 2>/dev/null || true
done

# median NAME-PATTERN COUNTER FILES...: the counter's median over the runs'
# lines whose benchmark name matches.
median() {
  local pattern=$1 counter=$2
  shift 2
  grep -h -E "^$pattern" "$@" | grep -o -E "(^| )$counter=[0-9.e+-]+" | sed 's/.*=//' | sort -g |
    awk -v name="$pattern" -v c="$counter" '{ v[NR] = $1 }
      END { if (NR) printf "  %-62s %-16s %9.4g  (%.4g .. %.4g, %d runs)\n", name, c, v[int((NR + 1) / 2)], v[1], v[NR], NR }'
}

echo "== 2D menu workload, 640 x 480, frames a second (goal 60)"
for args in "1/mag:1/levels:1/src:5/dst:6" "1/mag:2/levels:1/src:5/dst:6" "2/mag:2/levels:1/src:5/dst:6" \
            "2/mag:2/levels:7/src:5/dst:6" "2/mag:2/levels:1/src:5/dst:2" "1/mag:2/levels:1/src:2/dst:2"; do
  median "BM_Menu2DFilterAndBlend/min:$args" fps "$out"/softraster-*.txt
done
median "BM_Fill2DTexturedBlendedQuads/1" fps "$out"/softraster-*.txt
median "BM_Fill2DTexturedBlendedQuads/2" fps "$out"/softraster-*.txt
echo "== boot to the first frame, seconds (goal 0.5 or less)"
median "BM_BootToFirstFrame" seconds "$out"/boot-*.txt
echo "== headless frames against frames put on a window"
median "BM_HeadlessFrames" speedup "$out"/boot-*.txt
echo "== file requests over plain reads (goal 0.8 or more)"
for kib in 256 1024 4096; do median "BM_QueueAgainstPlainRead/$kib/" ratio "$out"/filequeue-*.txt; done
echo "== system allocator's time over the game heap's (goal 0.833, that is 1/1.2, or more)"
median "BM_HeapAgainstMalloc" malloc_over_heap "$out"/heap-*.txt
echo "== both back ends, frames a second"
for args in "640/h:480/gl:0/grid:0" "640/h:480/gl:1/grid:0" "640/h:480/gl:0/grid:1" "640/h:480/gl:1/grid:1" \
            "1920/h:1080/gl:0/grid:0" "1920/h:1080/gl:1/grid:0" "1920/h:1080/gl:0/grid:1" "1920/h:1080/gl:1/grid:1"; do
  median "BM_BackEnds/w:$args" fps "$out"/gl-*.txt
done
leftover=$(comm -13 <(echo "$before") <(archives))
if [ -n "$leftover" ]; then
  echo "the file-queue benchmark left its archive behind: $leftover"
  exit 1
fi
echo "the file-queue benchmark left no archive behind"
