// The keeper holding the ball: the hand-over to ready of a keeper without
// it, the quick throw tried on the first frame only, the holding limits of
// a computer keeper, a pad keeper's commands and his four seconds, and the
// facing-out test that gates every release.
#include <gtest/gtest.h>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/holding.h"
#include "match/camera/records/records.h"
#include "match/control/abilities.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/sharedwords.h"
#include "match/core/situation.h"
#include "support/keepers.h"

namespace {

class KeeperHolding : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        TeamThrowChance[0] = TeamThrowChance[1] = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        mtPeriod = 0;
        // Team-mates and opponents far off: nobody to throw to.
        for (int i = 2; i < MT_PERSONS; ++i)
            if (i != 12) place(i, 4000.0f + 300.0f * float(i), 8000.0f, 0, 0, 0);
    }
    void TearDown() override {
        mtPeriod = 0;
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        // The stand-in's even chance: a match later in this process would
        // otherwise see every keeper kick the ball out.
        TeamThrowChance[0] = TeamThrowChance[1] = 50;
        KeepersTest::TearDown();
    }
    // Keeper 1 holding the ball deep in his area, facing out.
    PersonRecord& holder(uint16_t step, uint8_t control = 1) {
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 0, 0);
        k.actionState = GK_129_HOLD_BALL;
        k.actionStep = step;
        k.controlByte = control;
        k.commandWord = k.heldWord = 0;
        k.stateWordE = 0;
        k.gkFrameCount = 0;
        play(1, 344, 10.0f);
        BallOwner = BallHolder = 1;
        geometry();
        return k;
    }
    static bool released(const PersonRecord& k) {
        return k.actionState == GK_148_KICK_FROM_HANDS || k.actionState == GK_146_THROW;
    }
};

TEST_F(KeeperHolding, WithoutTheBallHeGoesToReady) {
    PersonRecord& k = holder(0);
    BallOwner = 0;
    gkState129HoldBall(1);
    EXPECT_EQ(k.actionState, GK_130_READY);
    EXPECT_EQ(k.actionStep, 0);
}

// The quick throw's draw is made on the first frame of holding only, and
// only a computer keeper makes it.
TEST_F(KeeperHolding, QuickThrowDrawOnlyOnTheFirstFrame) {
    struct Case {
        uint8_t control;
        int32_t held;
        int draws;
    };
    for (const Case c : {Case{1, 0, 1}, Case{1, 1, 0}, Case{0, 0, 0}}) {
        PersonRecord& k = holder(0, c.control);
        k.stateWordE = c.held;
        mtSetRandomSeed(777);
        gkState129HoldBall(1);
        EXPECT_EQ(drawsSince(777), c.draws) << int(c.control) << " " << c.held;
        EXPECT_EQ(k.actionStep, 1);
        EXPECT_EQ(int(ctrl[1].motionId), 344);
        EXPECT_EQ(ctrl[1].speed, 0.0f) << "the pose holds";
    }
}

// A free team-mate in front gets the quick throw, but only from a keeper
// standing between 10265 and 13337 from the centre line.
TEST_F(KeeperHolding, QuickThrowOnlyFromInsideTheBand) {
    TeamThrowChance[0] = TeamThrowChance[1] = 100;
    for (const auto& [x, throws] : {std::pair{-11000.0f, true}, std::pair{-13400.0f, false}, std::pair{-10200.0f, false}}) {
        PersonRecord& k = holder(0);
        k.pos[0] = x;
        place(5, x + 5000.0f, 0.0f, 0, 0, 0);
        geometry();
        gkState129HoldBall(1);
        EXPECT_EQ(k.actionState == GK_146_THROW, throws) << x;
        if (throws) {
            EXPECT_EQ(k.targetPerson, 5);
        }
    }
}

// Wide and deep he first faces an eighth of a turn toward his own goal's side.
TEST_F(KeeperHolding, WideAndDeepTurnsTheWantedDirection) {
    struct Case {
        float z;
        uint16_t want;
    };
    for (const Case c : {Case{0.0f, 0}, Case{4300.0f, 0}, Case{5000.0f, 8192}, Case{-5000.0f, 65536 - 8192}}) {
        PersonRecord& k = holder(0);
        k.pos[2] = c.z;
        geometry();
        k.stateWordE = 1;
        gkState129HoldBall(1);
        EXPECT_EQ(k.wantDir, c.want) << c.z;
    }
}

