// The pass kick: lengths from the gauge and the pass kind, the launch speed
// limits, the lift floors, the kick moment and the flick's backspin.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/common/kickcalls.h"
#include "match/actions/pass/passkick.h"
#include "runtime/motionfile.h"
#include "support/passpitch.h"

namespace {

class PassKick : public PassPitch {
protected:
    PersonRecord* k = &mtPersons[5];
    void SetUp() override {
        PassPitch::SetUp();
        place(5, -6000, 0);
        ball(-5960, 0);
        refresh();
        k->actionState = ACT_8_PASS;
        k->controlByte = 0;
    }
    // The lift the kick launched the ball with.
    static int32_t launchLift() { return int32_t(-mtBall->vertSpeed / 188.0f); }
    // How far the launched ball's predicted path goes from where it left.
    static int32_t flightReach() {
        const float x0 = mtBall->pos[0], z0 = mtBall->pos[2];
        ballPredictPath(BALL_PREDICT_STEPS);
        double best = 0.0;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            const double dx = double(mtBall->predX[i]) - x0, dz = double(mtBall->predZ[i]) - z0;
            best = std::max(best, dx * dx + dz * dz);
        }
        return int32_t(std::sqrt(best));
    }
};

TEST_F(PassKick, LengthFromGaugeEighths) {
    EXPECT_EQ(actPassLengthForPower(16), 3840);   // an untouched gauge: 2 x 896 + 2048
    EXPECT_EQ(actPassLengthForPower(128), 16384);  // a full gauge
    EXPECT_EQ(actPassLengthForPower(23), 3840);   // eighths, rounded down
}

// The length the kick asks the speed search for, by kind, gauge and situation.
TEST_F(PassKick, LengthLimitsByKindAndSituation) {
    struct Case {
        uint8_t kind, power, situation;
        float receiverX;
        int32_t length;
    } cases[] = {
        {4, 16, 1, 0, 3840},       // free aim, untouched gauge
        {4, 128, 1, 0, 14336},     // free aim never past 14336
        {3, 0, 1, 0, 3584},        // no receiver: at least 3584
        {3, 128, 2, 0, 14336},     // also outside open play
        {1, 16, 1, 12000, 14336},  // a lead pass in open play: at most 14336
        {1, 16, 2, 12000, 16384},  // outside open play: at most 16384
        {1, 16, 1, -4000, 3584},   // and never shorter than 3584
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        place(8, c.receiverX, 0);
        refresh();
        k->kickMode = c.kind;
        k->kickPower = c.power;
        k->kickDir = 0;
        k->passTarget = c.kind == 1 ? 8 : 0;
        k->stateWordA = int32_t(c.receiverX);
        actKickPass(5);
        // The searched speed carries the ball the length asked for; the
        // kicker's power cap may cut the longest by a little.
        EXPECT_GE(flightReach(), c.length * 9 / 10) << int(c.kind) << " " << int(c.power) << " " << c.receiverX;
    }
}

TEST_F(PassKick, LaunchSpeedLimits) {
    // A long free-aimed kick searches a speed far above the chip motions'
    // limits; a short one stays above the floor of 6144.
    struct Case {
        int motion;
        uint8_t power;
        int32_t exact;  // -1: only the floor and the power cap hold
    } cases[] = {
        {584, 128, 17408},  // the short chip motion is held to 17408
        {585, 128, 20480},  // and its longer form to 20480
        {15, 128, -1},      // the kicker's power caps the rest
        {15, 16, -1},       // never below 6144 whatever the length
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            ability(5, 3, 21, 80);  // pass power 80: rescaled from 50, 60
            motions[5].motionId = uint16_t(c.motion);
            k->kickMode = 4;
            k->kickPower = c.power;
            actKickPass(5);
            const int32_t cap = 20 * 60 - launchLift() * 188 / 3 + 32768;
            if (c.exact >= 0) {
                EXPECT_EQ(mtBall->speed, c.exact) << "motion " << c.motion << " seed " << seed;
            } else {
                EXPECT_GE(mtBall->speed, 6144) << "motion " << c.motion << " seed " << seed;
                EXPECT_LE(mtBall->speed, cap) << "motion " << c.motion << " seed " << seed;
            }
        }
    }
}

