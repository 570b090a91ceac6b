// The keeper's dive choice: the dive by the ball's height at the meeting
// frame, the reaction time, an early meeting frame and the ball too high.
#include <gtest/gtest.h>

#include "match/actions/keeper/divechoice.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/common/meetaim.h"
#include "support/keepers.h"

namespace {

class KeeperDiveChoice : public KeepersTest {
protected:
    // Keeper 1 (goal at x -13465) at (-13000, 0) facing out, still; a shot on
    // target at 40 a step along -x, 300 to his side, at height h, crossing
    // the goal line between steps `cross` and cross + 1.
    PersonRecord& shot(float h, int cross = 18) {
        PersonRecord& k = place(1, -13000.0f, 0.0f, 0, 32768, 0);
        ability(1, 9, 14, 32);  // stature 180
        k.gkShotOnTarget = 1;
        k.gkGuardDir = 0;
        k.actionState = GK_130_READY;
        ballPath(-13450.0f + 40.0f * float(cross), 300.0f, 32768, 40.0f, h);
        mtBall->speed = 10240;
        BallHolder = 5;
        BallTouchTimer = 70.0f;
        geometry();
        return k;
    }
    static int choose(const PersonRecord& k) {
        const BallRecord& b = *mtBall;
        const int i = gkkit::F(18);
        return gkChooseDive(1, 0, 0, mtAngleToPoint(&k, b.predX[i], b.predZ[i]), k.gkGuardDir);
    }
};

// Stature 180: a ball at height 175 is low, 176 and 476 middle, 477 high;
// the meeting point is the ball's point at the meeting frame.
TEST_F(KeeperDiveChoice, DiveByTheBallsHeight) {
    struct Case {
        float h;
        uint8_t state;
    };
    for (const Case c : {Case{175.0f, GK_143_DIVE_LOW}, Case{176.0f, GK_141_DIVE_MID}, Case{476.0f, GK_141_DIVE_MID},
                         Case{477.0f, GK_142_DIVE_HIGH}}) {
        PersonRecord& k = shot(c.h);
        ASSERT_EQ(choose(k), 1) << c.h;
        EXPECT_EQ(k.actionState, c.state) << c.h;
        EXPECT_EQ(k.actionStep, 0);
        EXPECT_EQ(k.gkTargetHeight, int16_t(-c.h)) << c.h;
        EXPECT_EQ(k.gkTargetX, -13450);
        EXPECT_EQ(k.gkTargetZ, 300);
        EXPECT_EQ(k.gkBallTouched, 0);
        EXPECT_EQ(k.touchMode, 0);
        EXPECT_EQ(k.gkDiveSide, 0);  // toward +z, 24 off the ball's line
        EXPECT_EQ(k.wantDir, uint16_t(mtAngleToPoint(&k, -13450.0f, 300.0f) + 16384)) << c.h;
    }
}

// The keeper dives only once the flight exceeds his reaction time.
TEST_F(KeeperDiveChoice, NoDiveBeforeTheReaction) {
    const float r0 = float(gkkit::F(15 - actAbilityClass24(1)));
    for (float t : {r0 - 1.0f, r0, r0 + 1.0f}) {
        PersonRecord& k = shot(300.0f);
        BallTouchTimer = t;
        EXPECT_EQ(choose(k), t > r0 ? 1 : 0) << t;
        EXPECT_EQ(k.actionState, t > r0 ? GK_141_DIVE_MID : GK_130_READY) << t;
    }
}

// A meeting frame before F(18) - F(8) gives no dive (the ball meets the
// line one step after it crosses); a ball higher than the scaled 704 is left
// to the lob retreat, which runs back for it.
TEST_F(KeeperDiveChoice, EarlyMeetingOrTooHighGivesNoDive) {
    struct Case {
        float h;
        int cross;
        int result;
        uint8_t state;
        uint16_t step;
    };
    const int first = gkkit::F(18) - gkkit::F(8);
    const Case cases[] = {
        {300.0f, first - 2, 0, GK_130_READY, 0},        // meets at first - 1
        {300.0f, first - 1, 1, GK_141_DIVE_MID, 0},     // meets at first
        {693.0f, 18, 1, GK_150_WATCH_BALL, 192},        // above 692: the retreat
        {692.0f, 18, 0, GK_130_READY, 0},               // no retreat; too high to dive at the line
    };
    for (const Case& c : cases) {
        PersonRecord& k = shot(c.h, c.cross);
        k.actionStep = 0;
        k.facing = k.gkGuardDir = 0;
        EXPECT_EQ(choose(k), c.result) << c.h << " " << c.cross;
        EXPECT_EQ(k.actionState, c.state) << c.h << " " << c.cross;
        EXPECT_EQ(k.actionStep, c.step) << c.h << " " << c.cross;
    }
}

}  // namespace
