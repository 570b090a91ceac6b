// The match records' own per-frame work: the event capture step on a match
// in play, and the event walker taking a whole play chain (pass lists,
// report entries, runs and the per-event consumer) a little each frame.
// BM_MatchLogicFrame is the logic frame itself, the baseline of the run.
#include <benchmark/benchmark.h>

#include <cstring>

#include "match/camera/records/eventlog.h"
#include "match/camera/records/records.h"
#include "match/camera/records/stats.h"
#include "match/camera/records/walker.h"
#include "match/core/seqstate.h"
#include "support/match.h"

namespace {

void startInPlay(MatchRun& run) {
    c9MatchStart(0, 1);
    run = MatchRun{};
    while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) != 0) && run.frames < 20000) c9MatchFrame(run);
}

void BM_MatchLogicFrame(benchmark::State& state) {
    MatchRun run;
    startInPlay(run);
    for (auto _ : state) {
        c9MatchFrame(run);
        if (run.fullTime) {
            state.PauseTiming();
            startInPlay(run);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_MatchLogicFrame);

void BM_RecordsCaptureStep(benchmark::State& state) {
    MatchRun run;
    startInPlay(run);
    for (auto _ : state) recEventCaptureStep();
}
BENCHMARK(BM_RecordsCaptureStep);

// A chain of 40 team passes and a shot, closed by the other side's touch,
// walked to its end: items are walker frames.
void BM_RecordsWalkerChain(benchmark::State& state) {
    recPlayersReset();
    for (int t = 0; t < 2; ++t)
        for (int s = 0; s < 11; ++s) recSetSlotStats(t, s, s);
    int64_t frames = 0;
    uint32_t stamp = 0;
    for (auto _ : state) {
        state.PauseTiming();
        recStatsInit();
        recHeader.writeIndex = 0;
        state.ResumeTiming();
        for (int i = 0; i < 42; ++i) {
            const int w = recHeader.writeIndex;
            MatchEventRecord& e = recRing.rec[w];
            std::memset(&e, 0, sizeof e);
            e.stamp = stamp += 20;
            e.minute = 30;
            e.team = i == 41 ? 1 : 0;
            e.slot = uint8_t(1 + i % 10);
            e.eventClass = i == 40 ? 19 : 1;
            e.x = float(i * 200);
            recWalkerOnEvent(w);
            recHeader.writeIndex = uint16_t((w + 1) % REC_EVENTS);
        }
        while (recStats.walker.stage != 0 || recStats.walker.consumerMode != 0 ||
               recStats.walker.cursor != recStats.walker.cursorEnd) {
            recWalkerStep();
            frames++;
        }
    }
    state.SetItemsProcessed(frames);
    recPlayersReset();
    recStatsInit();
}
BENCHMARK(BM_RecordsWalkerChain);

}  // namespace
