// The goalkeeper's rush out on the pad's command, the penalty stance and
// dive, the shot-on-target line and the roll after a dive.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/core/situation.h"
#include "support/fallpersons.h"
#include "match/actions/keeper/keeper.h"
#include "match/actions/keeper/keeperfamily.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/actions/basic/penalty.h"
#include "match/core/keeperbytes.h"

namespace {

constexpr int kKeeper = 12;  // the keeper of group 1, defending +x
constexpr int kKicker = 9;   // a group-0 player

class Keeper : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        plPadControlReset();
        taiPadInputReset();
        LastReleaser = 255;
        penaltyAimCode = 0;
    }
    PersonRecord& keeper() { return mtPersons[kKeeper]; }
    // A pad record on slot 0 driving the keeper.
    void padOnKeeper() {
        PadControlRecord& r = PadControlRecords[0];
        r.padSlot = 0;
        r.team = keeper().team;
        r.person = kKeeper;
    }
    // A straight prediction from (x, z) along dir at speed per step, at height h.
    static void straightPath(float x, float z, uint16_t dir, float perStep, float h) {
        mtBall->pos[0] = x;
        mtBall->pos[2] = z;
        mtBall->dir = dir;
        const float cx = float(mtCosMul(dir, 4096)) / 4096.0f, cz = float(mtNegSinMul(dir, 4096)) / 4096.0f;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = x + cx * perStep * float(i);
            mtBall->predZ[i] = z + cz * perStep * float(i);
            mtBall->predY[i] = -h;
        }
    }
};

// The rush needs the pad's rush bit or a held word that is exactly the rush
// command; a loose fast ball far away keeps the keeper home.
TEST_F(Keeper, RushOutOnlyOnTheCommand) {
    struct Case {
        const char* name;
        uint32_t pressed, heldBefore;
        uint32_t ballDist;
        int32_t ballSpeed;
        bool rushes;
    };
    const Case cases[] = {
        {"pad presses the rush bit", KP_RUSH_COMMAND, 0, 2000, 0, true},
        {"no rush bit, nothing held", 0x20000 | 0x8000, 0, 2000, 0, false},
        {"held word already the rush", 0, KP_RUSH_COMMAND, 2000, 0, true},
        {"held word carries more than the rush", 0, KP_RUSH_COMMAND | 0x20, 2000, 0, false},
        {"fast loose ball far away", KP_RUSH_COMMAND, 0, 4097, 8193, false},
        {"fast loose ball just inside 4097", KP_RUSH_COMMAND, 0, 4096, 8193, true},
        {"loose ball far away at 8192", KP_RUSH_COMMAND, 0, 4097, 8192, true},
    };
    for (const Case& c : cases) {
        SetUp();
        padOnKeeper();
        PersonRecord& k = keeper();
        k.actionState = GK_130_READY;
        k.topSpeed = 5000;
        k.pos[0] = 12000.0f;
        k.pos[2] = 0.0f;
        k.heldWord = c.heldBefore;
        k.ballDist = c.ballDist;
        k.kickMode = 0;
        k.cmdHoldTimer = 99;
        BallTouchTimer = 10.0f;
        mtBall->speed = c.ballSpeed;
        MatchInputBlock[0].pressed = c.pressed;
        kpRushOut(kKeeper);
        EXPECT_EQ(k.kickMode == 4, c.rushes) << c.name;
        EXPECT_EQ(k.cmdHoldTimer == FrameStepTable[0], c.rushes) << c.name;
        if (c.pressed & KP_RUSH_COMMAND) {
            EXPECT_EQ(k.heldWord, KP_RUSH_COMMAND) << c.name << ": the pad's bit lands in the held word";
        }
        EXPECT_EQ(k.controlByte, 0) << c.name << ": a controlled keeper runs as controlled";
    }
}

