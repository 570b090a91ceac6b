// The push ahead's shot: a computer-run carrier in range with the goal ahead
// shoots when a strike meets the ball; anyone else, anywhere else, does not,
// and a refused shot leaves him running.
#include <gtest/gtest.h>

#include "match/core/ballowner.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/shootangle.h"
#include "match/teamai/strikecalls.h"
#include "support/turnfixture.h"

namespace {

int gAccept;  // what the strike test answers for every motion
int strikeAnswer(int, int, int, int, int, uint32_t) { return gAccept; }

class ShootAngle : public TurnFixture {
protected:
    void SetUp() override {
        TurnFixture::SetUp();
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = strikeAnswer;
        gAccept = 1;
        BallHolder = BallOwner = 5;
        p->actionStep = 20;
        p->runSpeed = 5000;
        p->controlByte = 2;
        p->facing = p->oppGoalDir = 0;
        p->oppGoalDist2 = 4000u * 4000u;
        ballAt(40.0f, 0.0f);
    }
    void TearDown() override {
        taiStrikeInterimReset();
        TurnFixture::TearDown();
    }
};

TEST_F(ShootAngle, ShootsInRangeWithTheGoalAheadWhenAStrikeMeetsTheBall) {
    struct Case {
        const char* what;
        void (*set)(PersonRecord*);
        uint32_t dir;  // the direction asked about
        int want;
    } const kCases[] = {
        {"in range, the goal ahead", [](PersonRecord*) {}, 0, 1},
        {"the goal 31 / 256 off", [](PersonRecord*) {}, 31 * 256, 1},
        {"the goal 32 / 256 off", [](PersonRecord*) {}, 32 * 256, 0},
        {"the other way, 32 / 256 off", [](PersonRecord*) {}, 0u - 32u * 256u, 0},
        {"just inside 6144", [](PersonRecord* q) { q->oppGoalDist2 = 6144u * 6144u - 1u; }, 0, 1},
        {"at 6144", [](PersonRecord* q) { q->oppGoalDist2 = 6144u * 6144u; }, 0, 0},
        {"a pad drives him", [](PersonRecord* q) { q->controlByte = 0; }, 0, 0},
        {"control byte 1: the computer decides too", [](PersonRecord* q) { q->controlByte = 1; }, 0, 1},
        {"not open play", [](PersonRecord*) { mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK); }, 0, 0},
        {"he no longer holds it", [](PersonRecord*) { BallHolder = 0; }, 0, 0},
        {"his shot kind is the dribble", [](PersonRecord* q) { q->kickAlter = 3; }, 0, 0},
        {"no strike meets the ball", [](PersonRecord*) { gAccept = 0; }, 0, 0},
    };
    for (const Case& c : kCases) {
        SetUp();
        c.set(p);
        EXPECT_EQ(taiTryShootAngle(5, c.dir), c.want) << c.what;
        // A shot puts him in the shot state; a refused one leaves him running.
        EXPECT_EQ(p->actionState, c.want ? 4 : 1) << c.what;
        if (c.want) {
            EXPECT_EQ(p->kickRunSpeed, 5000) << c.what;
        }
    }
}

}  // namespace
