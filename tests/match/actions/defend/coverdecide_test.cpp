// The hold distance by level, control and key role; the cover state's
// guarded-run rules; the cover point on a kick line; and the closer's
// guarded-run rules at their thresholds.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cstdint>

#include "match/actions/defend/chasedecide.h"
#include "match/actions/defend/coverdecide.h"
#include "match/core/keeperbytes.h"
#include "match/core/level.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

class CoverDecide : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        LevelSetting = 0;
        BallHolder = 0;
        KeeperLastMan[0] = KeeperLastMan[1] = 0;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = 2;  // person 5 is no key person
        taiSideActivePair[1][0] = taiSideActivePair[1][1] = 16;
        ballZone = 0;
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_0_STAND;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; ++i) mtPersons[i].actionState = ACT_0_STAND;
        OnePersonTest::TearDown();
    }
};

TEST_F(CoverDecide, HoldDistanceOutsideTheKeyPair) {
    struct Case { uint8_t control, level; uint32_t goalDist; uint8_t skill; int32_t hold; };
    const Case cases[] = {
        {1, 0, 4607, 0, 1024}, {1, 1, 4607, 0, 224}, {1, 2, 0, 0, 160}, {1, 3, 0, 0, 128},
        {1, 4, 0, 0, 96},      {1, 5, 0, 0, 96},     {0, 0, 0, 0, 96},  {2, 0, 0, 0, 160},  // no control: level 2 at least
        {2, 4, 0, 0, 96},
        {1, 0, 4608, 64, 80},  // 36 + 0, raised to 80
        {1, 0, 6400, 30, 118}, // 50 + 68
        {1, 0, 6400, 99, 80},
    };
    for (const Case& c : cases) {
        p->controlByte = c.control;
        LevelSetting = c.level;
        p->ownGoalDist2 = c.goalDist * c.goalDist;
        p->aiSkill = c.skill;
        EXPECT_EQ(st22HoldDistance(5), c.hold)
            << "control " << int(c.control) << " level " << int(c.level) << " e " << c.goalDist;
    }
}

TEST_F(CoverDecide, HoldDistanceOfTheKeyPerson) {
    taiSideActivePair[0][0] = 5;
    p->controlByte = 1;
    p->ownGoalDist2 = 2560u * 2560u;
    p->aiSkill = 20;
    p->stateTimer = 0;
    EXPECT_EQ(st22HoldDistance(5), 80);  // a free ball and no wait
    p->stateTimer = 3;
    EXPECT_EQ(st22HoldDistance(5), 1024 - 40 + 10);
    LevelSetting = 3;
    EXPECT_EQ(st22HoldDistance(5), 128 - 40 + 10);
    LevelSetting = 5;
    p->aiSkill = 40;
    EXPECT_EQ(st22HoldDistance(5), 80);  // 96 - 80 + 10, raised
    LevelSetting = 3;
    p->stateTimer = 0;
    BallHolder = 16;
    EXPECT_EQ(st22HoldDistance(5), 128 - 80 + 10 < 80 ? 80 : 128 - 80 + 10);
    p->aiSkill = 0;
    EXPECT_EQ(st22HoldDistance(5), 138);
    KeeperLastMan[0] = 1;
    EXPECT_EQ(st22HoldDistance(5), 80);
}

TEST_F(CoverDecide, CoverGuardedRunRules) {
    struct Case { const char* what; int32_t md; uint32_t q; uint8_t slow, role; int guarded; };
    const Case cases[] = {
        {"close", 319, 0, 0, 0, 1},         {"not so close", 320, 0, 0, 0, 0},
        {"ball behind", 2000, 120, 0, 0, 1}, {"ball nearly behind", 2000, 119, 0, 0, 0},
        {"near, turned", 511, 112, 0, 0, 1}, {"512 away", 512, 112, 0, 0, 0},
        {"guarded goes on", 575, 104, 4, 0, 1}, {"guarded, 576", 576, 104, 4, 0, 0},
        {"guarded, 103", 575, 103, 4, 0, 0},
        {"lane keeper", 575, 80, 0, 5, 1},  {"lane keeper, 79", 575, 79, 0, 5, 0},
        {"other role", 575, 80, 0, 4, 0},
    };
    p->facing = 0;
    p->refDir = 0;
    p->moveDir = 65 * 256;  // running across his clearing direction
    mtBall->speed = 0;
    for (const Case& c : cases) {
        p->slowKind = c.slow;
        p->fieldZone = c.role;
        EXPECT_EQ(st23NeedsGuardedRun(5, c.md, c.q), c.guarded) << c.what;
    }
    // A fast ball coming back past him close by.
    p->fieldZone = 0;
    p->slowKind = 0;
    p->pos[0] = p->pos[2] = 0.0f;
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = mtBall->predZ[i] = 0.0f;
    mtBall->predX[0] = 1023.0f;
    mtBall->speed = 12289;
    mtBall->dir = 0;
    p->angleToBall = 104 * 256;
    EXPECT_EQ(st23NeedsGuardedRun(5, 2000, 0), 1);
    mtBall->predX[0] = 1024.0f;
    EXPECT_EQ(st23NeedsGuardedRun(5, 2000, 0), 0);
    mtBall->predX[0] = 1023.0f;
    mtBall->speed = 12288;
    EXPECT_EQ(st23NeedsGuardedRun(5, 2000, 0), 0);
    mtBall->speed = 12289;
    BallHolder = 16;
    EXPECT_EQ(st23NeedsGuardedRun(5, 2000, 0), 0);
}