TEST_F(Keeper, RushOutLeavesThePadToStatesThatReadIt) {
    padOnKeeper();
    PersonRecord& k = keeper();
    k.controllerSlot = 0;
    k.heldWord = KP_RUSH_COMMAND;
    k.actionState = ACT_14_RECEIVE;  // ball control reads the pad itself
    k.kickMode = 0;
    kpRushOut(kKeeper);
    EXPECT_EQ(k.kickMode, 0) << "no rush in a state that takes its own pad";
    k.actionState = GK_130_READY;
    k.heldWord = KP_RUSH_COMMAND;
    kpRushOut(kKeeper);
    EXPECT_EQ(k.kickMode, 4);
}

// The penalty keeper's dive: the speed that crosses his distance off the
// middle in the dive motion, limited to 2560..5632, mirrored toward the aim.
TEST_F(Keeper, PenaltyDiveSideAndSpeed) {
    struct Case {
        const char* name;
        uint8_t control;   // 0 a pad keeper
        uint32_t held;     // the pad keeper's held word
        float keeperZ;
        float aimZ;        // the kicker's target, on the goal line (+z: the keeper's left)
        bool dives;
        int32_t speed;
        uint8_t mirror;
    };
    // frameCount[419] = 60: v = |z| x 256 / 60 for a pad keeper.
    const Case cases[] = {
        {"pad keeper, rush held, aim to his left", 0, KP_RUSH_COMMAND, 1200.0f, 2000.0f, true, 5120, 1},
        {"pad keeper, rush held, aim to his right", 0, KP_RUSH_COMMAND, 1200.0f, -2000.0f, true, 5120, 0},
        {"pad keeper, far off the middle: capped", 0, KP_RUSH_COMMAND, 3000.0f, 3800.0f, true, 5632, 1},
        {"pad keeper near the middle: floor", 0, KP_RUSH_COMMAND, 300.0f, 2000.0f, true, 2560, 1},
        {"pad keeper without the command stands", 0, 0, 1200.0f, 2000.0f, false, 0, 0},
        {"computer keeper near the middle stands", 1, 0, 300.0f, 2000.0f, false, 0, 0},
        {"computer keeper far off the middle dives", 1, 0, 4000.0f, 4800.0f, true, 5632, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = keeper();
        PersonRecord& s = mtPersons[kKicker];
        k.actionState = ACT_54_PENALTY;
        k.controlByte = c.control;
        k.heldWord = c.held;
        k.facing = 32768;  // toward -x, at the kicker
        k.wantDir = 32768;
        k.pos[0] = 13000.0f;
        k.pos[2] = c.keeperZ;
        k.ballDist = 2400;
        s.pos[0] = 10649.0f;
        s.pos[2] = 0.0f;
        s.targetX = 13465.0f;
        s.targetZ = c.aimZ;
        play(kKeeper, 302, 0.0f);
        kpPenaltyDive(kKicker);
        if (c.dives) {
            EXPECT_EQ(ctrl[kKeeper].motionId, 419) << c.name;
            EXPECT_EQ(k.actionState, GK_157_COME_OUT) << c.name;
            EXPECT_EQ(k.actionStep, 146) << c.name;
            EXPECT_EQ(k.runSpeed, c.speed) << c.name;
            EXPECT_EQ(k.motionSpeed, c.speed) << c.name;
            EXPECT_EQ(ctrl[kKeeper].mirror, c.mirror) << c.name;
            EXPECT_EQ(k.turnRate, 0) << c.name;
        } else {
            EXPECT_EQ(ctrl[kKeeper].motionId, 1000) << c.name;
            EXPECT_EQ(k.actionStep, 17) << c.name;
            EXPECT_EQ(k.motionSpeed, 2048) << c.name;
            EXPECT_NEAR(ctrl[kKeeper].speed, 0.7f, 1e-5f) << c.name;
        }
    }
}

TEST_F(Keeper, PenaltyDiveTurnsTheWantedDirectionAtMostAQuarter) {
    PersonRecord& k = keeper();
    PersonRecord& s = mtPersons[kKicker];
    k.actionState = ACT_54_PENALTY;
    k.controlByte = 0;
    k.heldWord = KP_RUSH_COMMAND;
    k.facing = 32768;
    k.wantDir = 0;  // half a turn off the aim
    k.pos[0] = 13000.0f;
    k.pos[2] = 1200.0f;
    s.targetX = 11000.0f;
    s.targetZ = 1200.0f;  // straight along -x: the aim is 32768
    kpPenaltyDive(kKicker);
    EXPECT_EQ(mtAngleDiff(k.wantDir, 32768), 8192u);
    // A keeper already in the stance, or out of play, is left alone.
    const int32_t speed = k.runSpeed;
    play(kKeeper, 1000, 0.0f);
    k.actionState = ACT_54_PENALTY;
    kpPenaltyDive(kKicker);
    EXPECT_EQ(k.actionState, ACT_54_PENALTY);
    play(kKeeper, 302, 0.0f);
    k.actionState = ACT_255_INACTIVE;
    kpPenaltyDive(kKicker);
    EXPECT_EQ(ctrl[kKeeper].motionId, 302);
    EXPECT_EQ(k.runSpeed, speed);
}

// The computer keeper's delay only lowers the dive speed: a kicker with a
// hard, disguised shot (param 14 bits 7-13 at 88) adds six or seven steps.
TEST_F(Keeper, PenaltyDelayOfAComputerKeeperCutsTheDive) {
    int divesPlain = 0, divesHard = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        for (int hard = 0; hard < 2; ++hard) {
            SetUp();
            PersonRecord& k = keeper();
            PersonRecord& s = mtPersons[kKicker];
            mtPersonSquad(&s)->abilityBase[15 - 10] = 90;  // a sure kicker: no +2
            mtPersonSquad(&s)->abilityBase[14 - 10] = hard ? (88u << 7) : (87u << 7);
            k.actionState = ACT_54_PENALTY;
            k.controlByte = 1;
            k.facing = 32768;
            k.pos[0] = 13000.0f;
            k.pos[2] = 1500.0f;  // 6400 before the delay
            k.ballDist = 2400;
            s.targetX = 13465.0f;
            s.targetZ = 2000.0f;
            mtSetRandomSeed(seed);
            kpPenaltyDive(kKicker);
            const bool dived = ctrl[kKeeper].motionId == 419;
            (hard ? divesHard : divesPlain) += dived ? 1 : 0;
            if (dived) {
                EXPECT_LE(k.runSpeed, 5632);
                EXPECT_GE(k.runSpeed, 2560);
            }
        }
    }
    EXPECT_GT(divesPlain, divesHard) << "a hard-to-read kicker leaves the keeper too late more often";
    EXPECT_GT(divesHard, 0);
}

