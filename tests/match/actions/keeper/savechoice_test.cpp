// The keeper's save choice: a ball out of reach but on target has him stand
// set unless one of the far-ball flags holds, the step across to where it
// passes, the box outside which no save is chosen, a ball over the bar.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/savechoice.h"
#include "match/control/motion/support.h"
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
        EXPECT_EQ(k.actionState, c.result ? GK_150_WATCH_BALL : GK_130_READY) << c.name;
        EXPECT_EQ(k.actionStep, 0) << c.name;
    }
}

// Guarding along the ball's line (flag 8) without the goal-direction flag:
// he steps across, 2048 along the guard direction turned toward the ball, at
// height 0, with the side-step motion.
TEST_F(KeeperSaveChoice, StepAcrossAimsAlongTheTurnedGuard) {
    PersonRecord& k = farShot(uint16_t(32768 - 30 * 256));
    ASSERT_EQ(gkChooseSave(1), 1);
    EXPECT_EQ(k.actionState, GK_147_STEP_ACROSS);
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
        EXPECT_EQ(k.actionState, GK_130_READY) << c.x << " " << c.z;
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
        EXPECT_EQ(k.actionState, c.result ? GK_150_WATCH_BALL : GK_130_READY) << c.bx << " " << c.bz;
    }
}

}  // namespace
