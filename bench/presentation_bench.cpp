// The presentation frame before a kick-off: the 23 persons of a headless
// match with their posed bodies, taking positions (walking to their targets
// and stopping there), and the three extra actors, through the three person
// passes, the loader step and the phase step, then posed. Beside it the bare
// pose of the same persons in the same run; the goal is the difference
// under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "match/core/display.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/persons.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

bool setUp() {
    if (c9MatchStartPosed() != SIT_1_OPEN_PLAY) return false;
    MatchFlow = MatchFlowState{};
    MatchFlow.phase = 2;
    MatchFlow.params[0] = 3;
    MatchFlow.flags = FLOW_EXTRA_ACTORS;
    for (int k = 0; k < 22; k++) MatchFlow.personOrder[k] = uint8_t(k + 1);
    mmPresPersonsStateReset();
    mmPresLoaderReset();
    mmPresSetupPhase(2, 3, 0);
    return true;
}

void presentationFrame() {
    mmPresStepPhase(2, 3, 0);
    mmPresMotionAdvanceAll();
    mmPresPersonStepAll();
    mmPresMoveAll();
    mmPresLoaderStep();
}

void BM_PresentationFrame(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the match never reached open play");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // Put them back on the touchline now and then so they keep walking.
        if (++frame % 600 == 0) mmPresSetupPhase(2, 3, 0);
        presentationFrame();
        mtPersonModelsStep();
        benchmark::DoNotOptimize(mtPersons[5].pos[0]);
    }
}
BENCHMARK(BM_PresentationFrame)->Unit(benchmark::kMicrosecond);

void BM_BarePoseOfTheSamePersons(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("the match never reached open play");
        return;
    }
    for (auto _ : state) {
        mtPersonModelsStep();
        benchmark::DoNotOptimize(mtPersons[5].pos[0]);
    }
}
BENCHMARK(BM_BarePoseOfTheSamePersons)->Unit(benchmark::kMicrosecond);

}  // namespace
