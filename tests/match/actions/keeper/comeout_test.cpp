// The keeper coming off his line: the request check, the meet point behind
// his line, the charge at a carrier and the movement kind of the run.
#include <gtest/gtest.h>

#include <string>

#include "keeperfixture.h"
#include "match/core/reads.h"
#include "match/actions/keeper/comeout.h"
#include "match/core/actionstates.h"
#include "match/core/match.h"
#include "match/core/situation.h"
#include "match/core/frame.h"
#include "match/control/padinput.h"

namespace {

constexpr int kKeeper = 1;
constexpr int kOpp = 16;
constexpr uint32_t kCome = 0x10000;

class ComeOut : public KeeperTest {
protected:
    void SetUp() override {
        KeeperTest::SetUp();
        for (int i = 2; i < MT_PERSONS; ++i) place(i, 9000.0f, float(-8000 + 700 * i), 0, 0, 0);
        place(kKeeper, -12000.0f, 0.0f, 0, 0, 0);
        taiSideActivePair[1][0] = kOpp;
        taiSideActivePair[0][0] = 5;
        for (int id : {300, 419, 423, 1000}) motion(id, 40, 10);
        ballAt(-8000.0f, -28.0f, 0.0f, 3000, 32768);
        mtBall->meetX = -10000.0f;
        mtBall->meetZ = 0.0f;
        geometry();
        mtSetActionState(&keeper(), GK_157_COME_OUT, 1);
    }
    PersonRecord& keeper() { return mtPersons[kKeeper]; }
};

// Without the request he is back in ready the same frame once the ball is
// farther than 3072; nearer, a counting hold keeps him coming.
TEST_F(ComeOut, RequestGoneBackToReady) {
    PersonRecord& k = keeper();
    k.heldWord = 0;
    for (const auto& [ballX, state] : {std::pair{-12000.0f + 3073.0f, 130}, std::pair{-12000.0f + 3072.0f, 157}}) {
        mtSetActionState(&k, GK_157_COME_OUT, 1);
        k.gkHoldOff = 5;
        ballAt(ballX, -28.0f, 0.0f, 3000, 32768);
        geometry();
        gkState157ComeOut(kKeeper);
        EXPECT_EQ(k.actionState, state) << "ball x " << ballX;
    }
    // The hold run out, by his gap to the ball record's meet point: near it
    // (within 256) or with the ball long played, he is back in ready within
    // 192 or on every eighth frame, and else stands this frame, both points
    // as they were. Farther off a fresh ball leaves the request check to
    // him: he runs on to his own point, 2000 from him.
    struct Case { float gap; uint32_t frame; bool longPlayed; int state; bool runsOn; };
    const Case cases[] = {{192, 3, true, 130, false},  {193, 3, true, 157, false}, {193, 8, true, 130, false},
                          {256, 3, false, 157, false}, {256, 8, false, 130, false}, {257, 3, false, 157, true},
                          {257, 8, false, 157, true},  {1000, 3, true, 157, false}};
    for (const Case& c : cases) {
        place(kKeeper, -12000.0f, 0.0f, 0, 0, 0);
        ballAt(-10000.0f, -28.0f, 0.0f, 3000, 32768);
        geometry();
        mtSetActionState(&k, GK_157_COME_OUT, 1);
        k.gkHoldOff = 0;
        k.stateWordA = -10000;
        k.stateWordB = 0;
        mtBall->meetX = -12000.0f + c.gap;
        mtBall->meetZ = 0.0f;
        BallTouchTimer = c.longPlayed ? float(taiFramesToSteps(24) + 1) : 0.0f;
        mtFrameCounter = c.frame;
        gkState157ComeOut(kKeeper);
        const std::string name = "gap " + std::to_string(int(c.gap)) + " frame " + std::to_string(c.frame);
        EXPECT_EQ(k.actionState, c.state) << name;
        if (c.state == GK_157_COME_OUT) {
            EXPECT_EQ(k.stateWordA, -10000) << name;
            EXPECT_EQ(k.stateWordB, 0) << name;
            EXPECT_FLOAT_EQ(mtBall->meetX, c.runsOn ? -10000.0f : -12000.0f + c.gap) << name;
        }
    }
    BallTouchTimer = 0.0f;
}

TEST_F(ComeOut, MeetPointHeldInsideThePostsBehindHisLine) {
    PersonRecord& k = place(kKeeper, -13500.0f, 0.0f, 0, 0, 0);
    k.heldWord = kCome;
    mtBall->meetX = -13600.0f;
    mtBall->meetZ = 2000.0f;
    geometry();
    mtSetActionState(&k, GK_157_COME_OUT, 1);
    gkState157ComeOut(kKeeper);
    EXPECT_EQ(k.stateWordA, -13337);
    EXPECT_EQ(k.stateWordB, 683);
    // In front of his line the meet point keeps its z.
    place(kKeeper, -13000.0f, 0.0f, 0, 0, 0);
    mtBall->meetZ = 2000.0f;
    mtSetActionState(&k, GK_157_COME_OUT, 1);
    gkState157ComeOut(kKeeper);
    EXPECT_EQ(k.stateWordB, 2000);
}

TEST_F(ComeOut, OnlyTheKeepersComeOut) {
    mtSetActionState(&mtPersons[3], GK_157_COME_OUT, 1);
    gkState157ComeOut(3);
    EXPECT_EQ(mtPersons[3].actionState, ACT_7_MOVE_TO_POSITION);
    keeper().formationPos = 9;
    gkState157ComeOut(kKeeper);
    EXPECT_EQ(keeper().actionState, ACT_7_MOVE_TO_POSITION);
}

// The charge at a carrier coming at him: the straight charge 1000 (step 144),
// not when the ball is beyond 5632 or within 768 of him.
TEST_F(ComeOut, ChargeAtTheCarrier) {
    PersonRecord& k = keeper();
    PersonRecord& o = place(kOpp, -10500.0f, 0.0f, 32768, 32768, 3000);
    o.facing = 32768;
    motion(773, 60, 20);
    play(kOpp, 773, 16.0f);  // in his kick's window
    ballAt(-10600.0f, -28.0f, 0.0f, 3000, 32768);
    geometry();
    const uint32_t a = mtAngleTo(k.pos[0], k.pos[2], -10500.0f, 0.0f);
    ASSERT_EQ(gkTryChallengeCarrier(kKeeper, kOpp, a, 1500), 1);
    EXPECT_EQ(k.actionState, GK_157_COME_OUT);
    EXPECT_EQ(k.actionStep, 144);
    EXPECT_EQ(ctrl[kKeeper].motionId, 1000);
    EXPECT_EQ(k.runSpeed, 1024) << "at least 1024";
    // His run turns onto the charge's line when within 64 of it.
    for (const auto& [off, snaps] : {std::pair{64u, true}, std::pair{65u, false}}) {
        const uint16_t before = uint16_t(a + off * 256u);
        k.moveDir = before;
        ASSERT_EQ(gkTryChallengeCarrier(kKeeper, kOpp, a, 1500), 1);
        EXPECT_EQ(int(k.moveDir), snaps ? int(uint16_t(a)) : int(before)) << "run " << off << " off";
    }
    for (float ballX : {-12000.0f + 5633.0f, -12000.0f + 768.0f}) {
        mtSetActionState(&k, GK_130_READY, 0);
        ballAt(ballX, -28.0f, 0.0f, 3000, 32768);
        geometry();
        EXPECT_EQ(gkTryChallengeCarrier(kKeeper, kOpp, a, 1500), 0) << "ball x " << ballX;
        EXPECT_EQ(k.actionState, GK_130_READY);
    }
}

// An opponent running at goal past him toward the near post (the line to
// him 114 coarse off the opponent's run) is not charged.
TEST_F(ComeOut, NoChargeAtARunnerPastHimToThePost) {
    PersonRecord& k = place(kKeeper, -12500.0f, 0.0f, 0, 0, 0);
    PersonRecord& o = place(kOpp, -11500.0f, 1500.0f, 0, 0, 3000);
    motion(773, 60, 20);
    play(kOpp, 773, 16.0f);
    ballAt(o.pos[0], -28.0f, o.pos[2], 3000, 0);
    geometry();
    o.facing = o.oppGoalDir;
    k.facing = k.angleTo[kOpp];
    ASSERT_EQ(mtAngleDiffAbs(k.angleTo[kOpp], o.oppGoalDir), 114u);
    const uint32_t a = k.angleTo[kOpp];
    EXPECT_EQ(gkTryChallengeCarrier(kKeeper, kOpp, a, 1000), 0);
    EXPECT_EQ(k.actionState, GK_157_COME_OUT) << "unchanged";
    EXPECT_EQ(ctrl[kKeeper].motionId, 0);
    // Within 1152 of the ball he charges him all the same.
    for (const auto& [dist, charges] : {std::pair{1153u, 0}, std::pair{1152u, 1}}) {
        k.ballDist = dist;
        EXPECT_EQ(gkTryChallengeCarrier(kKeeper, kOpp, a, 1000), charges) << "ball " << dist;
    }
}

// From a run (motion 300) straight at the carrier he lunges: motion 419,
// step 145, mirrored to the side the carrier lies on; a lunge motion too
// short to turn in turns nothing.
TEST_F(ComeOut, LungeFromARun) {
    PersonRecord& k = keeper();
    PersonRecord& o = place(kOpp, -10500.0f, 300.0f, 32768, 32768, 3000);
    o.facing = 32768;
    motion(773, 60, 20);
    play(kOpp, 773, 16.0f);
    ballAt(-10600.0f, -28.0f, 300.0f, 3000, 32768);
    geometry();
    for (const auto& [frames, turns] : {std::pair{40, true}, std::pair{2, false}}) {
        motion(419, frames, 10);
        play(kKeeper, 300, 5.0f);
        k.facing = 0;
        k.moveDir = 0;
        k.runSpeed = 2000;
        mtSetActionState(&k, GK_130_READY, 0);
        const uint32_t u = k.angleTo[kOpp];
        ASSERT_EQ(gkTryChallengeCarrier(kKeeper, kOpp, u, 1500), 1) << "frames " << frames;
        EXPECT_EQ(ctrl[kKeeper].motionId, 419);
        EXPECT_EQ(k.actionStep, 145);
        EXPECT_EQ(ctrl[kKeeper].mirror, 1) << "the carrier (toward +z) lies clockwise of his run";
        EXPECT_EQ(k.runSpeed, 2560);
        EXPECT_EQ(k.motionSpeed, 2560);
        EXPECT_EQ(k.turnRate != 0, turns) << "frames " << frames;
    }
}

// The follow-through of a penalty dive: slower than 5120 he settles, else
// the lunge again at 85 % (never below 2048).
TEST_F(ComeOut, ChargeFollowThrough) {
    PersonRecord& k = keeper();
    k.heldWord = kCome;
    struct Case { int32_t saved; int motion; int32_t speed; int step; };
    const Case cases[] = {{5119, 423, 5119 * 40 / 100, 0}, {5120, 419, 4352, 146}, {10000, 419, 8500, 146}};
    for (const Case& c : cases) {
        mtSetActionState(&k, GK_157_COME_OUT, 146);
        play(kKeeper, 419, 0.0f);
        ctrl[kKeeper].playCount = MOTION_ENDED;
        k.motionSpeed = c.saved;
        k.runSpeed = c.saved;
        gkState157ComeOut(kKeeper);
        EXPECT_EQ(ctrl[kKeeper].motionId, c.motion) << "saved " << c.saved;
        EXPECT_EQ(k.runSpeed, c.speed) << "saved " << c.saved;
        EXPECT_EQ(k.actionStep, c.step);
    }
}

// Near the ball with his point in his area he plays it as a field player
// (resume state 10); the ball 1024 or more away, or a re-aim running, or a
// holder, and he does not.
TEST_F(ComeOut, ClearanceAsAFieldPlayer) {
    PersonRecord& k = keeper();
    struct Case { float ballX; uint8_t reaim; uint8_t holder; int resume; };
    const Case cases[] = {{-12000 + 1023, 0, 0, 10}, {-12000 + 1024, 0, 0, 255}, {-12000 + 500, 5, 0, 255},
                          {-12000 + 500, 0, 5, 255}};
    place(kOpp, -11000.0f, 1500.0f, 0, 0, 0);  // an opponent within 2048
    for (const Case& c : cases) {
        ballAt(c.ballX, -28.0f, 0.0f, 3000, 32768);
        geometry();
        k.stateWordA = -11000;
        k.stateWordB = 0;
        k.reaimTimer = c.reaim;
        k.resumeState = MT_RESUME_NONE;
        BallHolder = c.holder;
        gkTryClearBall(kOpp, 1000);
        EXPECT_EQ(k.resumeState, c.resume) << "ball x " << c.ballX << " reaim " << int(c.reaim) << " holder " << int(c.holder);
    }
    BallHolder = 0;
}

// The movement kind by the first rule that decides.
TEST_F(ComeOut, MovementKindRules) {
    PersonRecord& k = keeper();
    k.gkMoveKind = 1;
    k.runSpeed = 6400;
    mtBall->keeperSaveFlag = 3;
    gkChooseComeStep(kKeeper, 2000, 0, 0, 0);
    EXPECT_EQ(k.gkMoveKind, 4) << "a blocking save under way";
    mtBall->keeperSaveFlag = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_12_FOUL_STOPPAGE);
    gkChooseComeStep(kKeeper, 1000, 0, 0, 0);
    EXPECT_EQ(k.gkMoveKind, 2) << "sequence 12";
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // Slow and near: kind 4 from 192 on; nearer, only a slow keeper.
    // (u the facing's coarse offset from the meet point: below 2u + 32 he is near too.)
    struct Case { int32_t d; int32_t speed; uint32_t u; uint16_t before; uint16_t want; };
    const Case cases[] = {{192, 500, 0, 1, 4},  {191, 500, 0, 1, 4},  {191, 6400, 0, 1, 1}, {191, 6400, 0, 0, 0},
                          {191, 6144, 0, 1, 4}, {192, 6400, 81, 1, 4}};
    for (const Case& c : cases) {
        k.gkMoveKind = c.before;
        k.runSpeed = c.speed;
        k.gkGuardDir = 0;
        gkChooseComeStep(kKeeper, c.d, 0, 0, c.u);
        EXPECT_EQ(k.gkMoveKind, c.want) << "d " << c.d << " speed " << c.speed << " u " << c.u;
    }
}