// The computer keeper's holding limit: half a second when his team is not
// ahead after the first half, else six seconds below 70 on handling and
// four from it. One frame over the limit he kicks (nobody to throw to).
TEST_F(KeeperHolding, ComputerHoldingLimits) {
    struct Case {
        uint32_t handling;
        uint8_t period;
        uint8_t own, other;
        int32_t limit;
    };
    // The raw values either side of 70 on the rescaled handling.
    uint32_t good = 0;
    while (good < 127 && plRescalePercent(good, 40) < 70) ++good;
    ASSERT_GT(good, 0u);
    ASSERT_GE(plRescalePercent(good, 40), 70u);
    const uint32_t poor = good - 1;
    const Case cases[] = {
        {poor, 0, 0, 0, 360}, {good, 0, 0, 0, 240}, {good, 1, 0, 0, 30},
        {poor, 1, 1, 2, 30},  {poor, 1, 2, 1, 360}, {good, 2, 3, 0, 240},
    };
    for (const Case& c : cases) {
        for (const int32_t before : {c.limit - 1, c.limit}) {
            PersonRecord& k = holder(2);
            ability(1, 6, 7, c.handling);
            mtPeriod = c.period;
            recGetTeamRecord(k.team & 1)->goals = c.own;
            recGetTeamRecord((k.team & 1) ^ 1)->goals = c.other;
            k.stateWordE = before;
            gkState129HoldBall(1);
            EXPECT_EQ(k.stateWordE, before + 1);
            EXPECT_EQ(k.actionState == GK_148_KICK_FROM_HANDS, before == c.limit)
                << "limit " << c.limit << " held " << before;
        }
    }
}

// Over the limit a throw is tried first when the side likes throwing.
TEST_F(KeeperHolding, ComputerThrowsToAFreeMateOverTheLimit) {
    TeamThrowChance[0] = TeamThrowChance[1] = 100;
    PersonRecord& k = holder(2);
    place(5, -6000.0f, 0.0f, 0, 0, 0);
    geometry();
    k.stateWordE = 360;
    gkState129HoldBall(1);
    EXPECT_EQ(k.actionState, GK_146_THROW);
    EXPECT_EQ(k.targetPerson, 5);
}

// A pad keeper releases on his commands, puts the ball down on 0x800, holds
// it back with 0x100, and kicks it anyway after four seconds.
TEST_F(KeeperHolding, PadCommandsAndTheFourSeconds) {
    struct Case {
        uint32_t bits, held;
        int32_t before;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {0, 0, 10, GK_129_HOLD_BALL, 2},
        {0, 0, 239, GK_129_HOLD_BALL, 2},
        {0, 0, 240, GK_148_KICK_FROM_HANDS, 0},
        {0, 0x2000, 10, GK_148_KICK_FROM_HANDS, 0},
        {0, 0x8000, 10, GK_148_KICK_FROM_HANDS, 0},
        {0x100, 0x2000, 10, GK_129_HOLD_BALL, 2},
        {0x100, 0, 240, GK_148_KICK_FROM_HANDS, 0},
        {0x800, 0, 10, GK_129_HOLD_BALL, 128},
        {0x900, 0x2000, 10, GK_129_HOLD_BALL, 2},
        {0, 0x4000, 10, GK_129_HOLD_BALL, 2},  // nobody free to throw to
    };
    for (const Case& c : cases) {
        PersonRecord& k = holder(2, 0);
        k.commandWord = c.bits;
        k.heldWord = c.held;
        k.stateWordE = c.before;
        gkState129HoldBall(1);
        EXPECT_EQ(k.actionState, c.state) << std::hex << c.bits << " " << c.held << std::dec << " " << c.before;
        EXPECT_EQ(k.actionStep, c.step) << std::hex << c.bits << " " << c.held << std::dec << " " << c.before;
    }
}

// He first turns toward his clearing direction by 1024 and then needs to be
// within 31 of it to let the ball go.
TEST_F(KeeperHolding, ReleaseOnlyOnceFacingOut) {
    for (const auto& [facing, goes] : {std::pair{uint16_t(35 * 256), true}, std::pair{uint16_t(36 * 256), false},
                                       std::pair{uint16_t(65536 - 35 * 256), true}}) {
        PersonRecord& k = holder(2);
        k.facing = facing;
        k.stateWordE = 1000;
        gkState129HoldBall(1);
        EXPECT_EQ(released(k), goes) << facing;
    }
}

