// The keeper's save state 135: the jump speed of its start, the contact at
// the event frame (a punch never leaves him the ball, a secure always does),
// the hand-on when the motion ends, and its tests of parrying and of an
// active person near him.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/teamai/keepsave_kit.h"
#include "match/teamai/keepstate.h"
#include "support/keepers.h"

namespace {

class GkSaveState : public KeepersTest {
protected:
    PersonRecord& saver(int m, uint16_t step, float frame = 0.0f) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
        k.actionState = GK_135_CATCH_OR_PARRY;
        k.actionStep = step;
        k.wantDir = 0;
        k.gkQuickStart = 0;
        keepsave::setSaveMotion(&k, m);
        sysMotionStart(&ctrl[1], m, 0);
        ctrl[1].frame = frame;
        ballPath(-9000.0f, 0.0f, 32768, 40.0f, 28.0f);
        BallHolder = BallOwner = 0;
        LastToucherHistory[0] = 20;
        BallTouchTimer = 30.0f;
        geometry();
        return k;
    }
    // The whole ball path at the keeper's contact point of the running motion now.
    void ballAtHands(PersonRecord& k) {
        mtMotionContactPointAt(&k, int(ctrl[1].motionId), ctrl[1].frame, k.facing, ctrl[1].mirror);
        const float x = BodyPoint[0] + k.vel[0], y = BodyPoint[1], z = BodyPoint[2] + k.vel[1];
        ballPath(x, z, 32768, 0.0f, -y);
        mtBall->speed = 16000;
        mtBall->state = 1;
    }
};

// The jump at the start: the height to the ball at steps(12), at most 2.0 a
// step upward; downward at most 2.0 for 350, 615 and 616 and 1.0 for the
// other jumping motions; no jump for the motions that keep to the ground.
TEST_F(GkSaveState, StartJumpIsHeldToItsLimits) {
    struct Case {
        int motion;
        float ballHeight;  // above the ground
        float lo, hi;
    };
    const Case cases[] = {
        {944, 2000.0f, -2.0f, -2.0f}, {944, -2000.0f, 1.0f, 1.0f}, {615, -2000.0f, 2.0f, 2.0f},
        {350, -2000.0f, 2.0f, 2.0f},  {948, 2000.0f, 0.0f, 0.0f},  {948, -2000.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        PersonRecord& k = saver(c.motion, 0);
        ballPath(-11000.0f, 0.0f, 32768, 40.0f, c.ballHeight);
        k.gkQuickStart = 3;
        gkSaveState(1);
        EXPECT_EQ(k.actionStep, 1) << c.motion;
        EXPECT_EQ(int(ctrl[1].motionId), c.motion);
        EXPECT_FLOAT_EQ(ctrl[1].frame, 3.0f) << "starts at the frames the approach passed over";
        EXPECT_GE(k.velY, c.lo) << c.motion << " " << c.ballHeight;
        EXPECT_LE(k.velY, c.hi) << c.motion << " " << c.ballHeight;
        EXPECT_EQ(k.pos[1], 0.0f);
    }
}

// At the event frame with the ball at his hands: a punch sends it on and
// leaves nobody holding it; a secure makes him carrier and holder and starts
// the ball clock at steps(16). Either way the step moves to the landing.
TEST_F(GkSaveState, PunchNeverHoldsSecureAlwaysDoes) {
    for (int m : {614, 615, 616, 944, 945, 946, 947}) {
        motion(m, 60, 12);
        PersonRecord& k = saver(m, 1, 12.0f);
        ballAtHands(k);
        gkSaveState(1);
        EXPECT_EQ(k.actionStep, 2) << m;
        if (m <= 616) {
            EXPECT_EQ(BallOwner, 0) << m;
            EXPECT_EQ(BallHolder, 0) << m;
            EXPECT_GE(mtBall->speed, 9216) << m;
        } else {
            EXPECT_EQ(BallOwner, 1) << m;
            EXPECT_EQ(BallHolder, 1) << m;
            EXPECT_EQ(BallTouchTimer, float(FrameStepTable[16])) << m;
            EXPECT_EQ(k.touchMode, 0) << "he holds it";
        }
    }
}

// A ball out of his reach at the event frame is left alone, and he is no
// longer taking it (the touch mode goes to 3).
TEST_F(GkSaveState, EventFrameOutOfReachLeavesTheBall) {
    motion(944, 60, 12);
    PersonRecord& k = saver(944, 1, 12.0f);
    ballPath(-11000.0f, 2000.0f, 32768, 0.0f, 28.0f);
    mtBall->speed = 16000;
    gkSaveState(1);
    EXPECT_EQ(k.actionStep, 2);
    EXPECT_EQ(BallOwner, 0);
    EXPECT_EQ(mtBall->speed, 16000);
    EXPECT_EQ(k.touchMode, 3);
}

// The hand-on once the motion has ended: a secure recovers in 157 with
// motion 915; a carrier chains on into holding (129); a keeper without the
// ball goes back to ready in open play and to the stoppage stand outside it.
TEST_F(GkSaveState, EndedMotionHandsOn) {
    struct Case {
        const char* what;
        int motion;
        uint8_t owner;
        uint8_t situation;
        uint8_t state;
    };
    const Case cases[] = {
        {"secure", 945, 0, 1, GK_157_COME_OUT},
        {"caught and carried", 948, 1, 1, GK_129_HOLD_BALL},
        {"empty-handed", 948, 0, 1, GK_130_READY},
        {"empty-handed in a stoppage", 948, 0, 4, ACT_253_STOPPAGE_STAND},
    };
    for (const Case& c : cases) {
        PersonRecord& k = saver(c.motion, 2, 30.0f);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallOwner = BallHolder = c.owner;
        ctrl[1].playCount = MOTION_ENDED;
        gkSaveState(1);
        EXPECT_EQ(k.actionState, c.state) << c.what;
        if (c.state == GK_157_COME_OUT) {
            EXPECT_EQ(int(ctrl[1].motionId), 915) << c.what;
            EXPECT_EQ(k.turnGoal, uint16_t(k.gkGuardDir)) << c.what;
        }
        if (c.situation == 4) { EXPECT_EQ(k.touchMode, 3) << "outside open play the ball is not his from step 2"; }
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    }
}

// Parry or catch: the rules that always catch, then the chance drawn with
// the catching ability (bits 21-27 of word 6): a + 10 alone, one draw; with
// an active person near, a - random 0..19 + 10, two draws.
TEST_F(GkSaveState, ShouldParryCatchesSafeBallsAndDrawsOtherwise) {
    PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 2000);
    mtBall->pos[1] = -28.0f;
    auto setAbility = [](uint32_t a) { mtPersonSquad(&mtPersons[1])->ability[6] = a << 21; };
    struct Case {
        const char* what;
        int32_t keeperSpeed, ballSpeed;
        uint32_t ability;
        uint8_t lastToucher;
    };
    const Case always[] = {
        {"slow together", 1000, 11000, 0, 20},
        {"keeper standing", 900, 30000, 0, 20},
        {"he touched it last and stands", 1000, 30000, 0, 1},
        {"a good catcher", 2000, 30000, 65, 20},
        {"a slow ball", 2000, 12287, 0, 20},
        {"his own ball, not hard", 2000, 16383, 0, 1},
    };
    for (const Case& c : always) {
        k.runSpeed = c.keeperSpeed;
        mtBall->speed = c.ballSpeed;
        setAbility(c.ability);
        LastToucherHistory[0] = c.lastToucher;
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(gkShouldParry(1), 0) << c.what;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.what << ": no draw";
    }
    k.runSpeed = 2000;
    mtBall->speed = 30000;
    LastToucherHistory[0] = 20;
    setAbility(40);
    int parries = 0;
    for (uint32_t i = 1; i <= 40; ++i) {
        const uint32_t seed = i * 2654435761u;  // seeds spread over the word
        mtSetRandomSeed(seed);
        const int want = mtChance(50) ? 0 : 1;  // a + 10
        mtSetRandomSeed(seed);
        EXPECT_EQ(gkShouldParry(1), want) << seed;
        EXPECT_EQ(drawsSince(seed), 1) << seed;
        parries += want;
    }
    EXPECT_GT(parries, 0);
    EXPECT_LT(parries, 40);
    // An opponent running at him: the chance loses 0..19.
    PersonRecord& o = place(13, -12000.0f, 200.0f, 0, 0, 3000);
    taiSideActivePair[1][0] = 13;
    for (uint32_t i = 1; i <= 20; ++i) {
        const uint32_t seed = i * 2654435761u;
        mtSetRandomSeed(seed);
        const int32_t r = mtRandom(20);
        const int want = mtChance(int16_t(40 - r + 10)) ? 0 : 1;
        mtSetRandomSeed(seed);
        EXPECT_EQ(gkShouldParry(1), want) << seed;
        EXPECT_EQ(drawsSince(seed), 2) << seed;
    }
    (void)o;
}

