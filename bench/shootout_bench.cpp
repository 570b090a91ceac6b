// The shoot-out's 30-second run ahead when the shoot-out is the whole game:
// 1,800 steps (30 s at 60) of the 22 players' motion step, walk-on program
// and velocity, from the row at the touchline to the groups in the centre
// circle. Each iteration starts from the same lined-up players.
#include <benchmark/benchmark.h>

#include <cstring>

#include "match/control/control.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/shootoutscene.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

struct Saved {
    PersonRecord persons[MT_PERSONS];
    MotionCtrl motions[MT_PERSONS];
    SceneActor actors[SCENE_PERSONS];
    uint32_t seed;
};

void BM_ShootoutWalkOnRunAhead(benchmark::State& state) {
    c9MatchStart(64, 65);
    mtGameModeWord = 7;
    mtAssignPersonSides();
    for (int i = 1; i < MT_PERSONS; i++) {
        mtPersons[i].squadSlot = uint8_t((i - 1) % 11);
        if (mtPersons[i].motion) mtPersons[i].motion->active = 1;
    }
    mtShootoutReset();
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, 8);
    mtSetSeqState(SEQ_2_STEP, 1);
    mtLineUpAtTouchline();
    static Saved s;
    for (int i = 0; i < MT_PERSONS; i++) {
        s.persons[i] = mtPersons[i];
        if (mtPersons[i].motion) s.motions[i] = *mtPersons[i].motion;
    }
    std::memcpy(s.actors, SceneActors, sizeof s.actors);
    s.seed = mtGetRandomSeed();
    const uint32_t frames = 30 * 60;
    uint32_t walked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < MT_PERSONS; i++) {
            MotionCtrl* m = mtPersons[i].motion;
            mtPersons[i] = s.persons[i];
            if (m) *m = s.motions[i];
        }
        std::memcpy(SceneActors, s.actors, sizeof s.actors);
        mtSetRandomSeed(s.seed);
        state.ResumeTiming();
        scrShootoutWalkOnForward(frames);
        benchmark::DoNotOptimize(mtPersons[2].pos[0]);
        walked = 0;
        for (int i = 1; i < MT_PERSONS; i++) walked += (scrWalkOnFlags(&mtPersons[i]) & 1) ? 1u : 0u;
    }
    state.counters["steps"] = double(frames);
    state.counters["persons"] = 22;
    state.counters["walked"] = double(walked);
}
BENCHMARK(BM_ShootoutWalkOnRunAhead)->Unit(benchmark::kMillisecond);

}  // namespace
