// The keeper's close saves: a block that meets the ball at its event frame
// punches, tips, catches or pushes it, one that misses leaves it alone; a
// block out of reach hands over to ready on its first frame; a ball above
// the bar in front of the goal takes a tip motion; a keeper who holds the
// ball in the stepping block while his side leads stands on it.
#include <gtest/gtest.h>

#include <cmath>

#include "match/actions/keeper/blocksave.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/common/meetaim.h"
#include "match/camera/records/records.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/random.h"
#include "support/keepers.h"

namespace {

class KeeperBlockSave : public KeepersTest {
protected:
    void SetUp() override {
        KeepersTest::SetUp();
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        mtSetRandomSeed(4242);
    }
    // Keeper 1 at (-12000, 0) in state st and step, playing m at frame f,
    // facing 0 (away from his goal).
    PersonRecord& keeper(uint8_t st, uint16_t step, int m, float f) {
        PersonRecord& k = place(1, -12000.0f, 0.0f, 0, 0, 0);
        k.actionState = st;
        k.actionStep = step;
        k.gkSaveMotion = uint16_t(m);
        k.gkGuardDir = 0;
        k.wantDir = 16384;
        k.turnRate = 0;
        play(1, m, f);
        return k;
    }
    // The ball on the keeper's contact point, coming at him at speed.
    void ballOnHands(const PersonRecord& k, int32_t speed) {
        mtMotionContactPoint(&k, int(ctrl[1].motionId), int(ctrl[1].frame), k.facing, ctrl[1].mirror);
        ballPath(BodyPoint[0], BodyPoint[2], 32768, float(speed) / 256.0f, -BodyPoint[1]);
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = BodyPoint[0];
            mtBall->predZ[i] = BodyPoint[2];
        }
        geometry();
    }
};

// At the event frame the punch plays the ball along wantDir (within the
// spread) at (keeper speed x 1.2 + up to 2047 + 14336) x 3/4; the catch takes
// it into his hands; a ball 2000 away keeps its line and speed. Either way
// the block goes on to its landing step.
TEST_F(KeeperBlockSave, BlockAtTheEventFramePlaysTheBallOnlyWhenItMeetsIt) {
    struct Case {
        const char* name;
        uint8_t state;
        int motion;
        bool meets;
    };
    const Case cases[] = {
        {"punch meets", GK_154_BLOCK_ALT, 438, true},
        {"punch misses", GK_154_BLOCK_ALT, 438, false},
        {"standing block catches", GK_140_BLOCK, 939, true},
        {"standing block misses", GK_140_BLOCK, 939, false},
    };
    for (const Case& c : cases) {
        motion(c.motion, 60, 20);
        BallOwner = BallHolder = 0;
        PersonRecord& k = keeper(c.state, 2, c.motion, 20.0f);
        ballOnHands(k, 20000);
        if (!c.meets) {
            mtBall->pos[2] += 2000.0f;
            for (float& z : mtBall->predZ) z += 2000.0f;
        }
        BallTouchTimer = 100.0f;
        const uint32_t seed = mtGetRandomSeed();
        gkState140Block(1);
        const BallRecord& b = *mtBall;
        EXPECT_EQ(k.actionStep, 3) << c.name;
        if (!c.meets) {
            EXPECT_EQ(b.dir, 32768) << c.name;
            EXPECT_EQ(b.speed, 20000) << c.name;
            EXPECT_NE(BallOwner, 1) << c.name;
            continue;
        }
        if (c.motion == 438) {
            // The punch's first draws: the spread of its direction, then its speed.
            const uint32_t after = mtGetRandomSeed();
            mtSetRandomSeed(seed);
            const int32_t spread = mtRandomSpread(2048), extra = mtRandom(2048);
            mtSetRandomSeed(after);
            EXPECT_EQ(b.dir, uint16_t(16384 + spread)) << c.name;
            EXPECT_EQ(b.speed, (extra + 14336) * 75 / 100) << c.name;
            EXPECT_LE(b.spin, -1024) << c.name;
            EXPECT_EQ(k.actionState, GK_154_BLOCK_ALT) << c.name;
        } else {
            EXPECT_EQ(BallOwner, 1) << c.name;
        }
    }
}

// The tip over the bar plays the ball up (vertical speed negative) toward
// facing - 18432 (near tip) or - 24576 (far tip) plus the spread; a ball
// rising fast into the near tip would leave it slower than 6144 and is
// sped up to 6144.
TEST_F(KeeperBlockSave, TipPlaysTheBallUpAndAway) {
    for (int m : {608, 609}) {
        motion(m, 60, 20);
        PersonRecord& k = keeper(GK_140_BLOCK, 2, m, 20.0f);
        ballOnHands(k, 2048);  // slower than 6144
        mtBall->vertSpeed = -8000.0f;
        BallTouchTimer = 100.0f;
        const uint32_t seed = mtGetRandomSeed();
        gkState140Block(1);
        const BallRecord& b = *mtBall;
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(seed);
        const int32_t spread = mtRandomSpread(2048);
        mtSetRandomSeed(after);
        EXPECT_EQ(b.dir, uint16_t(k.facing - (m == 608 ? 18432 : 24576) + spread)) << m;
        EXPECT_LT(b.vertSpeed, 0.0f) << m;
        if (m == 608) {
            EXPECT_EQ(b.speed, 6144);
            EXPECT_EQ(b.vertSpeed, -3008.0f) << "the lift of the slow tip is capped";
        } else {
            EXPECT_GT(b.speed, 6144);
        }
        EXPECT_EQ(k.actionStep, 3) << m;
    }
}