TEST_F(CoverDecide, CoverPointOnTheKickLine) {
    // Side 0 defends x = -13465; opponent 14 sets up a kick aimed along -x.
    PersonRecord* k = &mtPersons[14];
    k->pos[0] = -4000.0f;
    k->pos[2] = 0.0f;
    k->wantDir = 32768;
    struct Case { uint16_t step; float meetX; int moved; };
    const Case cases[] = {
        {129, -3000.0f, 1}, {130, -3000.0f, 1}, {128, -3000.0f, 0}, {131, -3000.0f, 0},
        {129, -6048.0f, 0},  // already as near the goal as the kick line's point
        {129, -6047.0f, 1},
    };
    for (const Case& c : cases) {
        k->actionState = ACT_5_KICK;
        k->actionStep = c.step;
        mtBall->meetX = c.meetX;
        mtBall->meetZ = 0.0f;
        EXPECT_EQ(st23CoverKickLine(5), c.moved) << "step " << c.step << " meet " << c.meetX;
        EXPECT_FLOAT_EQ(mtBall->meetX, c.moved ? -6048.0f : c.meetX) << "step " << c.step;
    }
    // The first kicker in index order counts; own-side kickers never.
    k->actionStep = 129;
    mtPersons[13].actionState = ACT_5_KICK;
    mtPersons[13].actionStep = 130;
    mtPersons[13].pos[0] = -1000.0f;
    mtPersons[13].wantDir = 32768;
    mtBall->meetX = 0.0f;
    EXPECT_EQ(st23CoverKickLine(5), 1);
    EXPECT_FLOAT_EQ(mtBall->meetX, -3048.0f);
    mtPersons[13].actionState = ACT_0_STAND;
    k->actionState = ACT_0_STAND;
    mtPersons[6].actionState = ACT_5_KICK;
    mtPersons[6].actionStep = 129;
    EXPECT_EQ(st23CoverKickLine(5), 0);
}

