// State 54: the taker's wait and forced kick, the placement table, the run-up
// and the strike.
#include "match/actions/basic/penalty.h"

#include <gtest/gtest.h>

#include "match/actions/basic/run_kit.h"
#include "match/core/actionstates.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "support/fallpersons.h"

namespace {

class Penalty : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        penaltyGo = 0;
        penaltyTimer = 0;
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        motion(238, 30, 16);
        motion(247, 30, 16);
        motion(248, 30, 16);
        motion(216, 30, 14);
        motion(217, 30, 14);
        mtBall->pos[0] = 10649.0f;
        mtBall->pos[2] = 0.0f;
    }
    PersonRecord& taker(uint8_t control) {
        PersonRecord& p = place(9, 10400, 0, 0, 0, 0);
        p.actionState = ACT_54_PENALTY;
        p.actionStep = 0;
        p.controlByte = control;
        p.kickRequest = 0;
        p.heldWord = 0;
        penaltyBaseSpeed(&p) = 20000;
        return p;
    }
    // Calls of the aim step until the run-up starts.
    int aimFrames(PersonRecord& p, int cap = 1000) {
        for (int f = 1; f <= cap; ++f) {
            actPenaltyState(p.index);
            if (p.actionStep != 1) return f;
        }
        return cap;
    }
};

TEST_F(Penalty, WaitsForTheGoSignal) {
    PersonRecord& p = taker(0);
    for (int f = 0; f < 50; ++f) actPenaltyState(9);
    EXPECT_EQ(p.actionStep, 0);
    penaltyGo = 1;
    actPenaltyState(9);
    EXPECT_EQ(p.actionStep, 1);
    EXPECT_EQ(penaltyTimer, 0u);
}

TEST_F(Penalty, ForcedKickAfterFiveSecondsAutoPlacementAfterThree) {
    struct Case {
        uint8_t rate;
        uint8_t control;
        int frames;  // aim calls until the run-up
        const char* what;
    };
    const Case cases[] = {
        {60, 0, 301, "a user taker kicks once the timer passes 5 L"},
        {50, 0, 251, "5 L at 50 frames a second"},
        {60, 1, 180, "a computer taker is placed at (3 L / 2) x 2"},
        {50, 1, 150, "three seconds at 50"},
    };
    for (const Case& c : cases) {
        SetUp();
        mtRateByte = mtFramesPerSecond = c.rate;
        PersonRecord& p = taker(c.control);
        penaltyGo = 1;
        actPenaltyState(9);
        mtSetRandomSeed(77);
        EXPECT_EQ(aimFrames(p), c.frames) << c.what;
        EXPECT_EQ(p.actionStep, 6) << c.what;
        EXPECT_EQ(penaltyTimer, 0u) << c.what << ": the timer restarts";
        if (c.control) {
            EXPECT_EQ(p.kickRequest, 0x8000u) << c.what;
        }
    }
}

TEST_F(Penalty, KickBitAimsAtOnce) {
    PersonRecord& p = taker(0);
    penaltyGo = 1;
    actPenaltyState(9);
    p.kickRequest = 0x8000;
    p.heldWord = 0x60;
    EXPECT_EQ(aimFrames(p), 1);
    EXPECT_EQ(penaltyAimCode, 5);
    EXPECT_EQ(penaltyKind(&p), 2);
}

TEST_F(Penalty, PlacementTable) {
    struct Case {
        uint32_t bits;
        uint8_t code, kind;
        int32_t zSign;  // of the aim's z for side sign +1; 0: near the centre
        int32_t liftLo, liftHi;
    };
    // Abilities 0: the accuracy test fails for the corner placements.
    const Case cases[] = {
        {0x20, 2, 0, 1, 19, 23}, {0x80, 0, 0, -1, 19, 23}, {0x60, 5, 2, 1, 6, 6},
        {0xc0, 3, 2, -1, 6, 6},  {0x40, 4, 2, 0, 6, 6},    {0x00, 1, 0, 0, 16, 28},
        {0xa0, 1, 0, 0, 16, 28}, {0xe0, 1, 0, 0, 16, 28},
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            mtSetRandomSeed(seed);
            const PenaltyAim a = actPenaltyPlacement(9, c.bits, 1);
            EXPECT_EQ(a.code, c.code) << std::hex << c.bits;
            EXPECT_EQ(a.kind, c.kind) << std::hex << c.bits;
            EXPECT_GE(a.lift, c.liftLo) << std::hex << c.bits;
            EXPECT_LE(a.lift, c.liftHi) << std::hex << c.bits;
            if (c.liftLo == 16) {
                EXPECT_TRUE(a.lift == 16 || a.lift >= 25) << a.lift;
            }
            if (c.zSign == 0) {
                EXPECT_LE(std::abs(a.z), 128) << std::hex << c.bits;
                continue;  // the centre is not mirrored
            }
            EXPECT_GE(a.z * c.zSign, 576) << std::hex << c.bits;
            // The other side's sign mirrors a corner's aim.
            mtSetRandomSeed(seed);
            EXPECT_EQ(actPenaltyPlacement(9, c.bits, -1).z, -a.z) << std::hex << c.bits;
        }
    }
}

