// Placement and steering routines: relative placement (mirrored with the
// motion), the walk-off edge turn, the direction search and the side tests.
#include <gtest/gtest.h>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"
#include "runtime/motion.h"

namespace {

class ScenePlacement : public ::testing::Test {
protected:
    MotionCtrl motion{};
    SceneContext* a = scrGetContext(3);
    SceneContext* b = scrGetContext(4);
    void SetUp() override {
        scrSceneStateReset();
        *a->person = PersonRecord{};
        *b->person = PersonRecord{};
        a->person->index = 3;
        b->person->index = 4;
        a->person->motion = &motion;
    }
    void TearDown() override { a->person->motion = nullptr; }
};

TEST_F(ScenePlacement, PlaceRelativeTurnsTheOffsetWithTheFacingAndMirrors) {
    struct Case { uint16_t facingB; uint8_t mirror; float t; float wantX, wantZ; uint16_t wantFacing; };
    // B at (1000, 500); offset (2, 1) hundreds. Facing 49152 (+z) turns the
    // offset by 0; facing 0 by 90 degrees (u = 16384); facing 32768 by -270
    // (u = 49152, negated on the -x half), which is the same turn.
    const Case kCases[] = {
        {49152, 0, 0.0f, 1200.0f, 600.0f, 49152},
        {49152, 1, 0.0f, 800.0f, 600.0f, 49152},      // the mirror flips x
        {49152, 0, 90.0f, 1200.0f, 600.0f, 49152 + 16383},
        {49152, 1, 90.0f, 800.0f, 600.0f, 49152 - 16383},  // and the turn
        {0, 0, 0.0f, 1100.0f, 300.0f, 0},
        {32768, 0, 0.0f, 1100.0f, 300.0f, 32768},
        {16384, 0, 0.0f, 800.0f, 400.0f, 16384},  // u = 32768: 180 degrees
    };
    for (const Case& c : kCases) {
        b->person->pos[0] = 1000.0f;
        b->person->pos[2] = 500.0f;
        b->person->facing = c.facingB;
        motion.mirror = c.mirror;
        scrPlaceRelative(a, b, 2.0f, 1.0f, c.t, 0);
        EXPECT_NEAR(a->person->pos[0], c.wantX, 0.05f) << c.facingB << " mirror " << int(c.mirror);
        EXPECT_NEAR(a->person->pos[2], c.wantZ, 0.05f) << c.facingB << " mirror " << int(c.mirror);
        EXPECT_EQ(a->person->facing, c.wantFacing) << c.facingB << " mirror " << int(c.mirror);
        EXPECT_EQ(a->person->moveDir, a->person->facing);
    }
    CelebrationState.anchorX = -300.0f;
    CelebrationState.anchorZ = 40.0f;
    b->person->facing = 49152;
    motion.mirror = 0;
    scrPlaceRelative(a, b, 2.0f, 1.0f, 0.0f, 1);
    EXPECT_NEAR(a->person->pos[0], -100.0f, 0.05f);
    EXPECT_NEAR(a->person->pos[2], 140.0f, 0.05f);
}

TEST_F(ScenePlacement, WalkOffTurnsBackFromTheLines) {
    struct Case { float x, z; uint32_t d, want; };
    const Case kCases[] = {
        {13000, 0, 0, 32768},       // over the goal line at +x: back along -x
        {13000, 0, 30000, 30000},   // already heading back
        {-13000, 0, 32768, 0},
        {-13000, 0, 60000, 60000},
        {0, -8000, 10000, 49152},   // by the -z touchline heading out
        {0, 8000, 40000, 16384},    // by the +z touchline heading out
        {0, 8000, 10000, 10000},
        {0, 0, 12345, 12345},       // mid pitch: as it was
        {13000, 8000, 20000, 20000}, {13000, 8000, 0, 16384},   // corners answer at once
        {13000, -8000, 40000, 40000}, {13000, -8000, 0, 49152},
        {-13000, 8000, 20000, 16384}, {-13000, 8000, 100, 100},
        {-13000, -8000, 100, 49152}, {-13000, -8000, 60000, 60000},
    };
    for (const Case& c : kCases) {
        a->person->pos[0] = c.x;
        a->person->pos[2] = c.z;
        EXPECT_EQ(scrFoulWalkEdgeTurn(a, c.d, 2048), c.want) << c.x << "," << c.z << " d " << c.d;
    }
}

TEST_F(ScenePlacement, DirectionSearchAndSideTests) {
    PersonRecord* p = a->person;
    for (int i = 0; i < 11; i++) p->nearest[1][i] = 255;
    p->nearest[1][0] = 14;
    p->nearest[1][1] = 15;
    p->nearest[1][2] = 16;
    p->distTo[14] = 100 * 100;
    p->angleTo[14] = 30000;  // not ahead
    p->distTo[15] = 500 * 500;
    p->angleTo[15] = 1000;  // ahead, a positive turn of 1000
    p->distTo[16] = 2000 * 2000;
    p->angleTo[16] = 0;
    EXPECT_EQ(scrFindPersonInDirection(a, 0, 1024, 1), 15);
    EXPECT_EQ(scrFindPersonInDirection(a, 2000, 1024, 1), 0);   // 1000 is a negative turn from 2000
    EXPECT_EQ(scrFindPersonInDirection(a, 65000, 400, 1), 0);   // stops at the first beyond reach
    p->nearest[1][0] = 255;
    EXPECT_EQ(scrFindPersonInDirection(a, 0, 1024, 1), 0);
    // The point behind a person facing +x lies on his negative side.
    p->pos[0] = p->pos[2] = 0.0f;
    p->facing = 0;
    EXPECT_EQ(scrIsPointOnNegativeSide(a, 0.0f, 500.0f), 1);   // +z is 49152: facing is 16384 on from it
    EXPECT_EQ(scrIsPointOnNegativeSide(a, 0.0f, -500.0f), 0);
    // Turning side for a person ahead: stopped partner gives 1 - n.
    p->angleTo[4] = 0;
    p->moveDir = 100;
    b->person->runSpeed = 0;
    EXPECT_EQ(scrTurnSideFor(a, b), 0);
    b->person->runSpeed = 500;
    b->person->moveDir = 200;  // m = 0 (100 - 200 wraps past 32768), n = 1: differ
    EXPECT_EQ(scrTurnSideFor(a, b), 1);
    b->person->moveDir = 0;    // m = 1 = n
    EXPECT_EQ(scrTurnSideFor(a, b), 0);
}

TEST_F(ScenePlacement, RefereeRolesPickTheirSteps) {
    struct Case { uint8_t role; uint16_t step; };
    const Case kCases[] = {{23, 17}, {40, 17}, {49, 17}, {52, 17}, {57, 17}, {72, 17}, {50, 19}, {51, 19}, {58, 5}, {0, 5}};
    for (const Case& c : kCases) {
        a->person->actionStep = 5;
        a->actor->role = c.role;
        scrRefereeRoleStep(a);
        EXPECT_EQ(a->person->actionStep, c.step) << int(c.role);
    }
}

}  // namespace
