// The keeper's release of the ball from his hands: the throw's receiver, the
// throw motions and the ball's launch, the carry and the kick direction.
#include <gtest/gtest.h>

#include <cmath>

#include "keeperfixture.h"
#include "match/core/reads.h"
#include "match/actions/keeper/handrelease.h"
#include "match/control/padcommand.h"
#include "match/core/actionstates.h"

namespace {

constexpr int kKeeper = 1;
constexpr int kMate = 5, kMate2 = 6;
constexpr int kOpp = 16;

class Release : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        // Everybody else far away up the pitch; the keeper deep, looking out.
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, float(-8000 + 700 * i), 0, 0, 0);
        PersonRecord& k = place(kKeeper, -12000.0f, 0.0f, 0, 0, 0);
        k.refDir = 0;
        k.controlByte = 1;  // the computer
        ballAt(-12000.0f, -100.0f, 0.0f);
        BallOwner = BallHolder = kKeeper;
        for (int id : {344, 606, 607, 629, 638, 639, 640, 306}) motion(id, 60, 20);
        geometry();
    }
    PersonRecord& keeper() { return mtPersons[kKeeper]; }
};

TEST_F(Release, ThrowReceiverByDistanceAndDepth) {
    struct Case { float keeperX; float gap; int want; };
    const Case cases[] = {{-12000, 2559, 0},     {-12000, 2560, kMate}, {-12000, 8704, kMate},
                          {-12000, 8705, 0},     {-9497, 3000, kMate},  {-9496, 3000, 0}};
    for (const Case& c : cases) {
        place(kKeeper, c.keeperX, 0.0f, 0, 0, 0);
        place(kMate, c.keeperX + c.gap, 0.0f, 0, 0, 0);
        geometry();
        EXPECT_EQ(gkPickThrowTarget(kKeeper), c.want) << "keeper x " << c.keeperX << " gap " << c.gap;
    }
}

TEST_F(Release, ThrowRefusedThroughAnOpponentOrBehindHim) {
    place(kMate, -8000.0f, 0.0f, 0, 0, 0);
    place(kOpp, -11000.0f, 0.0f, 0, 0, 0);  // in the lane, the mate still free
    geometry();
    EXPECT_EQ(gkPickThrowTarget(kKeeper), 0);
    place(kOpp, 9000.0f, 0.0f, 0, 0, 0);
    keeper().refDir = 32768;  // looking back at his goal: the mate is a quarter turn or more off
    geometry();
    EXPECT_EQ(gkPickThrowTarget(kKeeper), 0);
}

// A free mate off the keeper's look within 4608 gets a lead of half his
// freedom beyond 2048: here 2500 free, lead 226.
TEST_F(Release, ThrowLeadFromFreedom) {
    PersonRecord& m = place(kMate, -12000.0f + 2700.0f, -1300.0f, 0, 0, 0);
    place(kOpp, m.pos[0], m.pos[2] - 2500.0f, 0, 0, 0);
    geometry();
    EXPECT_EQ(gkPickThrowTarget(kKeeper), kMate);
    EXPECT_EQ(keeper().throwLead, 226);
    // 15 off his look (coarse) is still too straight for a lead.
    PersonRecord& m2 = place(kMate, -12000.0f + 2700.0f, -1060.0f, 0, 0, 0);
    place(kOpp, m2.pos[0], m2.pos[2] - 2500.0f, 0, 0, 0);
    geometry();
    ASSERT_EQ(mtAngleDiffAbs(0, mtAngleTo(-12000.0f, 0.0f, m2.pos[0], m2.pos[2])), 15u);
    EXPECT_EQ(gkPickThrowTarget(kKeeper), kMate);
    EXPECT_EQ(keeper().throwLead, 0);
    // Straight ahead (within 16 of his look) there is no lead.
    place(kMate, -12000.0f + 3000.0f, 0.0f, 0, 0, 0);
    place(kOpp, -9000.0f, -2500.0f, 0, 0, 0);
    geometry();
    EXPECT_EQ(gkPickThrowTarget(kKeeper), kMate);
    EXPECT_EQ(keeper().throwLead, 0);
}