TEST_F(Penalty, CentreMiscueLiftsTo25To28) {
    mtPersonSquad(&mtPersons[9])->ability[7] |= 1u << 22;  // the big-game bit: one miscue draw in four
    int on = 0, astray = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        mtSetRandomSeed(seed);
        const PenaltyAim a = actPenaltyPlacement(9, 0, 1);
        if (a.lift == 16) ++on;
        else if (a.lift >= 25 && a.lift <= 28) ++astray;
        else ADD_FAILURE() << "lift " << a.lift << " seed " << seed;
    }
    EXPECT_GT(on, 0);
    EXPECT_GT(astray, 0);
}

TEST_F(Penalty, SkilledTakerPlacesOnTarget) {
    ability(9, 4, 0, 127);  // finishing
    ability(9, 6, 0, 127);
    mtSetRandomSeed(5);
    penaltyOnTarget = 0;
    const PenaltyAim a = actPenaltyPlacement(9, 0x20, 1);
    EXPECT_EQ(a.lift, 19);
    EXPECT_GE(a.z, 576);
    EXPECT_LE(a.z, 704);
    EXPECT_EQ(penaltyOnTarget, 1);
}

TEST_F(Penalty, TakenAtTheKickFrame) {
    PersonRecord& p = taker(0);
    penaltyGo = 1;
    mtSetRandomSeed(31);
    actPenaltyState(9);
    p.kickRequest = 0x8000;
    p.heldWord = 0x00;  // centre, placed: kick motion 238
    aimFrames(p);
    ASSERT_EQ(p.actionStep, 6);
    int f = 0;
    for (; f < 400 && runkit::kickFlags(&p) == 0; ++f) {
        actPenaltyState(9);
        sysMotionStep(&ctrl[9]);
    }
    ASSERT_LT(f, 400) << "the penalty is struck";
    EXPECT_EQ(ctrl[9].motionId, 238);
    EXPECT_EQ(mtBall->state, 4);
    EXPECT_GT(mtBall->speed, 0);
    EXPECT_EQ(LastToucherHistory[0], 9);
    EXPECT_EQ(p.poseClass, 3);
    // Toward the goal at +x.
    EXPECT_LT(mtAngleDiffAbs(mtBall->dir, 0), 8u);
    for (; f < 400 && p.actionState == ACT_54_PENALTY && p.actionStep < 4; ++f) {
        actPenaltyState(9);
        sysMotionStep(&ctrl[9]);
    }
    // The strike restarts open play: the taker, last to touch, plays on.
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 1);
    EXPECT_EQ(p.actionState, ACT_54_PENALTY);
    EXPECT_EQ(p.actionStep, 5);
    LastToucherHistory[0] = 4;
    actPenaltyState(9);
    EXPECT_EQ(p.actionState, ACT_0_STAND) << "someone else touched it: he stands";
}

// The shoot-out keeper waiting in the goal at -x (step 16): after a build-up
// scene he takes that goal's attack direction and heading, whatever his
// group; without one he keeps his own.
TEST_F(Penalty, ShootoutKeeperTakesTheGoalsDirectionAfterTheScene) {
    struct Case {
        uint8_t sceneFlag, step;
        uint8_t side;
        uint16_t refDir;
    };
    const Case cases[] = {
        {255, 16, 0, 0},       // after the build-up scene
        {0, 16, 1, 32768},     // no scene: untouched
        {255, 19, 1, 32768},   // other phases leave them alone
        {255, 21, 1, 32768},
    };
    const uint8_t saved = mtShootout.sceneFlag;
    for (const Case& c : cases) {
        PersonRecord& k = place(12, -13401, 0, 0, 0, 0);
        k.side = 1;
        k.refDir = 32768;
        k.actionState = ACT_54_PENALTY;
        k.actionStep = c.step;
        mtShootout.sceneFlag = c.sceneFlag;
        actPenaltyState(12);
        EXPECT_EQ(k.side, c.side) << "flag " << int(c.sceneFlag) << " step " << int(c.step);
        EXPECT_EQ(k.refDir, c.refDir) << "flag " << int(c.sceneFlag) << " step " << int(c.step);
        EXPECT_EQ(k.actionStep, c.step);
    }
    mtShootout.sceneFlag = saved;
}

}  // namespace
