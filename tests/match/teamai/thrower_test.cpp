// Action state 44: the throw's kind, its release speed and lift by the
// receiver, and the idle thrower's automatic throw.
#include <gtest/gtest.h>

#include <cmath>

#include "match/ai/passlane.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/situation.h"
#include "match/teamai/switchcalls.h"
#include "match/teamai/thrower.h"
#include "match/teamai/throwin.h"
#include "support/passpitch.h"

namespace {

class Thrower : public PassPitch {
protected:
    float sx = 0.0f, sz = 0.0f;
    void SetUp() override {
        PassPitch::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);
        RestartPoint[0] = 0.0f;
        RestartPoint[2] = -8729.0f;
        SetPieceKicker = 6;
        SetPiecePartner = MT_PERSON_NONE;
        ThrowInFlags = 0;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].formationPos = uint8_t(i == 1 || i == 12 ? 0 : i <= 11 ? i + 6 : i - 11);
            place(i, i <= 11 ? -12000.0f : 12000.0f, float(i % 11) * 300.0f - 1500.0f);
        }
        taiGetRestartSpot(&sx, &sz, 6);
        place(6, sx, sz);
        taiThrowInGiveBall(6);
        mtSituationTimer = 0;
        BallEventTimer = 0;
    }
    // The held button decides; the frames of step 5 and step 6 throw.
    void throwWith(uint32_t held) {
        mtPersons[6].heldWord = held;
        for (int f = 0; f < 4 && mtPersons[6].actionStep != 7; f++) taiThrowInState(6);
    }
};

TEST_F(Thrower, ShortThrowToAFarReceiverUsesTheClampedDistance) {
    place(8, sx + 100.0f, sz + 3500.0f);  // 10 m away: clamped to 2944
    mtPersons[6].controlByte = 0;          // a computer thrower: the aim picks the receiver
    mtPersons[6].markTarget = 8;
    mtPersons[6].facing = uint16_t(mtAngleTo(sx, sz, sx + 100.0f, sz + 3500.0f));
    mtPersons[6].kickLift = 7;
    const int32_t want = taiThrowInSpeedFor(6, 2944);
    ThrowInFlags |= 1;  // decided: the receiver stays as set
    mtPersons[6].kickMode = 0;
    mtPersons[6].kickDir = mtPersons[6].facing;
    mtPersons[6].actionStep = 6;
    taiThrowInState(6);
    EXPECT_FLOAT_EQ(mtBall->vertSpeed, 7.0f * -188.0f) << "lift (2944 - 1792) / 208 + 2";
    EXPECT_EQ(mtBall->speed, want < 12288 ? 12288 : want);
    EXPECT_EQ(mtBall->dir, mtPersons[6].facing);
    EXPECT_EQ(mtPersons[6].actionStep, 7);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << "the throw puts the ball back into play";
}

TEST_F(Thrower, ShortThrowWithoutReceiverAims2368AlongTheFacingWithLiftMinus8) {
    mtPersons[6].markTarget = MT_PERSON_NONE;
    ThrowInFlags |= 1;
    mtPersons[6].kickMode = 0;
    mtPersons[6].actionStep = 6;
    mtPersons[6].kickLift = uint8_t(int8_t(-8));
    const int32_t want = taiThrowInSpeedFor(6, 2368);
    taiThrowInState(6);
    EXPECT_FLOAT_EQ(mtBall->vertSpeed, -8.0f * -188.0f);
    EXPECT_EQ(mtBall->speed, want < 12288 ? 12288 : want);
    EXPECT_GE(mtBall->speed, 12288);
}

TEST_F(Thrower, SpeedForGrowsWithTheDistanceAndStopsAtTheCap) {
    mtPersons[6].kickLift = 2;
    const int32_t nearSpeed = taiThrowInSpeedFor(6, 1000);
    const int32_t farSpeed = taiThrowInSpeedFor(6, 2944);
    EXPECT_EQ(nearSpeed, 10240) << "the first try already carries 1000";
    EXPECT_GT(farSpeed, nearSpeed);
    EXPECT_LE(taiThrowInSpeedFor(6, 60000), 20479 + 512 + 60000 / 64 * 48) << "the search ends past 20479";
    EXPECT_GT(taiThrowInSpeedFor(6, 60000), 20479);
}

