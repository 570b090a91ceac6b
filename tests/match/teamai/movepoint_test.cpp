// The move to a point: the target kept on the pitch by situation and ball
// focus, the jitter redrawn only while standing on the point, the hold that
// stores without moving, the sprint bit of open play, and a run that gets there.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "match/actions/handlers.h"
#include "match/actions/position/position.h"
#include "match/ai/schedule.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/behaviours.h"
#include "match/core/later.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamai.h"
#include "motiongen.h"
#include "runtime/motion.h"
#include "support/bankruns.h"
#include "support/oneperson.h"

namespace {

class MovePoint : public OnePersonTest {
protected:
    BankRunMotions runs;
    void SetUp() override {
        OnePersonTest::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        BallTouchTimer = 200.0f;
        mtFrameCounter = 0;
        allMotionFrames(30);
        runs.install();
        attachPerson();
        taiSideActivePair[p->side & 1][0] = 5;
        mtSetRandomSeed(99);
        sysMotionStart(&motion, 0, 0);
        motion.mirror = 0;
        p->actionState = ACT_7_MOVE_TO_POSITION;
        p->actionStep = 0;
        p->arriveDist2 = 16384;
        focusAt(0.0f);
    }
    // The ball and its whole prediction at (x, 0): the ball focus.
    void focusAt(float x) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = 0.0f;
        mtBall->touchKind = 0;
        KickLandingPoint[0] = 32767;
        RestartPoint[0] = RestartPoint[1] = RestartPoint[2] = 0.0f;  // a restart's focus: its spot
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = x;
            mtBall->predZ[i] = 0.0f;
        }
    }
    // One frame of the positioning state alone: the motion steps, the state's
    // handler runs and its countdowns fall, as the action switch does them;
    // the switch's own control step would let the behaviours send him after
    // the loose ball instead.
    void frame() {
        mtFrameCounter++;
        p->angleToBall = uint16_t(mtAngleTo(p->pos[0], p->pos[2], mtBall->pos[0], mtBall->pos[2]));
        const double dx = mtBall->pos[0] - p->pos[0], dz = mtBall->pos[2] - p->pos[2];
        p->distSqToBall = uint32_t(dx * dx + dz * dz);
        sysMotionStep(p->motion);
        if (const ActionHandler h = actStateHandler(p->actionState)) h(5);
        for (uint8_t* t : {&p->stateTimer, &p->timerA, &p->timerB, &p->arriveTimer, &p->moveTimer, &p->cmdHoldTimer})
            if (*t) --*t;
        const double a = double(p->moveDir) * 6.283185307179586 / 65536.0;
        p->pos[0] += float(std::cos(a) * p->runSpeed / 256.0);
        p->pos[2] -= float(std::sin(a) * p->runSpeed / 256.0);
    }
};

// Person 5 attacks +x: a ball focus at 5000 lies beyond 3008 into that half.
TEST_F(MovePoint, TargetKeptOnThePitch) {
    struct Case { const char* what; int situation; float focus; bool setOnly; float x, z, wantX, wantZ; };
    const Case kCases[] = {
        {"beyond the touch line keeps its sign", SIT_1_OPEN_PLAY, 0, false, 1000, 9000, 1000, 8217},
        {"beyond the other touch line", SIT_1_OPEN_PLAY, 0, false, 1000, -9000, 1000, -8217},
        {"open play, focus at midfield", SIT_1_OPEN_PLAY, 0, false, 14000, 0, 12953, 0},
        {"open play, focus forward", SIT_1_OPEN_PLAY, 5000, false, 14000, 0, 12441, 0},
        {"open play, own goal line", SIT_1_OPEN_PLAY, 5000, false, -14000, 0, -12441, 0},
        {"a throw-in lets him near the line", SIT_3_THROW_IN, 0, false, -14000, 0, -13337, 0},
        {"inside the limits unchanged", SIT_3_THROW_IN, 0, false, 13000, 8000, 13000, 8000},
        {"target only: the open-play limits everywhere", SIT_3_THROW_IN, 0, true, 14000, -9000, 12953, -8217},
        {"target only, focus forward", SIT_4_CORNER, 5000, true, -14000, 0, -12441, 0},
    };
    for (const Case& c : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        focusAt(c.focus);
        if (c.setOnly) aiSetTargetPoint(5, c.x, c.z);
        else aiMoveToPoint(5, c.x, c.z);
        EXPECT_EQ(p->targetX, c.wantX) << c.what;
        EXPECT_EQ(p->targetZ, c.wantZ) << c.what;
    }
}

