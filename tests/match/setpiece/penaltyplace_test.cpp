// Where the persons stand when a penalty is taken: the set-up gives every
// player his place and the keepers their lines, and the kick's placement
// then keeps each where he stands, so the places must be reached before it.
#include <gtest/gtest.h>

#include <cmath>

#include "match/core/actionstates.h"
#include "match/core/ball.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/reads.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/restartplaces.h"
#include "match/setpiece/setpiece.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/kit.h"
#include "support/match.h"

namespace {

constexpr float kPenaltySpotX = 10649.0f;
constexpr float kKeeperLineX = 13305.0f;  // the keeper's place, 160 in front of the goal line
constexpr float kAreaFrontX = 9241.0f, kAreaSideZ = 5160.0f;
constexpr float kBallCircle = 2504.0f;  // no player but the taker nearer the spot

struct PenaltyPlaces : ::testing::Test {
    void SetUp() override {
        c9MatchStart(64, 65);
        c9ComputerPersonsInPlay();
    }
    // Runs the penalty from its set-up to the frame its kick is placed.
    void runToTheKick() {
        mtSetSeqState(SEQ_1_SITUATION, SIT_24_PENALTY);
        mtSetSeqState(SEQ_2_STEP, 0);
        for (int f = 0; f < 2000 && mtGetSeqState(SEQ_2_STEP) != PENALTY_8_TAKEN; f++) {
            sysFadeStep();
            sndKitServer();
            fileQueueStep();
            mtSituationStep();
            ASSERT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_24_PENALTY) << "frame " << f;
        }
        ASSERT_EQ(mtGetSeqState(SEQ_2_STEP), PENALTY_8_TAKEN);
    }
};

// The foul left the players where it found them: the defending keeper 4300
// off his line, the other well up the pitch, players of both sides in the
// area and beside the spot, all of them running. At the kick both keepers
// stand on their lines between the posts, everyone but the taker out of the
// area and off the ball's circle, and nobody carries his run.
TEST_F(PenaltyPlaces, AtTheKickEveryPersonStandsOnHisPlace) {
    SetPiecePartner = 8;  // the fouled player; his side takes the kick
    const float s = mtSideBitSign(&mtPersons[8]);
    const float spotX = kPenaltySpotX * s;
    for (int i = 1; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        // Spread over the penalty's half, a third of them inside the area.
        p.pos[0] = s * (i % 3 == 0 ? 11000.0f + 80.0f * float(i) : 2000.0f + 300.0f * float(i));
        p.pos[2] = float((i % 5) * 900) - 1800.0f;
        // Each of them running when the whistle went.
        p.vel[0] = 40.0f;
        p.vel[1] = -25.0f;
        p.runSpeed = 5000;
    }
    mtPersons[12].pos[0] = s * (kKeeperLineX - 4300.0f);  // where the seen fault left the keeper
    mtPersons[12].pos[2] = -1500.0f;
    mtPersons[1].pos[0] = s * 2000.0f;  // the other keeper up at halfway
    mtPersons[1].pos[2] = 3000.0f;
    ballPlace(spotX - 300.0f * s, 600.0f);
    runToTheKick();
    if (HasFatalFailure()) return;

    const int kicker = SetPieceKicker;
    ASSERT_GE(kicker, 1);
    ASSERT_LE(kicker, 22);
    EXPECT_EQ(SetPiecePartner, 12) << "the keeper of the defending side faces the kick";
    EXPECT_FLOAT_EQ(mtBall->pos[0], spotX);
    int inAreaAtStart = 0;
    for (int i = 1; i < MT_PERSONS; i++) {
        SCOPED_TRACE(i);
        const PersonRecord& p = mtPersons[i];
        EXPECT_EQ(p.vel[0], 0.0f) << "standing on his place";
        EXPECT_EQ(p.vel[1], 0.0f) << "standing on his place";
        EXPECT_EQ(p.runSpeed, 0);
        if (i == 1 || i == 12) {
            // Each keeper on his own line, between the posts.
            EXPECT_FLOAT_EQ(p.pos[0], -kKeeperLineX * mtSideBitSign(&p));
            EXPECT_FLOAT_EQ(p.pos[2], 0.0f);
            EXPECT_FLOAT_EQ(p.targetX, p.pos[0]) << "the kick's placement keeps him there";
            continue;
        }
        if (i == kicker) continue;
        inAreaAtStart += i % 3 == 0;
        const bool inArea = std::fabs(p.pos[0]) >= kAreaFrontX && std::fabs(p.pos[2]) < kAreaSideZ;
        EXPECT_FALSE(inArea) << "at (" << p.pos[0] << ", " << p.pos[2] << ")";
        EXPECT_GE(std::hypot(p.pos[0] - spotX, p.pos[2]), kBallCircle - 1.0f)
            << "at (" << p.pos[0] << ", " << p.pos[2] << ")";
        EXPECT_EQ(int(p.actionState), int(ACT_49_PENALTY_BYSTANDER));
    }
    EXPECT_GT(inAreaAtStart, 4) << "players started in the area";
}

// A player who has left the pitch (a fouled taker who cannot go on, his
// motion off) stays where he is: only the players on the pitch are put on
// their places.
TEST_F(PenaltyPlaces, APlayerOffThePitchIsNotPutOnIt) {
    SetPiecePartner = 8;
    const float s = mtSideBitSign(&mtPersons[8]);
    PersonRecord& off = mtPersons[5];
    off.pos[0] = s * 6000.0f;
    off.pos[2] = 8729.0f;
    off.motion->active = 0;
    ballPlace(kPenaltySpotX * s, 0.0f);
    runToTheKick();
    if (HasFatalFailure()) return;
    EXPECT_FLOAT_EQ(off.pos[0], s * 6000.0f);
    EXPECT_FLOAT_EQ(off.pos[2], 8729.0f);
}

}  // namespace
