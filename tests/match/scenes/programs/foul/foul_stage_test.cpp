// The principals of a foul cut-scene: the referee's distance from the
// offender for a card, the penalty award's places, and the referee's stop
// point found by playing his motion on (which must end for a motion that
// does not advance).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "match/core/actionstates.h"
#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/programs/foul/foulparts.h"
#include "match/scenes/programs/foul/foulstop.h"
#include "runtime/motion.h"
#include "support/reset.h"
#include "support/foulpersons.h"

namespace {

constexpr int kOffender = 5, kVictim = 16;

class FoulStage : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9StageFoulPersons(motions, kOffender, kVictim);
        RestartPoint[0] = 2000.0f;
        RestartPoint[2] = 0.0f;
        // The offender at (2000, 0) facing +x; the victim well away.
        off().pos[0] = 2000.0f;
        off().pos[2] = 0.0f;
        off().facing = 0;
        vic().pos[0] = 2000.0f;
        vic().pos[2] = -4000.0f;
        ref().pos[0] = 2500.0f;
        ref().pos[2] = 300.0f;
    }
    void TearDown() override {
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = nullptr;
    }
    PersonRecord& off() { return mtPersons[kOffender]; }
    PersonRecord& vic() { return mtPersons[kVictim]; }
    PersonRecord& ref() { return mtPersons[0]; }
};

// A booking with the referee standing still: he shows the card from
// where he stands (no distance of his own) and the offender takes one of
// roles 19, 50 and 4 only; the referee stands 384 units ahead of him and
// faces him.
TEST_F(FoulStage, BookingByAStandingRefereePutsHim384AheadOfTheOffender) {
    for (uint32_t seed = 1; seed <= 24; seed++) {
        SetUp();
        FoulSceneState.kind = 1;
        FoulSceneState.foulClass = 3;
        mtPersonSquad(&off())->yellowCards = 1;
        mtSetRandomSeed(seed);
        scrFoulStageActors();
        const uint8_t role = SceneActors[kOffender].role;
        EXPECT_TRUE(role == 19 || role == 50 || role == 4) << "seed " << seed << " role " << int(role);
        // The offender faces the centre (he is nearer it than the referee).
        EXPECT_EQ(off().facing, 32768) << "seed " << seed;
        EXPECT_NEAR(ref().pos[0], 2000.0f - 384.0f, 1.0f) << "seed " << seed;
        EXPECT_NEAR(ref().pos[2], 0.0f, 1.0f) << "seed " << seed;
        EXPECT_EQ(ref().actionState, ACT_225_REFEREE_AT_FOUL);
        EXPECT_EQ(ref().actionStep, 0);
    }
}

// The referee's stop point is found by playing his motion on; a motion
// that does not advance (play speed 0) never ends, and the search stops:
// he stops where he stands.
TEST_F(FoulStage, RefereeStopPointEndsForAMotionThatDoesNotAdvance) {
    FoulSceneState.kind = 1;
    FoulSceneState.foulClass = 3;
    mtPersonSquad(&off())->yellowCards = 1;
    motions[0].motionId = 1166;
    motions[0].frame = 10.0f;
    motions[0].speed = 0.0f;
    ref().runSpeed = 0;
    mtSetRandomSeed(3);
    scrFoulStageActors();
    EXPECT_FLOAT_EQ(ref().targetX, ref().pos[0]);
    EXPECT_FLOAT_EQ(ref().targetZ, ref().pos[2]);
}

// A penalty award after a plain foul: the referee beside the penalty area,
// facing the goal; a victim near the midpoint of the referee and the spot
// is put at the spot's x with z -1280.
TEST_F(FoulStage, PenaltyAwardPlacesTheRefereeBesideTheArea) {
    struct Case {
        float offX, offZ;
        float refFacing;
        float zSign;
        uint8_t mirror;
    } cases[] = {{11000, -500, 0, -1, 0}, {11000, 500, 0, 1, 1}, {-11000, 500, 32768, 1, 0}, {-11000, -500, 32768, -1, 1}};
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.kind = 3;
        FoulSceneState.foulClass = 1;
        off().pos[0] = c.offX;
        off().pos[2] = c.offZ;
        vic().pos[0] = c.offX > 0 ? 9000.0f : -9000.0f;
        vic().pos[2] = c.zSign * 1500.0f;
        mtSetRandomSeed(11);
        scrFoulStageActors();
        const float ax = std::fabs(ref().pos[0]);
        // 10649 less a draw of 256, then the distance 384 + 1024 toward the centre line.
        EXPECT_LE(ax, 10649.0f - 1408.0f) << c.offX << "," << c.offZ;
        EXPECT_GT(ax, 10649.0f - 256.0f - 1408.0f) << c.offX << "," << c.offZ;
        EXPECT_GE(ref().pos[2] * c.zSign, 2048.0f) << c.offX << "," << c.offZ;
        EXPECT_LT(ref().pos[2] * c.zSign, 2048.0f + 256.0f) << c.offX << "," << c.offZ;
        EXPECT_EQ(ref().facing, uint16_t(c.refFacing)) << c.offX << "," << c.offZ;
        EXPECT_EQ(motions[0].mirror, c.mirror) << c.offX << "," << c.offZ;
        EXPECT_FLOAT_EQ(vic().pos[0], c.offX > 0 ? 10649.0f : -10649.0f) << c.offX << "," << c.offZ;
        EXPECT_FLOAT_EQ(vic().pos[2], -1280.0f) << c.offX << "," << c.offZ;
    }
}

// The person the scene centres on is kept inside 12569 x 7449.
TEST_F(FoulStage, TheCentredPersonIsKeptOffTheLines) {
    struct Case {
        float x, z;
    } cases[] = {{13000, -8000}, {-13000, 8000}, {12000, 7000}};
    for (const Case& c : cases) {
        SetUp();
        FoulSceneState.kind = 8;  // the face-off after a plain foul: the offender stays put
        FoulSceneState.foulClass = 1;
        off().pos[0] = c.x;
        off().pos[2] = c.z;
        scrFoulStageActors();
        EXPECT_FLOAT_EQ(off().pos[0], std::fmax(-12569.0f, std::fmin(12569.0f, c.x)));
        EXPECT_FLOAT_EQ(off().pos[2], std::fmax(-7449.0f, std::fmin(7449.0f, c.z)));
        EXPECT_EQ(off().actionStep, 11);
        EXPECT_EQ(vic().actionState, ACT_50_FOUL_OFFENDER) << "the victim plays his part in the offender's state";
    }
}

}  // namespace