// Near him: any of the four active persons but himself, within 1 m (squared
// at most 65536), running faster than 1024 or off the ground.
TEST_F(GkSaveState, ActiveNearCountsAllFourActivePersons) {
    struct Case {
        const char* what;
        int person;
        int slotSide, slot;
        float dz, height;
        int32_t speed;
        int want;
    };
    const Case cases[] = {
        {"opponent at 1 m running", 13, 1, 0, 256.0f, 0.0f, 1025, 1},
        {"opponent just past 1 m", 13, 1, 1, 257.0f, 0.0f, 3000, 0},
        {"opponent jogging", 13, 1, 0, 100.0f, 0.0f, 1024, 0},
        {"opponent in the air", 13, 1, 0, 100.0f, -40.0f, 0, 1},
        {"team-mate running", 4, 0, 1, 100.0f, 0.0f, 2000, 1},
        {"himself", 1, 0, 0, 0.0f, 0.0f, 5000, 0},
    };
    for (const Case& c : cases) {
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        place(1, -12000.0f, 0.0f, 0, 0, 5000);
        taiSideActivePair[0][0] = 6;  // someone far off fills the slot 255 would give the keeper
        PersonRecord& q = place(c.person, -12000.0f, c.dz, 0, 0, c.speed);
        if (c.person != 1) q.pos[1] = c.height;
        taiSideActivePair[c.slotSide][c.slot] = uint8_t(c.person);
        EXPECT_EQ(gkActiveNear(1), c.want) << c.what;
        q.pos[1] = 0.0f;
    }
}

}  // namespace
