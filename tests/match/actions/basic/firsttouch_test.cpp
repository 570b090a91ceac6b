// The first-touch state: the touch on the contact step, the touch speed
// against the incoming ball (and its 16-bit wrap), the step frame's dash
// count and the follow-ons once the touch motion is over.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/basic/firsttouch.h"
#include "match/actions/handlers.h"
#include "match/actions/turn/sprintturn.h"
#include "match/control/abilities.h"
#include "match/core/random.h"
#include "match/teamai/personstate.h"
#include "match/teamai/teamai.h"
#include "support/scripteddraws.h"
#include "support/turnfixture.h"

namespace {

class FirstTouch : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        BallHolder = 0;
        LastToucherHistory[0] = 255;
        p->topSpeed = 6400;
        mtSetRandomSeed(12345);
    }
    // As an entry routine leaves the person: the touch motion started, the
    // contact k steps ahead, the onward direction chosen.
    void enter(uint16_t step, int motionId, uint32_t k, uint16_t dir, int32_t speed) {
        sysMotionStart(&motion, motionId, 0);
        p->actionState = ACT_2_FIRST_TOUCH;
        p->actionStep = step;
        p->runSpeed = p->motionSpeed = speed;
        p->wantDir = dir;
        p->turnRate = 512;
        ftContactDist(p) = k;
        ftDashFrames(p) = 0;
        p->poseClass = 0;
    }
    static void frame() { actStateHandler(ACT_2_FIRST_TOUCH)(5); }
};

// A holder's steering touch starts state 2 step 240; the state's handler plays
// the ball on the contact step at the run speed the entry set, in the
// direction it chose, then runs on (state 1 step 19) when the motion ends.
TEST_F(FirstTouch, SteeringTouchPlaysTheBallOnTheContactStepThenRunsOn) {
    ASSERT_NE(actStateHandler(ACT_2_FIRST_TOUCH), nullptr);
    header(90, 10);
    headers[90].followId = 554;  // the run cycle follows the touch
    BallHolder = 5;
    p->runSpeed = 1000;
    p->heldWord = 0x200u;
    p->waitCount = 9;
    ballAt(10.0f, 0.0f);
    padDir(0);
    ASSERT_EQ(actBallSteerTouch(5), 1);
    ASSERT_EQ(p->actionState, 2);
    ASSERT_EQ(p->actionStep, 240);
    ForcedDirCode = 0;
    p->heldWord = 0;
    const int32_t k = int32_t(ftContactDist(p));
    const uint16_t dir = p->wantDir;
    ASSERT_GT(k, 0);
    mtBall->speed = 0;
    int touchedAt = -1;
    const int32_t c14 = int32_t(plRescalePercent((sq->ability[2] >> 14) & 127u, 40));
    for (int n = 0; n < 200 && p->actionState == ACT_2_FIRST_TOUCH; ++n) {
        const int32_t played = int32_t(motion.playCount);
        // motion 90's controlled touch: a blend of run and top speed, less the
        // control ability, plus 2345 (no dash, no bonus)
        const int32_t speed = (p->runSpeed + 4 * p->topSpeed) / 5 + p->stateWordB - 3 * c14 + 2345;
        mtBall->state = 2;
        frame();
        if (touchedAt < 0 && mtBall->state == 4) {
            touchedAt = played;
            EXPECT_EQ(int32_t(gTouchKickSpeed), speed);
            EXPECT_EQ(mtBall->dir, dir);
            EXPECT_LE(mtBall->spin, -2048);
            EXPECT_GT(mtBall->spin, -3072);
            EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[16]);
            EXPECT_EQ(BallTouchTimer, float(FrameStepTable[2]));
            EXPECT_EQ(BallHolder, 5);
        }
        if (p->actionState == ACT_2_FIRST_TOUCH) sysMotionStep(&motion);
    }
    EXPECT_EQ(touchedAt, k) << "the touch falls on the contact step";
    EXPECT_EQ(motion.motionId, 554);
    EXPECT_EQ(p->actionState, ACT_1_RUN);
    EXPECT_EQ(p->actionStep, 19);
}