TEST_F(Release, ThrowMotionByLengthAndDepth) {
    struct Case { float keeperX; float gap; int motion; int halt; };
    const Case cases[] = {{-12000, 4609, 606, 0}, {-9800, 4609, 607, 16}, {-12000, 4608, 639, 0}, {-9800, 4608, 640, 16},
                          {-10009, 4608, 639, 0}, {-10008, 4608, 640, 16}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = place(kKeeper, c.keeperX, 0.0f, 0, 0, 0);
        place(kMate, c.keeperX + c.gap, 0.0f, 0, 0, 0);
        geometry();
        k.targetPerson = kMate;
        k.throwLead = 0;
        mtSetActionState(&k, GK_146_THROW, 0);
        gkState146Throw(kKeeper);
        EXPECT_EQ(ctrl[kKeeper].motionId, c.motion) << "x " << c.keeperX << " gap " << c.gap;
        EXPECT_EQ(k.holdTimer, c.halt);
        EXPECT_EQ(k.actionStep, 1);
        EXPECT_EQ(k.kickMode, 14);
    }
    // The deep throws after a walk start on at frame 10.
    SetUp();
    PersonRecord& k = keeper();
    place(kMate, -12000.0f + 3000.0f, 0.0f, 0, 0, 0);
    geometry();
    k.targetPerson = kMate;
    play(kKeeper, 629, 30.0f);
    mtBall->holdSmoothing = 9;
    mtSetActionState(&k, GK_146_THROW, 0);
    gkState146Throw(kKeeper);
    EXPECT_EQ(ctrl[kKeeper].motionId, 639);
    EXPECT_FLOAT_EQ(ctrl[kKeeper].frame, 10.0f);
    EXPECT_EQ(mtBall->holdSmoothing, 0);
    // No receiver: back to holding at once.
    SetUp();
    keeper().targetPerson = 0;
    mtSetActionState(&keeper(), GK_146_THROW, 1);
    gkState146Throw(kKeeper);
    EXPECT_EQ(keeper().actionState, GK_129_HOLD_BALL);
    EXPECT_EQ(keeper().actionStep, 0);
}

// At the event frame the ball leaves his hands toward the receiver, who runs
// to meet it; a mate on the line of the throw and no farther runs too.
TEST_F(Release, ThrowLaunchAtTheEventFrame) {
    PersonRecord& k = keeper();
    place(kMate, -12000.0f + 5000.0f, 0.0f, 0, 0, 0);
    place(kMate2, -12000.0f + 3000.0f, 100.0f, 0, 0, 0);  // on the line, nearer
    place(7, -12000.0f + 6000.0f, 0.0f, 0, 0, 0);        // on the line, beyond
    place(8, -12000.0f + 3000.0f, -2000.0f, 0, 0, 0);    // near, off the line
    geometry();
    k.targetPerson = kMate;
    k.throwLead = 0;
    mtSetActionState(&k, GK_146_THROW, 0);
    gkState146Throw(kKeeper);
    ASSERT_EQ(ctrl[kKeeper].motionId, 606);
    play(kKeeper, 606, 20.0f);  // the event frame, reached in play
    ctrl[kKeeper].startFlag = 0;
    ctrl[kKeeper].blendFrames = 0;
    mtSetRandomSeed(5);
    gkState146Throw(kKeeper);
    const int32_t d = 5000;
    EXPECT_EQ(BallOwner, 0) << "the throw lets the ball go";
    EXPECT_EQ(mtBall->dir, 0);
    EXPECT_GE(mtBall->speed, d + 8192) << "the speed search starts at the length plus 8192";
    EXPECT_LE(mtBall->speed, 25600) << "and is held to the throw's 25600";
    EXPECT_EQ(mtPersons[kMate].actionState, ACT_11_PASS_RECEIVER);
    EXPECT_EQ(mtPersons[kMate].stateWordC, 0u) << "no lead";
    EXPECT_EQ(mtPersons[kMate2].actionState, ACT_27_RECEIVE_RUN);
    EXPECT_EQ(mtPersons[kMate2].actionStep, 64);
    EXPECT_EQ(mtPersons[7].actionState, ACT_1_RUN);
    EXPECT_EQ(mtPersons[8].actionState, ACT_1_RUN);
    EXPECT_FLOAT_EQ(BallTouchTimer, -4.0f);
    EXPECT_GE(mtBall->curveCounter, 113);
    EXPECT_LE(mtBall->curveCounter, 128);
}