// A ground pass is lifted to 32; a free-aimed kick may stay as low as 24.
TEST_F(PassKick, LiftFloors) {
    ability(5, 3, 21, 100);  // the strongest passer lifts least
    int32_t leadMin = 999, leadMax = 0, freeMin = 999;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SetUp();
        ability(5, 3, 21, 100);
        mtSetRandomSeed(seed);
        place(8, -2300, 0);
        refresh();
        k->kickMode = 1;
        k->kickPower = 16;
        k->passTarget = 8;
        k->stateWordA = -2300;
        actKickPass(5);
        leadMin = std::min(leadMin, launchLift());
        leadMax = std::max(leadMax, launchLift());

        SetUp();
        ability(5, 3, 21, 100);
        mtSetRandomSeed(seed);
        k->kickMode = 4;
        k->kickPower = 16;
        actKickPass(5);
        freeMin = std::min(freeMin, launchLift());
        EXPECT_GE(launchLift(), 24) << seed;
    }
    // The speed search adds a lift step before every twelfth try, on top of
    // the floors of 32 (25..29 before it) and 24.
    EXPECT_GT(leadMin, 32);
    EXPECT_GE(leadMax, leadMin);
    EXPECT_GT(freeMin, 24);
    EXPECT_LT(freeMin, leadMin);
}

TEST_F(PassKick, KickMomentExceptForTheChip) {
    struct Case {
        uint8_t kind;
        uint32_t timer;
    } cases[] = {{4, 14}, {1, 14}, {7, 0}, {8, 14}};
    for (const Case& c : cases) {
        SetUp();
        place(8, 0, 0);
        refresh();
        k->kickMode = c.kind;
        k->kickPower = 64;
        k->passTarget = c.kind == 1 ? 8 : 0;
        k->stateWordA = 0;
        KickMomentTimer = 0;
        actKickPass(5);
        EXPECT_EQ(KickMomentTimer, c.timer) << int(c.kind);
        EXPECT_GT(mtBall->speed, 0) << int(c.kind);
    }
}

// The flick's spin drop draws from a negative bound: -64 - (-63..0).
TEST_F(PassKick, FlickSpinDropFromNegativeBound) {
    int32_t lo = 0, hi = -999;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        SetUp();
        mtSetRandomSeed(seed);
        k->kickMode = 8;
        actKickPass(5);
        ASSERT_GE(mtBall->spin, -64) << seed;
        ASSERT_LE(mtBall->spin, -1) << seed;
        lo = std::min(lo, mtBall->spin);
        hi = std::max(hi, mtBall->spin);
        EXPECT_EQ(mtBall->state, BALL_FLIGHT) << seed;
    }
    EXPECT_LT(lo, -48);
    EXPECT_GT(hi, -16);
}

// A pass is noted with its receiver and hands the ball on: the receiver is
// told to take it and the kicker's touch ends.
TEST_F(PassKick, ReceiverToldToTakeThePass) {
    place(8, 5000, 300);
    refresh();
    k->kickMode = 0;
    k->kickPower = 64;
    k->passTarget = 8;
    actKickPass(5);
    EXPECT_EQ(mtPersons[8].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[8].actionStep, 0);
    EXPECT_EQ(mtPersons[8].receiveStep, 255);
    EXPECT_EQ(mtPlayCase->current.code, 1u);
    EXPECT_EQ(plCaseU8(&mtPlayCase->current, CASE_ARG0), 8);
    EXPECT_EQ(plCaseU8(&mtPlayCase->current, CASE_ARG1), 5);  // open play
    EXPECT_EQ(k->touchMode, 3);
    EXPECT_EQ(LastKickKind, 21);
    EXPECT_EQ(mtBall->state, BALL_RELEASED);
    EXPECT_EQ(k->stateWordA, 5000);  // to the feet: where the receiver is
    EXPECT_GE(flightReach(), 10964);  // from the ball at (-5960, 0) to (5000, 300)
}

// The curve of a kick: straight on it curls most; across the body the
// amount that would turn negative is held at 56; a mirror-following motion
// curls 13/10 as much.
TEST_F(PassKick, KickCurveByTurn) {
    static MotionHeader follow{};
    follow.flags = 0x02;
    struct Case {
        uint16_t dir;
        uint8_t mirror;
        bool followHeader;
        int lo, hi;
    } cases[] = {
        {0, 1, false, 177, 252},      // (28 - 0) x 8 - 0..47, then + an eighth
        {16384, 0, false, 56, 62},    // a quarter turn: below 57 becomes 56
        {0, 1, true, 230, 327},       // x 13 / 10
    };
    for (const Case& c : cases) {
        int hi = 0;
        for (uint32_t seed = 1; seed <= 200; ++seed) {
            SetUp();
            mtSetRandomSeed(seed);
            motions[5].motionId = 15;
            motions[5].mirror = c.mirror;
            sysMotionBankPtr->headers[15] = c.followHeader ? &follow : nullptr;
            k->facing = 0;
            actSetKickCurve(5, c.dir, 0);
            EXPECT_GE(mtBall->curveCounter, c.lo) << c.dir << " " << seed;
            EXPECT_LE(mtBall->curveCounter, c.hi) << c.dir << " " << seed;
            if (c.followHeader) {
                EXPECT_EQ(mtBall->curveSide, c.mirror);
            }
            hi = std::max(hi, int(mtBall->curveCounter));
        }
        EXPECT_GT(hi, c.hi - 20) << c.dir;  // the whole range is reached
    }
}

}  // namespace