TEST_F(CoverDecide, CloserGuardedRunRules) {
    p->motion->motionId = 100;
    p->pos[0] = p->pos[2] = 0.0f;
    p->facing = p->moveDir = 0;
    p->runSpeed = 0;
    p->refDir = 0;
    mtBall->pos[0] = -2000.0f;  // toward his goal: the goal line is straight behind the ball
    mtBall->pos[2] = 0.0f;
    mtBall->meetX = -100.0f;
    mtBall->meetZ = 0.0f;
    mtBall->dir = 0;
    mtBall->speed = 0;
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predY[i] = -28.0f;
    p->slowKind = 4;
    // The motions that always take it.
    p->motion->motionId = 693;
    EXPECT_EQ(st22NeedsGuardedRun(5, 0, 0, 2000), 1);
    p->motion->motionId = 697;
    EXPECT_EQ(st22NeedsGuardedRun(5, 0, 0, 2000), 1);
    p->motion->motionId = 100;
    // Aim and meet in line: never.
    EXPECT_EQ(st22NeedsGuardedRun(5, 32 * 256, 0, 200), 0);
    // Close with the ball's line across: guarded (running straight at the point).
    p->moveDir = 48 * 256;
    EXPECT_EQ(st22NeedsGuardedRun(5, 81 * 256, 48 * 256, 255), 1);
    p->moveDir = 47 * 256;
    EXPECT_EQ(st22NeedsGuardedRun(5, 80 * 256, 47 * 256, 255), 0);
    p->moveDir = 15 * 256;  // running 32 off the point
    EXPECT_EQ(st22NeedsGuardedRun(5, 80 * 256, 47 * 256, 255), 1);
    p->moveDir = 0;
    // Not guarded already and farther than 384: no.
    p->slowKind = 0;
    EXPECT_EQ(st22NeedsGuardedRun(5, 81 * 256, 48 * 256, 385), 0);
    EXPECT_EQ(st22NeedsGuardedRun(5, 81 * 256, 48 * 256, 255), 1);
    p->slowKind = 5;
    EXPECT_EQ(st22NeedsGuardedRun(5, 64 * 256, 0, 1025), 0);
    // Reverse of the clearing direction is +x: u = |aim - 0| for the ball
    // line turned fully (the person on the centre line turns it by 0: the
    // line itself points to -x, 32768).
    mtBall->pos[2] = 0.0f;
    struct Case { uint32_t aim; uint8_t challenge; uint8_t zone; int guarded; };
    // t is the ball's line to the goal, 32768; u = |aim - 32768|.
    const Case cases[] = {
        {32768 + 80 * 256, 0, 0, 1},   // guarded and u 80
        {32768 + 79 * 256, 0, 0, 0},
        {32768 + 104 * 256, 1, 0, 1},  // challenge takes 24 off: 80
        {32768 + 103 * 256, 1, 0, 0},
    };
    for (const Case& c : cases) {
        p->challengeOpp = c.challenge;
        ballZone = c.zone;
        EXPECT_EQ(st22NeedsGuardedRun(5, c.aim, c.aim + 33 * 256, 600), c.guarded)
            << "aim " << c.aim << " challenge " << int(c.challenge);
    }
    p->challengeOpp = 0;
    p->slowKind = 0;
    // Unguarded within 384: the zone and the wide-angle rules.
    EXPECT_EQ(st22NeedsGuardedRun(5, 32768 + 96 * 256, 32768 + 96 * 256 + 33 * 256, 300), 0);
    ballZone = 3;
    EXPECT_EQ(st22NeedsGuardedRun(5, 32768 + 96 * 256, 32768 + 96 * 256 + 33 * 256, 300), 1);
    ballZone = 0;
    EXPECT_EQ(st22NeedsGuardedRun(5, 32768 + 120 * 256, 32768 + 120 * 256 - 33 * 256, 300), 1);
}

TEST_F(CoverDecide, CoverDistanceByApproachStyle) {
    // The cut-off search gives its start value 64 here: the ball's line to
    // goal lies half a turn from the ball's direction from him.
    for (int i = 0; i < BALL_PREDICT_STEPS; ++i) mtBall->predX[i] = mtBall->predZ[i] = 0.0f;
    p->angleToBall = 0;
    PersonRecord* o = &mtPersons[16];
    o->pos[0] = o->pos[2] = 0.0f;
    o->oppGoalDir = 0;
    o->angleTo[5] = 0;
    p->actionState = ACT_22_CLOSE_DOWN;
    p->ballDist = 700;
    BallHolder = 16;
    struct Case { uint8_t style; int32_t dist; };
    // With a holder: at most r + 256 (956), at least r - 512 (188).
    const Case held[] = {{1, 512}, {5, 700}, {9, 700}, {6, 512}, {7, 256}, {2, 188}, {0, 188}, {8, 256}};
    for (const Case& c : held) {
        p->actByteA = c.style;
        p->challengeOpp = 0;
        EXPECT_EQ(st22CoverDistance(5, 0), c.dist) << "style " << int(c.style);
        EXPECT_EQ(p->challengeOpp, c.style == 8 ? 1 : 0) << "style " << int(c.style);
    }
    o->angleTo[5] = 16 * 256;
    p->actByteA = 8;
    EXPECT_EQ(st22CoverDistance(5, 0), 256);
    o->angleTo[5] = 17 * 256;  // the person stands off the opponent's way to goal
    EXPECT_EQ(st22CoverDistance(5, 0), 384);
    p->ballDist = 5000;
    p->actByteA = 5;
    EXPECT_EQ(st22CoverDistance(5, 0), 5000);
    p->ballDist = 300;  // r + 256 caps every style
    p->actByteA = 5;
    EXPECT_EQ(st22CoverDistance(5, 0), 556);
    // A free ball: the opponent's distance to the meet point comes off.
    BallHolder = 0;
    p->ballDist = 3000;
    p->actByteA = 2;
    mtBall->meetX = 0.0f;
    mtBall->meetZ = 0.0f;
    EXPECT_EQ(st22CoverDistance(5, 0), 256);  // 64 - 0, raised
    mtBall->meetX = 1000.0f;
    EXPECT_EQ(st22CoverDistance(5, 0), 512);  // 64 < 488: 512
}

}  // namespace
