// State 3: the chase speed levels, the touch speed by burst level, the burst
// requests and a carrier who pushes the ball on and catches it up.
#include "match/actions/basic/dribblestate.h"

#include <gtest/gtest.h>

#include "match/actions/basic/firsttouch.h"
#include "match/actions/basic/run_kit.h"
#include "match/control/padcommand.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

// Person 5 stands at the origin with cap and top speed both at 6000, and each test then varies the
// ball, the abilities or the pad input. d is fetched again by every SetUp call, so tests that loop
// over cases call SetUp themselves to start each row clean.
class Dribble : public FallsTest {
protected:
    PersonRecord* d = nullptr;
    void SetUp() override {
        FallsTest::SetUp();
        d = &place(5, 0, 0, 0, 0, 4000);
        d->speedCap = 6000;
        d->topSpeed = 6000;
        // These two are globals that the burst test changes, so they are cleared here to keep a
        // forced direction or stick peak from leaking into another test.
        ForcedDirCode = 0;
        AimStickPeak = 0;
    }
    // C14 and C21 raw values (bits 14-20 and 21-27 of word C).
    void abilities(uint32_t c14, uint32_t c21) {
        ability(5, 2, 14, c14);
        ability(5, 2, 21, c21);
    }
};

TEST_F(Dribble, ChaseSpeedLevels) {
    struct Case {
        const char* what;
        uint32_t c14, c21;
        uint32_t dist2;
        uint32_t dist;
        int32_t ballSpeed;
        float touched;  // BallTouchTimer
        uint8_t holder;
        // The speeds depend on abilities read at run time, so rows carry a negative code that the
        // loop turns into a number.
        int32_t want;  // -1: the base chase, -2: the slowed chase, -3: the top-speed chase
        uint8_t kicked;
    };
    // The two distances in a row agree with each other: 268 squared is 71824, just under the 71825
    // at which the ball stops counting as close.
    const Case cases[] = {
        {"close, ball slower, not fresh: slowed", 40, 40, 60000, 245, 1000, 100, 0, -2, 0},
        {"close but fresh: held on the base", 40, 40, 60000, 245, 1000, 10, 0, -1, 0},
        {"close, ball faster: the base", 40, 40, 60000, 245, 9000, 100, 0, -1, 0},
        {"skilled never slowed", 100, 100, 60000, 245, 1000, 100, 0, -1, 0},
        {"at 71825 no longer close", 40, 40, 71825, 268, 1000, 100, 0, -1, 0},
        {"a holder's ball: the top-speed chase", 40, 40, 200000, 447, 1000, 100, 5, -3, 0},
        {"the ball runs away: burst level 1, the base", 40, 40, 200000, 447, 9000, 100, 5, -1, 1},
        {"skilled holder: the base", 100, 100, 200000, 447, 1000, 100, 5, -1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        abilities(c.c14, c.c21);
        d->distSqToBall = c.dist2;
        d->ballDist = c.dist;
        mtBall->speed = c.ballSpeed;
        BallTouchTimer = c.touched;
        BallHolder = c.holder;
        // Cleared before the call, so the 1 expected in the runaway row can only come from the
        // chase itself raising the level.
        runkit::kicked(d) = 0;
        const int32_t base = 3 * ftRunAbility(d) + runkit::baseSpeed(d) - 425;
        int32_t want = base;
        // The slowed share grows with touch ability: a value of 50 gives 50 / 10 + 85 = 90 percent
        // of the base. Multiplying before dividing keeps the integer rounding the same as in the
        // tested result.
        if (c.want == -2) want = base * (ftTouchAbility(d) / 10 + 85) / 100;
        // 7200, which is above the 6000 cap and does not depend on abilities.
        if (c.want == -3) want = 6000 * 12 / 10;
        EXPECT_EQ(actDribbleChaseSpeed(5), want) << c.what;
        EXPECT_EQ(runkit::kicked(d), c.kicked) << c.what;
    }
}

TEST_F(Dribble, TouchSpeedRisesByBurstLevel) {
    abilities(70, 100);
    const int32_t c14 = ftTouchAbility(d), c21 = ftRunAbility(d);
    // Half of the run base plus the current speed, scaled down as touch ability rises: 50 gives
    // 341 / 256 and a last term of -1. Each division truncates, so their order matters.
    const int32_t base = ((3 * c21 + runkit::baseSpeed(d) + d->runSpeed - 425) / 2 * (366 - c14 / 2)) / 256 + 512 +
                         (99 - 2 * c14);
    for (uint8_t k = 0; k <= 2; ++k) {
        runkit::kicked(d) = k;
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(actDribbleTouchSpeed(5), base + 1280 * k) << int(k);
        EXPECT_EQ(mtGetRandomSeed(), seed) << "no draw outside motions 39 to 41";
    }
    // Motion 40 is inside the 39 to 41 range, where a random draw raises the touch by 5 to 15
    // percent.
    play(5, 40, 0.0f);
    runkit::kicked(d) = 0;
    for (uint32_t seed : {1u, 2u, 3u}) {
        mtSetRandomSeed(seed);
        const int32_t t = actDribbleTouchSpeed(5);
        EXPECT_GE(t, base * 105 / 100);
        EXPECT_LE(t, base * 115 / 100);
    }
}

TEST_F(Dribble, BurstNeedsAReleaseAndStopsAtTwo) {
    d->controllerSlot = 0;
    d->facing = 0;
    runkit::kicked(d) = 0;
    // contactDist acts as the release latch here: it starts at 0, the call with the stick at rest
    // sets it to 1, and only then does a new push raise the level.
    d->contactDist = 0;
    AimStickPeak = 4;
    d->stickStrength = 10;
    d->stickAngle = 0;
    actDribbleBurstRequests(5);
    EXPECT_EQ(runkit::kicked(d), 0) << "no release yet";
    d->stickStrength = 0;
    actDribbleBurstRequests(5);
    EXPECT_EQ(d->contactDist, 1);
    d->stickStrength = 10;
    actDribbleBurstRequests(5);
    EXPECT_EQ(runkit::kicked(d), 1);
    EXPECT_EQ(AimStickPeak, 4);
    ForcedDirCode = taiAngleToPadDir(0);  // the direction pressed along the facing
    actDribbleBurstRequests(5);
    actDribbleBurstRequests(5);
    EXPECT_EQ(runkit::kicked(d), 2) << "two at most";
    // The dash held two steps asks for the full burst.
    ForcedDirCode = 0;
    runkit::kicked(d) = 0;
    // The first call with 0x800 requested leaves the level at 0 and the second takes it straight
    // to 2, without stopping at 1.
    d->strikeFrame = 0;
    d->kickRequest = 0x800;
    d->stickStrength = 0;
    actDribbleBurstRequests(5);
    EXPECT_EQ(runkit::kicked(d), 0);
    actDribbleBurstRequests(5);
    EXPECT_EQ(runkit::kicked(d), 2);
    // A computer-run person asks for none.
    d->controllerSlot = 8;
    // The dash request is still set from the step above, so the controller slot is what keeps the
    // level at 0.
    runkit::kicked(d) = 0;
    actDribbleBurstRequests(5);
    EXPECT_EQ(runkit::kicked(d), 0);
}

TEST_F(Dribble, OwnerPushesTheBallAheadAndCarries) {
    abilities(60, 60);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    d->actionState = ACT_3_DRIBBLE;
    d->actionStep = 0;
    d->angleToBall = 0;
    BallHolder = BallOwner = 5;
    const int32_t c14 = ftTouchAbility(d), c21 = ftRunAbility(d);
    // Only the scaled part of the touch speed: the push from step 0 adds a flat 1280 to it, not
    // the 512 and 99 - 2 * c14 terms. It is worked out before the state runs, since that may
    // change runSpeed.
    const int32_t r = ((3 * c21 + runkit::baseSpeed(d) + d->runSpeed - 425) / 2 * (366 - c14 / 2)) / 256;
    actDribbleState(5);
    EXPECT_EQ(d->actionState, ACT_3_DRIBBLE);
    EXPECT_EQ(d->actionStep, 2) << "the holder goes on to the set-up";
    EXPECT_EQ(mtBall->speed, r + 1280) << "pushed ahead along the facing";
    EXPECT_EQ(BallHolder, 5);
    EXPECT_EQ(BallTouchTimer, float(FrameStepTable[20]));
    EXPECT_EQ(runkit::steerTimer(d), FrameStepTable[32] / 2) << "halved for the holder";
}

TEST_F(Dribble, LooseBallOutsideOpenPlayEndsTheChase) {
    struct Case {
        uint8_t situation;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {{3, 24, 0}, {4, 24, 0}};
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        d->actionState = ACT_3_DRIBBLE;
        // Starting from step 1 makes the expected step 0 show that leaving for state 24 also
        // resets the step.
        d->actionStep = 1;
        BallHolder = BallOwner = 0;
        actDribbleState(5);
        EXPECT_EQ(d->actionState, c.state) << int(c.situation);
        EXPECT_EQ(d->actionStep, c.step) << int(c.situation);
    }
}

}  // namespace
