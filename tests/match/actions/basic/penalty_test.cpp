// State 54: the taker's wait and forced kick, the placement table, the run-up
// and the strike.
#include "match/actions/basic/penalty.h"

#include <gtest/gtest.h>

#include "match/actions/basic/kicklaunch.h"
#include "match/actions/basic/run_kit.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/queries/casenotes.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/actionstates.h"
#include "match/core/frame.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/shootout.h"
#include "match/core/situation.h"
#include "match/setpiece/fkchoice.h"
#include "match/teamai/gotoball.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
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

// While the scoreboard's sequence runs a computer taker holds at the spot,
// even with his kick decided, and aims only once it is over; a human taker
// with the kick bit aims at once.
TEST_F(Penalty, AComputerTakerHoldsWhileTheScoreboardRuns) {
    for (const uint8_t control : {uint8_t(1), uint8_t(0)}) {
        SetUp();
        PersonRecord& p = taker(control);
        penaltyGo = 1;
        actPenaltyState(9);
        ASSERT_EQ(p.actionStep, 1);
        mtScoreUpdateByte = 1;
        for (int f = 0; f < 3 && p.actionStep == 1; ++f) {
            p.kickRequest = 0x8000;
            p.heldWord = 0x8000;
            actPenaltyState(9);
        }
        if (control) {
            EXPECT_EQ(p.actionStep, 1) << "held while the scoreboard runs";
            mtScoreUpdateByte = 0;
            actPenaltyState(9);
        }
        mtScoreUpdateByte = 0;
        EXPECT_EQ(p.actionStep, 6) << int(control);
    }
}

