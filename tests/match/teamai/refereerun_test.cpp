// The referee running after play in a headless match: a ball played far
// upfield is followed at a run, not in fits and starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/referee.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "support/match.h"

namespace {

constexpr uint16_t kFollow = 16;
constexpr int32_t kRunning = 2560;  // the stepped turn's least pace

struct Chase {
    int frames = -1;         // frames until he is within 3072 of the ball along x (-1: never)
    int stalls = 0;          // frames he stood still on the way, once up to a run
    uint32_t lowest = 0;     // his lowest speed on the way, once up to a run
    bool steppedTurn = false;  // he set off with the stepped turn into the side-on run
};

// The ball lies 40 m (10240) upfield of the referee, off to his side, so he
// runs to his spot with his body turned toward it.
Chase chaseFrom(float bx, float bz) {
    Chase c;
    MatchRun run;
    if (!c9StillOpenPlay(run)) return c;
    c9OutfieldToTouchlines();
    PersonRecord& r = mtPersons[0];
    r.pos[0] = bx - 10240.0f;
    r.pos[2] = 2400.0f;
    ballPlace(bx, bz);
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) {  // a still ball's path stays where it lies
        mtBall->predX[i] = bx;
        mtBall->predZ[i] = bz;
    }
    taiRefereeChooseSpot(0, 1);
    r.facing = r.moveDir = uint16_t(mtAngleTo(r.pos[0], r.pos[2], r.targetX, r.targetZ));
    r.runSpeed = r.motionSpeed = 0;
    r.timerA = 0;
    r.walkMode = 0;
    r.actionState = ACT_224_REFEREE;
    r.actionStep = kFollow;
    bool running = false;
    c.lowest = UINT32_MAX;
    for (int f = 0; f < 600 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY; f++) {
        c9MatchFrame(run);
        if (r.motion && r.motion->motionId == 104) c.steppedTurn = true;
        if (std::fabs(r.pos[0] - bx) < 3072.0f) {
            c.frames = f + 1;
            break;
        }
        if (r.actionStep != kFollow) break;
        running = running || r.runSpeed >= kRunning;
        if (!running) continue;
        if (r.runSpeed <= 0) c.stalls++;
        c.lowest = std::min(c.lowest, uint32_t(r.runSpeed < 0 ? 0 : r.runSpeed));
    }
    return c;
}

// Set off with the stepped turn (motion 104: the ball more than 22/256 of a
// turn off his run), he runs on into the side-on run and keeps his speed up
// to the ball: the turn carries the run along instead of standing him still
// half way and starting him again.
TEST(RefereeRun, FollowsABallPlayedFortyMetresUpfieldWithoutStopping) {
    const Chase c = chaseFrom(5300.0f, 7300.0f);
    EXPECT_TRUE(c.steppedTurn) << "the scene no longer starts him with the stepped turn";
    EXPECT_EQ(c.stalls, 0) << "he stood still on the way";
    EXPECT_GE(c.lowest, uint32_t(kRunning)) << "his speed dropped on the way";
    ASSERT_GT(c.frames, 0) << "he never came within 3072 of the ball";
    EXPECT_LE(c.frames, 8 * 60) << "he took more than eight seconds";
}

// Near his spot with the ball far off he walks the last metres. Facing his
// spot (within 24/256 of a turn) he walks on in the walk cycle; turned further
// away he side-steps to it with the walking family 277-281, keeping the ball
// in view and steering every frame, where the walk cycle would carry him on
// along his old line past the spot. Seed 3 once had him slide that way out of
// his box and stand there for four seconds.
struct Approach {
    uint8_t mode = 255;          // his movement mode once chosen
    bool sideStep = false;       // a frame in the walking family 277-281
    bool walkCycle = false;      // a frame in the walk cycle 908
    float nearest = 1e9f;        // his nearest distance to the spot on the way
};

