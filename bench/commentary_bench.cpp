// One commentary tick with the pool full (47 live nodes, each step reading
// and writing its locals, spread over the priorities) beside the baseline
// of an empty scheduler. The goal is under 0.1 ms a tick.
#include <benchmark/benchmark.h>

#include "commentary/sched.h"

namespace {

uint32_t countStep(CmtNode* n) {
    cmtNodeSetLocal(n, 0, cmtNodeGetLocal(n, 0) + 1);
    return 1;
}

void SchedTick(benchmark::State& state) {
    static CmtNode pool[CMT_NODES];
    cmtSchedClear();
    cmtSchedInit(pool, CMT_NODES);
    const int live = int(state.range(0));
    for (int i = 0; i < live; i++) cmtNodeCreate(uint32_t(i + 1), countStep, 1 + i % 32);
    for (auto _ : state) benchmark::DoNotOptimize(cmtSchedTick());
    state.counters["nodes"] = cmtSched.activeCount;
    cmtSchedClear();
}
BENCHMARK(SchedTick)->Arg(0)->Name("cmt_tick_empty_baseline");
BENCHMARK(SchedTick)->Arg(CMT_NODES - 1)->Name("cmt_tick_47_nodes");

}  // namespace
