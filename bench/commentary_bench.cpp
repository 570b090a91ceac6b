// One commentary tick with the pool full (47 live nodes, each step reading
// and writing its locals, spread over the priorities) beside the baseline
// of an empty scheduler. The goal is under 0.1 ms a tick.
#include <benchmark/benchmark.h>

#include <cstring>

#include "commentary/breaks.h"
#include "commentary/lifecycle.h"
#include "commentary/sched.h"
#include "match/control/queries/casenotes.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"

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

// A tick with every open-play watcher live (play events, holder, keeper,
// pressure, sub-code, duel, shot, kick, run, clearance, carrier, attempt and
// break watchers, with the attack nodes the passes start), a new pass in the ball-event history
// every tick so the dispatch starts its nodes, against the same baseline.
void OpenPlayTick(benchmark::State& state) {
    cmtSchedClear();
    std::memset(static_cast<void*>(&CmtWork), 0, sizeof CmtWork);
    cmtSchedInit(CmtWork.pool, CMT_NODES);
    cmtTimeMarksReset(&CmtWork.marks, CMT_MARKS_START);
    cmtShotRecordReset(&CmtWork.shot, 1);
    cmtKeeperWatchReset(&CmtWork.keeper);
    cmtPlayLogReset(&CmtWork.playLog, 1);
    for (int i = 0; i < MT_PERSONS; i++) {
        mtPersons[i].team = mtPersons[i].side = i >= 12 ? 1 : 0;
        mtPersons[i].pos[0] = float(i * 400 - 4000);
        mtPersons[i].pos[2] = float((i % 5) * 900 - 1800);
    }
    BallHolder = 7;
    LastToucherHistory[0] = 7;
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    void* const eventLinks[CMT_NODE_ARGS] = {&CmtWork.playLog, &CmtWork.context};
    cmtCreatePlayEventWatch(eventLinks);
    void* const breakLinks[CMT_NODE_ARGS] = {&CmtWork.context, &CmtWork.marks, &CmtWork.standing};
    cmtCreateBreakWatcher(breakLinks);
    cmtCreatePlayWatchers();
    uint32_t frame = 1;
    for (auto _ : state) {
        PlayCaseBlock& b = mtPlayCase->history[0];
        b.code = 1, b.person = uint8_t(2 + frame % 9), b.frameNo = ++frame;
        plCaseSetU8(&b, CASE_ARG0, uint8_t(2 + (frame + 1) % 9));
        plCaseSetU8(&b, CASE_ARG1, uint8_t(frame % 6));
        plCaseSetU8(&b, CASE_DIST2A, 1);
        benchmark::DoNotOptimize(cmtSchedTick());
        cmtBlockClear();
    }
    state.counters["nodes"] = cmtSched.activeCount;
    cmtSchedClear();
}
BENCHMARK(OpenPlayTick)->Name("cmt_tick_open_play_watchers");

}  // namespace