TEST_F(Keeper, PenaltyReadyStance) {
    PersonRecord& k = keeper();
    k.actionState = ACT_54_PENALTY;
    k.facing = 30000;
    k.moveDir = 0;
    kpPenaltyReady(kKicker);
    EXPECT_EQ(ctrl[kKeeper].motionId, 1000);
    EXPECT_EQ(k.moveDir, 30000);
    EXPECT_EQ(k.actionStep, 17);
    EXPECT_EQ(k.motionSpeed, 2048);
    // State 55 goes back to 54 step 22 with the motion frame held to its end.
    motion(1000, 80, 0);
    heads[1000].h.sectionEnd = 10;  // end frame 20
    play(kKeeper, 1000, 50.0f);
    k.actionState = ACT_55_STRIKE_CONTEST;
    k.actionStep = 3;
    kpPenaltyReady(kKicker);
    EXPECT_EQ(k.actionState, ACT_54_PENALTY);
    EXPECT_EQ(k.actionStep, 22);
    EXPECT_EQ(motEndFrameTimesTwo(kKeeper), 20);
    EXPECT_NEAR(ctrl[kKeeper].speed, 0.8f, 1e-5f);
    k.actionState = ACT_55_STRIKE_CONTEST;
    k.actionStep = 22;
    kpPenaltyReady(kKicker);
    EXPECT_EQ(k.actionState, ACT_55_STRIKE_CONTEST) << "step 22 is already the hold";
}