TEST_F(Thrower, HeldButtonsChooseTheKind) {
    struct Case { uint32_t held; uint8_t kind; uint8_t flags; } cases[] = {
        {0x4000, 0, 1}, {0x2000, 2, 1}, {0x1000, 4, 3},
    };
    for (const Case& c : cases) {
        ThrowInFlags = 0;
        mtPersons[6].actionStep = 5;
        mtPersons[6].kickPower = 0;
        mtPersons[6].heldWord = c.held;
        mtPersons[6].commandWord = 0;
        taiThrowInState(6);
        EXPECT_EQ(mtPersons[6].kickMode, c.kind) << std::hex << c.held;
        EXPECT_EQ(ThrowInFlags & 3, c.flags) << std::hex << c.held;
        EXPECT_EQ(mtRestartKind, 8) << "a decided throw is a taken restart";
    }
}

TEST_F(Thrower, IdleThrowerThrowsOnItsOwnAfterThreeSeconds) {
    mtPersons[6].controlByte = 2;
    BallEventTimer = 100;
    int thrownAt = -1;
    for (int f = 0; f < 400 && thrownAt < 0; f++) {
        taiThrowInState(6);
        if (mtPersons[6].actionStep == 7) thrownAt = f;
    }
    ASSERT_GE(thrownAt, 0) << "never thrown";
    EXPECT_GE(thrownAt, 180) << "not before three seconds";
    EXPECT_LE(thrownAt, 184);
    EXPECT_NE(mtBall->speed, 0);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY);
}

TEST_F(Thrower, AutoAimWaitsForTheBallEventTimer) {
    mtPersons[6].controlByte = 2;
    BallEventTimer = 0;  // not past steps(22): no automatic throw however long he waits
    for (int f = 0; f < 300; f++) taiThrowInState(6);
    EXPECT_EQ(mtPersons[6].actionStep, 5);
    EXPECT_EQ(ThrowInFlags & 1, 0);
}

TEST_F(Thrower, ReceiverOfIsTheTakersMark) {
    mtPersons[6].markTarget = 9;
    EXPECT_EQ(taiThrowInReceiverOf(), 9);
    ThrowInTaker = MT_PERSON_NONE;
    mtPersons[1].markTarget = 4;
    EXPECT_EQ(taiThrowInReceiverOf(), 4) << "no taker reads person 1";
}

// The automatic aim rates the thrower's lanes before it picks: the picker
// serves only the side's rated holder, and without the rating every throw
// would go without a receiver.
TEST_F(Thrower, AutoAimFindsTheOpenMateIntoThePitch) {
    mtPersons[6].controlByte = 2;
    mtPersons[6].markTarget = MT_PERSON_NONE;
    PassHolderBySide[0] = 0;  // nobody rated yet
    place(8, sx + 300.0f, sz + 2000.0f);  // into the pitch, within the near-pick reach
    refresh();
    taiThrowInAutoAim(6);
    EXPECT_EQ(mtPersons[6].markTarget, 8);
    EXPECT_EQ(PassHolderBySide[0], 6);
}

