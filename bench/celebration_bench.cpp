// One celebration frame of the 23 persons: each person's step of the
// celebration interpreter (the shared records, the set-up and the step
// handler) after a goal of the headless match, the ring celebration under
// way. The pitch is put back every few hundred frames so that the frames
// measured stay those of a celebration in progress.
#include <benchmark/benchmark.h>

#include <cstring>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/registry.h"
#include "match/scenes/programs/celebration/celebrate.h"
#include "match/scenes/programs/goalscene.h"
#include "match/teamai/controllers.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

constexpr int kRing = 52;
constexpr int kFramesPerRound = 300;

struct Pitch {
    PersonRecord persons[MT_PERSONS];
    MotionCtrl motions[MT_PERSONS];
    SceneActor actors[SCENE_PERSONS];
    CelebrationStateRecord celebration;
    uint32_t seed;

    void save() {
        std::memcpy(persons, mtPersons, sizeof persons);
        for (int i = 0; i < MT_PERSONS; i++)
            if (mtPersons[i].motion) motions[i] = *mtPersons[i].motion;
        std::memcpy(actors, SceneActors, sizeof actors);
        celebration = CelebrationState;
        seed = mtGetRandomSeed();
    }
    void restore() const {
        std::memcpy(mtPersons, persons, sizeof persons);
        for (int i = 0; i < MT_PERSONS; i++)
            if (mtPersons[i].motion) *mtPersons[i].motion = motions[i];
        std::memcpy(SceneActors, actors, sizeof actors);
        CelebrationState = celebration;
        mtSetRandomSeed(seed);
    }
};

// A side-0 player scores; the goal scene runs a second of the ring.
bool celebrate(Pitch& p) {
    scrSituationRoutines[SCR_SIT_GOAL] = scrGoalScene;
    c9MatchStart(0, 1);
    taiRefreshControlBytes();
    MatchRun run;
    for (int f = 0; f < 3000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    c9StillAfterKickOff();
    c9KeepersInGoal();
    c9OutfieldToTouchlines({2});
    mtPersons[12].pos[2] = 3000.0f;
    PersonRecord& k = mtPersons[2];
    k.pos[0] = 11500.0f;
    k.pos[2] = 0.0f;
    k.facing = k.moveDir = 0;
    ballPlace(k.pos[0] + 60.0f, 0.0f);
    ballKick(2, 0, 16000, 0, 0);
    mtPushLastToucher(2);
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE; f++) c9MatchFrame(run);
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_7_SCRIPTED_STOPPAGE) return false;
    c9MatchFrame(run);
    CelebrationState.CelebrationId = kRing;
    scrCelebrationFormation();
    scrGoalTargetPoint();
    CelebrationState.sceneMotionFile = SCENE_MOTIONS_NONE;
    for (int f = 0; f < 60 && mtGetSeqState(SEQ_1_SITUATION) == SIT_7_SCRIPTED_STOPPAGE; f++) c9MatchFrame(run);
    for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].actionState = ACT_51_CELEBRATION;
    p.save();
    return true;
}

void BM_CelebrationFrame(benchmark::State& state) {
    static Pitch pitch;
    if (!celebrate(pitch)) {
        state.SkipWithError("no goal");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < MT_PERSONS; i++) scrCelebrationFrame(i);
        benchmark::ClobberMemory();
        if (++frames == kFramesPerRound) {
            state.PauseTiming();
            pitch.restore();
            frames = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_CelebrationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
