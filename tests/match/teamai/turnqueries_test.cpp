// Whether a person gets to the predicted ball point before the other side,
// and the skill flag of the step-in turn.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/squad.h"
#include "match/teamai/turnqueries.h"
#include "support/oneperson.h"

namespace {

struct FirstToBall : OnePersonTest {
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        for (int i : {12, 15}) presentPerson(i);
        mtPersons[12].pos[0] = 12800.0f;  // their keeper in his goal
        for (int i = 0; i < BALL_PREDICT_STEPS; i++) {
            mtBall->predX[i] = 1000.0f;  // the ball waits at (1000, 0)
            mtBall->predZ[i] = 0.0f;
        }
        p->pos[0] = 0.0f;  // 1000 from the ball point
    }
};

TEST_F(FirstToBall, NearerOrAsNearWinsAndADownedOpponentFarOffIsOutOfIt) {
    struct Case {
        const char* what;
        float oppX;      // the opponent on the line through the ball point
        uint8_t oppState;
        uint8_t holder;
        int first;
    };
    const Case cases[] = {
        {"the opponent nearer", 1999.0f, 1, 0, 0},
        {"as near", 2000.0f, 1, 0, 1},
        {"farther", 2001.0f, 1, 0, 1},
        {"he holds the ball", 1100.0f, 1, 5, 1},
        {"the nearer opponent down, 321 off", 1321.0f, 16, 0, 1},
        {"down but 320 off", 1320.0f, 16, 0, 0},
        {"staggering near the ball: still in it", 1100.0f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        mtPersons[15].pos[0] = c.oppX;
        mtPersons[15].actionState = c.oppState;
        BallHolder = c.holder;
        EXPECT_EQ(taiIsFirstToBallPoint(5, 10), c.first) << c.what;
    }
}

// A prediction index past the path reads its last point.
TEST_F(FirstToBall, StepPastThePathReadsItsEnd) {
    const int last = ballPathLength() - 1;
    ASSERT_GT(last, 0);
    mtBall->predX[last] = -1000.0f;  // behind him, far from the opponent
    mtPersons[15].pos[0] = 1100.0f;
    mtPersons[15].actionState = ACT_1_RUN;
    EXPECT_EQ(taiIsFirstToBallPoint(5, 10), 0);
    EXPECT_EQ(taiIsFirstToBallPoint(5, last), 1);
    EXPECT_EQ(taiIsFirstToBallPoint(5, last + 500), 1);
}

TEST_F(FirstToBall, SkillFlagIsBit18OfTheSkillWord) {
    SquadParamRecord* sq = mtPersonSquad(p);
    ASSERT_NE(sq, nullptr);
    const struct {
        uint32_t word;
        int flag;
    } cases[] = {{1u << 18, 1}, {~(1u << 18), 0}, {0, 0}, {1u << 17, 0}};
    for (const auto& c : cases) {
        sq->ability[8] = c.word;
        EXPECT_EQ(taiHasSkillFlagA(5), c.flag) << std::hex << c.word;
    }
}

}  // namespace