// The line of flight against the keeper's goal (group 1 defends x = +13465).
TEST_F(Keeper, ShotOnTargetByLineAndPath) {
    struct Case {
        const char* name;
        float z;
        uint16_t dir;
        float height;
        float touchTimer;
        int want;
        float x = 10000.0f;
    };
    // Straight lines cross the goal line at z; the width there is 1152 plus
    // four per 1/256 off, widened while the ball left the foot under 64 frames.
    const Case cases[] = {
        {"straight at the goal centre", 0.0f, 0, 100.0f, 200.0f, 1},
        {"off the reverse of his reference by 61/256", 0.0f, 61 * 256, 100.0f, 200.0f, 0},
        {"just inside 61/256 but far wide", 0.0f, 60 * 256, 100.0f, 200.0f, 0},
        {"over the bar", 0.0f, 0, 700.0f, 200.0f, 0},
        {"under the bar", 0.0f, 0, 600.0f, 200.0f, 1},
        {"inside the line width", 1152.0f, 0, 100.0f, 200.0f, 1},
        {"just outside the line width", 1153.0f, 0, 100.0f, 200.0f, 0},
        {"a fresh kick widens the line", 1200.0f, 0, 100.0f, 60.0f, 1},
        {"wide of the post even when fresh", 1250.0f, 0, 100.0f, 60.0f, 0},
        // Close to the line a steep ball still crosses inside the posts: only the angle stops it.
        {"steep, close in, 60/256 off", 0.0f, 60 * 256, 100.0f, 200.0f, 1, 13450.0f},
        {"steep, close in, 61/256 off", 0.0f, 61 * 256, 100.0f, 200.0f, 0, 13450.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = keeper();
        k.refDir = 32768;  // group 1 faces -x
        BallTouchTimer = c.touchTimer;
        straightPath(c.x, c.z, c.dir, 100.0f, c.height);
        EXPECT_EQ(kpShotOnTarget(kKeeper), c.want) << c.name;
    }
    // A prediction that never reaches the line answers 1 (still on target).
    straightPath(5000.0f, 0.0f, 0, 0.0f, 100.0f);
    EXPECT_EQ(kpShotOnTarget(kKeeper), 1);
}

// After a dive the keeper rolls on when he is fast enough; between 3073 and
// 3840 a draw decides (one draw), above it none.
TEST_F(Keeper, RollAfterDiveBySpeed) {
    struct Case {
        int motion;
        int32_t speed;
        int draws;
        uint32_t rollMotion;  // 0 none
        int step;
    };
    const Case cases[] = {
        {618, 3841, 0, 648, 176}, {623, 3841, 0, 649, 192}, {618, 3072, 0, 0, 0},
        {618, 3073, 1, 1, 176},   // 1: by the draw
        {618, 3840, 1, 1, 176},
        {700, 6000, 0, 0, 0},     // not a dive that rolls
    };
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SetUp();
            mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // not open play: no direction gates
            PersonRecord& k = keeper();
            play(kKeeper, c.motion, 10.0f);
            k.runSpeed = c.speed;
            k.pos[1] = -40.0f;
            mtSetRandomSeed(seed);
            const int want = c.rollMotion == 1 ? (firstRandom(seed, 2) == 1) : c.rollMotion != 0;
            EXPECT_EQ(kpRollAfterDive(kKeeper), want ? 1 : 0) << c.motion << " at " << c.speed;
            EXPECT_EQ(drawsSince(seed), c.draws) << c.motion << " at " << c.speed;
            EXPECT_EQ(k.touchMode, 3);
            if (want) {
                EXPECT_EQ(k.actionState, GK_132_DIVE_RECOVER);
                EXPECT_EQ(k.actionStep, c.step);
                EXPECT_EQ(k.motionSpeed, c.speed);
                EXPECT_EQ(k.pos[1], 0.0f);
            }
        }
    }
    // The ball's last toucher does not roll away from it.
    play(kKeeper, 618, 10.0f);
    keeper().runSpeed = 5000;
    LastToucherHistory[0] = kKeeper;
    EXPECT_EQ(kpRollAfterDive(kKeeper), 0);
}

