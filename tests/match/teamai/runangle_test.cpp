// The run angle choice and the run line's direction checks, for holders of
// both sides on a few places of the pitch.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <array>

#include "match/actions/basic/geometry.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "match/teamai/runangle.h"
#include "match/teamai/teamai.h"
#include "support/holderpitch.h"

namespace {

constexpr int kA = 5, kB = 16;  // side 0 attacks +x, side 1 attacks -x

// The persons are globals that outlive each test, while the motion controllers belong to the
// fixture object. TearDown therefore clears every motion pointer before that storage goes away.
class RunAngleTest : public ::testing::Test {
protected:
    MotionCtrl ctrl[MT_PERSONS]{};
    void SetUp() override {
        holderPitchReset(ctrl, kA);
        // The root time test changes this global, so each test starts again from 256.
        mtFrameRateFactor = 256.0f;
    }
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
        aiBehaviourReset();
    }
    // Entry k stands for the octant at k x 8192: index 2 is 16384, index 5 is 40960. A lower value
    // means a freer octant.
    static void threats(const std::array<uint8_t, 8>& t) {
        for (int k = 0; k < 8; k++) ThreatMap[k] = t[k];
    }
};

// With the facing at 16384 a threat of 90 in entry 2 is too much, and the lowest value, 20 in
// entry 5, gives 5 x 8192 = 40960; a threat of 89 still keeps the facing. The scan order shows
// only in ties: with 20 in entries 1 and 6, side 0 counts up from entry 0 and meets 1 first
// (8192), while side 1 starts at entry 4 and meets 6 first (49152).
TEST_F(RunAngleTest, LooseBallKeepsAFreeFacingElseTakesTheFreestOctantFromTheAttackedGoal) {
    struct Case {
        const char* name;
        int person;
        uint16_t facing;
        std::array<uint8_t, 8> threat;
        uint16_t want;
    };
    const Case cases[] = {
        {"facing free enough, another freer", kA, 20000, {0, 0, 89, 0, 0, 0, 0, 0}, 20000},
        {"facing at 90: the freest octant", kA, 16384, {50, 40, 90, 40, 60, 20, 30, 99}, 40960},
        {"a tie goes to the first from the goal (side 0 from 0)", kA, 16384, {50, 20, 99, 60, 60, 60, 20, 99}, 8192},
        {"a tie goes to the first from the goal (side 1 from 32768)", kB, 16384, {50, 20, 99, 60, 60, 60, 20, 99}, 49152},
        {"side 1 wraps past 57344 to 0", kB, 16384, {10, 60, 99, 99, 99, 99, 99, 99}, 0},
        {"every octant blocked: the facing", kA, 16384, {99, 99, 99, 120, 99, 99, 99, 99}, 16384},
        {"facing 65535 with all blocked gives 0", kA, 65535, {99, 99, 99, 99, 99, 99, 99, 99}, 0},
    };
    // Zero means that nobody holds the ball, which selects the threat map way of choosing.
    BallHolder = 0;
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[c.person];
        p.facing = c.facing;
        p.actionState = ACT_1_RUN;
        threats(c.threat);
        EXPECT_EQ(taiChooseRunAngle(c.person, 0), c.want) << c.name;
    }
}

// The step matters only in state 2: step 211 gives the third stored angle there, but in state 3
// the same step leaves the facing. Steps next to each other can differ too, as 209 gives the first
// angle, 210 to 212 the third and 213 the first again.
TEST_F(RunAngleTest, HeldBallRunsAlongTheBallActionsDirections) {
    struct Case { uint8_t state; uint16_t step; uint16_t want; };
    // facing 1000, kickDir 2000, kickDirB 3000, kickDirC 4000
    const Case cases[] = {
        {1, 8, 1000},  {3, 211, 1000}, {2, 9, 2000},   {2, 0, 2000},   {2, 8, 3000},   {2, 16, 3000},
        {2, 44, 3000}, {2, 69, 3000},  {2, 89, 3000},  {2, 136, 3000}, {2, 216, 3000}, {2, 210, 4000},
        {2, 211, 4000}, {2, 212, 4000}, {2, 213, 2000}, {2, 209, 2000}, {2, 88, 2000},
    };
    BallHolder = kA;
    threats({0, 0, 0, 0, 0, 0, 0, 0});
    PersonRecord& p = mtPersons[kA];
    p.facing = 1000;
    // Four different values for the facing and the three stored angles, so the result itself tells
    // which one was read.
    p.storedAngles[0] = 2000;
    p.storedAngles[1] = 3000;
    p.storedAngles[2] = 4000;
    for (const Case& c : cases) {
        p.actionState = c.state;
        p.actionStep = c.step;
        EXPECT_EQ(taiChooseRunAngle(kA, 0), c.want) << "state " << int(c.state) << " step " << c.step;
    }
    p.actionState = ACT_2_FIRST_TOUCH;
    p.actionStep = 9;
    // 65535 marks a missing direction. Step 9 reads this slot, and the marker must come out as 0
    // and not be passed on as an angle.
    p.storedAngles[0] = 65535;
    EXPECT_EQ(taiChooseRunAngle(kA, 0), 0) << "no kick direction reads as 0";
}