// A person meeting a loose, slow ball takes it at his feet: the holder, the
// speed his touch gives, the ball released with the standard curve and the
// reach window of 8 frames.
TEST_F(FirstTouch, LooseBallIsTakenUnderControlOnTheContactStepOnly) {
    setBits(2, 14, 20, 70);  // C14' = 50: curve A = -1536 - 350
    setBits(2, 21, 27, 70);  // C21' = 50: no ability share P
    ballAt(20.0f, 0.0f, -28.0f, 1000, 32768);
    enter(0, 742, 3, 8192, 2000);
    BallTouchTimer = 100.0f;
    for (int played : {0, 2}) {
        motion.playCount = uint16_t(played);
        frame();
        EXPECT_EQ(BallHolder, 0) << "before the contact step " << played;
        EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH);
    }
    motion.playCount = 3;
    frame();
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(mtBall->state, 4);
    // the turning stop: (run + top) / 2 + 1408, + 512 toward the foot side,
    // the aim 512 off wantDir
    EXPECT_EQ(gTouchKickSpeed, uint32_t((2000 + 6400) / 2 + 1408 + 512));
    EXPECT_EQ(mtBall->dir, 8192 + 512);
    EXPECT_EQ(mtBall->spin, -1886);
    EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[8]);
    EXPECT_EQ(BallTouchTimer, 0.0f);
    EXPECT_EQ(p->poseClass, 0);
    EXPECT_EQ(p->actionState, ACT_2_FIRST_TOUCH) << "the touch motion plays on";
}

// The touch speed keeps only its low 16 bits: the vertical term or the
// speed itself can carry it past 65535.
TEST_F(FirstTouch, TouchSpeedWrapsAt16Bits) {
    struct Case {
        const char* name;
        int32_t speed;
        float vSpeed;
        int32_t draw;  // random(99 - G0'), G0' = 0
        uint32_t expect;
    };
    const Case cases[] = {
        {"no wrap", 65000, 4000.0f, 10, 65200},
        {"the vertical term carries it over", 65000, -4000.0f, 50, 464},
        {"at 65535 exactly", 65535, 0.0f, 0, 65535},
        {"65536 is 0", 65536, 0.0f, 0, 0},
        {"a speed past 16 bits", 70000, 0.0f, 0, 4464},
    };
    BallHolder = 5;  // the holder's touch takes no share of an excess
    for (const Case& c : cases) {
        mtBall->vertSpeed = c.vSpeed;
        const uint32_t seed = seedForDraws({drawIs(99, c.draw)});
        ASSERT_NE(seed, 0u);
        mtSetRandomSeed(seed);
        EXPECT_EQ(actTouchSpeedForBall(c.speed, 7, 5), 7) << c.name;
        EXPECT_EQ(gTouchKickSpeed, c.expect) << c.name;
        mtSetRandomSeed(seed);
        mtRandom(99);
        const uint32_t afterOne = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        actTouchSpeedForBall(c.speed, 7, 5);
        EXPECT_EQ(mtGetRandomSeed(), afterOne) << c.name << ": one draw, also when unused";
    }
}

// An incoming ball faster than the touch adds to it, less 4096 unless the
// ball is fresh (within 40 frames and 12288 or more, and within 24 frames or
// 16384 or more).
TEST_F(FirstTouch, IncomingExcessAddsOnlyPastTheMarginUnlessFresh) {
    const float f24 = float(FrameStepTable[24]), f40 = float(taiFramesToSteps(40));
    struct Case {
        const char* name;
        int32_t ballSpeed;
        float timer;
        int32_t touch;
        bool added;
        bool holder = false;
    };
    const Case cases[] = {
        {"fresh within 24 frames at 12288", 12288, f24 - 1.0f, 10000, true},
        {"12287 is not fast: margin", 12287, f24 - 1.0f, 10000, false},
        {"24 frames old at 12288: margin", 12288, f24, 10000, false},
        {"24 frames old at 16384: fresh", 16384, f24, 14000, true},
        {"40 frames old at 16384: margin", 16384, f40, 14000, false},
        {"stale and 8000 over", 18000, 500.0f, 10000, true},
        {"stale and 4096 over", 14096, 500.0f, 10000, false},
        {"slower than the touch", 3000, 0.0f, 10000, false},
        {"the holder's own touch takes none", 18000, 500.0f, 10000, false, true},
    };
    mtBall->vertSpeed = 0.0f;
    for (const Case& c : cases) {
        BallHolder = c.holder ? 5 : 0;
        mtBall->speed = c.ballSpeed;
        BallTouchTimer = c.timer;
        const int32_t lift = actTouchSpeedForBall(c.touch, 3, 5);
        if (c.holder) {
            EXPECT_EQ(lift, 3) << c.name;
        }
        EXPECT_EQ(int32_t(gTouchKickSpeed) > c.touch, c.added) << c.name << " " << gTouchKickSpeed;
        if (!c.added) {
            EXPECT_EQ(int32_t(gTouchKickSpeed), c.touch) << c.name;
        }
    }
}