// Play stopped: he slows to a halt and puts the ball down at his feet.
TEST_F(KeeperHolding, PlayStoppedPutsTheBallDown) {
    PersonRecord& k = holder(1);
    mtSetSeqState(SEQ_1_SITUATION, SIT_4_CORNER);
    k.runSpeed = 1500;
    gkState129HoldBall(1);
    EXPECT_EQ(k.actionStep, 144);
    gkState129HoldBall(1);
    EXPECT_EQ(k.runSpeed, 0);
    EXPECT_EQ(k.actionStep, 128);
}

// The kick from the hands at the offside stoppage (motion 640) meets the
// ball at its event frame only while that stoppage lasts. When it ended
// before (the free kick has put the ball on its spot) he lets the ball go
// and kicks nothing: a kick then sent the placed ball away with nobody to
// take the free kick, and the match waited at it for good.
TEST_F(KeeperHolding, RestartKickOnlyWhileTheStoppageLasts) {
    struct Case {
        const char* name;
        uint8_t situation;
        bool kicked;
    };
    const Case cases[] = {
        {"in the offside stoppage he kicks", 12, true},
        {"at the free kick that followed he does not", 2, false},
    };
    motion(640, 60, 34);
    for (const Case& c : cases) {
        PersonRecord& k = holder(145);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        play(1, 640, 34.0f);
        ballPlace(-10000.0f, 500.0f);
        gkState129HoldBall(1);
        EXPECT_EQ(mtBall->speed > 0, c.kicked) << c.name;
        EXPECT_EQ(BallOwner == 1, false) << c.name << ": the ball is no longer his";
        EXPECT_EQ(BallHolder == 1, false) << c.name;
        if (!c.kicked) {
            EXPECT_EQ(mtBall->pos[0], -10000.0f) << c.name << ": the ball stays on its spot";
            EXPECT_EQ(mtBall->pos[2], 500.0f) << c.name;
        }
        // The motion's end hands him on as before.
        ctrl[1].frame = 59.0f;
        ctrl[1].playCount = MOTION_ENDED;
        gkState129HoldBall(1);
        EXPECT_EQ(k.actionState, ACT_253_STOPPAGE_STAND) << c.name << ": play is stopped, he stands";
    }
}

// Facing out: stopped and within 24 of his wanted direction he is ready;
// otherwise he turns with the ball first, deep in his area with 981, else
// with 307, and the turn's end hands him to the carry.
TEST_F(KeeperHolding, FacingOutOrTurningWithTheBall) {
    struct Case {
        float x;
        uint16_t facing;
        int32_t speed;
        uint16_t step;
        int motion;
        uint16_t carryStep;
    };
    const Case cases[] = {
        {-11000.0f, 24 * 256, 0, 2, 344, 0},       {-11000.0f, 25 * 256, 0, 16, 981, 16},
        {-11000.0f, 0, 500, 16, 981, 16},          {-9800.0f, 40 * 256, 0, 17, 307, 32},
        {-10009.0f, 65536 - 40 * 256, 0, 17, 307, 32},
    };
    for (const Case& c : cases) {
        PersonRecord& k = holder(1);
        k.pos[0] = c.x;
        k.facing = c.facing;
        k.wantDir = 0;
        k.runSpeed = c.speed;
        k.stateTimer = 0;
        gkState129HoldBall(1);
        EXPECT_EQ(k.actionStep, c.step) << c.x << " " << c.facing;
        EXPECT_EQ(int(ctrl[1].motionId), c.motion) << c.x << " " << c.facing;
        if (c.step == 2) continue;
        EXPECT_EQ(ctrl[1].mirror, c.facing > 32768 ? 1 : 0) << "mirrored for a turn the other way";
        ctrl[1].playCount = MOTION_ENDED;
        gkState129HoldBall(1);
        EXPECT_EQ(k.actionState, GK_149_CARRY_BALL) << c.x;
        EXPECT_EQ(k.actionStep, c.carryStep) << c.x;
        EXPECT_EQ(k.stateTimer, gkkit::F(8));
    }
}

// The pause after facing out: while the wait runs he only slows down.
TEST_F(KeeperHolding, WaitBeforeFacingOut) {
    PersonRecord& k = holder(1);
    k.stateTimer = 3;
    k.runSpeed = 2048;
    gkState129HoldBall(1);
    EXPECT_EQ(k.actionStep, 1);
    EXPECT_EQ(k.runSpeed, 1024);
}

}  // namespace
