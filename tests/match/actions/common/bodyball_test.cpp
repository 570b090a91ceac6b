// The ball against the body points: who is never touched, which point is
// met from which sample of the ball's step, the test-only and place-only
// modes, and the ball played off the body with the direction, lift and speed
// worked by hand.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstring>

#include "match/actions/common/bodyball.h"
#include "match/control/motion/touch.h"
#include "match/core/framepoint.h"
#include "match/core/situation.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"
#include "support/fallpersons.h"

namespace {

constexpr int kP = 5;
constexpr uint16_t kFacing = 49152;  // the model matrix turns nothing at this facing
constexpr float kAway = -3000.0f;    // joints parked far overhead

// Person 5 with a display object whose every joint comes from its bind
// matrix: each joint is put where the test wants it on the pitch.
class BodyContact : public FallsTest {
protected:
    float bind[16 * 24]{};
    ModelShared shared{};
    MeshInstance inst{};
    ObjPart part{};
    ObjModel model{};
    EngineObject obj{};
    PersonRecord* p = nullptr;

    void SetUp() override {
        FallsTest::SetUp();
        shared.matrices = bind;
        shared.nodeCount = 24;
        inst.shared = &shared;
        inst.nodeCount = 0;  // nothing posed: all joints from the bind table
        part.inst = &inst;
        model.curBody[0] = &part;
        obj.state = OBJ_SETUP;
        obj.model = &model;
        for (auto& s : obj.boneScales)
            for (float& f : s) f = 1.0f;
        ctrl[kP].object = &obj;
        p = &place(kP, 0.0f, 0.0f, kFacing, kFacing, 0);
        p->actionState = ACT_7_MOVE_TO_POSITION;
        for (int i = 0; i < 4; ++i) model.world[i * 5] = 1.0f;  // the person at the origin
        for (int j = 0; j < 24; ++j) joint(j, 0.0f, kAway, 0.0f);
        LastToucherHistory[0] = 255;
        BallTouchTimer = 100.0f;
        ball(0, 2000.0f, -28.0f, 6000.0f, 0.0f);
    }
    void TearDown() override {
        ctrl[kP].object = nullptr;
        FallsTest::TearDown();
    }
    // Joint j at the pitch point (x, y, z) about the person at the origin.
    void joint(int j, float x, float y, float z) {
        float* m = bind + 16 * j;
        std::memset(m, 0, 64);
        for (int i = 0; i < 4; ++i) m[i * 5] = 1.0f;
        m[12] = -x / 5.0f, m[13] = y / 5.0f, m[14] = z / 5.0f;
    }
    // The ball at x now and at x + step next (prediction and previous
    // position alike), its speed and direction.
    static void ball(uint16_t dir, int32_t speed, float y, float x, float step, float z = 0.0f) {
        BallRecord& b = *mtBall;
        b.pos[0] = x, b.pos[1] = y, b.pos[2] = z;
        b.prevPos[0] = x - step, b.prevPos[1] = y, b.prevPos[2] = z;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            b.predX[i] = x + step * float(i + 1);
            b.predY[i] = y;
            b.predZ[i] = z;
        }
        b.dir = dir;
        b.speed = speed;
        b.vertSpeed = 0.0f;
        b.state = BALL_ROLLING;
        b.touchKind = 1;
    }
};