// The kind past the first rules, by the run's distance d, his speed and the
// angles (each from his line to the ball): the meet point's bearing a, his
// guard g, the ball's run and his guard direction. Without a holder a near
// loose ball turned away from his guard is met by stepping (4); a late run
// at an angle to his guard charges (3); a slow keeper takes the run (2)
// unless already charging or stepping near the point; a fast one in any
// other kind steps or charges by his guard's turn. With a holder, late,
// the meet point a quarter turn or more off the ball's bearing is charged.
TEST_F(ComeOut, MovementKindNearAndLateRules) {
    PersonRecord& k = keeper();
    ballAt(-10000.0f, -28.0f, 0.0f, 3000, 32768);
    geometry();
    const uint32_t atb = k.angleToBall;
    constexpr uint32_t kHalf = 32768, kQuarter = 16384, kCoarse = 256;
    // The ball long played: touched 32 frames ago or more.
    const float kLong = float(taiFramesToSteps(32));
    struct Case { uint8_t holder; uint16_t before; int32_t d; int32_t speed; uint32_t a, g, ballDir, guard;
                  int32_t wanted; float touched; uint16_t want; const char* why; };
    const Case cases[] = {
        {0, 1, 700, 2000, kQuarter, 0, kHalf, 0, 0, 0.0f, 4, "near loose ball, guard 64 off the point"},
        {0, 1, 500, 2000, 0, 0, kHalf, 0, 0, 0.0f, 4, "near loose ball on his guard, low"},
        {0, 0, 800, 2000, 0, 0, kHalf, 0, 0, 0.0f, 3, "late, the guard turned from the ball's run"},
        {0, 3, 800, 2000, 0, 0, kHalf, 0, 0, 0.0f, 3, "slow, charging near the point"},
        {0, 4, 800, 2000, 0, 0, kHalf, 0, 0, 0.0f, 4, "slow, stepping near the point"},
        {0, 1, 800, 2000, 0, 0, kHalf, 0, 0, 0.0f, 2, "slow, another kind"},
        {0, 1, 800, 7000, 0, 0, kHalf, 0, 0, 0.0f, 4, "fast, guard on the point"},
        {0, 1, 800, 7000, 0, 96 * kCoarse, kHalf, 0, 0, 0.0f, 3, "fast, guard 96 off the point"},
        {0, 1, 800, 7000, 0, 95 * kCoarse, kHalf, 0, 0, 0.0f, 4, "fast, guard 95 off the point"},
        {0, 3, 1100, 7000, 0, 0, kHalf, 0, 0, 0.0f, 3, "fast, charging"},
        {kOpp, 0, 800, 2000, 96 * kCoarse, 96 * kCoarse, 0, 0, 0, 0.0f, 3, "held, the point 96 off the ball"},
        {kOpp, 0, 800, 2000, 95 * kCoarse, 95 * kCoarse, 0, 0, 0, 0.0f, 0, "held, the point 95 off the ball"},
        {0, 1, 800, 2000, 0, 0, kHalf, 0, 6000, kLong, 0, "long played, a fast run wanted, facing the point"},
        {0, 1, 800, 2000, 0, 0, kHalf, 0, 6000, kLong - 1.0f, 2, "fresh, a fast run wanted"},
        {0, 0, 800, 4353, 0, 0, kHalf, 0, 3001, 0.0f, 0, "late, running on straight above 4352"},
        {0, 0, 800, 4352, 0, 0, kHalf, 0, 3001, 0.0f, 3, "late, running at 4352"},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    BallTouchTimer = 0.0f;
    k.kickMode = 1;
    k.reaimTimer = 0;
    k.topSpeed = 3000;
    k.facing = k.moveDir = uint16_t(atb);
    for (const Case& c : cases) {
        BallHolder = c.holder;
        k.stateWordE = c.wanted;
        BallTouchTimer = c.touched;
        k.gkMoveKind = c.before;
        k.runSpeed = c.speed;
        k.gkGuardDir = uint16_t(atb + c.guard);
        mtBall->dir = uint16_t(atb + c.ballDir);
        gkChooseComeStep(kKeeper, c.d, uint32_t(uint16_t(atb + c.g)), uint32_t(uint16_t(atb + c.a)), 0);
        EXPECT_EQ(int(k.gkMoveKind), int(c.want)) << c.why;
    }
    BallHolder = 0;
    BallTouchTimer = 0.0f;
    // A high ball within 768 with a shot on target, his guard turned from
    // its run and he facing his guard: he steps (4); no shot on target and
    // the slow keeper runs (2).
    ballAt(-11500.0f, -1500.0f, 0.0f, 3000, 0);
    mtBall->state = 0;
    geometry();
    ASSERT_LT(k.ballDist, 768u);
    k.stateWordE = 0;
    k.facing = kHalf;
    for (const auto& [onTarget, want] : {std::pair{1, 4}, std::pair{0, 2}}) {
        k.gkShotOnTarget = uint8_t(onTarget);
        k.gkMoveKind = 1;
        k.runSpeed = 2000;
        gkChooseComeStep(kKeeper, 800, kHalf, kHalf, 0);
        EXPECT_EQ(int(k.gkMoveKind), want) << "shot on target " << onTarget;
    }
    k.gkShotOnTarget = 0;
}

// The ball passes over him when in flight above his reach at 648: the
// stature's six bits (from bit 14 of his ability word 9) set the height.
TEST_F(ComeOut, AerialBallByStature) {
    struct Case { uint32_t bits; uint8_t state; float y; int passing; };
    // Stature 149 reaches 527, stature 211 reaches 747.
    const Case cases[] = {{1, 1, -528.0f, 1}, {1, 1, -525.0f, 0}, {63, 1, -748.0f, 1}, {63, 1, -700.0f, 0},
                          {63, 2, -900.0f, 0}};
    for (const Case& c : cases) {
        ability(kKeeper, 9, 14, c.bits);
        ballAt(-10000.0f, c.y, 0.0f, 3000, 32768);
        mtBall->state = c.state;
        EXPECT_EQ(gkAerialBallPassing(kKeeper), c.passing) << "bits " << c.bits << " y " << c.y << " state " << int(c.state);
    }
}

// The straight charge ended at a taken restart: with the request held on
// his pad he settles a step (128) toward the ball's side of the pitch;
// without it where he stands.
TEST_F(ComeOut, ChargeEndsAStepTowardTheBall) {
    PersonRecord& k = keeper();
    k.controlByte = 0;
    k.moveTimer = 0;
    const uint32_t pad = k.controllerSlot;
    ASSERT_LT(pad, uint32_t(PAD_INPUT_SLOTS));
    mtRestartKind = 8;
    struct Case { uint32_t held; float ballZ; int32_t wordB; };
    const Case cases[] = {{kCome, -500.0f, -128}, {kCome, 500.0f, 128}, {kCome, 0.0f, 128}, {0, -500.0f, 300}};
    for (const Case& c : cases) {
        place(kKeeper, -12000.0f, 300.0f, 0, 0, 0);
        MatchInputBlock[pad].held = c.held;
        ballAt(-10000.0f, -28.0f, c.ballZ, 3000, 32768);
        geometry();
        mtSetActionState(&k, GK_157_COME_OUT, 144);
        play(kKeeper, 1000, 0.0f);
        ctrl[kKeeper].playCount = MOTION_ENDED;
        gkState157ComeOut(kKeeper);
        EXPECT_EQ(k.stateWordB, c.wordB) << "held " << c.held << " ball z " << c.ballZ;
        EXPECT_EQ(k.actionStep, 0);
    }
    MatchInputBlock[pad].held = 0;
    mtRestartKind = 0;
}

// On the run a fresh choice of the plain run (0) against a ball running
// away from his line to it holds unless he is in kick mode 2.
TEST_F(ComeOut, RunKindHeldOutsideKickModeTwo) {
    PersonRecord& k = keeper();
    k.heldWord = kCome;
    k.runSpeed = 0;
    k.kickMode = 0;
    k.modeTimer = 0;
    k.reaimTimer = 0;
    BallHolder = kOpp;  // the holder nearer the ball than he
    ballAt(5000.0f, -28.0f, 0.0f, 3000, 0);
    geometry();
    mtBall->dir = uint16_t(k.angleToBall + 32768u);
    k.gkGuardDir = uint16_t(k.angleTo[kOpp] + 32768u);
    mtSetActionState(&k, GK_157_COME_OUT, 1);
    gkState157ComeOut(kKeeper);
    EXPECT_EQ(k.actionState, GK_157_COME_OUT);
    EXPECT_EQ(int(k.modeTimer), taiFramesToSteps(8)) << "the kind chosen afresh";
    EXPECT_EQ(int(k.gkMoveKind), 0);
    BallHolder = 0;
}

}  // namespace