// Each refusal changes one input of a place that otherwise cuts in. The facing may be up to 12288
// off the goal direction: 16288 - 4000 = 12288 passes and 16289 fails. The ball direction must
// differ enough from the goal direction: 12000 - 4000 = 8000 passes and 8095 - 4000 = 4095 fails.
TEST_F(RunAngleTest, CutInOnlyWideNearTheGoalLineOnTheGoodFootsSide) {
    struct Case {
        const char* name;
        int person;
        float x, z;
        uint8_t foot;  // bit 0 of ability word 0
        uint16_t goalDir, ballMove, facing;
        int want;
    };
    const Case cases[] = {
        {"left wing, left foot clear: z below 0", kA, 10000, -5000, 0, 4000, 12000, 4000, 1},
        {"same place with the foot set", kA, 10000, -5000, 1, 4000, 12000, 4000, 0},
        {"right wing with the foot set", kA, 10000, 5000, 1, 61000, 53000, 61000, 1},
        {"not wide enough", kA, 10000, -4392, 0, 4000, 12000, 4000, 0},
        {"not near the goal line", kA, 9241, -5000, 0, 4000, 12000, 4000, 0},
        {"ball play along the goal line's way", kA, 10000, -5000, 0, 4000, 8095, 4000, 0},
        {"run line too far off the goal", kA, 10000, -5000, 0, 4000, 12000, 16289, 0},
        {"run line 12288 off still cuts in", kA, 10000, -5000, 0, 4000, 12000, 16288, 1},
        // side 1 attacks -x: its sign turns both the x and the foot's side
        {"side 1 near its goal line, z above 0, foot clear", kB, -10000, 5000, 0, 36000, 44000, 36000, 1},
        {"side 1 at the other end", kB, 10000, 5000, 0, 36000, 44000, 36000, 0},
    };
    BallHolder = 0;
    threats({0, 0, 0, 0, 0, 0, 0, 0});  // a loose ball: the run angle is the facing
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[c.person];
        p.pos[0] = c.x;
        p.pos[2] = c.z;
        // The directions are planted by hand and no geometry refresh follows, so they stay as the
        // table gives them whatever the position is.
        p.oppGoalDir = c.goalDir;
        p.refDir = c.ballMove;
        p.facing = c.facing;
        p.actionState = ACT_1_RUN;
        SquadParamRecord* sq = mtPersonSquad(&p);
        ASSERT_NE(sq, nullptr);
        // Only bit 0 is replaced and the rest of the ability word stays. The foot column must be 0
        // or 1, or it would spill into the neighbouring bits.
        sq->ability[0] = (sq->ability[0] & ~1u) | c.foot;
        EXPECT_EQ(aiCutInCheck(c.person), c.want) << c.name;
    }
}

// The distance is measured in both axes from the middle of the goal at x 13465 or -13465, and
// compared squared. 2734 squared is 7474756, within the limit, and 2735 squared is 7480225, beyond
// it. A keeper on the line but 2800 to the side is therefore off it as well.
TEST_F(RunAngleTest, OpposingKeeperOffHisLineBeyondTheLimit) {
    struct Case { const char* name; int asker; float kx, kz; int want; };
    // 7476800 is about 2734 squared.
    const Case cases[] = {
        {"keeper 12 on his line", kA, 13465, 0, 0},
        {"keeper 12 2734 out", kA, 13465 - 2734, 0, 0},
        {"keeper 12 2735 out", kA, 13465 - 2735, 0, 1},
        {"keeper 12 wide of the post", kA, 13465, -2800, 1},
        {"keeper 1 on his line", kB, -13465, 0, 0},
        {"keeper 1 far out", kB, -9000, 1000, 1},
    };
    for (const Case& c : cases) {
        // The keeper is looked up from the asker, so the same table serves both sides: 12 for
        // person 5 and 1 for person 16.
        PersonRecord& k = mtPersons[plOtherSideFirstPerson(c.asker)];
        k.pos[0] = c.kx;
        k.pos[2] = c.kz;
        EXPECT_EQ(aiOppKeeperOffLine(c.asker), c.want) << c.name;
    }
}