TEST_F(BodyContact, NeverTouchedFarOffOrWhileAKeeperHoldsIt) {
    struct Case {
        const char* name;
        float ballX;
        uint8_t owner, situation, last, countdown;
        uint16_t flight;
        int want;
    };
    const Case cases[] = {
        {"640 units off", 640, 0, 1, 255, 0, 1, 1},
        {"641 units off", 641, 0, 1, 255, 0, 1, 0},
        {"his own ball", 30, kP, 1, 255, 0, 1, 0},
        {"a keeper holds it", 30, 12, 1, 255, 0, 1, 0},
        {"the other keeper holds it", 30, 1, 1, 255, 0, 1, 0},
        {"an outfielder holds it", 30, 7, 1, 255, 0, 1, 1},
        {"situation 12", 30, 0, 12, 255, 0, 1, 0},
        {"just touched by him", 30, 0, 1, kP, 2, 1, 0},
        {"just touched by him, kind 13", 30, 0, 1, kP, 2, 13, 1},
        {"touched by him a while ago", 30, 0, 1, kP, 0, 1, 1},
    };
    for (const Case& c : cases) {
        joint(0, c.ballX, -28.0f, 0.0f);  // a point right at the ball
        ball(32768, 2000, -28.0f, c.ballX, 0.0f);
        BallOwner = c.owner;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        LastToucherHistory[0] = c.last;
        mtBall->reachCountdown = c.countdown;
        mtBall->touchKind = c.flight;
        EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 1), c.want) << c.name;
    }
    // A person whose body is not shown has nothing to meet the ball with,
    // whatever point the last joint query left behind.
    BallOwner = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    LastToucherHistory[0] = 255;
    ball(32768, 2000, -28.0f, 30.0f, 0.0f);
    obj.state = 0;
    BodyPoint[0] = 30.0f, BodyPoint[1] = -28.0f, BodyPoint[2] = 0.0f;
    EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 1), 0);
}

// Test only: the nearest allowed point within its radius, ContactDir and
// the joint set, nothing of the ball changed.
TEST_F(BodyContact, TestModeNamesTheNearestAllowedPoint) {
    joint(12, 20, -28, 0);  // row 4, the foot, radius 56: 40 from the ball
    joint(13, 35, -28, 0);  // row 9, the other foot: 25 from it
    joint(0, 60, -28, -50);  // row 0, radius 64: 50 off it toward -z
    ball(32768, 3000, -28.0f, 60.0f, 0.0f);
    const BallRecord before = *mtBall;
    struct Case {
        const char* name;
        int kind;
        uint8_t mirror;
        uint8_t joint;
        uint16_t dir;
    };
    const Case cases[] = {
        {"the nearer foot", 24, 0, 13, 0},
        {"kind 21 leaves out the feet", 21, 0, 0, 49152},
        {"kind 18 not mirrored: only row 4", 18, 0, 12, 0},
        {"kind 18 mirrored: only row 9", 18, 1, 13, 0},
    };
    for (const Case& c : cases) {
        ctrl[kP].mirror = c.mirror;
        ContactJoint = 255;
        mtBall->kickCode = 255;
        ContactDir = 1;
        ASSERT_EQ(actBallToContactPoint(kP, c.kind, 0, 0, 0, ACT_CONTACT_TEST, 1), 1) << c.name;
        EXPECT_EQ(ContactJoint, c.joint) << c.name;
        EXPECT_EQ(mtBall->kickCode, c.joint) << c.name;
        EXPECT_EQ(ContactDir, c.dir) << c.name;
        EXPECT_EQ(std::memcmp(mtBall->pos, before.pos, sizeof before.pos), 0) << c.name;
        EXPECT_EQ(mtBall->speed, before.speed) << c.name;
        EXPECT_EQ(mtBall->state, before.state) << c.name;
    }
    // Kind 19 leaves out row 2 (joint 4): a ball only at joint 4 is not met.
    for (int j : {0, 12, 13}) joint(j, 0, kAway, 0);
    joint(4, 60, -28, 10);
    EXPECT_EQ(actBallToContactPoint(kP, 19, 0, 0, 0, ACT_CONTACT_TEST, 1), 0);
    EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 1), 1);
    EXPECT_EQ(ContactJoint, 4);
}

// The ball now at z 300 and next at -300: the middle of its step (z 0) is
// tried only for a ball of 20480 or more; a third of the way (z 100) and the
// next point are out of the foot's 56.
TEST_F(BodyContact, FastBallMetAtTheMiddleOfItsStep) {
    joint(12, 0, -28, 0);
    for (int32_t speed : {20480, 20479}) {
        ball(16384, speed, -28.0f, 0.0f, 0.0f, 300.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predZ[i] = -300.0f;
        EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 0), speed >= 20480 ? 1 : 0) << speed;
    }
    // The point moves with the person's run unless only the present counts.
    joint(12, 0, kAway, 0);
    joint(13, -40, -28, 0);  // 60 behind a ball at x 20: out of 56
    ball(32768, 2000, -28.0f, 20.0f, 0.0f);
    p->vel[0] = 30.0f;
    EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 1), 0) << "where he is now";
    EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 0), 1) << "where he is next";
}