// The dash count rises while the sprint is held with a stick direction up to
// the contact step, never past 8, and not with 0x100 held.
TEST_F(FirstTouch, DashCountStopsAtEightAndOnlyBeforeTheContact) {
    struct Case {
        const char* name;
        uint32_t held;
        bool stick;
        uint16_t played;
        uint8_t from, to;
    };
    const Case cases[] = {
        {"held with a direction", 0x800u, true, 0, 0, 1},
        {"up to 8", 0x800u, true, 0, 7, 8},
        {"never past 8", 0x800u, true, 0, 8, 8},
        {"on the contact step", 0x800u, true, 20, 3, 4},
        {"after it", 0x800u, true, 21, 3, 3},
        {"no direction", 0x800u, false, 0, 3, 3},
        {"0x100 with it", 0x900u, true, 0, 3, 3},
        {"no sprint", 0u, true, 0, 3, 3},
    };
    ballAt(3000.0f, 0.0f);
    for (const Case& c : cases) {
        enter(0, 742, 20, 0, 1000);
        motion.playCount = c.played;
        ftDashFrames(p) = c.from;
        p->heldWord = c.held;
        ForcedDirCode = c.stick ? 1u : 0u;
        frame();
        EXPECT_EQ(ftDashFrames(p), c.to) << c.name;
    }
}

// The common tail: a person without the ball keeps out of the ball contests
// for 8 frames after a touch, unless his own side passed it to him.
TEST_F(FirstTouch, TailKeepsTheLooseManOutOfContestsAfterAFreshTouch) {
    const float f8 = float(FrameStepTable[8]);
    struct Case {
        const char* name;
        float timer;
        uint8_t lastToucher;
        uint16_t touchKind;
        uint8_t pose;
    };
    const Case cases[] = {
        {"8 frames after a touch", f8, 255, 0, 3},
        {"9 frames after", f8 + 1.0f, 255, 0, 0},
        {"a pass from a team-mate", 0.0f, 7, 1, 0},
        {"a team-mate's other touch", 0.0f, 7, 2, 3},
        {"an opponent's pass", 0.0f, 14, 1, 3},
    };
    for (const Case& c : cases) {
        ballAt(3000.0f, 0.0f);
        enter(0, 742, 20, 0, 1000);
        motion.playCount = 0;  // before the contact step: the step leaves the pose alone
        BallTouchTimer = c.timer;
        LastToucherHistory[0] = c.lastToucher;
        mtBall->touchKind = c.touchKind;
        frame();
        EXPECT_EQ(p->poseClass, c.pose) << c.name;
    }
}

// What the state does past the contact step, by the common exits of the
// steps, and the pose class of its common tail.
TEST_F(FirstTouch, ExitsPastTheContactStep) {
    struct Case {
        const char* name;
        bool holder, ended;
        uint8_t resume;
        int motionId;
        uint8_t state;
        uint16_t step;
        int receives;
        uint16_t entry = 0;
        float frame = 0.0f;
    };
    const Case cases[] = {
        {"motion playing: stays", true, false, 255, 742, 2, 0, 0},
        {"ended: runs on", true, true, 255, 742, 1, 19, 0},
        {"ended, a saved kick: resumed", true, true, 5, 742, 5, 3, 0},
        {"ended in the stand motion: stops", true, true, 255, 0, 0, 0, 0},
        {"missed the turning stop: no second reception", false, false, 255, 742, 2, 0, 0},
        {"missed the sprint turn, frame 30: a second reception", false, false, 255, 742, 2, 24, 1, 24, 30.0f},
        {"missed the sprint turn, frame 29: none yet", false, false, 255, 742, 2, 24, 0, 24, 29.0f},
    };
    for (const Case& c : cases) {
        ballAt(3000.0f, 0.0f);
        BallTouchTimer = 500.0f;
        BallHolder = c.holder ? 5 : 0;
        LastToucherHistory[0] = 255;
        enter(c.entry, c.motionId, 3, 0, 2000);
        p->resumeState = c.resume;
        motion.playCount = c.ended ? MOTION_ENDED : 10;
        motion.frame = c.frame;
        taiReceiveDecisionCalls = 0;
        frame();
        EXPECT_EQ(p->actionState, c.state) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        EXPECT_EQ(taiReceiveDecisionCalls, c.receives) << c.name;
        if (!c.holder) {
            EXPECT_EQ(p->poseClass, 3) << c.name;
        }
    }
}