// The kick bit aims at once, from the ball toward the placement's point on
// the goal line; a penalty of the match marks the kick under way (go signal
// 2, restart kind 8), a shoot-out its kick.
TEST_F(Penalty, KickBitAimsAtOnce) {
    struct Case {
        uint8_t situation;
        uint8_t go, restartKind, shootoutKick;
    };
    const Case cases[] = {{SIT_24_PENALTY, 2, 8, 0}, {8, 1, 0, 1}, {SIT_3_THROW_IN, 1, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtRestartKind = 0;
        penaltyShootoutKick = 0;
        PersonRecord& p = taker(0);
        ability(9, 4, 0, 127);  // finishing and composure: on target
        ability(9, 6, 0, 127);
        penaltyGo = 1;
        actPenaltyState(9);
        p.kickRequest = 0x8000;
        p.heldWord = 0x60;
        mtSetRandomSeed(5);
        EXPECT_EQ(aimFrames(p), 1);
        EXPECT_EQ(penaltyAimCode, 5);
        EXPECT_EQ(penaltyKind(&p), 2);
        EXPECT_EQ(penaltyGo, c.go) << int(c.situation);
        EXPECT_EQ(mtRestartKind, c.restartKind) << int(c.situation);
        EXPECT_EQ(penaltyShootoutKick, c.shootoutKick) << int(c.situation);
        // Side 0 shoots at +x, the shoot-out at -x; the right-hand corner.
        const float gx = c.situation == 8 ? -13465.0f : 13465.0f;
        const float gz = c.situation == 8 ? -640.0f : 640.0f;
        const uint16_t want = uint16_t(mtAngleTo(10649.0f, 0.0f, gx, gz));
        EXPECT_LE(mtAngleDiffAbs(penaltyAimDir(&p), want), 2u) << int(c.situation) << ": within 2/256 of a turn";
    }
    mtRestartKind = 0;
}

// The motion phases of persons the scenes and set pieces put in the state:
// 17 and 20 / 22 wait for the motion's end and pass to 18 (17 with motion
// 423; 20 and 22 with the bank's kind-54 motion, none here: the motion
// stays), 18 slows down by 1024 a frame, 19 and 21 loop on.
TEST_F(Penalty, MotionPhasesPassOnAtTheirMotionsEnd) {
    motion(423, 30, 10);
    motion(1, 30, 10);
    struct Case {
        uint16_t step;
        bool ended;
        uint16_t nextStep;
        int motionId;
        int32_t speed;  // after, from 1500
    };
    const Case cases[] = {
        {17, true, 18, 423, 1500}, {17, false, 17, 1, 1500}, {20, true, 18, 1, 1500}, {20, false, 20, 1, 1500},
        {22, true, 18, 1, 1500},   {22, false, 22, 1, 1500}, {18, false, 18, 1, 476},  {19, true, 19, 1, 1500},
        {21, true, 21, 1, 1500},   {23, true, 23, 1, 1500},
    };
    for (const Case& c : cases) {
        PersonRecord& p = place(9, 0, 0, 0, 0, 1500);
        p.actionState = ACT_54_PENALTY;
        p.actionStep = c.step;
        play(9, 1, 5.0f);
        if (c.ended) ctrl[9].playCount = MOTION_ENDED;
        actPenaltyState(9);
        EXPECT_EQ(p.actionStep, c.nextStep) << c.step << " " << c.ended;
        EXPECT_EQ(ctrl[9].motionId, c.motionId) << c.step << " " << c.ended;
        EXPECT_EQ(p.runSpeed, c.speed) << c.step;
    }
    PersonRecord& p = mtPersons[9];
    p.actionStep = 18;
    p.runSpeed = 1000;
    actPenaltyState(9);
    EXPECT_EQ(p.runSpeed, 0) << "not below a standstill";
}

// At the kick motion's end, out of open play: the driven kick 216 runs on
// into 707 from frame 8 (state 1 step 24), any other kick stands (state 0);
// either way he heads for the ball's next point.
TEST_F(Penalty, KickEndRunsOnAfterTheDrivenKick) {
    motion(707, 40, 10);
    struct Case {
        int kick;
        int motionId;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {{216, 707, ACT_1_RUN, 24}, {238, 0, ACT_0_STAND, 0}};
    for (const Case& c : cases) {
        SetUp();
        motion(707, 40, 10);
        PersonRecord& p = taker(0);
        p.actionStep = 2;
        runkit::kickFlags(&p) = 1;
        gStrikeEventFrame = 14;
        sysMotionBlendDone(&ctrl[9]);
        play(9, c.kick, 29.0f);
        ctrl[9].playCount = MOTION_ENDED;
        actPenaltyState(9);
        EXPECT_EQ(p.actionState, c.state) << c.kick;
        EXPECT_EQ(p.actionStep, c.step) << c.kick;
        EXPECT_EQ(ctrl[9].motionId, c.motionId) << c.kick;
        if (c.motionId == 707) {
            EXPECT_GE(ctrl[9].frame, 8.0f) << c.kick;
        }
    }
}

// A human taker: his pad's buttons go through the pad records, the input
// block and the pad command into his command words; holding the kick button
// with down-right starts the driven run-up to the right at once, while
// without it he waits for the forced kick.
TEST_F(Penalty, PadTakerHoldingTheKickButtonRunsUpAtOnce) {
    struct Case {
        uint32_t held;  // the pad's held buttons
        int frames;     // aim calls until the run-up
        uint8_t code;
        const char* what;
    };
    const Case cases[] = {
        {0x8000u | PAD_RIGHT | PAD_DOWN, 1, 5, "the kick button held with down-right: driven, right"},
        {0x8000u, 1, 1, "the kick button alone: the centre"},
        {PAD_RIGHT | PAD_DOWN, 301, 5, "no kick button: the forced kick after 5 L, still aimed by the stick"},
    };
    for (const Case& c : cases) {
        SetUp();
        mtRateByte = mtFramesPerSecond = 60;
        PersonRecord& p = taker(1);  // the selected-person byte the pad path resets
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = p.team;
        PadControlRecords[0].person = p.index;
        padRecords[0].held = c.held;
        mtReadPads();
        penaltyGo = 1;
        actPenaltyState(9);
        mtSetRandomSeed(77);
        EXPECT_EQ(aimFrames(p), c.frames) << c.what;
        EXPECT_EQ(p.controlByte, 0) << c.what << ": the pad drives him";
        EXPECT_EQ(p.actionStep, 6) << c.what;
        EXPECT_EQ(penaltyAimCode, c.code) << c.what;
        padRecords[0].held = 0;
        PadControlRecords[0].padSlot = PAD_SLOT_FREE;
    }
}

// The same held kick bit on a computer-run record is no pad: only the
// computer's own placement (after three seconds) starts his run-up.
TEST_F(Penalty, ComputerRecordIgnoresAHeldKickBit) {
    mtRateByte = mtFramesPerSecond = 60;
    PersonRecord& p = taker(0);
    PadControlRecords[0].padSlot = PAD_SLOT_COMPUTER;
    PadControlRecords[0].team = p.team;
    PadControlRecords[0].person = p.index;
    penaltyGo = 1;
    actPenaltyState(9);
    p.heldWord = 0x8000u;
    mtSetRandomSeed(77);
    EXPECT_EQ(aimFrames(p), 180);
    EXPECT_EQ(p.controlByte, 2);
    PadControlRecords[0].padSlot = PAD_SLOT_FREE;
}

// At the end of the run-up the kick motion follows the turn from the facing
// to the aim: placed 238 below 5120, 247 below 9216, 248 beyond; driven 216
// and 217 on the same bounds (the turn read both ways round). The aim step
// made him his side's active man.
TEST_F(Penalty, KickMotionByTheTurnToTheAim) {
    struct Case {
        uint8_t kind;
        uint16_t turn;
        int motionId;
    };
    const Case cases[] = {
        {0, 5119, 238}, {0, 5120, 247}, {0, 9215, 247}, {0, 9216, 248}, {0, 60000, 247},
        {2, 5119, 216}, {2, 5120, 217}, {2, 9215, 217},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(1, 30, 8);  // the run-up
        PersonRecord& p = taker(0);
        penaltyGo = 1;
        actPenaltyState(9);
        p.kickRequest = 0x8000;
        aimFrames(p);
        EXPECT_EQ(taiSideActivePair[p.side & 1][0], 9);
        ASSERT_EQ(p.actionStep, 6);
        play(9, 1, 29.0f);
        ctrl[9].playCount = MOTION_ENDED;
        p.facing = 0;
        penaltyKind(&p) = c.kind;
        penaltyAimDir(&p) = c.turn;
        actPenaltyState(9);
        EXPECT_EQ(p.actionStep, 2) << c.turn;
        EXPECT_EQ(ctrl[9].motionId, c.motionId) << int(c.kind) << " " << c.turn;
    }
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
            penaltyOnTarget = 0;
            const PenaltyAim a = actPenaltyPlacement(9, c.bits, 1);
            const bool toldOnTarget = penaltyOnTarget == 1;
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
            // The families of the table: on target 640 +- 64; astray, placed
            // 835..1090 at lift 19 or 640 at lift 20..23, driven 899..1154.
            const int32_t z = a.z * c.zSign;
            const bool onTarget = z >= 576 && z <= 704 && a.lift == (c.kind == 2 ? 6 : 19);
            const bool astray = c.kind == 2 ? z >= 899 && z <= 1154
                                            : (z >= 835 && z <= 1090 && a.lift == 19) || (z == 640 && a.lift >= 20);
            EXPECT_TRUE(toldOnTarget ? onTarget : astray) << std::hex << c.bits << std::dec << " z " << z << " lift " << a.lift;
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

// A driven corner goes astray only by the last draw (one in seven with the
// big-game bit at the least finishing): then 899..1154 out, else 640 +- 64.
TEST_F(Penalty, DrivenCornerAstrayLiesBeyondThePost) {
    mtPersonSquad(&mtPersons[9])->ability[7] |= 1u << 22;
    int astray = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        for (const uint32_t bits : {0x60u, 0xc0u}) {
            mtSetRandomSeed(seed);
            penaltyOnTarget = 0;
            const PenaltyAim a = actPenaltyPlacement(9, bits, 1);
            const int32_t z = bits == 0x60u ? a.z : -a.z;
            EXPECT_EQ(a.lift, 6);
            if (penaltyOnTarget) {
                EXPECT_TRUE(z >= 576 && z <= 704) << z;
            } else {
                ++astray;
                EXPECT_TRUE(z >= 899 && z <= 1154) << z;
            }
        }
    }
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
    LastToucherHistory[1] = 4;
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
    EXPECT_EQ(LastToucherHistory[1], 255) << "the history before the kick is gone";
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

// The struck penalty (outside the shoot-out): the camera follows the ball,
// the strike kind, the restart-done flag and the play case are noted, the two
// set-piece run flags go, and of the two defenders nearest the taker (now
// their side's active pair, the keeper passed over) the first on the run-in
// goes for the rebound. The nearer of them stands outside the box and a
// farther defender with a lower number waits on the run-in too: neither is
// sent. A pad switching among the defenders is handed to the one sent.
TEST_F(Penalty, StrikeSendsTheNearestDefenderOnTheRunInAfterTheRebound) {
    PersonRecord& p = taker(0);
    PersonRecord& far = place(13, 0, 0, 0, 0, 0);
    far.actionState = ACT_21_RUN_IN;
    // The nearest: a wall man at his last step, who makes no run.
    PersonRecord& near = place(16, 10300, 600, 0, 0, 0);
    near.actionState = ACT_53_WALL;
    near.actionStep = 48;
    PersonRecord& runner = place(17, 10300, -1200, 0, 0, 0);
    runner.actionState = ACT_21_RUN_IN;
    // The defender on the goal line is sent to where the ball comes down.
    PersonRecord& line = place(18, 13300, 0, 0, 0, 0);
    line.actionState = ACT_0_STAND;
    geometry();
    PadControlRecord& pad = PadControlRecords[1];
    pad.padSlot = 1;
    pad.team = runner.team;
    pad.controlMode = 1;
    pad.person = 13;
    pad.nextInChain = 255;
    ControllerChainHead[runner.team & 1] = 1;  // the side's switching pads start with it
    CameraFollowState = 0;
    KickStrikeKind = 0;
    mtRestartDone = 0;
    SetPieceRunFlags[0] = SetPieceRunFlags[1] = 1;
    penaltyGo = 1;
    mtSetRandomSeed(31);
    actPenaltyState(9);
    p.kickRequest = 0x8000;
    aimFrames(p);
    ASSERT_EQ(p.actionStep, 6);
    for (int f = 0; f < 400 && runkit::kickFlags(&p) == 0; ++f) {
        actPenaltyState(9);
        sysMotionStep(&ctrl[9]);
    }
    ASSERT_EQ(runkit::kickFlags(&p), 1);
    EXPECT_EQ(CameraFollowState, 3);
    EXPECT_EQ(KickStrikeKind, 15);
    EXPECT_EQ(mtRestartDone, 1);
    EXPECT_EQ(SetPieceRunFlags[0], 0);
    EXPECT_EQ(SetPieceRunFlags[1], 0);
    EXPECT_EQ(mtPlayCase->current.code, 3u) << "a kick";
    EXPECT_EQ(plCaseU32(&mtPlayCase->current, CASE_ARG0), 8u) << "of the penalty's kind";
    EXPECT_EQ(taiSideActivePair[1][0], 16);
    EXPECT_EQ(taiSideActivePair[1][1], 17);
    EXPECT_EQ(runner.actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(runner.actionStep, 0);
    EXPECT_EQ(runner.receiveWait, 48);
    EXPECT_EQ(pad.person, 17) << "the pad goes to the defender sent for the rebound";
    EXPECT_EQ(near.actionState, ACT_53_WALL);
    EXPECT_EQ(far.actionState, ACT_21_RUN_IN);
    EXPECT_EQ(line.actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(ControllerChainHead[runner.team & 1], 255) << "the chain moves on past it";
    ControllerChainHead[runner.team & 1] = 255;
    pad.padSlot = PAD_SLOT_FREE;
}

// In the shoot-out, at the driven kick's strike frame while the shoot-out is
// still open, the taker walks away (state 74); with the foot of his side the
// walk starts with a pose, 1034 or 1035 by a draw's parity. Before the strike
// frame, or once the shoot-out is decided, he stays in his kick.
TEST_F(Penalty, ShootoutKickEndsAtTheStrikeFrameWhileTheShootoutIsOpen) {
    struct Case {
        float frame;
        uint8_t foot;
        uint8_t kickCount;
        int goals0;
        bool ends;
        bool pose;
        const char* what;
    };
    const Case cases[] = {
        {14.0f, 0, 0, 0, true, true, "the strike frame, the foot of his side: a pose"},
        {14.0f, 1, 0, 0, true, false, "the other foot: no pose"},
        {10.0f, 0, 0, 0, false, false, "before the strike frame"},
        {14.0f, 0, 9, 1, false, false, "sudden death decided"},
    };
    for (const Case& c : cases) {
        SetUp();
        motion(1034, 40, 20);
        motion(1035, 40, 20);
        mtSetSeqState(SEQ_1_SITUATION, 8);
        const uint8_t kicks = mtShootout.kickCount;
        mtShootout.kickCount = c.kickCount;
        recTeams[0].shootoutGoals = c.goals0;
        recTeams[1].shootoutGoals = 0;
        PersonRecord& p = taker(0);
        p.actionStep = 2;
        runkit::kickFlags(&p) = 1;
        runkit::startTimer(&p) = 9;
        penaltyTimer = 9;
        gStrikeEventFrame = 14;
        sysMotionBlendDone(&ctrl[9]);  // the last case's pose
        play(9, 216, c.frame - 1.0f);
        sysMotionStep(&ctrl[9]);  // playing, past its start
        ctrl[9].foot = c.foot;
        mtSetRandomSeed(40);
        actPenaltyState(9);
        EXPECT_EQ(p.actionState, c.ends ? ACT_74_SHOOTOUT_PERSON : ACT_54_PENALTY) << c.what;
        if (c.ends) {
            EXPECT_EQ(runkit::startTimer(&p), 0) << c.what;
            EXPECT_EQ(penaltyTimer, 0u) << c.what;
        }
        const bool posed = ctrl[9].motionId == 1034 || ctrl[9].motionId == 1035;
        EXPECT_EQ(posed, c.pose) << c.what;
        if (c.pose) {
            mtSetRandomSeed(40);
            mtRandomSpread(128);
            EXPECT_EQ(ctrl[9].motionId, (mtRandom(1000) & 1) ? 1035 : 1034) << c.what;
        }
        mtShootout.kickCount = kicks;
        recTeams[0].shootoutGoals = 0;
    }
    // A keeper taking a kick stands in his own group again (the build-up
    // scene gave him the other goal's side): his foot then gives the pose.
    SetUp();
    motion(1034, 40, 20);
    motion(1035, 40, 20);
    mtSetSeqState(SEQ_1_SITUATION, 8);
    PersonRecord& k = place(1, 10400, 0, 0, 0, 0);
    k.actionState = ACT_54_PENALTY;
    k.actionStep = 2;
    k.side = 1;
    runkit::kickFlags(&k) = 1;
    gStrikeEventFrame = 14;
    sysMotionBlendDone(&ctrl[1]);
    play(1, 216, 13.0f);
    sysMotionStep(&ctrl[1]);
    ctrl[1].foot = 0;
    actPenaltyState(1);
    EXPECT_EQ(k.actionState, ACT_74_SHOOTOUT_PERSON);
    EXPECT_EQ(k.side, 0);
    EXPECT_TRUE(ctrl[1].motionId == 1034 || ctrl[1].motionId == 1035) << ctrl[1].motionId;
}

// Online the shoot-out taker waits, his commands cleared, until every peer
// is ready and the kick sync has reached mode 5; a penalty in a match waits
// only for the peers.
TEST_F(Penalty, OnlineShootoutTakerWaitsForTheKickSync) {
    struct Case {
        uint8_t situation, syncMode;
        bool aims;
    };
    const Case cases[] = {{8, 4, false}, {8, 5, true}, {3, 4, true}};
    for (const Case& c : cases) {
        SetUp();
        netInterimReset();
        netInterimSetRole(2);
        netInterimSetPeerReady(1);
        netSetSyncMode(c.syncMode);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        PersonRecord& p = taker(0);
        penaltyGo = 1;
        actPenaltyState(9);
        p.kickRequest = 0x8000;
        p.heldWord = 0x60;
        actPenaltyState(9);
        EXPECT_EQ(p.actionStep, c.aims ? 6 : 1) << int(c.situation) << " " << int(c.syncMode);
        if (!c.aims) {
            EXPECT_EQ(p.kickRequest, 0u);
            EXPECT_EQ(p.heldWord & 0xE0u, 0u);
        }
        EXPECT_EQ(penaltyTimer, 0u) << "never forced online";
    }
    netInterimReset();
}

// After the strike the taker who played on asks his pad record for the pad
// (a manual switch request); without a record nothing is asked.
TEST_F(Penalty, PlayingOnTheTakerAsksForThePad) {
    for (const bool withPad : {true, false}) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        PersonRecord& p = taker(0);
        p.actionStep = 5;
        LastToucherHistory[0] = 9;
        PadControlRecords[0].padSlot = withPad ? 0 : PAD_SLOT_FREE;
        PadControlRecords[0].team = p.team;
        PadControlRecords[0].person = p.index;
        PadControlRecords[0].switchRequest = 0;
        actPenaltyState(9);
        EXPECT_EQ(PadControlRecords[0].switchRequest, withPad ? 2 : 0) << withPad;
        PadControlRecords[0].padSlot = PAD_SLOT_FREE;
    }
}

// In open play, once his kick is past frame 30 and someone else touched the
// ball, the taker may take it again: the receive decision is asked then, not
// before, and not of the last toucher himself.
TEST_F(Penalty, TakerMayReceiveAgainAfterFrameThirty) {
    struct Case {
        float frame;
        uint8_t lastToucher;
        bool asked;
    };
    const Case cases[] = {{31.0f, 4, true}, {30.0f, 4, false}, {31.0f, 9, false}};
    for (const Case& c : cases) {
        SetUp();
        motion(238, 60, 40);  // a wind-up to frame 36: he may still recover
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        PersonRecord& p = taker(0);
        p.actionStep = 2;
        runkit::kickFlags(&p) = 1;
        gStrikeEventFrame = 16;
        play(9, 238, c.frame);
        LastToucherHistory[0] = c.lastToucher;
        BallTouchTimer = 0.0f;
        const int before = taiReceiveDecisionCalls;
        actPenaltyState(9);
        EXPECT_EQ(taiReceiveDecisionCalls > before, c.asked) << c.frame << " " << int(c.lastToucher);
    }
}

}  // namespace

namespace {

// While he aims the taker is his side's first active person, on either side.
TEST_F(Penalty, TheAimingTakerIsHisSidesFirstActivePerson) {
    for (const uint8_t side : {uint8_t(0), uint8_t(1)}) {
        SetUp();
        PersonRecord& p = taker(1);
        p.side = side;
        taiSideActivePair[0][0] = taiSideActivePair[1][0] = 0;
        penaltyGo = 1;
        actPenaltyState(9);
        actPenaltyState(9);
        EXPECT_EQ(taiSideActivePair[side][0], 9) << int(side);
        EXPECT_EQ(taiSideActivePair[side ^ 1][0], 0) << int(side);
    }
}

// The placement's aim and lift follow its draws in their order: the two
// accuracy chances (finishing and composure, each rescaled above its floor)
// for the placed corners, the last miscue draw, then the spread
// of the aim. The replay below makes the same draws for a taker of finishing
// 65 and composure 70 (K 50, K2 50, no big-game bit: the last draw is
// mtRandom(4)).
TEST_F(Penalty, PlacementAimAndLiftFollowTheirDraws) {
    struct Want {
        int32_t z, lift;
        uint8_t onTarget;
    };
    auto replay = [](uint32_t bits, int32_t s) {
        Want w{0, 0, 0};
        const bool placed = bits == 0x20 || bits == 0x80, driven = bits == 0x60 || bits == 0xc0;
        if (placed || driven) {
            const int32_t sign = (bits == 0x20 || bits == 0x60) ? s : -s;
            // The accuracy chances are the placed corners' only.
            bool astray = placed && !mtChance(50);
            if (!astray && placed) astray = !mtChance(50);
            if (!astray) astray = mtRandom(4) == 2;
            if (!astray) {
                w = {(640 + mtRandomSpread(64)) * sign, placed ? 19 : 6, 1};
            } else if (driven) {
                w = {(899 + mtRandom(256)) * sign, 6, 0};
            } else if (mtRandom(2) == 0) {
                w = {(835 + mtRandom(256)) * sign, 19, 0};
            } else {
                w = {640 * sign, 20 + mtRandom(4), 0};
            }
        } else if (bits == 0x40) {
            w = {mtRandomSpread(128), 6, 0};
        } else {
            const bool astray = mtRandom(4) == 2;
            w = {mtRandomSpread(64), astray ? 25 + mtRandom(4) : 16, 0};
        }
        return w;
    };
    ability(9, 4, 0, 65);
    ability(9, 6, 0, 70);
    int families[3] = {0, 0, 0};  // on target, astray wide, astray high
    for (const uint32_t bits : {0x20u, 0x80u, 0x60u, 0xc0u, 0x40u, 0x00u}) {
        for (const int32_t s : {1, -1}) {
            for (uint32_t seed = 1; seed <= 40; ++seed) {
                mtSetRandomSeed(seed);
                const Want w = replay(bits, s);
                const int draws = drawsSince(seed);
                mtSetRandomSeed(seed);
                penaltyOnTarget = 0;
                const PenaltyAim a = actPenaltyPlacement(9, bits, s);
                const std::string what = std::to_string(bits) + " s " + std::to_string(s) + " seed " + std::to_string(seed);
                EXPECT_EQ(a.z, w.z) << what;
                EXPECT_EQ(a.lift, w.lift) << what;
                EXPECT_EQ(penaltyOnTarget, w.onTarget) << what;
                EXPECT_EQ(drawsSince(seed), draws) << what;
                if (bits == 0x20 || bits == 0x80)
                    ++families[w.onTarget ? 0 : (a.lift == 19 ? 1 : 2)];
            }
        }
    }
    // The seeds reach every family of the placed corners.
    EXPECT_GT(families[0], 0);
    EXPECT_GT(families[1], 0);
    EXPECT_GT(families[2], 0);
}

// Finishing counts above 30 and composure above 40, each rescaled to the
// range left: 31 reads 1, and 41 reads 1. At a seed whose chance draw lies on
// that 1 (a floor one higher would read 0 and fail it) the answer follows the
// true floors. The replay: both chances, then mtRandom(8 - (99 - K) / 10) == 2.
TEST_F(Penalty, MiscueChancesRescaleFinishingAbove30AndComposureAbove40) {
    auto astray = [](uint32_t seed, int32_t k, int32_t k2) {
        mtSetRandomSeed(seed);
        if (!mtChance(int16_t(k)) || !mtChance(int16_t(k2))) return true;
        return mtRandom(8 - (99 - k) / 10) == 2;
    };
    struct Case {
        uint32_t finishing, composure;
        int32_t k, k2;      // as they read
        int32_t kOff, k2Off;  // as a floor one higher would read them
    };
    const Case cases[] = {{31, 127, 1, 145, 0, 145}, {127, 41, 138, 1, 138, 0}};
    for (const Case& c : cases) {
        ability(9, 4, 0, c.finishing);
        ability(9, 6, 0, c.composure);
        uint32_t found = 0;
        for (uint32_t seed = 1; seed < 20000 && !found; ++seed)
            if (astray(seed, c.k, c.k2) != astray(seed, c.kOff, c.k2Off)) found = seed;
        ASSERT_NE(found, 0u) << c.finishing << " " << c.composure;
        penaltyAimCode = 2;
        mtSetRandomSeed(found);
        const bool want = astray(found, c.k, c.k2);
        mtSetRandomSeed(found);
        EXPECT_EQ(actPenaltyMiscue(9), want)
            << "finishing " << c.finishing << " composure " << c.composure << " seed " << found;
    }
}

// Struck with the lift doubled: the ball rises at 2 x lift x 188 and the
// speed is the base speed's 248/256 less a draw by the finishing below lift
// 16, its 264/256 less a draw by the finishing missing from lift 16.
TEST_F(Penalty, StrikeLiftsTheBallByTwiceTheLiftAtItsSpeed) {
    struct Case {
        uint32_t bits;
        int32_t lift;         // the lift set after the aim, -1 the aim's own
        int32_t top, spread;  // speed in (top - spread, top]
    };
    // Base 20000, finishing 0 (K reads 0): 20000 x 248 / 256 = 19375 less
    // mtRandom(0), nothing; 20000 x 264 / 256 = 20625 less a draw below
    // 99 x 20000 / 700 = 2828. Lift 16 itself is struck the second way.
    const Case cases[] = {{0x60, -1, 19375, 1}, {0x40, -1, 19375, 1}, {0x00, -1, 20625, 2828},
                          {0x00, 15, 19375, 1}, {0x00, 16, 20625, 2828}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = taker(0);
        penaltyGo = 1;
        mtSetRandomSeed(31);
        actPenaltyState(9);
        p.kickRequest = 0x8000;
        p.heldWord = c.bits;
        aimFrames(p);
        ASSERT_EQ(p.actionStep, 6) << c.bits;
        if (c.lift >= 0) p.kickPower = uint8_t(c.lift);
        const int32_t lift = p.kickPower;
        int f = 0;
        for (; f < 400 && runkit::kickFlags(&p) == 0; ++f) {
            actPenaltyState(9);
            sysMotionStep(&ctrl[9]);
        }
        ASSERT_LT(f, 400) << c.bits;
        EXPECT_EQ(mtBall->vertSpeed, float(-188 * 2 * lift)) << c.bits << " lift " << lift;
        EXPECT_LE(mtBall->speed, c.top) << c.bits;
        EXPECT_GT(mtBall->speed, c.top - c.spread) << c.bits;
    }
}

// The aiming taker pulls the opposing keeper's wait into his run-up: a keeper
// on the extra motion of kind 56 is raised to twice its section end, slowed to
// 0.8 of the bank's step and held in step 20; kind 57 the same raise and step
// 19; any other kind is left alone. A keeper already past the mark keeps his
// frame.
TEST_F(Penalty, KeeperSyncByTheKindOfHisWaitingMotion) {
    static uint8_t setBlock[4];
    sysMotionBankSetFileTable(sysMotionExtraFileTable);
    resSlots[4].fileId = sysMotionExtraFileTable[100];  // the set with kinds 57 and 56 at 1489, 1490
    resSlots[4].data = setBlock;
    struct Case {
        uint16_t motion;
        float frame, wantFrame;
        uint8_t state, step;
        bool slowed;
    };
    const Case cases[] = {
        {1490, 2.0f, 20.0f, ACT_54_PENALTY, 20, true},
        {1490, 30.0f, 30.0f, ACT_54_PENALTY, 20, true},
        {1489, 2.0f, 20.0f, ACT_54_PENALTY, 19, false},
        {1482, 2.0f, 2.0f, ACT_1_RUN, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(motKindOfExtraMotion(1490), 56);
        ASSERT_EQ(motKindOfExtraMotion(1489), 57);
        for (const uint16_t id : {uint16_t(1482), uint16_t(1489), uint16_t(1490)}) {
            motion(id, 60, 20);
            heads[id].h.sectionEnd = 10;
        }
        PersonRecord& k = mtPersons[12];
        k.actionState = ACT_1_RUN;
        k.actionStep = 0;
        sysMotionStartAtFrame(&ctrl[12], c.motion, c.frame);
        ctrl[12].speed = 1.0f;
        actPenaltyKeeperSync(9);
        EXPECT_EQ(ctrl[12].frame, c.wantFrame) << c.motion << " from " << c.frame;
        EXPECT_EQ(k.actionState, c.state) << c.motion;
        EXPECT_EQ(k.actionStep, c.step) << c.motion;
        EXPECT_EQ(ctrl[12].speed, c.slowed ? 0.8f * sysMotionBaseStep() : 1.0f) << c.motion;
    }
    resSlots[4] = ResSlot{};
}

}  // namespace