// The nearest body point as the shot log reads it: the gap past the row's
// reach is below 0 exactly when the contact search meets the ball, from the
// same samples of the ball's step, and nothing of the ball or the shared body
// point changes.
TEST_F(BodyContact, NearestBodyRowMeasuresAsTheSearchDoes) {
    joint(12, 0, -28, 0);  // row 4, the foot, radius 56
    const float reach = 56.0f + float(actContactFrameBias(kP, 24));
    for (float x : {20.0f, reach - 1.0f, reach + 1.0f, 150.0f}) {
        ball(32768, 3000, -28.0f, x, 0.0f);
        const BallRecord before = *mtBall;
        BodyPoint[0] = 1.0f, BodyPoint[1] = 2.0f, BodyPoint[2] = 3.0f;
        float gap = 0.0f, height = 0.0f;
        EXPECT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 4) << x;
        EXPECT_NEAR(gap, x - reach, 1.0f) << x;
        EXPECT_FLOAT_EQ(height, 28.0f) << x;
        EXPECT_EQ(BodyPoint[0], 1.0f) << x;
        EXPECT_EQ(BodyPoint[2], 3.0f) << x;
        EXPECT_EQ(std::memcmp(mtBall->pos, before.pos, sizeof before.pos), 0) << x;
        EXPECT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_TEST, 0), gap < 0.0f ? 1 : 0) << x;
    }
    // The middle of a fast ball's step (z 0) counts; a slower one is measured
    // from a third of the way (z 100).
    for (int32_t speed : {20480, 20479}) {
        ball(16384, speed, -28.0f, 0.0f, 0.0f, 300.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predZ[i] = -300.0f;
        float gap = 0.0f, height = 0.0f;
        ASSERT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 4) << speed;
        EXPECT_NEAR(gap, (speed >= 20480 ? 0.0f : 100.0f) - reach, 1.0f) << speed;
    }
    // Sampled in all three axes: the ball from (90, -208, 30) to (-30, -88,
    // -90) has the middle of its step at (30, -148, -30), searched only when
    // it is fast, and a third of the way at (50, -168, -10), 34.6 off the
    // middle.
    joint(12, 0, kAway, 0);
    joint(10, 30, -148, -30);  // row 13, radius 56
    for (int32_t speed : {20480, 3000}) {
        ball(32768, speed, -208.0f, 90.0f, -120.0f, 30.0f);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -88.0f + float(120 * i);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predZ[i] = -90.0f - float(120 * i);
        const bool fast = speed >= 20480;
        float gap = 0.0f, height = 0.0f;
        ASSERT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 13) << speed;
        EXPECT_NEAR(gap, (fast ? 0.0f : 34.64f) - reach, 1.0f) << speed;
        EXPECT_FLOAT_EQ(height, fast ? 148.0f : 168.0f) << speed;
        // The long reach of motion 733 adds 8 to the head rows 12 and 13.
        ctrl[kP].motionId = 733;
        const float reach733 = 64.0f + float(actContactFrameBias(kP, 24));
        ASSERT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 13) << speed;
        EXPECT_NEAR(gap, (fast ? 0.0f : 34.64f) - reach733, 1.0f) << speed;
        ctrl[kP].motionId = 0;
    }
    // The body a step ahead by his run: a foot 60 behind a ball at x 20 is
    // 30 behind it at a run of 30.
    joint(10, 0, kAway, 0);
    joint(13, -40, -28, 0);  // row 9, radius 56
    ball(32768, 2000, -28.0f, 20.0f, 0.0f);
    p->vel[0] = 30.0f;
    {
        float gap = 0.0f, height = 0.0f;
        ASSERT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 9);
        EXPECT_NEAR(gap, 30.0f - reach, 1.0f);
    }
    p->vel[0] = 0.0f;
    joint(13, 0, kAway, 0);
    joint(10, 0, kAway, 0);
    // Rows the kind leaves out are not measured; no body shown, no row.
    joint(12, 0, -28, 0);
    joint(0, 200, -28, 0);  // row 0, radius 64: 200 off
    ball(32768, 3000, -28.0f, 0.0f, 0.0f);
    float gap = 0.0f, height = 0.0f;
    EXPECT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 4);
    EXPECT_EQ(actNearestBodyRow(kP, 21, &gap, &height), 0) << "kind 21 leaves out the feet";
    joint(13, 0, -28, 0);  // row 9 as near as row 4: the first row wins, as in the search
    EXPECT_EQ(actNearestBodyRow(kP, 24, &gap, &height), 4);
    joint(13, 0, kAway, 0);
    ctrl[kP].object = nullptr;
    EXPECT_EQ(actNearestBodyRow(kP, 24, &gap, &height), -1);
}