// The jitter is added to the point and redrawn (two draws, multiples of 256
// within 512) only while he stands on it in state 7 at step 4 and is not
// on his think frame.
TEST_F(MovePoint, JitterRedrawnOnlyWhileStandingOnThePoint) {
    struct Case { const char* what; int step; int32_t speed; float offset; uint32_t flags; bool redraw; };
    const Case kCases[] = {
        {"standing on the point", 4, 0, 0, 0, true},
        {"near enough (255 away)", 4, 0, 255, 0, true},
        {"256 away", 4, 0, 256, 0, false},
        {"another step", 3, 0, 0, 0, false},
        {"still moving", 4, 1, 0, 0, false},
        {"on his think frame", 4, 0, 0, 1, false},
    };
    for (const Case& c : kCases) {
        p->pos[0] = 2000.0f + 256.0f + c.offset;
        p->pos[2] = 0.0f;
        p->actionStep = uint16_t(c.step);
        p->runSpeed = c.speed;
        p->flagWord = c.flags;
        p->behaviour = BEH_0_NONE;
        mtFrameCounter = 5;  // person 5: his think frame when flagged
        p->aiJitterX = 256;
        p->aiJitterZ = 0;
        p->aiNoMove = 1;
        mtSetRandomSeed(1234);
        mtRandom(5);
        mtRandom(5);
        const uint32_t afterTwo = mtGetRandomSeed();
        mtSetRandomSeed(1234);
        aiMoveToPoint(5, 2000.0f, 0.0f);
        EXPECT_EQ(p->targetX, 2256.0f) << c.what << ": the old jitter is in the point";
        EXPECT_EQ(mtGetRandomSeed(), c.redraw ? afterTwo : 1234u) << c.what;
        if (c.redraw) {
            EXPECT_EQ(p->aiJitterX % 256, 0);
            EXPECT_LE(std::abs(p->aiJitterX), 512);
            EXPECT_EQ(p->aiJitterZ % 256, 0);
            EXPECT_LE(std::abs(p->aiJitterZ), 512);
        } else {
            EXPECT_EQ(p->aiJitterX, 256) << c.what;
        }
    }
}

// A flat-out pace wants the sprint: set in open play, not at a restart, and
// not while the hold keeps him where he is (the target still moves).
TEST_F(MovePoint, SprintBitAndHold) {
    struct Case { const char* what; int situation; uint8_t hold; bool sprint; };
    const Case kCases[] = {
        {"open play", SIT_1_OPEN_PLAY, 0, true},
        {"restart", SIT_3_THROW_IN, 0, false},
        {"held", SIT_1_OPEN_PLAY, 1, false},
        {"held by a support call", SIT_1_OPEN_PLAY, 17, false},
    };
    for (const Case& c : kCases) {
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        p->pos[0] = p->pos[2] = 0.0f;
        // Past the warm-up, behaviour 50's pace step keeps him flat out.
        AiWarmupCount = 255;
        p->behaviour = BEH_50_FOLLOW_RUNNER;
        p->aiStanceLevel = 6;
        p->tiredness = 0;
        p->aiNoMove = c.hold;
        p->commandWord = 0;
        aiMoveToPoint(5, -6000.0f, 3000.0f);
        EXPECT_EQ((p->commandWord & 0x800) != 0, c.sprint) << c.what;
        EXPECT_EQ(p->targetX, -6000.0f) << c.what;
        EXPECT_EQ(p->targetZ, 3000.0f) << c.what;
    }
}

// Sent to a point each frame as the behaviours do, he runs there and stops on it.
TEST_F(MovePoint, ReachesThePoint) {
    p->aiStanceLevel = 4;
    p->pos[0] = p->pos[2] = 0.0f;
    focusAt(3000.0f);
    int frames = 0;
    double left = 1e9;
    for (; frames < 900; ++frames) {
        aiMoveToPoint(5, 1500.0f, -800.0f);
        frame();
        left = std::hypot(p->targetX - p->pos[0], p->targetZ - p->pos[2]);
        if (frames > 10 && p->runSpeed == 0 && left < 256.0) break;
    }
    EXPECT_LT(frames, 900) << "at " << p->pos[0] << ", " << p->pos[2];
    EXPECT_LT(std::hypot(1500.0 - p->pos[0], -800.0 - p->pos[2]), 256.0 + 512.0 * std::sqrt(2.0))
        << "at " << p->pos[0] << ", " << p->pos[2] << " target " << p->targetX << ", " << p->targetZ << " state "
        << int(p->actionState) << " after " << frames;
}

}  // namespace
