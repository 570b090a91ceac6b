// The wide roles and the stay-up forward of the side with the ball: which
// flanks the strategy codes open, the first pass's centre forwards by role
// byte, a behaviour-24 runner clearing one flank, and the stay-up pick.
#include <gtest/gtest.h>
#include "match/setpiece/strategybits.h"

#include "match/ai/rolepick.h"
#include "match/ai/teamtasks.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "support/sidetactics.h"
#include "teamfixture.h"

namespace {

// Side 0 has the ball at (1000, 2000); person 9 (code 8, role byte 3) and
// person 10 (code 16, role byte 5) stand on the ball's wing.
class KeyAttackersTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        aiHoldTime = 0;
        BallHolder = 0;
        for (uint8_t* t : ActiveStrategyCodes)
            for (int k = 0; k < 4; k++) t[k] = 0;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].currentRating = 99;  // the run chance always passes
            mtPersons[i].aiRole[0] = 1;
        }
        pitch::ballStill(1000.0f, 2000.0f);
        KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
        forward(9, 8, 3, 1000.0f);
        forward(10, 16, 5, 3000.0f);
    }
    void forward(int i, int code, int role, float z) {
        stand(i, 1000.0f, z);
        mtPersons[i].formationPos = uint8_t(code);
        mtPersons[i].aiRole[0] = uint8_t(role);
    }
    void codes(uint8_t a, uint8_t b) {
        ActiveStrategyCodes[mtPersons[2].team][0] = a;
        ActiveStrategyCodes[mtPersons[2].team][1] = b;
    }
};

TEST_F(KeyAttackersTest, StrategyCodesOpenTheFlanks) {
    struct Case {
        const char* name;
        uint8_t code1, code2;
        float ballZ, runner24Z;  // 0: nobody runs behaviour 24
        int key0, key1;
    };
    const Case cases[] = {
        {"no codes: only the ball's wing", 0, 0, 2000.0f, 0.0f, 0, 10},
        {"codes 3 and 4: both wings", 3, 4, 2000.0f, 0.0f, 9, 10},
        {"code 4 alone opens the first", 4, 0, 2000.0f, 0.0f, 9, 10},
        {"code 5 with the ball on the positive wing", 5, 0, 2000.0f, 0.0f, 9, 10},
        {"a runner on the positive wing clears the second", 3, 4, 2000.0f, 2000.0f, 9, 0},
        {"a runner on the negative wing clears the first", 3, 4, 2000.0f, -2000.0f, 0, 10},
        // With the ball on the negative wing both forwards stand off it: code 3
        // opens the second flank (and so bars the off-wing centre forward).
        {"code 4 alone, ball on the negative wing", 4, 0, -2000.0f, 0.0f, 9, 0},
        {"codes 3 and 4, ball on the negative wing", 3, 4, -2000.0f, 0.0f, 0, 10},
    };
    for (const Case& c : cases) {
        KeyAttackers[0] = KeyAttackers[1] = 0;
        codes(c.code1, c.code2);
        pitch::ballStill(1000.0f, c.ballZ);
        mtPersons[6].behaviour = c.runner24Z != 0.0f ? 24 : 8;
        stand(6, -9000.0f, c.runner24Z);  // too deep to be a candidate himself
        aiPickKeyAttackers();
        EXPECT_EQ(KeyAttackers[0], c.key0) << c.name;
        EXPECT_EQ(KeyAttackers[1], c.key1) << c.name;
    }
}

TEST_F(KeyAttackersTest, CentreForwardsByRoleByteAndBallDepth) {
    struct Case {
        int role;
        float ballX;
        int key0;
    };
    // Code 8 (first flank): role 3 needs the ball beyond -2048, 4 beyond -6144,
    // 5 beyond -4096; role 1 never.
    const Case cases[] = {{3, -2047.0f, 9}, {3, -2049.0f, 0}, {4, -6143.0f, 9}, {4, -6145.0f, 0},
                          {5, -4095.0f, 9}, {5, -4097.0f, 0}, {1, 5000.0f, 0}};
    codes(3, 4);
    for (const Case& c : cases) {
        KeyAttackers[0] = KeyAttackers[1] = 0;
        mtPersons[9].aiRole[0] = uint8_t(c.role);
        pitch::ballStill(c.ballX, 2000.0f);
        aiPickKeyAttackers();
        EXPECT_EQ(KeyAttackers[0], c.key0) << "role " << c.role << " ball " << c.ballX;
    }
    // The other centre forward (code 9) never takes the second flank while
    // the code-8 forward holds the first.
    mtPersons[9].aiRole[0] = 3;
    forward(10, 9, 5, 3000.0f);
    pitch::ballStill(1000.0f, 2000.0f);
    KeyAttackers[0] = KeyAttackers[1] = 0;
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[0], 9);
    EXPECT_EQ(KeyAttackers[1], 0);
    mtPersons[9].aiRole[0] = 1;
    KeyAttackers[0] = KeyAttackers[1] = 0;
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[0], 0);
    EXPECT_EQ(KeyAttackers[1], 10);
}

TEST_F(KeyAttackersTest, StayUpForwardByPlaceOrByPace) {
    codes(7, 0);
    sidetactics::strategy7(mtPersons[2].team, 5);
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[2], 6);
    sidetactics::strategy7(mtPersons[2].team, 255);
    mtPersons[4].formationPos = 3;
    mtPersons[5].formationPos = 5;
    ability(4, 0, 16, 60);
    ability(5, 0, 16, 80);
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[2], 5);
    ability(4, 0, 16, 80);  // equals: the first
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[2], 4);
    codes(0, 0);
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[2], 0);
    // Outside the common gate every role is cleared.
    KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 9;
    AiWarmupCount = 0;
    aiPickKeyAttackers();
    EXPECT_EQ(KeyAttackers[0] + KeyAttackers[1] + KeyAttackers[2], 0);
}

}  // namespace