// Place only: at the rim (radius - 4 along the point's direction to the
// ball), at the sample's height, the path's next point overwritten.
TEST_F(BodyContact, PlaceModePutsTheBallOnTheRim) {
    joint(12, 0, -28, 0);
    ball(32768, 2000, -40.0f, 30.0f, 0.0f);
    ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLACE, 1), 1);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 52.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[1], -40.0f);
    EXPECT_FLOAT_EQ(mtBall->pos[2], 0.0f);
    EXPECT_FLOAT_EQ(mtBall->predX[0], 52.0f);
    EXPECT_EQ(mtBall->state, BALL_RELEASED);
    EXPECT_EQ(ContactJoint, 12);
    EXPECT_EQ(ContactDir, 0);
    EXPECT_EQ(mtBall->speed, 2000) << "not played";
}

// A slow ball rolling back at a standing man's foot comes off it straight
// away from the point: final = r = 0. Speed worked by hand: the caller's 0,
// + 32 x 7 (the ball's step of 7.8 units); the deflection keeps 9/10 of
// 2000 and loses (r6 + 5) x 128 / 10 / 2 to the half turn.
TEST_F(BodyContact, SlowBallOffAStandingFoot) {
    joint(12, 0, -28, 0);
    for (uint32_t seed : {11u, 2024u}) {
        SetUp();
        joint(12, 0, -28, 0);
        ball(32768, 2000, -28.0f, 40.0f, -7.8125f);
        const int team = p->team & 1;
        SideOutOfPossession[team] = 0;
        const int32_t r6 = firstRandom(seed, 6);
        const int32_t loss = (r6 + 5) * 128 / 10 / 2;
        mtSetRandomSeed(seed);
        ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLAY, 0), 1);
        EXPECT_EQ(mtBall->dir, 0);
        EXPECT_EQ(mtBall->speed, 1800 * 128 / (loss + 128) + 224) << "seed " << seed;
        EXPECT_FLOAT_EQ(mtBall->pos[0], 56.0f) << "on the foot's rim";
        EXPECT_FLOAT_EQ(mtBall->pos[1], -28.0f);
        EXPECT_EQ(mtBall->state, BALL_RELEASED);
        EXPECT_EQ(mtBall->touchKind, 11);
        EXPECT_EQ(LastToucherHistory[0], kP);
        EXPECT_EQ(SideOutOfPossession[team], 1) << "a body contact wins nobody the ball";
        EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[1]);
        EXPECT_EQ(BallTouchTimer, 0.0f);
        EXPECT_EQ(drawsSince(seed), 5) << "only the deflection's draws";
    }
}

