// One match frame of open play on the headless match: the logic frame with
// its 23 persons thinking (the team AI's person step, behaviours and plans of
// both computer sides, the keepers' and the referee's states), then the
// match's draw hooks posing the 23 person models (19 bones, two skeletons
// each) and placing the ball. BM_MatchLogicFrame is the logic frame alone.
#include <benchmark/benchmark.h>

#include <vector>

#include "match/core/ball.h"
#include "match/core/display.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/control/padcontrol.h"
#include "runtime/motion.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/match.h"
#include "support/modelfile.h"

namespace {

constexpr int kBones = 19;

struct Scene {
    std::vector<uint8_t> bytes;
    MdlFile file{};
    ObjModel* ball = nullptr;

    // The match in play, every person drawn by a skeleton model.
    void start() {
        c9MatchStart(0, 1);
        MatchRun run;
        while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) != 0) && run.frames < 20000) c9MatchFrame(run);
        TestModelFile t;
        for (int i = 0; i < kBones; i++) t.nodes.push_back({0, 0, 0, float(i), 0, 0});
        t.triangle = true;
        bytes = t.build();
        file = MdlFile{bytes.data(), uint32_t(bytes.size())};
        for (int i = 0; i < MT_PERSONS; i++) {
            EngineObject* obj = mtMotionCtrlObject(mtMotionCtrl(i));
            if (!obj) continue;
            ObjModel* m = objModelCreate(2, 1, 0, 0, 0);
            objModelAttachPart(m, 0, &file);
            objModelBuildSkeletons(m, nullptr);
            objModelLinkList(m, 1);
            m->drawn = 1;
            if (obj->model) objModelFree(obj->model);
            obj->model = m;
            mtMotionCtrlSetInPlay(mtMotionCtrl(i), 1);
        }
        ball = objModelCreate(0, 0, 0, 0, 0);
        mtBall->model = ball;
        objSetSceneActive(1);
    }
};

void BM_MatchFrame(benchmark::State& state) {
    Scene scene;
    scene.start();
    MatchRun run;
    for (auto _ : state) {
        c9MatchFrame(run);
        mtDrawBallModel();
        mtDrawPersonModels();
        objUpdateModelLists();
        mtDrawSceneTick();
        mtDrawPersonSway();
        mtDrawReplayClock();
        if (run.fullTime) {
            state.PauseTiming();
            mtBall->model = nullptr;
            scene.start();
            run = MatchRun{};
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames"] = benchmark::Counter(double(state.iterations()));
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

// The logic frame alone: a whole seeded match after its kick-off, started
// again at full time. Every person on the pitch must be computer-driven and
// stepped by the team AI, or the figure says nothing of the match.
void BM_MatchLogicFrame(benchmark::State& state) {
    auto start = [] {
        c9MatchStart(0, 1);
        mtSetRandomSeed(7);
        MatchRun run;
        while (!(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) != 0) && run.frames < 20000) c9MatchFrame(run);
        return run;
    };
    MatchRun run = start();
    uint32_t thinking = 0;
    for (int i = 0; i < MT_PERSONS; i++)
        if (mtPersons[i].motion && mtPersons[i].motion->active && !taiHasActiveController(i)) thinking++;
    if (thinking != MT_PERSONS) {
        state.SkipWithError("not all 23 persons are computer-driven on the pitch");
        return;
    }
    for (auto _ : state) {
        c9MatchFrame(run);
        if (run.fullTime) {
            state.PauseTiming();
            run = start();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["persons"] = double(thinking);
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MatchLogicFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
