// The short challenges on the man: which gate refuses, which motion and
// step of the tackle state each kind plays, and the speed it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "match/actions/defend/challengestart.h"
#include "match/actions/defend/tackle.h"
#include "match/teamai/refcalls.h"
#include "support/fallpersons.h"

namespace {

class ChallengeStart : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (int i = 0; i < MT_PERSONS; ++i) taiBusyForced[i] = 0;
        for (int id : {6, 132, 154, 155, 156, 163, 541, 542}) motion(id, 40, 10);
        // Person 2 runs at +x at 3000; opponent 14 is 200 ahead, the ball
        // in the air above them (a header to be challenged).
        place(2, 0.0f, 0.0f, 0, 0, 3000);
        place(14, 200.0f, 0.0f, 0, 0, 2000);
        for (int k = 0; k < BALL_PREDICT_STEPS; ++k) {
            mtBall->predX[k] = 220.0f;
            mtBall->predY[k] = -500.0f;
            mtBall->predZ[k] = 0.0f;
        }
        mtBall->pos[0] = 220.0f;
        mtBall->pos[1] = -500.0f;
        mtBall->pos[2] = 0.0f;
        geometry();
    }
};

TEST_F(ChallengeStart, EachGateRefuses) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"he holds the ball", [] { BallHolder = 2; }},
        {"the ball stays below his reach", [] {
             for (int k = 0; k < BALL_PREDICT_STEPS; ++k) mtBall->predY[k] = -28.0f;
         }},
        {"running 48/256 off his facing", [] {
             mtPersons[2].facing = 48 * 256;
             geometry();
         }},
        {"the opponent 96/256 off his facing", [] {
             mtPersons[14].pos[0] = -150.0f;  // behind him on his right
             mtPersons[14].pos[2] = 150.0f;
             geometry();
         }},
        {"the opponent 87/256 off still counts", [] {
             mtPersons[14].pos[0] = 0.0f;
             mtPersons[14].pos[2] = 200.0f;  // a quarter turn: challenged
             geometry();
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change();
        const bool starts = std::string(c.what).find("still") != std::string::npos;
        EXPECT_EQ(actStartChallenge(2, 3), starts ? 1 : 0) << c.what;
        EXPECT_EQ(mtPersons[2].actionState == ACT_12_TACKLE, starts) << c.what;
    }
    SetUp();
    EXPECT_EQ(actStartChallenge(2, 3), 1) << "the scene itself challenges";
}

// Mode 3 on an opponent running his way is the run-in (132, step 192); one
// who comes the other way is turned into (6, 542 or 541 with their run-out
// steps 205, 204, 203). The speed rises by 1024 from below the cruise limit.
TEST_F(ChallengeStart, KindPicksTheMotionAndStep) {
    struct Row {
        uint16_t motion, step;
    };
    const Row turns[] = {{6, 205}, {542, 204}, {541, 203}};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        for (uint16_t oppFacing : {uint16_t(0), uint16_t(32768)}) {
            SetUp();
            mtPersons[14].facing = oppFacing;
            mtSetRandomSeed(seed);
            ASSERT_EQ(actStartChallenge(2, 3), 1) << seed;
            const PersonRecord& p = mtPersons[2];
            EXPECT_EQ(p.actionState, ACT_12_TACKLE);
            EXPECT_EQ(p.targetPerson, 14);
            EXPECT_EQ(p.runSpeed, 3000 + 512 + 1024) << "turn-limited +512, then +1024";
            if (oppFacing == 0) {
                EXPECT_EQ(ctrl[2].motionId, 132) << seed;
                EXPECT_EQ(p.actionStep, 192) << seed;
                continue;
            }
            bool paired = false;
            for (const Row& r : turns) paired |= ctrl[2].motionId == r.motion && p.actionStep == r.step;
            EXPECT_TRUE(paired) << "motion " << ctrl[2].motionId << " step " << p.actionStep;
        }
    }
}

}  // namespace