// A runner at 4000 catching up with a slow ball (1000, along his run) soon
// after a touch pushes it: (r48 + 192) x 4000 / 256 is at most 3734, so the
// floor 4000 x 110 / 100 + 256 = 4656 holds; the ball moves on 4656 / 128 =
// 36; + 1024 for a ball slower than 1024; the deflection keeps 900 with no
// turn and loses 188 x lift x 7 / 10 to the lift r14 (4000 / 188 / 2 + 4).
TEST_F(BodyContact, RunnerPushesASlowBallAhead) {
    for (uint32_t seed : {8u, 31337u}) {
        SetUp();
        joint(12, 0, -28, 0);
        place(kP, 0.0f, 0.0f, kFacing, 0, 4000);
        ball(0, 1000, -28.0f, 28.7f, 3.90625f);
        BallTouchTimer = 5.0f;
        mtSetRandomSeed(seed);
        mtRandom(48);
        const int32_t lift = mtRandom(14);
        mtSetRandomSeed(seed);
        ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLAY, 1), 1);
        EXPECT_EQ(mtBall->dir, 0);
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, float(-188 * lift)) << "seed " << seed;
        EXPECT_EQ(mtBall->speed, 900 + 4656 + 1024 + int32_t(float(-188 * lift) * 7.0f / 10.0f)) << "seed " << seed;
        EXPECT_FLOAT_EQ(mtBall->pos[0], 56.0f + 36.0f);
        EXPECT_EQ(drawsSince(seed), 7) << "the push's two, then the deflection's";
    }
    // Long after the last touch, with the ball going his way, no push.
    SetUp();
    joint(12, 0, -28, 0);
    place(kP, 0.0f, 0.0f, kFacing, 0, 4000);
    ball(0, 1000, -28.0f, 28.7f, 3.90625f);
    BallTouchTimer = 9.0f;
    mtSetRandomSeed(8);
    ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLAY, 1), 1);
    EXPECT_FLOAT_EQ(mtBall->pos[0], 56.0f);
    EXPECT_EQ(drawsSince(8), 5);
}

// A ball above 128 met by a point more than 40 above it is lifted down:
// lift (y - 40 - point y) x -0.25 = (-250 - 40 + 300) x -0.25 = -2 (truncated),
// and the wished speed drops by 2 x 188 / 2 to no less than 128. Off row 0
// (joint 0, a soft kind) the deflection keeps (60 + r30) % of 2000, loses
// (r6 + 5) x 128 / 10 / 2 to the half turn, and 376 x 4 / 10 = 150 to the
// downward lift.
TEST_F(BodyContact, HighBallUnderThePointIsPlayedDown) {
    for (uint32_t seed : {4u, 777u}) {
        SetUp();
        joint(0, 0, -300, 0);
        ball(32768, 2000, -250.0f, 20.0f, 0.0f);
        mtSetRandomSeed(seed);
        const int32_t keep = mtRandom(30), r6 = mtRandom(6);
        mtSetRandomSeed(seed);
        ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLAY, 1), 1);
        const int32_t kept = 2000 * (60 + keep) / 100;
        const int32_t loss = (r6 + 5) * 128 / 10 / 2;
        EXPECT_EQ(ContactJoint, 0);
        EXPECT_EQ(mtBall->dir, 0);
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, 376.0f) << "lift -2";
        EXPECT_EQ(mtBall->speed, kept * 128 / (loss + 128) - 150 + 128) << "seed " << seed;
        EXPECT_FLOAT_EQ(mtBall->pos[0], 64.0f) << "on row 0's rim";
        EXPECT_FLOAT_EQ(mtBall->pos[1], -250.0f);
        EXPECT_EQ(drawsSince(seed), 6);
    }
}

// A soft touch of a slow climbing ball: lift = its climb 7520 / 188 = 40
// plus r(13); the ball goes back the reverse way turned toward the point's
// side (r = 57344 here, 32/256 off the reverse): by (r6 + 15) x 32 / 10 x 256.
// The reception cooldown drops to T[3].
TEST_F(BodyContact, SoftTouchSendsTheBallBackTowardThePointsSide) {
    for (uint32_t seed : {6u, 1001u}) {
        SetUp();
        joint(12, 0, -28, 0);
        ball(32768, 2000, -28.0f, 20.0f, 0.0f, 20.0f);
        mtBall->vertSpeed = -7520.0f;
        mtSetRandomSeed(seed);
        const int32_t lift = 40 + mtRandom(13);
        const int32_t m = ((mtRandom(6) + 15) * 32) / 10;
        mtSetRandomSeed(seed);
        ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_SOFT, 1), 1);
        EXPECT_EQ(mtBall->dir, uint16_t(65536 - m * 256)) << "seed " << seed;
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, float(-188 * lift));
        EXPECT_EQ(BallTouchTimer, float(FrameStepTable[3]));
        EXPECT_EQ(mtBall->touchKind, 11);
        EXPECT_EQ(drawsSince(seed), 7) << "the lift, the reverse turn, then the deflection";
    }
}

