// The shared scene person routines: turn rates, roles by facing, stride cues
// and the shot motions' scene cues.
#include <gtest/gtest.h>

#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/personroutines.h"
#include "runtime/motion.h"

namespace {

constexpr int kPerson = 8;

class ScenePersonRoutines : public ::testing::Test {
protected:
    MotionCtrl motion{};
    PersonRecord* p = &mtPersons[kPerson];
    SceneContext* c = scrGetContext(kPerson);
    void SetUp() override {
        mtClearSeqState();
        p->motion = &motion;
        motion = MotionCtrl{};
        motion.speed = 1.0f;
    }
    void TearDown() override {
        p->motion = nullptr;
        mtClearSeqState();
    }
};

TEST_F(ScenePersonRoutines, TurnStepSharesTheDifferenceOverTheSteps) {
    p->facing = 1000;
    scrSetTurnStep(c, 9000, 4.0f);
    EXPECT_EQ(p->turnRate, 2000);
    scrSetTurnStep(c, 9000, 0.0f);  // no steps: the whole difference at once
    EXPECT_EQ(p->turnRate, 8000);
    scrSetTurnStep(c, 1000, 3.0f);
    EXPECT_EQ(p->turnRate, 0);
    p->facing = 65000;
    scrSetTurnStep(c, 500, 3.0f);  // the shorter way round: 1036
    EXPECT_EQ(p->turnRate, 345);
}

TEST_F(ScenePersonRoutines, RolesSuitTheTurnTheSituationAsks) {
    struct Case { int situation; int role; uint16_t turn; int want; };
    const Case kCases[] = {
        {3, 0, 18205, 1},  {3, 0, 18204, 0},  // above 100 degrees
        {9, 45, 18204, 1}, {9, 45, 18205, 0}, // below 100 degrees
        {4, 1, 16385, 1},  {4, 1, 16384, 0},  // above 90
        {12, 6, 20025, 1}, {12, 6, 20024, 0}, // above 110
        {3, 61, 12743, 1}, {3, 61, 12744, 0}, // below 70
        {7, 3, 20025, 1},  {7, 3, 20024, 0},  {7, 29, 100, 1}, {7, 0, 0, 1},
        {6, 0, 0, 1},  // any other situation: always
        {3, 5, 0, 1},  // any other role: always
    };
    for (const Case& k : kCases) {
        mtSetSeqState(1, uint8_t(k.situation));
        p->facing = 0;
        p->wantDir = k.turn;
        EXPECT_EQ(scrRoleAvailable(c, k.role), k.want) << "situation " << k.situation << " role " << k.role;
    }
}

TEST_F(ScenePersonRoutines, ShotCuesByFrameInTheirSituations) {
    struct Case { int situation; uint16_t motion; float frame; int want; };
    const Case kCases[] = {
        {7, 216, 35.0f, 0}, {7, 216, 36.0f, 1}, {7, 216, 37.0f, 1}, {8, 217, 28.0f, 1}, {8, 238, 62.0f, 1}, {7, 240, 52.0f, 1},
        {7, 201, 50.0f, 0}, {9, 201, 42.0f, 1}, {9, 201, 80.0f, 1},  {9, 201, 41.0f, 0}, {9, 238, 40.0f, 1},
        {9, 247, 47.0f, 0}, {9, 216, 36.0f, 0}, {1, 216, 36.0f, 0},
    };
    for (const Case& k : kCases) {
        mtSetSeqState(1, uint8_t(k.situation));
        motion.motionId = k.motion;
        motion.frame = k.frame;
        EXPECT_EQ(scrMotionCuePassed(kPerson), k.want) << k.situation << " " << k.motion << " at " << k.frame;
    }
    EXPECT_EQ(scrMotionCuePassed(40), 0);
}

TEST_F(ScenePersonRoutines, StandAndHoldMotions) {
    for (uint16_t id : {0, 302, 423, 447}) {
        motion.motionId = id;
        EXPECT_EQ(scrIsStandMotion(kPerson), 1) << id;
    }
    for (uint16_t id : {646, 676, 677, 680, 681}) {
        motion.motionId = id;
        EXPECT_EQ(scrIsBallHoldMotion(kPerson), 1) << id;
        EXPECT_EQ(scrIsStandMotion(kPerson), 0) << id;
    }
    motion.motionId = 1;
    EXPECT_EQ(scrIsBallHoldMotion(kPerson), 0);
}

}  // namespace