// First frame: the contact point farther than 5120 and than 9/10 of his
// speed from the meeting point, or nearer than his speed - 4608, gives the
// block up into ready in the same frame; otherwise the motion starts.
TEST_F(KeeperBlockSave, BlockOutOfReachTurnsIntoReadyAtOnce) {
    motion(939, 60, 20);
    motion(940, 60, 20);
    mtMotionContactPoint(&mtPersons[1], 939, 18, 16384, 0);
    struct Case {
        const char* name;
        float gap;  // meeting point beyond the contact point along his block
        int32_t speed;
        bool kept;
    };
    const Case cases[] = {
        {"within 5120", 5000.0f, 0, true},
        {"beyond 5120 and 9/10 of a slow run", 5300.0f, 0, false},
        {"beyond 5120 but within 9/10 of a fast run", 5300.0f, 6000, true},
        {"beyond 5120 and 9/10 of his run, within the run", 5300.0f, 5700, false},
        {"far short of a fast run", 100.0f, 6000, false},
    };
    for (const Case& c : cases) {
        PersonRecord& k = keeper(GK_140_BLOCK, 0, 939, 0.0f);
        k.runSpeed = c.speed;
        k.facing = 16384;  // he faces along his block: no turn
        mtMotionContactPoint(&k, 940, 18, 16384, 0);
        k.gkTargetX = int16_t(BodyPoint[0]);
        k.gkTargetZ = int32_t(BodyPoint[2] - c.gap);  // along his block's line (-z)
        k.gkTargetHeight = -300;
        ballPath(-11000.0f, 3000.0f, 32768, 20.0f, 300.0f);
        k.contactFlag = 1;  // the stepping block
        geometry();
        BallTouchTimer = 100.0f;
        gkState140Block(1);
        if (c.kept) {
            EXPECT_EQ(k.actionState, GK_140_BLOCK) << c.name;
            EXPECT_EQ(k.actionStep, 1) << c.name;
            EXPECT_EQ(ctrl[1].motionId, 940u) << c.name;
        } else {
            EXPECT_EQ(k.actionState, GK_130_READY) << c.name;
            EXPECT_NE(ctrl[1].motionId, 940u) << c.name << ": the block never started";
        }
    }
}

// Within the reaction time nothing starts: he waits as ready.
TEST_F(KeeperBlockSave, NothingStartsWithinTheReactionTime) {
    PersonRecord& k = keeper(GK_140_BLOCK, 0, 939, 0.0f);
    k.gkBallTouched = 0;
    BallTouchTimer = float(gkkit::F(24 - actAbilityClass24(1)) - 1);
    const uint32_t seed = mtGetRandomSeed();
    gkState140Block(1);
    EXPECT_EQ(k.actionStep, 0);
    EXPECT_EQ(k.gkBallTouched, 1);
    EXPECT_EQ(mtGetRandomSeed(), seed) << "no draws while waiting";
}

// A high ball in front of the goal: the near tip 608 for a meeting point
// within 192 of the keeper (or far off his block's line), the far tip 609
// beyond it along the line.
TEST_F(KeeperBlockSave, BallAboveTheBarInFrontOfGoalTakesATip) {
    for (float gap : {100.0f, -240.0f}) {
        motion(608, 60, 20);
        motion(609, 60, 20);
        PersonRecord& k = place(1, -13150.0f, 0.0f, 0, 0, 4000);
        k.actionState = GK_140_BLOCK;
        k.actionStep = 0;
        k.gkSaveMotion = 939;
        k.gkGuardDir = 0;
        k.refDir = 0;
        k.wantDir = 16384;
        k.gkTargetX = -13300;
        k.gkTargetZ = int32_t(gap);
        k.gkTargetHeight = -700;
        ballPath(-11000.0f, 0.0f, 32768, 30.0f, 700.0f);  // toward his goal
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = -13000.0f;
        geometry();
        BallTouchTimer = 100.0f;
        gkState140Block(1);
        const uint32_t want = gap > 0.0f ? 608u : 609u;
        if (k.actionState == GK_140_BLOCK) EXPECT_EQ(ctrl[1].motionId, want) << gap;
        else EXPECT_EQ(k.gkSaveMotion, want) << "gave up, but chose the tip: " << gap;
    }
}