// A fast high ball met by a motion made for it (motion 0 and the head row,
// joint 16 with its offset) is cushioned: set at the point's height minus
// its radius where its path goes, sent back near its own way, slowed, the
// touch timers set for a short hold.
TEST_F(BodyContact, FastHighBallIsCushionedOffTheHead) {
    for (uint32_t seed : {2u, 4096u}) {
        SetUp();
        joint(16, 0, -400 + 240, 0);  // the row's offset (0, -0.3, 0) lies 240 higher
        ball(32768, 12000, -400.0f, 30.0f, 0.0f);
        mtSetRandomSeed(seed);
        const uint32_t d0 = (32768 + mtRandomSpread(2048)) & 0xFFFF;
        const uint32_t fin = (d0 + uint32_t(mtRandomSpread(8192))) & 0xFFFF;
        int32_t v = (192 - int32_t(mtAngleDiffAbs(fin, 32768))) * (mtRandom(31) + 50) / 192;
        const int32_t rest = 12000 - (v - 4096);
        int32_t lift = rest / (mtRandom(3) + 3) / 188;
        lift += mtRandom(12000 / 1024) + 12000 / 1024;
        if (lift > 80) lift = 80;
        mtSetRandomSeed(seed);
        ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLAY, 1), 1);
        EXPECT_EQ(ContactJoint, 16);
        EXPECT_EQ(mtBall->dir, fin) << "seed " << seed;
        EXPECT_FLOAT_EQ(mtBall->vertSpeed, float(-188 * lift)) << "seed " << seed;
        EXPECT_FLOAT_EQ(mtBall->pos[0], 30.0f) << "where its path goes";
        EXPECT_FLOAT_EQ(mtBall->pos[1], -458.0f) << "the head's height less its 58";
        EXPECT_EQ(BallTouchTimer, -float(FrameStepTable[2]));
        EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[8]);
        EXPECT_EQ(mtBall->contactCountdown, FrameStepTable[1]);
        EXPECT_EQ(mtBall->state, BALL_RELEASED);
        EXPECT_EQ(drawsSince(seed), 12) << "seven for the cushion, five for the deflection";
    }
    // The same ball at 10239 is no fast high ball: played by the body rules.
    SetUp();
    joint(16, 0, -400 + 240, 0);
    ball(32768, 10239, -400.0f, 30.0f, 0.0f);
    ASSERT_EQ(actBallToContactPoint(kP, 24, 0, 0, 0, ACT_CONTACT_PLAY, 1), 1);
    EXPECT_EQ(mtBall->reachCountdown, FrameStepTable[1]);
}

// The body rule for a ball of 4096 or more: the wished direction (37120,
// 111/256 off r = 0) is turned toward r by at most 19456, or by 6144 when r
// lies within 56 of the ball's own way. Worked by hand: 37120 + 19456 =
// 56576; 37120 + 6144 = 43264. The deflection keeps 9/10 of 5000 and loses
// (r6 + 5) x t / 10 / 2 to the turn t from the ball's way.
TEST_F(BodyContact, BodyRuleTurnsTheWishTowardThePoint) {
    struct Case {
        const char* name;
        uint16_t ballDir;
        float step;
        uint16_t fin;
        int32_t turn;
    };
    const Case cases[] = {
        {"a ball met head on", 32768, -19.53125f, 56576, 93},
        {"a ball caught up with", 0, 19.53125f, 43264, 87},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {13u, 600u}) {
            SetUp();
            joint(12, 0, -28, 0);
            ball(c.ballDir, 5000, -28.0f, 40.0f, c.step);
            const int32_t r6 = firstRandom(seed, 6);
            mtSetRandomSeed(seed);
            ASSERT_EQ(actBallToContactPoint(kP, 24, 37120, 0, 0, ACT_CONTACT_PLAY, 1), 1) << c.name;
            EXPECT_EQ(mtBall->dir, c.fin) << c.name;
            const int32_t loss = (r6 + 5) * c.turn / 10 / 2;
            EXPECT_EQ(mtBall->speed, 4500 * 128 / (loss + 128)) << c.name << " seed " << seed;
        }
    }
}

}  // namespace