Approach approachTurnedBy(uint32_t offset) {
    Approach a;
    MatchRun run;
    if (!c9StillOpenPlay(run)) return a;
    c9OutfieldToTouchlines();
    PersonRecord& r = mtPersons[0];
    const float bx = 6000.0f, bz = -3000.0f;
    ballPlace(bx, bz);
    for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
        mtBall->predX[i] = bx;
        mtBall->predZ[i] = bz;
    }
    r.pos[0] = -2000.0f;
    r.pos[2] = 1000.0f;
    taiRefereeChooseSpot(0, 1);
    const float tx = r.targetX, tz = r.targetZ;
    r.pos[0] = tx - 600.0f;  // 600 short of it along x, the ball well over 1536 away
    r.pos[2] = tz;
    const uint32_t toSpot = mtAngleTo(r.pos[0], r.pos[2], tx, tz);
    r.facing = r.moveDir = uint16_t(toSpot + offset);
    r.runSpeed = r.motionSpeed = 0;
    r.subStep = 0;
    r.timerA = 0;
    r.walkMode = 0;
    r.actionState = ACT_224_REFEREE;
    r.actionStep = kFollow;
    for (int f = 0; f < 240 && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && r.actionStep == kFollow; f++) {
        c9MatchFrame(run);
        if (a.mode == 255 && r.actionStep == kFollow) a.mode = r.walkMode;
        const uint32_t m = r.motion ? r.motion->motionId : 0;
        if (m >= 277 && m <= 281) a.sideStep = true;
        if (m == 908) a.walkCycle = true;
        a.nearest = std::min(a.nearest, std::hypot(r.targetX - r.pos[0], r.targetZ - r.pos[2]));
    }
    return a;
}

TEST(RefereeRun, NearHisSpotHeWalksOnFacingItAndSideStepsTurnedAway) {
    struct Row {
        uint32_t offset;  // his facing off the direction to his spot
        uint8_t mode;
        bool sideStep;
    };
    const Row rows[] = {
        {0, 6, false},
        {24 * 256, 6, false},                   // the last offset that walks on
        {25 * 256, 10, true},                   // the first that side-steps
        {16384, 10, true},                      // side-on
        {uint32_t(65536 - 16384), 10, true},    // side-on the other way
        {32768, 10, true},                      // his back to the spot
    };
    for (const Row& row : rows) {
        const Approach a = approachTurnedBy(row.offset);
        EXPECT_EQ(a.mode, row.mode) << "offset " << row.offset;
        EXPECT_EQ(a.sideStep, row.sideStep) << "offset " << row.offset;
        if (!row.sideStep) {
            EXPECT_TRUE(a.walkCycle) << "offset " << row.offset;
        }
        EXPECT_LT(a.nearest, 256.0f) << "offset " << row.offset << ": he never came within his stop distance";
    }
}

}  // namespace

// The dropped ball: every frame of his drop step in which the ball is on its
// way down sets the resume delay to 20 frames in steps (and the flag), which
// the box clearance reads; a ball still rising or at rest leaves both alone.
TEST(RefereeDrop, AFallingDroppedBallSetsTheResumeDelay) {
    constexpr uint16_t kDrop = 53;
    const struct {
        float vertSpeed;
        bool sets;
    } rows[] = {{-64.0f, true}, {-0.5f, true}, {0.0f, false}, {64.0f, false}};
    for (const auto& row : rows) {
        MatchRun run;
        ASSERT_TRUE(c9StillOpenPlay(run));
        PersonRecord& r = mtPersons[0];
        ASSERT_NE(r.motion, nullptr);
        // Well into a motion with no kick this frame: only the fall is asked.
        sysMotionStartAtFrame(r.motion, 447, 10.0f);
        r.actionState = ACT_224_REFEREE;
        r.actionStep = kDrop;
        mtBall->vertSpeed = row.vertSpeed;
        resumeDelay = 99.0f;
        resumeFlag = 0;
        taiState224(0);
        EXPECT_EQ(resumeDelay, row.sets ? float(taiFramesToSteps(20)) : 99.0f) << "vertical speed " << row.vertSpeed;
        EXPECT_EQ(resumeFlag, row.sets ? 1 : 0) << "vertical speed " << row.vertSpeed;
        resumeDelay = 0.0f;
        resumeFlag = 0;
    }
}
