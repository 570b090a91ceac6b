// The keeper's block choice: nothing within his reaction time, the low
// block for a very fast ball close to a keeper who faces his guard line,
// and the shot on target with the opponent far away that gets no block.
#include <gtest/gtest.h>

#include "match/actions/keeper/blockchoice.h"
#include "match/core/reads.h"
#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/common/meetaim.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "support/keepers.h"

namespace {

class KeeperBlockChoice : public KeepersTest {};

TEST_F(KeeperBlockChoice, LowBlockForAVeryFastBall) {
    const int32_t H = 180;
    const int64_t q640 = (int64_t(H) * 640 / 183) * H * 640 / 183;
    const float due = float(gkkit::F(24 - actAbilityClass24(1)));
    struct Case {
        const char* name;
        float timer;
        uint16_t onTarget;
        int64_t d5, d3;
        int result;
    };
    const Case cases[] = {
        {"within the reaction time", due - 1.0f, 0, 0, 0, 0},
        {"off target", due, 0, 2000000, 1000, 1},
        {"on target, opponent far, ball close", due, 1, 1048577, 1000, 0},
        {"on target, opponent at 1024", due, 1, 1048576, 1000, 1},
        {"on target, ball at the reach", due, 1, 1048577, q640, 1},
    };
    for (const Case& c : cases) {
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 16384, 0);
        ability(1, 9, 14, 32);  // stature 180
        k.gkGuardDir = 0;
        k.gkShotOnTarget = c.onTarget;
        k.actionState = GK_130_READY;
        const int f = gkkit::F(18);
        ballPath(-11000.0f + 96.0f * float(f), 300.0f, 32768, 96.0f, 600.0f);  // 24576 a step
        BallTouchTimer = c.timer;
        geometry();
        const uint32_t angle = mtAngleToPoint(&k, mtBall->predX[f], mtBall->predZ[f]);
        EXPECT_EQ(gkChooseBlock(1, c.d3, c.d3 + 1, c.d5, 90000, angle, 0), c.result) << c.name;
        EXPECT_EQ(k.actionState, c.result ? GK_144_PUSH_SAVE : GK_130_READY) << c.name;
        if (c.result) {
            EXPECT_EQ(k.gkSaveMotion, 610) << c.name;
            EXPECT_EQ(k.actionStep, 0);
            EXPECT_EQ(k.gkTargetX, -11000);
            EXPECT_EQ(k.gkTargetZ, 300);
            EXPECT_EQ(k.gkTargetHeight, -600);
        }
    }
}

}  // namespace
namespace {

// Below 23552 the low block needs the keeper and the ball mismatched (a slow
// ball and him running above 4352, a fast one and him slower, or a body
// contact) and then its chance: with the opposing active man within 512 of
// the ball two draws in three, else only with him within 263 and the ball
// above 692 (T'(704) at stature 180); with that man farther, a team-mate and
// one more man in the cone ahead and two draws in three. When it fails he
// takes some other save, never 610.
TEST_F(KeeperBlockChoice, LowBlockByTheMismatchAndItsChance) {
    uint32_t zero = 0, nonZero = 0;  // seeds whose first draw of 3 is 0 / not 0
    for (uint32_t s = 1; s < 1000 && (!zero || !nonZero); ++s) (firstRandom(s, 3) == 0 ? zero : nonZero) = s;
    ASSERT_TRUE(zero && nonZero);
    struct Case {
        const char* name;
        float perStep;  // the ball's speed a step / 256
        int32_t run;
        uint8_t contact;
        int64_t d5;
        float height;
        int mates, opps;  // in the cone ahead
        bool drawZero;
        bool low;
    };
    const Case cases[] = {
        {"slow ball, running keeper, man near, draw passes", 39.0625f, 5000, 0, 1000, 600, 0, 0, false, true},
        {"slow ball, keeper at L: no mismatch", 39.0625f, 4352, 0, 1000, 600, 0, 0, false, false},
        {"slow ball, keeper at L, body contact", 39.0625f, 4352, 1, 1000, 600, 0, 0, false, true},
        {"fast ball, slow keeper", 70.0f, 4000, 0, 1000, 600, 0, 0, false, true},
        {"fast ball, running keeper", 70.0f, 5000, 0, 1000, 600, 0, 0, false, false},
        {"ball at 15360, running keeper", 60.0f, 5000, 0, 1000, 600, 0, 0, false, false},
        {"ball at 15360, slow keeper", 60.0f, 4000, 0, 1000, 600, 0, 0, false, false},
        {"ball at 15361, slow keeper", 60.00390625f, 4000, 0, 1000, 600, 0, 0, false, true},
        {"man near, draw fails, ball low", 39.0625f, 5000, 0, 69119, 600, 0, 0, true, false},
        {"man within 263, draw fails, ball above 692", 39.0625f, 5000, 0, 69119, 700, 0, 0, true, true},
        {"man at 263, draw fails, ball above 692", 39.0625f, 5000, 0, 69120, 700, 0, 0, true, false},
        {"man within 263, draw fails, ball at 693", 39.0625f, 5000, 0, 69119, 693, 0, 0, true, true},
        {"man within 263, draw fails, ball at 692", 39.0625f, 5000, 0, 69119, 692, 0, 0, true, false},
        {"man far, mate and opponent ahead", 39.0625f, 5000, 0, 262144, 600, 1, 1, false, true},
        {"man far, mate and opponent ahead, draw fails", 39.0625f, 5000, 0, 262144, 600, 1, 1, true, false},
        {"man far, a mate alone ahead", 39.0625f, 5000, 0, 262144, 600, 1, 0, false, false},
        {"man far, two opponents ahead", 39.0625f, 5000, 0, 262144, 600, 0, 2, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 16384, c.run);
        k.vel[0] = k.vel[1] = 0.0f;
        ability(1, 9, 14, 32);  // stature 180
        k.gkGuardDir = 0;
        k.gkShotOnTarget = 0;
        k.contactFlag = c.contact;
        k.actionState = GK_130_READY;
        // Team-mates 3.., opponents 14.. stand in line ahead of him.
        for (int i = 0; i < c.mates; ++i) place(3 + i, -11000.0f, -300.0f - 50.0f * float(i), 0, 0, 0);
        for (int i = 0; i < c.opps; ++i) place(14 + i, -11000.0f, -400.0f - 50.0f * float(i), 0, 0, 0);
        const int f = gkkit::F(18);
        ballPath(-11000.0f + c.perStep * float(f), 300.0f, 32768, c.perStep, c.height);
        BallTouchTimer = float(gkkit::F(24 - actAbilityClass24(1)));
        geometry();
        ASSERT_EQ(mtCountPlayersInConeAhead(1, 16384, 56, 589824, 2, f), c.mates) << c.name;
        ASSERT_EQ(mtCountPlayersInConeAhead(1, 16384, 56, 589824, 1, f), c.opps) << c.name;
        const uint32_t angle = mtAngleToPoint(&k, mtBall->predX[f], mtBall->predZ[f]);
        mtSetRandomSeed(c.drawZero ? zero : nonZero);
        const int got = gkChooseBlock(1, 1000, 1001, c.d5, 90000, angle, 0);
        EXPECT_EQ(got == 1 && k.gkSaveMotion == 610 && k.actionState == GK_144_PUSH_SAVE, c.low) << c.name;
    }
}

}  // namespace

