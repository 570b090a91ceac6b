// Placement and steering routines: relative placement (mirrored with the
// motion), the walk-off edge turn, the direction search and the side tests.
#include <gtest/gtest.h>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/placement.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/teamai/formplace.h"
#include "runtime/motion.h"
#include "runtime/object.h"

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

TEST_F(ScenePlacement, RebuildingThePoseEndsTheBlendAndAsksForTheModel) {
    EngineObject obj{};
    obj.culled = 1;
    motion.object = &obj;
    motion.motionId = 1166;
    motion.frame = 12.0f;
    motion.blendSrcId = 1034;
    motion.blendFrames = 8;
    motion.blendWeight = 0.25f;
    scrRebuildPose(a);
    EXPECT_EQ(motion.blendFrames, 0);
    EXPECT_EQ(motion.blendWeight, 1.0f);
    EXPECT_EQ(motion.blendSrcId, 1166);
    EXPECT_EQ(obj.refresh, 1);
    EXPECT_EQ(obj.culled, 0);
    motion.object = nullptr;
    b->person->motion = nullptr;
    scrRebuildPose(b);  // nothing to rebuild
}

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
    struct Case { float x, z; int32_t d, want; };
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
        // Walk-off sums may leave 0..65535 and are compared as plain integers.
        {0, -8000, -5000, -5000},     // not in 0..32768
        {-13000, -8000, -100, 49152}, // at most 49152
        {-13000, 8000, -100, -100},   // below 16384
        {13000, 0, 70000, 32768},     // past 49152: heading out over the line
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
    EXPECT_EQ(scrFindPersonInDirection(a, 0, 500, 1), 0) << "exactly at the reach is beyond it";
    EXPECT_EQ(scrFindPersonInDirection(a, 0, 501, 1), 15);
    p->distTo[14] = 70000u * 70000u;  // a squared distance past 32 bits is still far
    EXPECT_EQ(scrFindPersonInDirection(a, 30000, 65535, 1), 14);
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

// The ball at an offset, the free-person pick, home places and the gaits
// for catching up and arriving.
#include <cmath>
#include <cstring>

#include "match/core/ball.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/scenes/framework/movegaits.h"
#include "match/teamai/formplace.h"

