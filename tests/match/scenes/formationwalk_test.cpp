// A scene run from the hook table in the headless match: the scorer's four
// nearest team-mates walk to the celebration's formation places around him,
// the camera following the first of them, and the scene hands the match back
// to the kick-off by itself. Replayed from a seed, it runs the same frames.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <string>
#include <vector>

#include "match/camera/scenecam.h"
#include "match/core/ball.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/camera/campoints.h"
#include "match/scenes/camera/shots.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/movegaits.h"
#include "match/scenes/framework/movedriver.h"
#include "match/scenes/framework/registry.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "support/match.h"

namespace {

constexpr int kScorer = 9;
constexpr int kMates[4] = {6, 7, 8, 10};
constexpr uint8_t kSceneSituation = 15;  // the returning player's word: the staged program stands behind it
constexpr int kCelebrationId = 0;        // four slots
constexpr uint32_t kLimitFrames = 40 * 60;
constexpr float kMetre = 256.0f;
constexpr float kStopNear = 1536.0f;
constexpr int kWalk = 1;  // the walk: no speed-up motions from a stand

struct WalkTrace {
    uint32_t sceneFrames = 0;
    uint32_t seedAfter = 0;
    std::vector<float> endGap;        // each mate's distance from his place at the end
    std::vector<int> moveResult;      // each mate's last report
    float widestOff = 0.0f;
    uint32_t framesOffFocus = 0;      // frames the view did not look at the filmed mate (within a metre)
    uint32_t shots = 0;
    float widest = 0.0f, closest = 1e9f;
    bool handedBack = false;
    std::string trace;                // every 60th frame: the first mate's place and the shot
};
WalkTrace* gTrace;
uint32_t gFrame;

void place(int k, float* x, float* z) {
    const PersonRecord& s = mtPersons[kScorer];
    const SceneWorkRecord& w = CelebrationState.work;
    *x = s.pos[0] + w.slotX[k] * kMetre;
    *z = s.pos[2] + w.slotZ[k] * kMetre;
}

void filmFirstMate() {
    uint8_t order[CAM_POINTS];
    ovlCamPointsByBearing(kMates[0], 16384, order);
    const int point = scrCamPickPoint(kMates[0], order, 0);
    scrShotStartPoint(kMates[0], point, 0.0f, 0);
    scrShotStartTracking();
    gTrace->shots++;
}

// The staged program: step 0 takes the persons, 1 walks them, 2 hands back.
void formationWalkScene() {
    switch (mtGetSeqState(SEQ_2_STEP)) {
    case 0: {
        CelebrationState.CelebrationId = kCelebrationId;
        SetPieceKicker = kScorer;
        scrCelebrationFormation();
        for (int k = 0; k < 4; k++) {
            SceneContext* c = scrGetContext(uint32_t(kMates[k]));
            c->actor->timer = 0;
            c->actor->roleStep = 0;
            c->actor->role = uint8_t(k);
            c->person->actionState = ACT_75_ANIMATE_ONLY;
            scrActorMoveReset(c, kWalk);
        }
        mtPersons[kScorer].actionState = ACT_75_ANIMATE_ONLY;
        filmFirstMate();
        gFrame = 0;
        mtSetSeqState(SEQ_2_STEP, 1);
        break;
    }
    case 1: {
        for (int i = 0; i < MT_PERSONS; i++)
            if (mtPersons[i].motion) sysMotionStep(mtPersons[i].motion);
        int stopped = 0;
        for (int k = 0; k < 4; k++) {
            SceneContext* c = scrGetContext(uint32_t(kMates[k]));
            float x, z;
            place(k, &x, &z);
            // Stopping is allowed once near: standing, the stop applies at any distance.
            const float dx = c->person->pos[0] - x, dz = c->person->pos[2] - z;
            if (dx * dx + dz * dz < kStopNear * kStopNear) scrActorMoveSetFlag(c, 0, 1);
            if (scrActorMoveTo(c, x, z) == SCR_MOVE_STOPPED) stopped++;
            mtPersonApplyVelocity(c->person);
        }
        scrShotStep();
        if (scrShotIsDone()) filmFirstMate();
        float target[3];
        sysViewGetTarget(target);
        const PersonRecord& m = mtPersons[scrShotGetFocus()];
        // Framing aims at the mate's box: seen from above, the line of sight
        // passes within a metre of where he stands (the smoothed look-at
        // point may sit nearer or further along it).
        float eye[3];
        sysViewGetEye(eye);
        const float sx = target[0] - eye[0], sz = target[2] - eye[2];
        const float tx = m.pos[0] - eye[0], tz = m.pos[2] - eye[2];
        const float off = std::fabs(sx * tz - sz * tx) / std::max(std::hypot(sx, sz), 1.0f);
        gTrace->widestOff = std::max(gTrace->widestOff, off);
        if (scrShotGetFocus() != kMates[0] || off > kMetre) gTrace->framesOffFocus++;
        gTrace->widest = std::max(gTrace->widest, camGetShotSizeSetting());
        gTrace->closest = std::min(gTrace->closest, camGetShotSizeSetting());
        if (gFrame % 60 == 0) {
            const PersonRecord& f = mtPersons[kMates[0]];
            gTrace->trace += std::to_string(int(f.pos[0])) + "," + std::to_string(int(f.pos[2])) + ":" +
                             std::to_string(int(scrShotGetPoint())) + "/" + std::to_string(int(camGetShotSizeSetting())) +
                             " ";
        }
        gFrame++;
        if (stopped == 4 || gFrame >= kLimitFrames) mtSetSeqState(SEQ_2_STEP, 2);
        break;
    }
    default: {
        gTrace->sceneFrames = gFrame;
        for (int k = 0; k < 4; k++) {
            SceneContext* c = scrGetContext(uint32_t(kMates[k]));
            float x, z;
            place(k, &x, &z);
            gTrace->endGap.push_back(std::hypot(c->person->pos[0] - x, c->person->pos[2] - z));
            gTrace->moveResult.push_back(c->actor->moveResult);
            c->person->actionState = ACT_0_STAND;
        }
        mtPersons[kScorer].actionState = ACT_0_STAND;
        gTrace->seedAfter = mtGetRandomSeed();
        gTrace->handedBack = true;
        ballReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        break;
    }
    }
}

WalkTrace playScene(uint32_t seed) {
    WalkTrace t;
    gTrace = &t;
    MatchRun run;
    c9MatchStart(0, 1);
    for (int f = 0; f < 2000 && !(mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY); f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "open play";
    c9StillAfterKickOff();
    camSceneReset();
    scrShotClear();
    mtPersons[kScorer].pos[0] = 2000.0f;
    mtPersons[kScorer].pos[2] = -1000.0f;
    const float start[4][2] = {{0, 1000}, {-500, -3000}, {5000, 0}, {3000, 2500}};
    for (int k = 0; k < 4; k++) {
        mtPersons[kMates[k]].pos[0] = start[k][0];
        mtPersons[kMates[k]].pos[2] = start[k][1];
    }
    mtSetRandomSeed(seed);
    const SceneSituationFn saved = scrSituationRoutines[SCR_SIT_RETURNING_PLAYER];
    scrSituationRoutines[SCR_SIT_RETURNING_PLAYER] = formationWalkScene;
    mtSetSeqState(SEQ_1_SITUATION, kSceneSituation);
    for (uint32_t f = 0; f < kLimitFrames + 10 && !t.handedBack; f++) c9MatchFrame(run);
    scrSituationRoutines[SCR_SIT_RETURNING_PLAYER] = saved;
    // The kick-off takes the match on.
    for (int f = 0; f < 2000 && mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY; f++) c9MatchFrame(run);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1) << "back in open play";
    gTrace = nullptr;
    return t;
}

TEST(SceneFormationWalk, TheMatesReachTheirPlacesFilmedAndTheSceneEndsByItself) {
    const WalkTrace a = playScene(0x00c0ffeeu);
    ASSERT_TRUE(a.handedBack) << "the scene never handed the match back";
    EXPECT_LT(a.sceneFrames, kLimitFrames) << "the mates never all stopped";
    ASSERT_EQ(a.endGap.size(), 4u);
    for (int k = 0; k < 4; k++) {
        // A walking stop starts within 384 of the place and slides on a little.
        EXPECT_LT(a.endGap[k], 1024.0f) << "mate " << kMates[k];
        EXPECT_EQ(a.moveResult[k], SCR_MOVE_STOPPED) << "mate " << kMates[k];
    }
    EXPECT_EQ(a.framesOffFocus, 0u) << "furthest from the line of sight " << a.widestOff;
    EXPECT_GE(a.shots, 1u);
    EXPECT_LE(a.widest, 3000.0f);  // tracking never films wider
    EXPECT_GE(a.closest, 900.0f);
    // Replayed from the seed it is the same scene, frame for frame.
    const WalkTrace b = playScene(0x00c0ffeeu);
    EXPECT_EQ(b.trace, a.trace);
    EXPECT_EQ(b.sceneFrames, a.sceneFrames);
    EXPECT_EQ(b.seedAfter, a.seedAfter);
    // The frames the walk takes and the seed word after it, as this seed plays
    // them (749: the mates' standing turns at the start end with their turn,
    // where they stood 80 frames on before they set off).
    EXPECT_EQ(a.sceneFrames, 749u);
    EXPECT_EQ(a.seedAfter, 0xc06a45ecu);
}

}  // namespace