TEST_F(Release, ComputerCarryGoesBackToHoldingAfterTwoSeconds) {
    // Out of his goal's depth: nothing makes him walk.
    PersonRecord& k = place(kKeeper, -10000.0f, 0.0f, 0, 0, 0);
    mtSetActionState(&k, GK_149_CARRY_BALL, 0);
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.actionStep, 8);
    EXPECT_GE(k.carryTimer, 179) << "3 to 6 seconds, less the frame's count";
    k.stateWordE = 119;
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.actionState, GK_149_CARRY_BALL) << "one frame short of two seconds";
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.actionState, GK_129_HOLD_BALL);
    EXPECT_EQ(k.stateWordE, 6 * 60 + 1) << "above every holding limit";
}

TEST_F(Release, PadCarryWalksWhileADirectionIsHeld) {
    PersonRecord& k = keeper();
    k.controlByte = 0;
    place(kKeeper, -11000.0f, 0.0f, 0, 0, 0);
    k.heldWord = 0x100;  // no release asked
    mtSetActionState(&k, GK_149_CARRY_BALL, 0);
    gkState149CarryBall(kKeeper);
    ASSERT_EQ(k.actionStep, 8);
    EXPECT_EQ(k.carryTimer, 0) << "a pad gets no carry of its own";
    ForcedDirCode = taiAngleToPadDir(0);  // forward
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.actionStep, 16);
    EXPECT_EQ(ctrl[kKeeper].motionId, 629);
    EXPECT_EQ(k.motionSpeed, 5376);
    // Let go of the direction at a stand: the walk time runs out, he holds.
    SetUp();
    PersonRecord& k2 = keeper();
    k2.controlByte = 0;
    k2.heldWord = 0x100;
    mtSetActionState(&k2, GK_149_CARRY_BALL, 0);
    gkState149CarryBall(kKeeper);
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k2.actionState, GK_129_HOLD_BALL);
}

// The walk by the pad's direction against his look: sideways only for a
// pad, backward only while the point 16 steps on stays within 11161.
TEST_F(Release, WalkKindByDirection) {
    struct Case { uint8_t control; float x; uint16_t dir; int motion; int step; };
    const Case cases[] = {{0, -11000, 16384, 638, 48}, {1, -10000, 16384, 0, 8}, {0, -10500, 32768, 306, 32},
                          {0, -10800, 32768, 0, 8}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = place(kKeeper, c.x, 0.0f, 0, 0, 0);
        k.controlByte = c.control;
        k.heldWord = 0x100;
        k.refDir = 0;
        mtSetActionState(&k, GK_149_CARRY_BALL, 8);
        k.carryTimer = 50;
        play(kKeeper, 0, 0.0f);
        ForcedDirCode = taiAngleToPadDir(c.dir);
        gkState149CarryBall(kKeeper);
        EXPECT_EQ(ctrl[kKeeper].motionId, c.motion == 0 ? 344 : c.motion) << "control " << int(c.control) << " x " << c.x;
        EXPECT_EQ(k.actionStep, c.step) << "control " << int(c.control) << " x " << c.x;
        if (c.motion == 638) {
            EXPECT_EQ(k.kickDir, c.dir);
            EXPECT_EQ(ctrl[kKeeper].mirror, 0) << "to his left: (look - dir) past half a turn";
        }
        if (c.motion == 306) {
            EXPECT_EQ(k.wantDir, 32768) << "his way turned about; each step of the walk turns it back";
        }
    }
}