// The follow-ons of a finished touch.
TEST_F(FirstTouch, FinishFollowOns) {
    struct Case {
        const char* name;
        bool holder, lastToucher;
        float timer;
        uint16_t facingOff;  // facing against the ball direction, 1/256 turn
        uint8_t resume;
        int motionId;
        int32_t speedOverTop;
        uint8_t dash;
        uint8_t state;
        uint16_t step;
        int motionAfter;
    };
    const float f16 = float(FrameStepTable[16]);
    const Case cases[] = {
        {"loose, ball played within 16 frames: 24", false, false, f16, 0, 255, 554, -1000, 0, 24, 0, 554},
        {"loose, old ball, facing 41 off: 24", false, false, 500, 41, 255, 554, -1000, 0, 24, 0, 554},
        {"loose, old ball, facing 40 off: runs on", false, false, 500, 40, 255, 554, -1000, 0, 1, 19, 554},
        {"last toucher: no 24", false, true, f16, 0, 255, 554, -1000, 0, 1, 19, 554},
        {"holder: no 24", true, false, f16, 0, 255, 554, -1000, 0, 1, 19, 554},
        {"saved state 5", true, false, 500, 0, 5, 554, -1000, 0, 5, 3, 554},
        {"saved state wins over the dash", true, false, 500, 0, 8, 554, 0, 3, 8, 8, 554},
        {"stand motion 0: stop", true, false, 500, 0, 255, 0, 0, 3, 0, 0, 0},
        {"motion 25: stop", true, false, 500, 0, 255, 25, 0, 3, 0, 0, 25},
        {"dashing at top - 255: dribble on 49", true, false, 500, 0, 255, 554, -255, 1, 3, 2, 49},
        {"at top - 256: runs on", true, false, 500, 0, 255, 554, -256, 1, 1, 19, 554},
        {"no dash: runs on", true, false, 500, 0, 255, 554, 0, 0, 1, 19, 554},
        {"17 at top + 384: dribble, motion kept", true, false, 500, 0, 255, 17, 384, 1, 3, 2, 17},
        {"17 at top + 383: dribble on 49", true, false, 500, 0, 255, 17, 383, 1, 3, 2, 49},
    };
    for (const Case& c : cases) {
        ballAt(100.0f, 0.0f);
        BallHolder = c.holder ? 5 : 0;
        LastToucherHistory[0] = c.lastToucher ? 5 : 255;
        BallTouchTimer = c.timer;
        p->facing = uint16_t(p->angleToBall + c.facingOff * 256u);
        p->resumeState = c.resume;
        sysMotionStart(&motion, c.motionId, 0);
        motion.mirror = 0;  // the preferred foot (style bit 0 clear)
        p->runSpeed = p->topSpeed + c.speedOverTop;
        ftDashFrames(p) = c.dash;
        p->actionState = ACT_2_FIRST_TOUCH;
        p->actionStep = 0;
        actFinishFirstTouch(5);
        EXPECT_EQ(p->actionState, c.state) << c.name;
        EXPECT_EQ(p->actionStep, c.step) << c.name;
        EXPECT_EQ(int(motion.motionId), c.motionAfter) << c.name;
        if (c.motionId == 0) {
            EXPECT_EQ(p->runSpeed, p->topSpeed - 1024) << c.name;
        }
    }
}

// The dribble restarts on the preferred foot half a cycle on; a late cycle
// (past half) swaps the foot of the dribble start.
TEST_F(FirstTouch, FinishKeepsThePreferredFoot) {
    BallHolder = 5;
    p->resumeState = MT_RESUME_NONE;
    p->runSpeed = 1000;
    sysMotionStart(&motion, 554, 0);
    motion.frame = 10.0f;
    motion.mirror = 1;
    const int pos = sysMotionGetPos(&motion);
    actFinishFirstTouch(5);
    EXPECT_EQ(motion.mirror, 0);
    EXPECT_EQ(motion.motionId, 554);
    EXPECT_EQ(motion.frame, float(sysMotionPosToFrame(554, (pos + 5000) % 10000, 0)));
    EXPECT_EQ(p->actionState, ACT_1_RUN);

    for (float f : {8.0f, 30.0f}) {
        sysMotionStart(&motion, 554, 0);
        motion.frame = f;
        motion.mirror = 0;
        const bool late = sysMotionGetPos(&motion) > 5000;
        p->runSpeed = p->topSpeed;
        ftDashFrames(p) = 2;
        actFinishFirstTouch(5);
        EXPECT_EQ(motion.motionId, 49);
        EXPECT_EQ(motion.mirror, late ? 1 : 0) << f;
        EXPECT_EQ(p->actionState, ACT_3_DRIBBLE);
    }
}

}  // namespace