// Ball speed carries 256 to one unit of the runner's velocity. 5 x 256 is therefore slower than a
// velocity of 10 and gives -1, while 30 x 256 is faster and gives 1.
TEST_F(RunAngleTest, BallDirectionRelativeToTheRunner) {
    struct Case { const char* name; uint16_t ballDir; int32_t speed; float vx, vz; uint16_t toBall; int want; };
    const Case cases[] = {
        {"ball ahead running on faster", 0, 30 * 256, 10.0f, 0.0f, 0, 1},
        {"ball ahead but he runs faster", 0, 5 * 256, 10.0f, 0.0f, 0, -1},
        {"ball coming back at him", 32768, 20 * 256, 0.0f, 0.0f, 0, -1},
        {"ball rolling square", 16384, 20 * 256, 0.0f, 0.0f, 0, 0},
    };
    PersonRecord& p = mtPersons[kA];
    for (const Case& c : cases) {
        mtBall->dir = c.ballDir;
        mtBall->speed = c.speed;
        // The velocity has two entries, x then z, unlike the position, where z is at index 2.
        p.vel[0] = c.vx;
        p.vel[1] = c.vz;
        p.angleToBall = c.toBall;
        EXPECT_EQ(aiBallRelativeDirSign(kA), c.want) << c.name;
    }
}

// Both divisors can vanish: the frame rate factor in k, and k itself once truncated. Either case
// must return 0, as must a negative value inside the root or a root smaller than h.
TEST_F(RunAngleTest, RootTimeOfASlowingBallGuardsItsDivisor) {
    struct Case { int32_t a, b, c; float f; int32_t want; };
    const Case cases[] = {
        // k = 256c/F, h = (b/2)/k, trunc(sqrt(aF/k - h*h)) - h
        {1000, 200, 1, 256.0f, 395},   // h 100, sqrt(256000 - 10000) = 495.9
        {1000, 200, 2, 256.0f, 304},   // k 2, h 50, sqrt(128000 - 2500) = 354.2
        {1000, 200, 1, 128.0f, 197},   // k 2, h 50, sqrt(64000 - 2500) = 247.9
        {0, 200, 1, 256.0f, 0},        // nothing to cover: negative inside the root
        {10, 2000, 1, 256.0f, 0},      // h 1000 beyond the root
        {1000, 0, 4, 256.0f, 252},     // no speed: sqrt(64000) = 252.9
        {1000, 200, 0, 256.0f, 0},     // no slowing: k 0 is guarded
        {1000, 200, 1, 512.0f, 0},     // k = 0.5 truncates to 0
        {1000, 200, 1, 0.0f, 0},       // no frame rate
    };
    for (const Case& c : cases) {
        mtFrameRateFactor = c.f;
        EXPECT_EQ(taiRootTime(c.a, c.b, c.c), c.want) << c.a << " " << c.b << " " << c.c << " F " << c.f;
    }
    // The last case leaves 0 here, so the usual factor is put back for whatever runs next.
    mtFrameRateFactor = 256.0f;
}

// The answer has three grades: 0 when he is not on the ball, 1 when he is but nobody near runs at
// him, and 2 when an opponent within 400 does.
TEST_F(RunAngleTest, PressureOnTheRunLine) {
    PersonRecord& p = mtPersons[kA];
    PersonRecord& o = mtPersons[16];
    p.pos[0] = 0.0f;
    p.pos[2] = 0.0f;
    p.facing = 0;
    p.actionState = ACT_3_DRIBBLE;
    threats({0, 0, 0, 0, 0, 0, 0, 0});
    BallHolder = 9;  // someone else holds it and he is no active person
    EXPECT_EQ(aiPressureOnRunLine(kA), 0);
    BallHolder = kA;
    o.pos[0] = 5000.0f;
    o.pos[2] = 0.0f;
    // Distances and angles between persons are stored in their records, so a moved position counts
    // only after this refresh.
    for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    EXPECT_EQ(aiPressureOnRunLine(kA), 1) << "nobody within 400";
    o.pos[0] = 300.0f;
    for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    struct Case { uint16_t oppMove; int want; };
    // angleTo[5] from 16 is 32768: running within 16384 of it runs at him.
    for (const Case c : {Case{32768, 2}, Case{16384, 2}, Case{16383, 1}, Case{0, 1}}) {
        // The bound is inclusive: 32768 - 16384 is exactly 16384 and still gives 2, while 16383 is
        // one step too far off and gives 1. The direction is read straight from the record, so no
        // refresh is needed.
        o.moveDir = c.oppMove;
        EXPECT_EQ(aiPressureOnRunLine(kA), c.want) << c.oppMove;
    }
    BallHolder = 0;
    taiSideActivePair[0][1] = kA;  // the second active person counts as on the ball
    // The loop above ended on 0, which would give 1, so the opponent is turned back toward him.
    o.moveDir = 32768;
    EXPECT_EQ(aiPressureOnRunLine(kA), 2);
}

}  // namespace
