// The whole match frame at 640 x 480 against the 16.7 ms of a 60 Hz frame:
// the logic frame with the director filming it, then the picture the camera
// films drawn through the model draw path (stands, pitch, both goals, the
// ball and the 23 persons posed as their motions show them) and read back.
// BM_WholeMatchFrameSoftware draws on the software device, the budget being
// 8 ms on one core; BM_WholeMatchFrameOpenGl on OpenGL (under Mesa in CI),
// skipped when no context can be made; BM_WholeMatchLogicFrame is the same
// run's logic frame alone as the baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "matchpicture.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

constexpr float kTurn = 2.0f * 3.14159265f / 65536.0f;

void toOpenPlay(MatchRun& run) {
    c9MatchStart(0, 1);
    while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) != 0) &&
           run.frames < 20000)
        c9MatchFrame(run);
}

// The shot of this frame as the match's camera films it.
void filmed(MpShot& shot) {
    sysViewGetEye(shot.eye);
    sysViewGetTarget(shot.target);
    shot.screenDist = sysViewGetScreenDist();
    for (int i = 0; i < 3; i++) shot.ballAt[i] = mtBall->pos[i];
    shot.persons.clear();
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        const PersonRecord* p = mtPerson(i);
        MpPerson person{{p->pos[0], p->pos[1], p->pos[2]}, float(p->facing) * kTurn};
        person.motion = p->motion;
        shot.persons.push_back(person);
    }
}

void wholeFrame(benchmark::State& state, bool openGl) {
    MatchRun run;
    toOpenPlay(run);
    if (std::string e = mpOpen(openGl); !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    MpShot shot;
    std::vector<uint32_t> px;
    for (auto _ : state) {
        c9MatchFrame(run);
        filmed(shot);
        if (std::string e = mpDrawShot(shot, px); !e.empty()) {
            state.SkipWithError(e.c_str());
            break;
        }
        if (run.fullTime) {
            state.PauseTiming();
            mpClose();
            run = MatchRun{};
            toOpenPlay(run);
            mpOpen(openGl);
            state.ResumeTiming();
        }
    }
    mpClose();
    state.counters["persons"] = double(shot.persons.size());
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WholeMatchFrameSoftware(benchmark::State& state) { wholeFrame(state, false); }
BENCHMARK(BM_WholeMatchFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_WholeMatchFrameOpenGl(benchmark::State& state) { wholeFrame(state, true); }
BENCHMARK(BM_WholeMatchFrameOpenGl)->Unit(benchmark::kMillisecond);

void BM_WholeMatchLogicFrame(benchmark::State& state) {
    MatchRun run;
    toOpenPlay(run);
    for (auto _ : state) {
        c9MatchFrame(run);
        if (run.fullTime) {
            state.PauseTiming();
            run = MatchRun{};
            toOpenPlay(run);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeMatchLogicFrame)->Unit(benchmark::kMillisecond);

}  // namespace