namespace {

// The ball that runs away from him: no block at all when his next position
// gains on the ball's point (D3 above D4) from beyond his reach, (speed /
// 128 + 228) squared: 267 squared at 5000. Inside that reach, or with the
// ball's next point no nearer, the low block of a slow ball stands.
TEST_F(KeeperBlockChoice, BallRunningAwayFromHimGetsNoBlock) {
    uint32_t nonZero = 0;
    for (uint32_t s = 1; s < 1000 && !nonZero; ++s)
        if (firstRandom(s, 3) != 0) nonZero = s;
    struct Case { int64_t d3, d4; int want; };
    const Case cases[] = {{71290, 71289, 0}, {71289, 71288, 1}, {71290, 71290, 1}};
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& k = place(1, -11000.0f, 0.0f, 0, 16384, 5000);
        k.vel[0] = k.vel[1] = 0.0f;
        ability(1, 9, 14, 32);  // stature 180
        k.gkGuardDir = 0;
        k.gkShotOnTarget = 0;
        k.actionState = GK_130_READY;
        const int f = gkkit::F(18);
        ballPath(-11000.0f + 39.0625f * float(f), 300.0f, 32768, 39.0625f, 600.0f);
        BallTouchTimer = float(gkkit::F(24 - actAbilityClass24(1)));
        geometry();
        const uint32_t angle = mtAngleToPoint(&k, mtBall->predX[f], mtBall->predZ[f]);
        mtSetRandomSeed(nonZero);
        EXPECT_EQ(gkChooseBlock(1, c.d3, c.d4, 1000, 90000, angle, 0), c.want) << c.d3 << " " << c.d4;
        if (c.want) {
            EXPECT_EQ(k.gkSaveMotion, 610) << c.d3 << " " << c.d4;
        } else {
            EXPECT_EQ(k.actionState, GK_130_READY) << c.d3 << " " << c.d4;
        }
    }
}

}  // namespace