TEST_F(Keeper, SteerTowardTheBallCurveBySpeedSquared) {
    PersonRecord& k = keeper();
    k.moveDir = 0;
    mtBall->prevDir = 10000;
    kpSteerToBallCurve(kKeeper, 2048);  // 2048^2 / 1048576 = 4
    EXPECT_EQ(k.moveDir, 4);
    k.moveDir = 0;
    mtBall->prevDir = 60000;  // the short way is negative
    kpSteerToBallCurve(kKeeper, 65536);  // a step of 4096
    EXPECT_EQ(k.moveDir, uint16_t(65536 - 4096));
    k.moveDir = 9990;
    mtBall->prevDir = 10000;
    kpSteerToBallCurve(kKeeper, 65536);
    EXPECT_EQ(k.moveDir, 10000);
}

TEST_F(Keeper, SmallTests) {
    PersonRecord& k = keeper();
    play(kKeeper, 645, 33.0f);
    EXPECT_EQ(kpInGetUpEnd(kKeeper), 0);
    ctrl[kKeeper].frame = 34.0f;
    EXPECT_EQ(kpInGetUpEnd(kKeeper), 1);
    play(kKeeper, 678, 16.0f);
    EXPECT_EQ(kpInGetUpEnd(kKeeper), 1);
    ctrl[kKeeper].frame = 15.0f;
    EXPECT_EQ(kpInGetUpEnd(kKeeper), 0);
    // The releasing side's keeper with kickAlter set.
    LastReleaser = 15;
    k.kickAlter = 1;
    EXPECT_EQ(kpIsOwnReleaseKeeper(kKeeper), 1);
    EXPECT_EQ(kpIsOwnReleaseKeeper(1), 0);
    k.kickAlter = 0;
    EXPECT_EQ(kpIsOwnReleaseKeeper(kKeeper), 0);
    // The early return is off in the shoot-out and for the ball owner.
    mtSetSeqState(SEQ_1_SITUATION, SIT_8_SHOOTOUT);
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 0, 0), 0);
}

}  // namespace