// The throw into the run: the receiver's point is where the ball lands a
// second time, or where the prediction ends. A lob that stays up longer
// than the prediction reaches no landing within it: the point is the
// ball's at the prediction's last step, not a landing searched for further.
TEST_F(Thrower, IntoRunLandingStopsAtThePredictionLength) {
    ThrowInTaker = 6;
    PersonRecord& t = mtPersons[6];
    t.facing = 16384;
    t.refDir = 49152;  // the receiver is not along the throw
    t.markTarget = 8;
    place(8, sx - 2000.0f, sz + 2000.0f);
    struct Case {
        const char* what;
        float vy;
        int landings;  // second landings within the prediction
    };
    const Case cases[] = {{"a lob above the prediction", -16000.0f, 0}, {"a low throw", -600.0f, 1}};
    for (const Case& c : cases) {
        mtBall->pos[0] = sx;
        mtBall->pos[1] = -28.0f;
        mtBall->pos[2] = sz;
        mtBall->vertSpeed = c.vy;
        const int32_t speed = 20000;
        // The ball's own path, step by step, for twice the prediction.
        int32_t sp = speed, spin = 0;
        uint8_t state = 1, curveSide = 0;
        uint16_t dir = t.facing, curve = 0;
        float vy = c.vy, x = sx, y = -28.0f, z = sz;
        float atEnd[2] = {0, 0}, second[2] = {0, 0};
        int landings = 0, secondAt = -1;
        for (int k = 0; k < 2 * BALL_PREDICT_STEPS && secondAt < 0; k++) {
            const float before = vy;
            ballIntegrate(&sp, 1, &state, &vy, &x, &y, &z, &dir, &spin, &curve, &curveSide, 0.0f);
            if (k == BALL_PREDICT_STEPS - 1) atEnd[0] = x, atEnd[1] = z;
            if (before > 0.0f && vy <= 0.0f && ++landings >= 2) secondAt = k, second[0] = x, second[1] = z;
        }
        ASSERT_GE(secondAt, 0) << c.what << ": it lands twice at last";
        ASSERT_EQ(secondAt < BALL_PREDICT_STEPS, c.landings == 1) << c.what;
        taiThrowInPredictLanding(speed);
        const float* want = c.landings ? second : atEnd;
        EXPECT_FLOAT_EQ(mtPersons[8].targetX, want[0]) << c.what;
        EXPECT_FLOAT_EQ(mtPersons[8].targetZ, want[1]) << c.what;
        if (!c.landings) {
            EXPECT_NE(atEnd[1], second[1]) << c.what << ": the prediction ends short of the landing";
        }
    }
}

}  // namespace

namespace {

// The release by the kind: the long throw's speed and lift from the charge
// (kick power 80: 122 x 128 and 34), less 2304 and 8 for a thrower without
// the strong arm; the throw into a run at 15872 and lift -14, or 15296 and -20
// to a receiver more than 79 off the into-pitch line, who is sent on his run
// (state 11 step 16), whoever he is; without a receiver a short throw along
// the facing.
TEST_F(Thrower, ReleaseSpeedAndLiftByTheKindAndTheReceiver) {
    struct Case {
        const char* what;
        uint8_t kind;
        bool strongArm;
        int receiver;       // 255: none
        float rx, rz;       // the receiver, from the thrower
        int32_t speed, lift;
    };
    const Case cases[] = {
        {"long, strong arm", 2, true, 8, 0.0f, 2000.0f, 122 * 128, 34},
        {"long, no strong arm", 2, false, 8, 0.0f, 2000.0f, 122 * 128 - 2304, 26},
        {"into the run, along the line into the pitch", 4, false, 8, 0.0f, 2000.0f, 15872, -14},
        {"into the run, back past the line", 4, false, 8, -1000.0f, -1000.0f, 15296, -20},
        {"into the run to the keeper", 4, false, 1, 0.0f, 2000.0f, 15872, -14},
        {"into the run without a receiver", 4, false, 255, 0.0f, 0.0f, -1, -8},
    };
    for (const Case& c : cases) {
        SetUp();
        const float tx = 5000.0f;  // off the middle: the receiver's x counts
        place(6, tx, sz);
        PersonRecord& t = mtPersons[6];
        t.refDir = uint16_t(mtAngleTo(tx, sz, tx, 0.0f));
        t.facing = t.refDir;
        t.kickDir = t.facing;
        t.kickPower = 80;
        t.controlByte = 0;
        ability(6, 7, 31, c.strongArm ? 1 : 0, 1);
        if (c.receiver != 255) place(c.receiver, tx + c.rx, sz + c.rz);
        t.markTarget = uint8_t(c.receiver);
        ThrowInFlags |= 1;
        t.kickMode = c.kind;
        t.actionStep = 6;
        taiThrowInState(6);
        const int32_t speed = c.speed < 0 ? taiThrowInSpeedFor(6, 2368) : c.speed;
        EXPECT_EQ(mtBall->speed, speed < 12288 ? 12288 : speed) << c.what;
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, float(c.lift) * -188.0f) << c.what;
        EXPECT_EQ(t.actionStep, 7) << c.what;
        if (c.kind == 4 && c.receiver != 255) {
            EXPECT_EQ(mtPersons[c.receiver].actionState, ACT_11_PASS_RECEIVER) << c.what;
            EXPECT_EQ(mtPersons[c.receiver].actionStep, 16) << c.what;
        }
    }
}