TEST_F(Release, PadKeeperKicksAfterFourSeconds) {
    PersonRecord& k = keeper();
    k.controlByte = 0;
    k.heldWord = 0x100;
    mtSetActionState(&k, GK_149_CARRY_BALL, 8);
    k.carryTimer = 10;
    k.stateWordE = 240;
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.resumeState, MT_RESUME_NONE) << "held back while at most 4 seconds";
    k.stateWordE = 241;
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.resumeState, GK_148_KICK_FROM_HANDS);
    // Without the hold-back command the limit is the same: above 4 seconds.
    k.heldWord = 0;
    k.resumeState = MT_RESUME_NONE;
    mtSetActionState(&k, GK_149_CARRY_BALL, 8);
    k.stateWordE = 240;
    gkState149CarryBall(kKeeper);
    EXPECT_EQ(k.resumeState, MT_RESUME_NONE);
}

// The holding motion once, then back to the state chosen ahead: holding,
// or the throw a pad asks for when a receiver is found.
TEST_F(Release, AwaitReleaseReturnsToTheChosenState) {
    PersonRecord& k = keeper();
    mtSetActionState(&k, GK_151_AWAIT_RELEASE, 0);
    k.stateWordE = 10;
    gkState151AwaitRelease(kKeeper);
    EXPECT_EQ(ctrl[kKeeper].motionId, 344);
    EXPECT_EQ(k.actionStep, 1);
    EXPECT_EQ(k.resumeState, GK_129_HOLD_BALL);
    EXPECT_EQ(k.stateWordE, 11);
    ctrl[kKeeper].frame = 44.0f;
    gkState151AwaitRelease(kKeeper);
    EXPECT_EQ(k.actionState, GK_151_AWAIT_RELEASE);
    ctrl[kKeeper].frame = 45.0f;
    gkState151AwaitRelease(kKeeper);
    EXPECT_EQ(k.actionState, GK_129_HOLD_BALL);
    EXPECT_EQ(k.actionStep, 0);

    place(kMate, -12000.0f + 4000.0f, 0.0f, 0, 0, 0);
    geometry();
    k.controlByte = 0;
    k.commandWord = 0x4000;  // throw
    mtSetActionState(&k, GK_151_AWAIT_RELEASE, 0);
    gkState151AwaitRelease(kKeeper);
    EXPECT_EQ(k.targetPerson, kMate);
    EXPECT_EQ(k.resumeState, GK_146_THROW);
    // A kick from the hands needs him out of his goal's depth: 9881 and more.
    k.commandWord = 0x2000;
    mtSetActionState(&k, GK_151_AWAIT_RELEASE, 0);
    gkState151AwaitRelease(kKeeper);
    EXPECT_EQ(k.resumeState, GK_148_KICK_FROM_HANDS);
    place(kKeeper, -9881.0f, 0.0f, 0, 0, 0);
    mtSetActionState(&k, GK_151_AWAIT_RELEASE, 0);
    gkState151AwaitRelease(kKeeper);
    EXPECT_EQ(k.resumeState, GK_129_HOLD_BALL) << "too far out for a kick, no throw asked";
}

TEST_F(Release, KickOutDirection) {
    struct Case { int keeper; float z; int foot; uint16_t facing; uint16_t want; };
    const Case cases[] = {
        {1, 0, 0, 0, 10240},     {1, 500, 0, 0, 10240},  {1, -500, 0, 0, 8192},  {1, -500, 1, 0, 55296},
        {1, 1000, 0, 0, 57344},  {1, 1792, 0, 0, 57344}, {1, 1793, 0, 0, 59392}, {1, 2000, 0, 0, 59392}, {1, 3000, 0, 0, 61440}, {1, -3000, 0, 0, 4096},
        {12, 3000, 0, 32768, 32768 + 4096},              {1, 0, 0, 8192, 8192},
    };
    for (const Case& c : cases) {
        PersonRecord& k = mtPersons[c.keeper];
        k.pos[2] = c.z;
        k.refDir = c.keeper == 1 ? 0 : 32768;
        k.facing = c.facing;
        ability(c.keeper, 0, 0, uint32_t(c.foot));
        EXPECT_EQ(gkKickOutDirection(c.keeper), c.want) << "keeper " << c.keeper << " z " << c.z << " foot " << c.foot;
    }
}

}  // namespace