namespace {

TEST_F(ScenePlacement, BallGoesToTheOffsetInThePersonsFrame) {
    struct Case { uint16_t facing; uint8_t mirror; float wantX, wantZ; };
    // A at (1000, 500), offset x 2, z 1 hundreds, height 0.5 (y = -50).
    const Case kCases[] = {
        {49152, 0, 1200.0f, 600.0f}, {49152, 1, 800.0f, 600.0f},
        {0, 0, 1100.0f, 300.0f},     // u = 16384: 90 degrees
        {32768, 0, 1100.0f, 300.0f}, // u = 49152 -> 270, negated: the same turn
    };
    for (const Case& k : kCases) {
        a->person->pos[0] = 1000.0f;
        a->person->pos[2] = 500.0f;
        a->person->facing = k.facing;
        motion.mirror = k.mirror;
        scrPlaceBall(a, 2.0f, 0.5f, 1.0f);
        EXPECT_NEAR(mtBall->pos[0], k.wantX, 0.5f) << k.facing << " mirror " << int(k.mirror);
        EXPECT_NEAR(mtBall->pos[2], k.wantZ, 0.5f) << k.facing;
        EXPECT_FLOAT_EQ(mtBall->pos[1], -50.0f);
    }
}

TEST_F(ScenePlacement, FreePersonByTheSituationsRules) {
    struct Cand { uint8_t state; uint16_t step; uint8_t flag; uint8_t usable; };
    struct Case { const char* what; int situation; Cand first, second; int want; };
    // The list of side 1: persons 14 then 15.
    const Case kCases[] = {
        {"foul: first an outfield player", 6, {0, 0, 1, 1}, {0, 0, 1, 1}, 14},
        {"foul: first a keeper slot", 6, {0, 0, 0, 1}, {0, 0, 1, 1}, 15},
        {"foul: walking toward the scene", 6, {72, 7, 1, 1}, {0, 0, 1, 1}, 15},
        {"foul: walking off", 6, {72, 11, 0, 1}, {0, 0, 1, 1}, 14},
        {"foul: the offender", 6, {50, 0, 1, 1}, {70, 0, 1, 1}, 12},
        {"player down: busy at step 1", 30, {77, 1, 0, 1}, {0, 0, 0, 1}, 15},
        {"player down: busy past step 1", 30, {77, 2, 0, 1}, {0, 0, 0, 1}, 14},
        {"player down 32: state 77 is free", 32, {77, 0, 0, 1}, {0, 0, 0, 1}, 14},
        {"player down: not usable", 32, {0, 0, 0, 0}, {0, 0, 0, 1}, 15},
        {"other situations: the nearest", 3, {50, 0, 0, 0}, {0, 0, 0, 1}, 14},
    };
    for (const Case& k : kCases) {
        std::memset(a->person->nearest, 255, sizeof a->person->nearest);
        a->person->nearest[1][0] = 14;
        a->person->nearest[1][1] = 15;
        const Cand* cands[2] = {&k.first, &k.second};
        for (int i = 0; i < 2; i++) {
            PersonRecord& q = mtPersons[14 + i];
            q.team = 1;
            q.squadSlot = uint8_t(10 + i);
            q.actionState = cands[i]->state;
            q.actionStep = cands[i]->step;
            q.formationPos = cands[i]->flag;
            mtSquadRecord(1, 10 + i)->usable = cands[i]->usable;
            mtSquadRecord(1, 10 + i)->unavailable = 0;
        }
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(k.situation));
        EXPECT_EQ(scrPickFreePerson(a, 1), k.want) << k.what;
    }
    // An empty list gives the side's keeper.
    std::memset(a->person->nearest, 255, sizeof a->person->nearest);
    EXPECT_EQ(scrPickFreePerson(a, 0), 1);
    mtClearSeqState();
    for (int i = 0; i < 2; i++) mtPersons[14 + i] = PersonRecord{};
}

TEST_F(ScenePlacement, HomePlaceKeepersAndKickoffTable) {
    PersonRecord* p = a->person;
    p->index = 1;
    p->side = 0;
    float x = 0, z = 0;
    scrHomePlace(a, &x, &z);
    EXPECT_EQ(x, -12185.0f);
    p->side = 1;
    scrHomePlace(a, &x, &z);
    EXPECT_EQ(x, 12185.0f);
    EXPECT_EQ(z, 0.0f);
    // Person 16 of team 1 is formation index 5.
    KickoffFormationTable[1][5][0] = 3000;
    KickoffFormationTable[1][5][1] = -1200;
    p->index = 16;
    p->team = 1;
    scrHomePlace(a, &x, &z);
    EXPECT_EQ(x, 3000.0f);
    EXPECT_EQ(z, -1200.0f);
    // Facing -x with home toward +x: the home point lies on the negative side.
    p->pos[0] = p->pos[2] = 0.0f;
    p->facing = 16384;
    EXPECT_EQ(scrIsHomeOnNegativeSide(a), scrIsPointOnNegativeSide(a, 3000.0f, -1200.0f));
    KickoffFormationTable[1][5][0] = KickoffFormationTable[1][5][1] = 0;
}

TEST_F(ScenePlacement, CatchUpGaitByDistanceToTheAnchor) {
    struct Case { uint8_t leader; float dist; int want; };
    const Case kCases[] = {
        {3, 127.0f, 3}, {3, 200.0f, 4}, {3, 383.0f, 4}, {3, 385.0f, 5}, {5, 200.0f, 6}, {3, 500.0f, 5}, {4, 500.0f, 6}, {2, 800.0f, 6},
        {0, 200.0f, 1},  // leader's gait 0: nothing set in the middle bands
        {0, 100.0f, 0},
    };
    for (const Case& k : kCases) {
        a->actor->gait = 1;
        a->actor->moveResult = 0;
        b->actor->gait = k.leader;
        CelebrationState.anchorX = a->person->pos[0] + k.dist;
        CelebrationState.anchorZ = a->person->pos[2];
        scrGaitToCatchUp(a, b);
        EXPECT_EQ(a->actor->gait, k.want) << int(k.leader) << " at " << k.dist;
    }
}