// After the throw, near a corner flag (|x| 8601 or more) the thrower runs
// back along the line, his target point 16 frames of his run ahead; nearer
// the middle he only turns to the ball; at the end of the wait he takes his
// place.
TEST_F(Thrower, AfterTheThrowNearTheFlagHeRunsBackAlongTheLine) {
    for (const float x : {8601.0f, 8600.0f}) {
        SetUp();
        place(6, x, sz);
        PersonRecord& t = mtPersons[6];
        t.actionState = ACT_44_THROW_IN;
        t.actionStep = 7;
        t.stateTimer = 10;
        t.targetX = 1.0f;
        t.targetZ = 2.0f;
        ball(0.0f, 0.0f);
        refresh();
        t.vel[0] = 30.0f;  // his run so far
        t.vel[1] = -10.0f;
        taiThrowInState(6);
        EXPECT_EQ(t.actionStep, 7) << x;
        if (x >= 8601.0f) {
            const int n = int(FrameStepTable[16]);
            EXPECT_FLOAT_EQ(t.targetX, t.pos[0] + float(n) * t.vel[0]) << x;
            EXPECT_FLOAT_EQ(t.targetZ, t.pos[2] + float(n) * t.vel[1]) << x;
            EXPECT_NE(t.vel[0], t.vel[1]) << "the point follows the run's own heading";
        } else {
            EXPECT_EQ(t.targetX, 1.0f) << x;
            EXPECT_EQ(t.targetZ, 2.0f) << x;
        }
    }
    mtPersons[6].stateTimer = 0;
    taiThrowInState(6);
    EXPECT_EQ(mtPersons[6].actionState, ACT_7_MOVE_TO_POSITION);
}

}  // namespace

namespace {

// The computer thrower turns toward his receiver while he is more than 2184
// (12 degrees) off him, by the up or down command on the side of the turn;
// within it he holds still (255).
TEST_F(Thrower, AutoAimTurnsUntilWithin2184OfTheReceiver) {
    ASSERT_GT(FrameStepTable[5], 1);
    struct Case { int32_t off; uint8_t hold; };
    const Case cases[] = {{2184, 255}, {-2184, 255}, {2185, 1}, {-2185, 0}};
    for (const Case& c : cases) {
        SetUp();
        place(8, sx + 300.0f, sz + 2000.0f);
        refresh();
        PersonRecord& t = mtPersons[6];
        t.controlByte = 2;
        t.markTarget = 8;
        mtSituationTimer = 1;  // no fresh pick on this frame
        const uint32_t want = mtAngleTo(t.pos[0], t.pos[2], mtPersons[8].pos[0], mtPersons[8].pos[2]);
        t.facing = uint16_t(want - uint32_t(c.off));
        t.commandWord = 0;
        taiThrowInAutoAim(6);
        EXPECT_EQ(t.markTarget, 8) << c.off;
        EXPECT_EQ(t.gkHoldOff, c.hold) << c.off;
        if (c.hold == 255) {
            EXPECT_EQ(t.commandWord & 0xf0u, 0u) << c.off;
        } else {
            const bool up = (c.hold == 1) == (t.pos[2] >= 0.0f);
            EXPECT_EQ(t.commandWord & 0xf0u, up ? 0x80u : 0x20u) << c.off;
        }
    }
}

}  // namespace
