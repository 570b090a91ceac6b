// The keeper's save choice: the gates on where and when the ball arrives and
// the save chosen for a ball arriving low to one side. Keeper 1 stands at
// x -13000 facing out of his goal (guarding 0, every ability 0: reaction
// class 5), the ball rolls in along -x and passes him at the look-ahead
// frame steps(12) = 12 at 60 a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/core/ballowner.h"
#include "match/teamai/keepsave.h"
#include "match/teamai/keepsave_kit.h"
#include "support/keepers.h"

namespace {

class GkSaveChoice : public KeepersTest {
protected:
    // The ball passes the keeper at (x, z) at frame 12, height h, perStep a step.
    PersonRecord& shot(float x = -13000.0f, float z = 360.0f, float perStep = 60.0f, float h = 28.0f) {
        PersonRecord& k = place(1, -13000.0f, 0.0f, 0, 0, 0);
        k.actionState = GK_130_READY;
        k.actionStep = 0;
        k.gkGuardDir = 0;
        k.gkShotOnTarget = 1;
        k.touchMode = 0;
        ballPath(x + 12.0f * perStep, z, 32768, perStep, h);
        mtBall->touchKind = 4;
        BallTouchTimer = 30.0f;
        BallHolder = BallOwner = 0;
        LastToucherHistory[0] = 20;
        geometry();
        return k;
    }
};

// A ball rolling past within reach makes him dive across: a quarter turn
// off the direction to the save point, on the side the ball passes, towards
// a target at the save point; a fast ball out of near reach takes the low dive 143.
TEST_F(GkSaveChoice, LowBallAtAnAngleDivesSideways) {
    struct Case {
        const char* what;
        float z, perStep;
        uint8_t state, side;
        uint16_t kickDir;
    };
    const Case cases[] = {
        {"to his left (+z): side 0, aim aP + 16384", 360.0f, 60.0f, GK_138_DIVE_SAVE, 0, 0},
        {"to his right (-z): side 1, aim aP - 16384", -360.0f, 60.0f, GK_138_DIVE_SAVE, 1, 0},
        {"fast and beyond near reach", 400.0f, 100.0f, GK_143_DIVE_LOW, 0, 0},
        {"slower than 20480 at the same place", 400.0f, 79.0f, GK_138_DIVE_SAVE, 0, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot(-13000.0f, c.z, c.perStep);
        k.gkQuickStart = 9;
        ASSERT_EQ(gkTrySave(1), 1) << c.what;
        EXPECT_EQ(k.actionState, c.state) << c.what;
        EXPECT_EQ(k.actionStep, 0) << c.what;
        EXPECT_EQ(k.gkDiveSide, c.side) << c.what;
        EXPECT_EQ(k.wantDir, c.kickDir) << c.what;
        EXPECT_EQ(k.gkTargetX, -13000) << c.what;
        EXPECT_EQ(k.gkTargetZ, int32_t(c.z)) << c.what;
        EXPECT_EQ(k.gkTargetHeight, -28) << c.what;
        EXPECT_EQ(k.gkBallTouched, 0) << c.what;
        if (c.state == GK_143_DIVE_LOW) { EXPECT_EQ(k.gkQuickStart, 0) << c.what; }
    }
}

// Each gate alone turns the same dive down; the keeper's state is left as it was.
TEST_F(GkSaveChoice, BallsOutOfReachOrPlayedByHimAreLeft) {
    struct Case {
        const char* what;
        float x, z;
        float timer;
        uint8_t lastToucher;
    };
    const Case cases[] = {
        {"3 m away at the look-ahead frame", -13000.0f, 768.0f, 30.0f, 20},
        {"nearer midfield than 9305", -9200.0f, 360.0f, 30.0f, 20},
        {"he played it himself just now", -13000.0f, 360.0f, 8.0f, 1},
        {"he played it and has not reacted yet", -13000.0f, 360.0f, 10.0f, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot(c.x, c.z);
        if (c.x != -13000.0f) k.pos[0] = c.x;
        BallTouchTimer = c.timer;
        LastToucherHistory[0] = c.lastToucher;
        geometry();
        EXPECT_EQ(gkTrySave(1), 0) << c.what;
        EXPECT_EQ(k.actionState, GK_130_READY) << c.what;
    }
    // The controls: the same early ball played by someone else, and his own
    // touch once he has reacted.
    shot(-13000.0f, 360.0f);
    BallTouchTimer = 8.0f;
    EXPECT_EQ(gkTrySave(1), 1) << "an early ball another played";
    PersonRecord& k = shot(-13000.0f, 360.0f);
    LastToucherHistory[0] = 1;
    BallTouchTimer = 11.0f;
    EXPECT_EQ(gkTrySave(1), 1) << "his own touch, past his reaction";
    EXPECT_EQ(k.actionState, GK_138_DIVE_SAVE);
}

// A ball already at the goal line before frame steps(6): over the bar
// (higher than 624) or outside the posts (|z| above 939) never starts a save,
// nor does one wide of |z| 5160.
TEST_F(GkSaveChoice, BallsCrossingTheLineOffTargetAreLeft) {
    struct Case {
        const char* what;
        float h, z;
    };
    const Case cases[] = {
        {"over the bar", 700.0f, 300.0f},
        {"just over the bar", 625.0f, 300.0f},
        {"outside the post", 300.0f, 960.0f},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -13300.0f, c.z - 200.0f, 0, 0, 0);
        k.actionState = GK_130_READY;
        k.gkGuardDir = 0;
        k.gkShotOnTarget = 1;
        // At frame 6 the ball is at x -13650, past 13593; the net stops it at -13750.
        ballPath(-13650.0f + 6.0f * 100.0f, c.z, 32768, 100.0f, c.h);
        for (float& x : mtBall->predX) x = std::max(x, -13750.0f);
        BallTouchTimer = 5.0f;
        LastToucherHistory[0] = 20;
        geometry();
        EXPECT_EQ(gkTrySave(1), 0) << c.what;
        EXPECT_EQ(k.actionState, GK_130_READY) << c.what;
    }
    PersonRecord& k = place(1, -12500.0f, 5000.0f, 0, 0, 0);
    k.actionState = GK_130_READY;
    ballPath(-12500.0f + 12.0f * 60.0f, 5200.0f, 32768, 60.0f, 28.0f);
    geometry();
    EXPECT_EQ(gkTrySave(1), 0) << "wide of 5160";
}

// The dive motions by height: the near set for a keeper within 1.25 m of the
// point, the far set beyond, each with its turn over the motion's length.
TEST_F(GkSaveChoice, DivePickersTakeTheNearestContactHeight) {
    PersonRecord& k = shot();
    for (int32_t h : {0, -100, -300, -600}) {
        const int a = gkPickDiveMotionA(1, h);
        EXPECT_TRUE(a == 968 || a == 967 || a == 977 || a == 973 || a == 974) << h;
        EXPECT_EQ(k.turnRate, 8192 / 60) << h;  // every test motion 60 frames
        const int b = gkPickDiveMotionB(1, h);
        EXPECT_TRUE(b == 964 || b == 966 || b == 976 || b == 972 || b == 970) << h;
        EXPECT_EQ(k.turnRate, 16384 / 60) << h;
    }
    sysMotionBankPtr->frameCount[968] = sysMotionBankPtr->frameCount[967] = 0;
    for (int m : {977, 973, 974}) sysMotionBankPtr->frameCount[m] = 0;
    gkPickDiveMotionA(1, -100);
    EXPECT_EQ(k.turnRate, 0) << "a motion without frames gives no turn";
}

// The block: a ball crossing in front of him in the high band whose nearest
// save-table entry is 353 sends him into the block state (159) with 353 or
// its variant by the ball's pace and his distance to the save point: 941 for
// a slow ball more than 160 off (squared above 25599), 353 kept nearer; for a
// ball faster than 22528 at the look-ahead frame, 980 more than 128 off
// (above 16383), else 979. The block meets the ball above his head (540 up
// for a keeper of standard build), the table's next entry at head height
// (420 up): a ball 500 up is the block's, one 440 up the standing save's.
TEST_F(GkSaveChoice, HighBallNearestTheBlockTakesTheBlockState) {
    constexpr uint8_t kBlockState = GK_159_CATCH_REACTION;  // the state gkBlockState runs
    static_assert(kBlockState == 159);
    struct Case {
        const char* what;
        float x;        // the save point, straight out from him (he stands at -13000)
        float perStep;  // the ball's pace across him
        int motion;
    };
    const Case cases[] = {
        {"slow, 180 off: the reaching block", -12820.0f, 40.0f, 941},
        {"slow, 161 off: the reaching block", -12839.0f, 40.0f, 941},
        {"slow, 159 off: the block itself", -12841.0f, 40.0f, 353},
        {"slow, 100 off: the block itself", -12900.0f, 40.0f, 353},
        {"fast, 180 off: the far tip", -12820.0f, 100.0f, 980},
        {"fast, 129 off: the far tip", -12871.0f, 100.0f, 980},
        {"fast, 127 off: the near tip", -12873.0f, 100.0f, 979},
    };
    for (int m : {353, 941, 979, 980, 948, 949}) motion(m, 60, 24);  // their event at frame 24, past the reaching frame
    const auto stage = [&](const Case& c, float h) -> PersonRecord& {
        PersonRecord& k = shot(c.x, 0.0f, c.perStep, h);
        ballPath(c.x, 12.0f * c.perStep, 16384, c.perStep, h);  // across him, at (x, 0) by frame 12
        geometry();
        return k;
    };
    for (const Case& c : cases) {
        PersonRecord& k = stage(c, 500.0f);
        ASSERT_EQ(gkTrySave(1), 1) << c.what;
        EXPECT_EQ(k.actionState, kBlockState) << c.what;
        EXPECT_EQ(k.actionStep, 0) << c.what;
        EXPECT_EQ(keepsave::saveMotion(&k), c.motion) << c.what;
        // The same ball at head height is nearer the standing save (the near
        // half's for the slow ball, the far half's for the fast): no block.
        PersonRecord& lower = stage(c, 440.0f);
        ASSERT_EQ(gkTrySave(1), 1) << c.what;
        EXPECT_EQ(lower.actionState, GK_135_CATCH_OR_PARRY) << c.what;
        EXPECT_EQ(keepsave::saveMotion(&lower), c.perStep < 50.0f ? 948 : 949) << c.what;
    }
}

// The high dive against a ball that has reached his goal line by the
// look-ahead frame: one still under the bar there (624 up or lower) is saved
// (the dive 138), one above the bar is left, unless it is only on the line
// then. The save point lies about 360 from him, the ball 450 up at frame 11;
// angles as gkTrySave hands on.
TEST_F(GkSaveChoice, HighDiveLeavesOnlyBallsOverTheBarAtTheLine) {
    struct Case {
        const char* what;
        float lineHeight;  // the ball's height from frame 12 on
        float startX;      // where it starts: 60 a frame toward the line
        int started;
    };
    const Case cases[] = {
        {"under the bar at the line", 450.0f, -12800.0f, 1},
        {"at the bar's height", 624.0f, -12800.0f, 1},
        {"over the bar at the line", 700.0f, -12800.0f, 0},
        {"over the bar but only on the line", 700.0f, -12745.0f, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot();
        k.pos[0] = -13200.0f;
        ballPath(c.startX, 250.0f, 32768, 60.0f, 450.0f);  // x -13520 (or -13465) by frame 12
        for (int i = 12; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -c.lineHeight;
        geometry();
        const float Px = mtBall->predX[11], Pz = mtBall->predZ[11];
        const float dx = Px - k.pos[0], dz = Pz - k.pos[2];
        const uint32_t dP0 = uint32_t(dx * dx + dz * dz);
        const uint32_t aP = mtAngleToPoint(&k, Px, Pz);
        EXPECT_EQ(gkTryDiveHigh(1, aP, aP, 60, 60, 60, dP0, 0, 13580.0f, Px, -450.0f, Pz), c.started) << c.what;
        EXPECT_EQ(int(k.actionState), int(c.started ? GK_138_DIVE_SAVE : GK_130_READY)) << c.what;
    }
}

}  // namespace