TEST_F(ScenePlacement, ArrivalGaitFromTheStepsLeft) {
    // 60 steps at factor 256: thresholds 390, 780, 1140, 1500, 1740, 1920 units (squared).
    const float saved = mtFrameRateFactor;
    mtFrameRateFactor = 256.0f;
    struct Case { int gait; float d2; int want; };
    const Case kCases[] = {
        {3, 1299600.0f + 1000.0f, 3},  // just past gait 3's reach: keep it
        {3, 1299600.0f + 60000.0f, 3},  // still within 256 units squared of it
        {3, 1000000.0f, 2},            // short of it: the highest gait whose reach d passes
        {3, 500000.0f, 1},
        {3, 2000000.0f, 4},            // well past it: the lowest gait that reaches
        {3, 4000000.0f, 6},
        {6, 3000000.0f, 4},
        {1, 100000.0f, 1},
        {2, 100000.0f + 608400.0f + 65536.0f, 3},  // past gait 2 by more than 256: gait 3 reaches
    };
    for (const Case& k : kCases) {
        a->actor->gait = 1;
        a->actor->moveResult = 0;
        CelebrationState.anchorX = a->person->pos[0] + std::sqrt(k.d2);
        CelebrationState.anchorZ = a->person->pos[2];
        scrGaitForArrival(a, 60, k.gait);
        EXPECT_EQ(a->actor->gait, k.want) << k.gait << " at " << k.d2;
    }
    mtFrameRateFactor = saved;
}

// Walking off after a foul, a referee in the way (a positive turn below 14337
// off the walk) is passed on the side away from the centre spot: a quarter
// turn back (d - 16384) when, seen from the referee, the spot lies on the
// walk's positive half, else a quarter turn on (d + 16384). Person 3 takes
// the free kick (the offender, not sent off), stands still, and walks to his
// kick-off place 2000 straight along -x (d = 32768).
TEST_F(ScenePlacement, FoulWalkOffGoesRoundTheRefereeAwayFromTheCentre) {
    struct Case { const char* what; float z, refDx, refDz; int32_t want; };
    const Case cases[] = {
        // The referee 1000 on and 300 toward +z: 16.7 degrees on the positive side.
        {"referee on the +z side of the middle", 1000.0f, -1000.0f, 300.0f, 32768 + 16384},
        {"referee on the -z side of the middle", -2000.0f, -1000.0f, 300.0f, 32768 - 16384},
        {"referee on the walk's negative side", 1000.0f, -1000.0f, -300.0f, 32768},
        {"referee behind him", 1000.0f, 1000.0f, 300.0f, 32768},
    };
    const int16_t saved[2] = {KickoffFormationTable[0][3][0], KickoffFormationTable[0][3][1]};
    for (const Case& c : cases) {
        SetUp();
        refFoul.cls = 1;
        SetPieceKicker = 3;
        SetPiecePartner = 9;
        RestartPoint[0] = RestartPoint[2] = 0.0f;  // mid-pitch: no penalty
        PersonRecord* p = a->person;
        ASSERT_EQ(p, &mtPersons[3]);
        p->pos[0] = -1000.0f;
        p->pos[2] = c.z;
        KickoffFormationTable[0][3][0] = -3000;
        KickoffFormationTable[0][3][1] = int16_t(c.z);
        mtPersons[9].pos[0] = 9000.0f;  // the victim far off, behind him
        mtPersons[9].pos[2] = 0.0f;
        PersonRecord& referee = mtPersons[0];
        referee.pos[0] = p->pos[0] + c.refDx;
        referee.pos[2] = c.z + c.refDz;
        referee.vel[0] = referee.vel[1] = 0.0f;
        EXPECT_EQ(scrFoulLeaveDirection(a), c.want) << c.what;
    }
    KickoffFormationTable[0][3][0] = saved[0];
    KickoffFormationTable[0][3][1] = saved[1];
    SetPieceKicker = SetPiecePartner = 0;
    refFoul.cls = 0;
}

}  // namespace