namespace {

// The computer keeper's delay draws in order and makes them also when the
// dive speed ends too low to dive: the kicker's disguise (2), his poor
// accuracy (2), the distance spread (10), the anticipation chance and its
// bonus (4), then the read (20) with its chance; a sure read draws no more.
TEST_F(Keeper, PenaltyDelayDrawsAlsoWithoutADive) {
    for (float z : {300.0f, 4000.0f}) {
        for (uint32_t seed : {4u, 17u, 99u, 1234u}) {
            SetUp();
            PersonRecord& k = keeper();
            PersonRecord& s = mtPersons[kKicker];
            mtPersonSquad(&s)->abilityBase[14 - 10] = 88u << 7;  // hard to read
            mtPersonSquad(&k)->ability[6] = 127u << 21;         // handling 133: the read always holds
            k.actionState = ACT_54_PENALTY;
            k.controlByte = 1;
            k.facing = 32768;
            k.pos[0] = 13000.0f;
            k.pos[2] = z;
            k.ballDist = 2400;
            s.targetX = 13465.0f;
            s.targetZ = z;
            k.ownGoalDir = uint16_t(mtAngleTo(k.pos[0], k.pos[2], s.targetX, s.targetZ));
            mtSetRandomSeed(seed);
            mtRandom(2);
            mtRandom(2);
            mtRandom(10);
            const bool bonus = mtChance(53) != 0;
            mtSetRandomSeed(seed);
            kpPenaltyDive(kKicker);
            EXPECT_EQ(drawsSince(seed), bonus ? 7 : 6) << "z " << z << " seed " << seed;
            EXPECT_EQ(ctrl[kKeeper].motionId, z > 1000.0f ? 419u : 1000u) << z;
        }
    }
}

TEST_F(Keeper, EarlyReturnOnlyFromTheRightMotions) {
    PersonRecord& k = keeper();
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    BallHolder = 0;
    k.distSqToBall = 3000u * 3000u;  // a ball 12 m off: too far for either early leave
    k.actionState = GK_131_GATHER_BALL;
    play(kKeeper, 700, 30.0f);
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 0, 0), 0) << "state 131 outside its get-up motions";
    k.distSqToBall = 500u * 500u;    // a loose ball at hand: both would let him go
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 0, 0), 0) << "state 131 outside its get-up motions";
    BallOwner = kKeeper;
    play(kKeeper, 508, 30.0f);
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 0, 0), 0) << "the ball owner stays";
    BallOwner = 0;
    k.gkHoldOff = 3;
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 40, 30), 0) << "not yet past frame B";
    EXPECT_EQ(k.gkHoldOff, 3) << "the keeper's state machine did not run";
    EXPECT_EQ(k.actionState, GK_131_GATHER_BALL);
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 40, 29), 1);
    EXPECT_EQ(k.gkHoldOff, 2) << "the keeper's state machine ran (its countdown moved)";
    EXPECT_NE(k.actionState, GK_131_GATHER_BALL) << "he left the gather for the ready state";
    // Past frame A only with kickAlter set.
    k.actionState = GK_131_GATHER_BALL;
    k.actionStep = 0;
    play(kKeeper, 508, 30.0f);
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 29, 40), 0);
    k.kickAlter = 1;
    EXPECT_EQ(kpTryEarlyReturn(kKeeper, 29, 40), 1);
}

// The late leave (A) wants a ball within 12 m that his side does not hold;
// the early one (B) a loose ball within 4 m. Either, answering, hands him to
// the ready state; outside open play neither does.
TEST_F(Keeper, MayLeaveEarlyByTheBallNearHim) {
    constexpr int kMate = 15;  // of the keeper's group
    struct Case {
        const char* name;
        uint8_t situation;
        uint8_t holder;
        uint32_t dist;  // the ball's distance from him
        int a, b;
    };
    const Case cases[] = {
        {"loose at 3 m", 1, 0, 768, 1, 1},
        {"loose just inside 4 m", 1, 0, 1023, 1, 1},
        {"loose at 4 m", 1, 0, 1024, 1, 0},
        {"loose just inside 12 m", 1, 0, 3071, 1, 0},
        {"loose at 12 m", 1, 0, 3072, 0, 0},
        {"an opponent has it at 3 m", 1, kKicker, 768, 1, 0},
        {"a team-mate has it at 3 m", 1, kMate, 768, 0, 0},
        {"he controls it himself", 1, kKeeper, 768, 0, 0},
        {"loose at 3 m, play stopped", 4, 0, 768, 0, 0},
    };
    for (const Case& c : cases) {
        for (int which = 0; which < 2; ++which) {
            SetUp();
            PersonRecord& k = keeper();
            mtPersons[kKicker].side = uint8_t(k.side ^ 1);
            mtPersons[kMate].side = k.side;
            mtSetSeqState(SEQ_1_SITUATION, c.situation);
            BallHolder = c.holder;
            k.distSqToBall = c.dist * c.dist;
            k.actionState = GK_132_DIVE_RECOVER;
            k.actionStep = 1;
            const int got = which == 0 ? kpMayReturnA(kKeeper) : kpMayReturnB(kKeeper);
            const int want = which == 0 ? c.a : c.b;
            EXPECT_EQ(got != 0, want != 0) << c.name << (which ? " (B)" : " (A)");
            EXPECT_EQ(k.actionState, want ? 130 : 132) << c.name << (which ? " (B)" : " (A)");
        }
    }
}

}  // namespace