// After a catch in the stepping block with his side ahead he stands still
// while the wait runs; level, the motion moves him on.
TEST_F(KeeperBlockSave, LeadingKeeperStandsOnTheBallInTheSteppingBlock) {
    for (int lead : {1, 0}) {
        motion(940, 60, 20);
        recGetTeamRecord(0)->goals = uint8_t(lead);  // keeper 1 plays for team 0
        PersonRecord& k = keeper(GK_140_BLOCK, 4, 940, 30.0f);
        k.team = 0;
        k.runSpeed = 2000;
        k.stateTimer = 20;
        BallOwner = BallHolder = 1;
        gkState140Block(1);
        if (lead) {
            EXPECT_EQ(k.runSpeed, 0) << "leading";
            EXPECT_EQ(ctrl[1].speed, 0.0f) << "leading";
        } else {
            EXPECT_NE(ctrl[1].speed, 0.0f) << "level";
        }
        EXPECT_EQ(k.actionState, GK_140_BLOCK);
    }
}

// The body block pushes the ball in frames 18..26 only, and only once the
// ball is older than F(16): the low reach plays it off facing - 6144 at
// speed x 1.2 + up to 2047 + 14336.
TEST_F(KeeperBlockSave, BodyBlockPushesOnlyInItsWindow) {
    struct Case {
        float frame, timer;
        bool pushed;
    };
    const Case cases[] = {{17.0f, 100.0f, false}, {18.0f, 100.0f, true}, {26.0f, 100.0f, true},
                          {27.0f, 100.0f, false}, {20.0f, 16.0f, false}, {20.0f, 17.0f, true}};
    for (const Case& c : cases) {
        motion(376, 60, 40);
        PersonRecord& k = keeper(GK_144_PUSH_SAVE, 4, 376, c.frame);
        k.runSpeed = 0;
        ballOnHands(k, 4000);
        BallTouchTimer = c.timer;
        ctrl[1].speed = 0.0f;  // hold the frame
        gkState144(1);
        const BallRecord& b = *mtBall;
        if (c.pushed) {
            EXPECT_GE(b.speed, 14336 - 512) << c.frame << " " << c.timer;
            EXPECT_LE(mtAngleDiffAbs(b.dir, uint16_t(k.facing - 6144)), 4u) << c.frame;
        } else {
            EXPECT_EQ(b.speed, 4000) << c.frame << " " << c.timer;
        }
    }
}

}  // namespace

namespace {

// The low block's first frame, the ball slow and his run stopped: the front
// block 617 (its reach within max(9/10 of his speed, 3584)), handed to the
// side block 611 for a meeting point beyond 2048 once the ball is older than
// F(32) (reach 5B - 3584 + top speed), or given up into ready beyond that
// reach; a meeting point off his guard line takes the reaching block 376.
TEST_F(KeeperBlockSave, LowBlockPicksItsMotionByTheMeetingPoint) {
    const int32_t B = gkkit::ability(&mtPersons[1], ABIL_F14, 50);
    const int32_t sideReach = 5 * B - 3584 + 6400;
    struct Case {
        const char* name;
        float dist;
        uint16_t at;  // direction of the meeting point
        float timer;
        uint8_t state;
        uint32_t motion;
    };
    const float late = float(gkkit::F(32)), early = late - 1.0f;
    const Case cases[] = {
        {"near, front", 1000.0f, 0, late, GK_144_PUSH_SAVE, 617},
        {"beyond 2048, late ball: side", 2300.0f, 0, late, GK_144_PUSH_SAVE, 611},
        {"beyond 2048, young ball: front", 2300.0f, 0, early, GK_144_PUSH_SAVE, 617},
        {"beyond the side reach", float(sideReach + 150), 0, late, GK_130_READY, 0},
        {"beyond the side reach, young ball", float(sideReach + 150), 0, early, GK_144_PUSH_SAVE, 617},
        {"off the guard line: reaching", 1000.0f, 16384, late, GK_144_PUSH_SAVE, 376},
    };
    for (const Case& c : cases) {
        for (int m : {610, 611, 617, 376}) motion(m, 60, 20);
        PersonRecord& k = keeper(GK_144_PUSH_SAVE, 0, 0, 0.0f);
        k.gkSaveMotion = 610;
        k.refDir = 0;
        k.wantDir = 0;
        k.gkTargetX = int16_t(-12000.0f + float(mtCosMul(c.at, int32_t(c.dist))));
        k.gkTargetZ = int32_t(mtNegSinMul(c.at, int32_t(c.dist)));
        k.gkTargetHeight = -100;
        ballPath(-9000.0f, 0.0f, 32768, 10.0f, 100.0f);  // 2560: slow
        geometry();
        BallTouchTimer = c.timer;
        gkState144(1);
        EXPECT_EQ(k.actionState, c.state) << c.name;
        if (c.state == GK_144_PUSH_SAVE) {
            EXPECT_EQ(k.actionStep, 1) << c.name;
            EXPECT_EQ(ctrl[1].motionId, c.motion) << c.name;
            EXPECT_EQ(k.gkSaveMotion, c.motion) << c.name;
            EXPECT_GT(k.runSpeed, 0) << c.name;
        }
    }
}

}  // namespace
