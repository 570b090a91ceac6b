// The keeper's save choice: a ball out of reach but on target has him stand
// set unless one of the far-ball flags holds, the step across to where it
// passes, the box outside which no save is chosen, a ball over the bar.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savechoice.h"
#include "match/actions/common/meetaim.h"
#include "match/teamai/teamai.h"
#include "match/control/motion/personops.h"
#include "support/keepers.h"

namespace {

class KeeperSaveChoice : public KeepersTest {
protected:
    // Keeper 1 still at (-12000, 0) facing out; a shot on target at 48 a step
    // along -x that passes 1200 to his side level with him at F(18).
    // The scene moves by (dx, dz).
    PersonRecord& farShot(uint16_t guard = 0, float dx = 0.0f, float dz = 0.0f) {
        PersonRecord& k = place(1, -12000.0f + dx, dz, 0, 0, 0);
        ability(1, 9, 14, 32);  // stature 180
        k.gkShotOnTarget = 1;
        k.gkGuardDir = guard;
        k.actionState = GK_130_READY;
        k.actionStep = 0;
        const float f18 = float(gkkit::F(18));
        ballPath(-12000.0f + dx + 48.0f * f18, 1200.0f + dz, 32768, 48.0f);
        BallTouchTimer = 30.0f;
        geometry();
        return k;
    }
};

// With no flag set the keeper stands set; each flag alone holds him back.
TEST_F(KeeperSaveChoice, FarBallStandsSetWithoutAFlag) {
    struct Case {
        const char* name;
        void (*setup)(PersonRecord&);
        int result;
    };
    const Case cases[] = {
        {"no flag", [](PersonRecord&) {}, 1},
        {"facing off the restart line (2)", [](PersonRecord& k) { k.facing = 49 * 256; }, 0},
        {"facing 48 off is not", [](PersonRecord& k) { k.facing = 48 * 256; }, 1},
        {"running (32)", [](PersonRecord& k) { k.runSpeed = mtTiredSpeed(&k, 4352) + 1; k.moveDir = 16384; }, 0},
        {"guard near the goal direction (128 with 8)", [](PersonRecord& k) { k.gkGuardDir = plGetOwnGoalDir(1); }, 0},
        {"off target", [](PersonRecord& k) { k.gkShotOnTarget = 0; }, 0},
        {"too late", [](PersonRecord&) { BallTouchTimer = float(gkkit::F(48)) + 1.0f; }, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = farShot();
        c.setup(k);
        EXPECT_EQ(gkChooseSave(1), c.result) << c.name;
        EXPECT_EQ(int(k.actionState), int(c.result ? GK_150_WATCH_BALL : GK_130_READY)) << c.name;
        EXPECT_EQ(k.actionStep, 0) << c.name;
    }
}

// Guarding along the ball's line (flag 8) without the goal-direction flag:
// he steps across, 2048 along the guard direction turned toward the ball, at
// height 0, with the side-step motion.
TEST_F(KeeperSaveChoice, StepAcrossAimsAlongTheTurnedGuard) {
    PersonRecord& k = farShot(uint16_t(32768 - 30 * 256));
    ASSERT_EQ(gkChooseSave(1), 1);
    EXPECT_EQ(int(k.actionState), int(GK_147_STEP_ACROSS));
    EXPECT_EQ(k.actionStep, 128);
    const uint16_t w = uint16_t(mtAngleApproach(k.angleToBall, plGetOwnGoalDir(1), 16384));
    EXPECT_EQ(k.wantDir, w);
    EXPECT_EQ(k.gkTargetHeight, 0);
    EXPECT_EQ(k.gkTargetX, int16_t(std::trunc(-12000.0f + float(mtCosMul(w, 2048)))));
    EXPECT_EQ(k.gkTargetZ, int32_t(std::trunc(float(mtNegSinMul(w, 2048)))));
    EXPECT_EQ(k.gkSaveMotion, 431);
    EXPECT_EQ(k.stateTimer, FrameStepTable[0]);
    EXPECT_EQ(k.gkDiveSide, uint16_t(w - k.refDir) <= 32768 ? 1 : 0);
}

// Guarding along the ball's line, the keeper steps across unless his guard
// lies within 16/256 of his own goal's direction: then he stands (flag 128).
TEST_F(KeeperSaveChoice, StepAcrossUnlessTheGuardPointsAtHisOwnGoal) {
    struct Case {
        int off;  // the guard's offset from the own goal's direction, in 1/256 turns
        int state;
    };
    const Case cases[] = {{16, GK_130_READY}, {-16, GK_130_READY}, {17, GK_147_STEP_ACROSS}, {-17, GK_147_STEP_ACROSS}};
    for (const Case& c : cases) {
        PersonRecord& k = farShot();
        k.gkGuardDir = uint16_t(plGetOwnGoalDir(1) + c.off * 256);
        EXPECT_EQ(gkChooseSave(1), c.state == GK_147_STEP_ACROSS ? 1 : 0) << c.off;
        EXPECT_EQ(int(k.actionState), c.state) << c.off;
    }
}

// A ball whose point at F(18) lies outside 9305..13657 by |x| or beyond 5128
// by |z| gives no save; one over the bar near the line gives none either.
TEST_F(KeeperSaveChoice, NoSaveOutsideTheBoxOrOverTheBar) {
    struct Case {
        float x, z, h;
    };
    const Case cases[] = {
        {-9304.0f, 0.0f, 28.0f}, {-13658.0f, 0.0f, 28.0f}, {-11000.0f, 5129.0f, 28.0f}, {-13600.0f, 0.0f, 625.0f},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
        k.actionState = GK_130_READY;
        k.gkShotOnTarget = 0;
        ballPath(c.x, c.z, 0, 0.0f, c.h);  // the ball stands there
        mtBall->speed = 12288;
        BallTouchTimer = 30.0f;
        geometry();
        EXPECT_EQ(gkChooseSave(1), 0) << c.x << " " << c.z << " " << c.h;
        EXPECT_EQ(int(k.actionState), int(GK_130_READY)) << c.x << " " << c.z;
    }
}

// The same far shot moved so that its point at F(18) sits on the edges of
// the keeper's box: inside he stands set, one unit out nothing is chosen.
TEST_F(KeeperSaveChoice, BoxEdgesOfTheFarShot) {
    struct Case {
        float bx, bz;
        int result;
    };
    const Case cases[] = {
        {-12000.0f, 5128.0f, 1}, {-12000.0f, 5129.0f, 0}, {-9305.0f, 1200.0f, 1}, {-9304.0f, 1200.0f, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& k = farShot(0, c.bx + 12000.0f, c.bz - 1200.0f);
        EXPECT_EQ(gkChooseSave(1), c.result) << c.bx << " " << c.bz;
        EXPECT_EQ(int(k.actionState), int(c.result ? GK_150_WATCH_BALL : GK_130_READY)) << c.bx << " " << c.bz;
    }
}

// The keeper is judged from where his run takes him by the time he can
// react: the first count n below F(8) at which n plus the time since the
// touch reaches his reaction time, F(8) when none does. Running toward the
// far shot at v a step, he stands set while that point stays more than 896
// from the ball (v x n below 304) and goes for it once it comes nearer.
TEST_F(KeeperSaveChoice, ReactionDelayMovesTheJudgedPoint) {
    struct Case {
        const char* what;
        float before;  // the reaction time less the time since the touch
        float v;
        bool standsSet;
    };
    const Case cases[] = {
        {"reacts at once: n 0", 0.0f, 1000.0f, true},
        {"past the reaction time: n 0", -5.0f, 1000.0f, true},
        {"reaches it exactly at n 3", 3.0f, 90.0f, true},
        {"half a step short: n 4", 3.5f, 90.0f, false},
        {"reaches it at n 7", 7.0f, 43.0f, true},
        {"never within the count: n 8 (288)", 8.0f, 36.0f, true},
        {"never within the count: n 8 (312)", 8.0f, 39.0f, false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = farShot();
        ability(1, 6, 21, 127);  // the quickest reactions
        const float react = float(gkkit::F(15 - actAbilityClass24(1)));
        BallTouchTimer = react - c.before;
        ASSERT_GT(BallTouchTimer, float(gkkit::F(4))) << c.what;
        k.vel[0] = 0.0f;
        k.vel[1] = c.v;
        gkChooseSave(1);
        EXPECT_EQ(k.actionState == GK_150_WATCH_BALL && k.actionStep == 0, c.standsSet) << c.what;
    }
}

// A ball off target that the opponent's active man will reach first, with
// him within 56/256 of the keeper's guard, is left to him; a shot on target,
// an opponent no nearer or one wide of the guard leaves the keeper to dive.
TEST_F(KeeperSaveChoice, OffTargetBallLeftToANearerOpponentInTheGuard) {
    struct Case {
        const char* what;
        uint8_t onTarget;
        int off;        // the opponent's angle from the keeper's guard, in 1/256 turns
        float r;        // and his distance from the keeper
        float h;        // the ball's height
        bool leftToHim;
    };
    const Case cases[] = {
        {"opponent nearer, on the guard", 0, 0, 215.0f, 28.0f, true},
        {"56 off the guard", 0, 56, 215.0f, 28.0f, true},
        {"60 off the guard", 0, 60, 215.0f, 28.0f, false},
        {"shot on target", 1, 0, 215.0f, 28.0f, false},
        {"opponent no nearer", 0, 0, 1200.0f, 28.0f, false},
    };
    for (const Case& c : cases) {
        // Still at (-13000, 0); the ball at 40 a step along -x, 532 to his
        // side, 103 past him at F(18), his guard 20/256 short of it.
        PersonRecord& k = place(1, -13000.0f, 0.0f, 0, 32768, 0);
        ability(1, 9, 14, 32);  // stature 180
        k.gkShotOnTarget = c.onTarget;
        k.actionState = GK_130_READY;
        k.actionStep = 0;
        ballPath(-13103.0f + 40.0f * 18.0f, -532.0f, 32768, 40.0f, c.h);
        mtBall->speed = 10240;
        BallHolder = 5;
        BallTouchTimer = 70.0f;
        k.gkGuardDir = uint16_t(mtAngleToPoint(&k, -13103.0f, -532.0f) - 20 * 256);
        const int opp = 15;
        taiSideActivePair[1 - (k.side & 1)][0] = uint8_t(opp);
        const uint16_t toHim = uint16_t(k.gkGuardDir + c.off * 256);
        place(opp, -13000.0f + float(mtCosMul(toHim, int32_t(c.r))), float(mtNegSinMul(toHim, int32_t(c.r))), 32768, 0, 0);
        geometry();
        const int r = gkChooseSave(1);
        EXPECT_EQ(r == 0 && k.actionState == GK_130_READY, c.leftToHim)
            << c.what << ": result " << r << ", state " << int(k.actionState);
    }
}

}  // namespace

namespace {

class KeeperRetreat : public KeepersTest {
protected:
    // Keeper 1 near his goal at x -13465, facing out and running across
    // (moveDir a quarter turn off): a fast ball at height h passes him toward
    // the goal and is behind the line at F(28), with nobody near it.
    PersonRecord& runBack(float h) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 16384, 5000);
        k.gkShotOnTarget = 0;
        k.gkGuardDir = 16384;
        const float f28 = float(gkkit::F(28));
        ballPath(-13800.0f + 96.0f * f28, 0.0f, 32768, 96.0f, h);
        BallTouchTimer = float(gkkit::F(16)) + 1.0f;
        geometry();
        k.refDir = 0;
        k.facing = 0;
        k.moveDir = 16384;
        k.runSpeed = 5000;
        return k;
    }
};

// The turning retreat's motion by the ball's height now. "Above -640
// (higher than 640)" reads two ways; the retreat's own figures settle it:
// its step across and its low-ball test ("B.y lies above -(H x 496 /
// 180)", "above -640") compare the y value, which grows downwards, so
// "above -640" is y > -640, a ball lower than 640: motion 427; a ball 640
// or higher (y at most -640) takes 429.
TEST_F(KeeperRetreat, TurningRetreatMotionByTheBallsHeight) {
    struct Case {
        float h;
        int motionId;
    };
    const Case cases[] = {{28.0f, 427}, {639.0f, 427}, {640.0f, 429}, {900.0f, 429}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = runBack(c.h);
        ASSERT_EQ(gkTryRetreatRun(1), 1) << c.h;
        EXPECT_EQ(ctrl[1].motionId, c.motionId) << c.h;
        EXPECT_EQ(ctrl[1].mirror, 1) << c.h << ": turning off the running side";
        EXPECT_EQ(k.turnRate, 12288 / 28) << c.h;
    }
    // Each of the run-back's conditions alone holds him: no retreat.
    const struct {
        const char* name;
        void (*spoil)(PersonRecord&);
    } spoilers[] = {
        {"the ball struck F(16) ago or less", [](PersonRecord&) { BallTouchTimer = float(gkkit::F(16)); }},
        {"running too slowly", [](PersonRecord& k) { k.runSpeed = 2047; }},
        {"facing 80 off the clearing direction", [](PersonRecord& k) { k.facing = 80 * 256; }},
    };
    for (const auto& sp : spoilers) {
        SetUp();
        PersonRecord& k = runBack(28.0f);
        sp.spoil(k);
        EXPECT_EQ(gkTryRetreatRun(1), 0) << sp.name;
    }
}

// A ball from the other side running out past the goal: the keeper, 960 or
// more wide of the goal's middle, leaves his position in the ball record;
// nearer the middle he leaves it as it was, and so he does when his own
// side played the ball last.
TEST_F(KeeperRetreat, BallOutPastTheGoalKeepsTheWideKeepersPosition) {
    for (const float kz : {1200.0f, -960.0f, 959.0f, 2000.0f}) {
        SetUp();
        const bool ownTouch = kz == 2000.0f;
        PersonRecord& k = place(1, -12000.0f, kz, 0, 0, 0);
        k.gkShotOnTarget = 0;
        k.actionState = GK_130_READY;
        const float f18 = float(gkkit::F(18));
        ballPath(-13500.0f + 48.0f * f18, 3000.0f, 32768, 48.0f);
        BallTouchTimer = 30.0f;
        mtPushLastToucher(ownTouch ? 5 : 14);
        geometry();
        mtBall->keeperPosX = mtBall->keeperPosZ = 7;
        gkChooseSave(1);
        const bool wide = std::fabs(kz) >= 960.0f && !ownTouch;
        EXPECT_EQ(mtBall->keeperPosX, wide ? -12000 : 7) << kz;
        EXPECT_EQ(mtBall->keeperPosZ, wide ? int(kz) : 7) << kz;
    }
}

// A lob dropping behind the keeper (first behind his line before F(48),
// high all the way, struck more than F(16) ago, the keeper within 4608 of
// his goal and facing his guard direction). Guarding the way the ball flies
// and facing it, close and running, he back-pedals (605); guarding out
// against it while slow, with a ball of speed 8192 or more still before the
// line at F(18), he turns and runs at 8/10 of his speed (425).
class KeeperLobRetreat : public KeepersTest {
protected:
    // Keeper 1 at (-12500, 0); the ball at height 700 moving along -x at 40
    // a step, first behind the goal line at step `cross`.
    PersonRecord& lob(uint16_t guard, int32_t speed, int cross) {
        PersonRecord& k = place(1, -12500.0f, 0.0f, guard, guard, speed);
        k.gkShotOnTarget = 0;
        k.gkGuardDir = guard;
        k.refDir = 0;
        ballPath(-13465.0f + 40.0f * float(cross) - 20.0f, 0.0f, 32768, 40.0f, 700.0f);
        BallTouchTimer = float(gkkit::F(16)) + 1.0f;
        geometry();
        return k;
    }
};

TEST_F(KeeperLobRetreat, BackPedalOrTurnAndRun) {
    const int f48 = gkkit::F(48);
    struct Case {
        const char* what;
        uint16_t guard;
        int32_t speed;
        int cross;
        uint16_t facing;
        int motionId;  // -1 none
    };
    const Case cases[] = {
        {"guarding the ball's way, facing it, running: back-pedal", 32768, 6500, 27, 32768, 605},
        {"guarding out, slow: turn and run", 0, 3000, 27, 0, 425},
        {"behind the line first at F(48) - 1", 0, 3000, f48 - 1, 0, 425},
        {"behind the line first at F(48): too late to see", 0, 3000, f48, 0, -1},
        {"facing 33/256 off his guard", 0, 3000, 27, 33 * 256, -1},
        {"back-pedal while too slow", 32768, 5888, 27, 32768, -1},
        // The guard's line against the ball's way, read in 256ths: 48 off
        // still back-pedals, 49 off does not (the facing within 16 of the
        // ball and within 32 of the guard either way).
        {"guard 48/256 off the ball's way: back-pedal", 32768 + 48 * 256, 6500, 27, 32768 + 16 * 256 + 255, 605},
        {"guard 49/256 off the ball's way: no back-pedal", 32768 + 49 * 256, 6500, 27, 32768 + 16 * 256 + 255, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = lob(c.guard, c.speed, c.cross);
        k.facing = c.facing;
        sysMotionStart(&ctrl[1], 1, 0);
        const int r = gkTryRetreatLob(1, 0);
        EXPECT_EQ(r, c.motionId >= 0 ? 1 : 0) << c.what;
        if (c.motionId < 0) {
            EXPECT_EQ(ctrl[1].motionId, 1) << c.what;
            continue;
        }
        EXPECT_EQ(ctrl[1].motionId, c.motionId) << c.what;
        EXPECT_EQ(int(k.actionState), int(GK_150_WATCH_BALL)) << c.what;
        EXPECT_EQ(k.actionStep, 192) << c.what;
        const int32_t run = c.motionId == 425 ? c.speed * 8 / 10 : c.speed;
        EXPECT_EQ(k.runSpeed, run) << c.what;
        EXPECT_EQ(k.motionSpeed, run) << c.what;
    }
}


// The save choice itself hands such a lob to the retreat: a ball already
// past the goal line at F(18) and flying straight away from the keeper, who
// guards its way, faces it and runs: he back-pedals and the choice says 1.
TEST_F(KeeperLobRetreat, SaveChoiceHandsALobIntoTheGoalToTheRetreat) {
    PersonRecord& k = lob(32768, 6500, 3);
    k.facing = 32768;
    sysMotionStart(&ctrl[1], 1, 0);
    EXPECT_EQ(gkChooseSave(1), 1);
    EXPECT_EQ(ctrl[1].motionId, 605);
    EXPECT_EQ(int(k.actionState), int(GK_150_WATCH_BALL));
    EXPECT_EQ(k.actionStep, 192);
}

// The turning retreat wants the run within 63/256 of a quarter turn from the
// facing, on the side the run leaves the clearing direction: to the right
// (run 16384 off) or to the left (run 49152 off, the mirrored turn).
TEST_F(KeeperRetreat, TurningRetreatNeedsTheRunNearAQuarterTurn) {
    struct Case {
        const char* name;
        uint16_t moveDir;
        int motionId;  // -1 none
        uint8_t mirror;
    };
    const Case cases[] = {
        {"a quarter turn right", 16384, 427, 1},
        {"63/256 past the quarter turn right", 16384 + 63 * 256 + 255, 427, 1},
        {"a half turn: 64/256 past the quarter turn right", 32768, -1, 0},
        {"a quarter turn left", 49152, 427, 0},
        {"63/256 past the quarter turn left", 49152 + 63 * 256 + 255, 427, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = runBack(28.0f);
        k.moveDir = c.moveDir;
        sysMotionStart(&ctrl[1], 1, 0);
        EXPECT_EQ(gkTryRetreatRun(1), c.motionId >= 0 ? 1 : 0) << c.name;
        EXPECT_EQ(int(ctrl[1].motionId), c.motionId >= 0 ? c.motionId : 1) << c.name;
        if (c.motionId >= 0) {
            EXPECT_EQ(ctrl[1].mirror, c.mirror) << c.name;
        }
    }
}


// A shot on target that has already passed the keeper: running back toward
// his goal, fast and straight, with the ball faster than him and close, and
// its point at F(20) behind the line and at least 896 from him, he turns and
// sprints after it (426). Nearer than 896 he has no sprint to make.
TEST_F(KeeperRetreat, TurnAndSprintAfterAShotThatHasPassedHim) {
    struct Case {
        const char* name;
        float keeperX;       // the ball's point at F(20) lies at -13600
        float touchedAgo;    // frames since the strike, in steps
        uint16_t facing;     // running along 32768
        float ballZ;
        int result;
    };
    const float f8 = float(gkkit::F(8));
    const Case cases[] = {
        {"1100 from the point", -12500.0f, f8 + 1.0f, 32768, 0.0f, 1},
        {"896 from the point", -13600.0f + 896.0f, f8 + 1.0f, 32768, 0.0f, 1},
        {"895 from the point", -13600.0f + 895.0f, f8 + 1.0f, 32768, 0.0f, 0},
        {"struck F(8) ago", -12500.0f, f8, 32768, 0.0f, 0},
        {"facing 17/256 off his run", -12500.0f, f8 + 1.0f, 32768 + 17 * 256, 0.0f, 0},
        {"facing 16/256 off his run", -12500.0f, f8 + 1.0f, 32768 + 16 * 256, 0.0f, 1},
        {"the ball crossing the line by the post", -12500.0f, f8 + 1.0f, 32768, 939.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = place(1, c.keeperX, 0.0f, c.facing, 32768, 6000);
        k.gkShotOnTarget = 1;
        k.gkGuardDir = 0;  // guarding out: the side run's gate holds him otherwise
        const float f20 = float(gkkit::F(20));
        ballPath(-13600.0f + 80.0f * f20, c.ballZ, 32768, 80.0f);
        BallTouchTimer = c.touchedAgo;
        geometry();
        k.facing = c.facing;
        k.moveDir = 32768;
        k.runSpeed = 6000;
        sysMotionStart(&ctrl[1], 1, 0);
        EXPECT_EQ(gkTryRetreatRun(1), c.result) << c.name;
        EXPECT_EQ(int(ctrl[1].motionId), c.result ? 426 : 1) << c.name;
        if (c.result) {
            EXPECT_EQ(int(k.actionState), int(GK_150_WATCH_BALL)) << c.name;
            EXPECT_EQ(k.actionStep, 192) << c.name;
            EXPECT_EQ(k.motionSpeed, 6000) << c.name;
        }
    }
}

// The side run: the keeper turned too far from his clearing direction to
// turn back (over 10240) runs off toward his near post or the ball's point
// at F(20), whichever lies nearer his clearing direction, once the ball was
// struck more than F(48) ago and its point at F(10) lies 65/256 or more off
// that direction (430). The motion is mirrored by the side his guard leans.
TEST_F(KeeperRetreat, SideRunTowardThePostOrTheBall) {
    struct Case {
        const char* name;
        float ballZ;
        uint16_t guard;
        float touchedAgo;
        int result;
        bool toPost;   // the post, else the ball's point
        uint8_t mirror;
    };
    const float f48 = float(gkkit::F(48));
    const Case cases[] = {
        {"the ball straight behind: the post", 0.0f, 16384, f48 + 1.0f, 1, true, 1},
        {"guard leaning the other way", 0.0f, 49152, f48 + 1.0f, 1, true, 0},
        {"the ball wide: its point", 1600.0f, 16384, f48 + 1.0f, 1, false, 1},
        {"struck F(48) ago", 0.0f, 16384, f48, 0, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = runBack(28.0f);
        const float f28 = float(gkkit::F(28));
        ballPath(-13800.0f + 96.0f * f28, c.ballZ, 32768, 96.0f);
        BallTouchTimer = c.touchedAgo;
        k.gkGuardDir = c.guard;
        geometry();
        k.refDir = 0;
        k.facing = 12000;  // 12000 off the clearing direction
        k.moveDir = 16384;
        k.runSpeed = 5000;
        sysMotionStart(&ctrl[1], 1, 0);
        EXPECT_EQ(gkTryRetreatRun(1), c.result) << c.name;
        EXPECT_EQ(int(ctrl[1].motionId), c.result ? 430 : 1) << c.name;
        if (!c.result) continue;
        EXPECT_EQ(int(ctrl[1].mirror), int(c.mirror)) << c.name;
        const int i20 = mtPredictStep(gkkit::F(20));
        const uint16_t toBall = uint16_t(mtAngleToPoint(&k, mtBall->predX[i20], mtBall->predZ[i20]));
        const uint16_t toPost = uint16_t(mtAngleToPoint(&k, -13305.0f, toBall > 32768 ? 1475.0f : -1475.0f));
        EXPECT_EQ(k.moveDir, c.toPost ? toPost : toBall) << c.name;
        EXPECT_NE(toPost, toBall) << c.name;
        EXPECT_EQ(int(k.actionState), int(GK_150_WATCH_BALL)) << c.name;
        EXPECT_EQ(k.actionStep, 192) << c.name;
    }
}

}  // namespace
