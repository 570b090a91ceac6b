// The reactions to an opponent at the ball: the evade (one-touch, the shield
// turn on the run, the shield of a loose ball), the tackle-or-shield, the
// dribble trick on a ball off the ground and the clearance wait's loose-ball
// action, each over its branches in a small scene: person 5 at the centre
// facing +x, the ball 100 ahead of him, opponent 15 coming from +x.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "support/fallpersons.h"
#include "match/actions/turn/ballturn.h"
#include "match/actions/basic/stand.h"
#include "match/actions/common/reactions.h"
#include "match/actions/receive/receivecalls.h"
#include "match/control/padcommand.h"
#include "match/teamai/kickhelpers.h"

namespace {

constexpr int kMe = 5, kMate = 6, kOpp = 15, kOppKeeper = 12;

class OppReactions : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        taiKickCallsReset();
        ForcedDirCode = 0;
        PersonStepFlags = 0;
        mtPersons[kOppKeeper].pos[0] = 12000.0f;  // at home, out of the scene
        mtPersons[kOppKeeper].pos[2] = 0.0f;
        place(kMe, 0.0f, 0.0f, 0, 0, 0);
        levelBallAt(100.0f, -28.0f, 0.0f, 0, 0);
        taiSideActivePair[1][0] = kOpp;
    }
    void TearDown() override {
        taiKickCallsReset();
        FallsTest::TearDown();
    }
    // The opponent at x on the line ahead, running toward -x (or across) at speed.
    void opponentAt(float x, bool comingAtHim, int32_t speed = 3000) {
        place(kOpp, x, 0.0f, comingAtHim ? 32768 : 16384, comingAtHim ? 32768 : 16384, speed);
    }
};

TEST_F(OppReactions, EvadeNearestOpponent) {
    struct Case {
        const char* name;
        uint8_t situation, owner, holder;
        float oppX;       // 0: the opponent stays far off
        bool coming;
        float ballX, ballY;
        int32_t mySpeed;  // running at the keeper ahead when set
        int want;
        uint8_t state;
        uint16_t step;
    };
    const Case cases[] = {
        {"opponent running at him, the ball at his feet: he shields", 1, 0, 0, 250, true, 100, -28, 0, 1, 0,
         STAND_STEP_SHIELD},
        {"the ball is his to control: he still shields", 1, 0, kMe, 250, true, 100, -28, 0, 1, 0, STAND_STEP_SHIELD},
        {"he owns the ball: nothing", 1, kMe, kMe, 300, true, 100, -28, 0, 0, 1, 0},
        {"a team-mate controls it: nothing", 1, 0, kMate, 250, true, 100, -28, 0, 0, 1, 0},
        {"play stopped: nothing", 4, 0, 0, 250, true, 100, -28, 0, 0, 1, 0},
        {"the opponent 384 off: nothing", 1, 0, 0, 384, true, 100, -28, 0, 0, 1, 0},
        {"the ball 384 off: nothing", 1, 0, 0, 250, true, 384, -28, 0, 0, 1, 0},
        {"the opponent runs across: nothing", 1, 0, 0, 250, false, 100, -28, 0, 0, 1, 0},
        {"the opponent is nearer the ball: nothing", 1, 0, 0, 150, true, 200, -28, 0, 0, 1, 0},
        {"a ball up at the chest: no shield", 1, 0, 0, 250, true, 100, -300, 0, 0, 1, 0},
        {"running at the keeper standing ahead: the shield turn", 1, 0, 0, 0, true, 100, -28, 4000, 1, 24, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallOwner = c.owner;
        BallHolder = c.holder;
        levelBallAt(c.ballX, c.ballY, 0.0f, 0, 0);
        if (c.oppX > 0) opponentAt(c.oppX, c.coming);
        if (c.mySpeed) {
            place(kMe, 0.0f, 0.0f, 0, 0, c.mySpeed);
            place(kOppKeeper, 250.0f, 0.0f, 32768, 32768, 0);
        }
        geometry();
        EXPECT_EQ(actEvadeNearestOpp(kMe), c.want) << c.name;
        EXPECT_EQ(mtPersons[kMe].actionState, c.state) << c.name;
        EXPECT_EQ(mtPersons[kMe].actionStep, c.step) << c.name;
        if (c.state == 0) {
            EXPECT_EQ(mtPersons[kMe].aimDir, kOpp) << c.name << ": he shields against that man";
        }
    }
}

// The one-touch play goes first when the stick asks for it: the run onto the
// ball, whatever the opponent does.
TEST_F(OppReactions, EvadeTriesTheOneTouchFirst) {
    opponentAt(250, true);
    ForcedDirCode = taiAngleToPadDir(0);
    taiInterimStrikeAnswer = 0;
    geometry();
    actEvadeNearestOpp(kMe);
    EXPECT_NE(PersonStepFlags & RCV_TRY_ONE_TOUCH, 0u) << "the one-touch play was asked";
    EXPECT_EQ(mtPersons[kMe].actionState, ACT_0_STAND) << "declined, he shields";
}

TEST_F(OppReactions, TackleOrShield) {
    struct Case {
        const char* name;
        uint8_t situation, holder;
        float oppX;
        bool coming;
        float ballY;
        int want;
    };
    const Case cases[] = {
        {"a loose ball at his feet, the opponent coming: shield", 1, 0, 250, true, -28, 1},
        {"he controls it, the opponent coming: shield", 1, kMe, 250, true, -28, 1},
        {"the opponent 256 off: nothing", 1, 0, 256, true, -28, 0},
        {"the opponent runs across: nothing", 1, 0, 250, false, -28, 0},
        {"a team-mate controls it: nothing", 1, kMate, 250, true, -28, 0},
        {"a bouncing ball up high: nothing", 1, 0, 250, true, -300, 0},
        {"play stopped: nothing", 4, 0, 250, true, -28, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallHolder = c.holder;
        levelBallAt(100.0f, c.ballY, 0.0f, 0, 0);
        opponentAt(c.oppX, c.coming);
        geometry();
        EXPECT_EQ(actTryTackleOrShield(kMe), c.want) << c.name;
        EXPECT_EQ(mtPersons[kMe].actionState, c.want ? 0 : 1) << c.name;
        if (c.want) {
            EXPECT_EQ(mtPersons[kMe].actionStep, STAND_STEP_SHIELD) << c.name;
        }
    }
}

// The flick on a ball off the ground: the way he faces, by a dribbler, when
// the flick's strike test meets the ball. Each case gives the draws it makes.
TEST_F(OppReactions, DribbleTrick) {
    struct Case {
        const char* name;
        int flag;
        uint8_t situation, holder;
        float ballY, vert;
        uint16_t dir;
        uint32_t dribbling;  // the ability field
        int strikeFits;
        int want, draws;
    };
    const Case cases[] = {
        {"a high ball, a good dribbler, the flick fits", 1, 1, 0, -300, 0, 0, 127, 1, 1, 1},
        {"a bouncing ball at the feet", 1, 1, kMe, -28, 4000, 0, 127, 1, 1, 1},
        {"the flick does not meet the ball", 1, 1, 0, -300, 0, 0, 127, 0, 0, 1},
        {"a poor dribbler never tries", 1, 1, 0, -300, 0, 0, 0, 1, 0, 1},
        {"a low ball: a plain touch", 1, 1, 0, -28, 0, 0, 127, 1, 0, 0},
        {"played off his facing", 1, 1, 0, -300, 0, 33 * 256, 127, 1, 0, 0},
        {"just within his facing", 1, 1, 0, -300, 0, 32 * 256, 127, 1, 1, 1},
        {"a team-mate controls it", 1, 1, kMate, -300, 0, 0, 127, 1, 0, 0},
        {"play stopped", 1, 4, 0, -300, 0, 0, 127, 1, 0, 0},
        {"no trick asked", 0, 1, 0, -300, 0, 0, 127, 1, 0, 0},
    };
    const uint32_t seed = seedForDraws({chanceOk(50)});
    ASSERT_NE(seed, 0u);
    for (const Case& c : cases) {
        SetUp();
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        BallHolder = c.holder;
        levelBallAt(100.0f, c.ballY, 0.0f, 0, 0);
        mtBall->vertSpeed = c.vert;
        ability(kMe, 2, 14, c.dribbling);
        taiInterimStrikeAnswer = c.strikeFits;
        geometry();
        mtSetRandomSeed(seed);
        EXPECT_EQ(plTryDribbleTrick(kMe, c.dir, c.flag), c.want) << c.name;
        EXPECT_EQ(drawsSince(seed), c.draws) << c.name;
        EXPECT_EQ(mtPersons[kMe].actionState, c.want ? 64 : 1) << c.name;
        if (c.want) {
            EXPECT_EQ(mtPersons[kMe].actionStep, 5) << c.name << ": the flick's step";
            EXPECT_EQ(ctrl[kMe].motionId, 712u) << c.name;
        }
    }
}

// The clearance wait's answer to a ball that did not come: the shield of a
// low one, the trick on a high one, else nothing (the wait goes on).
TEST_F(OppReactions, LooseBallActionOfTheClearanceWait) {
    struct Case {
        const char* name;
        float ballY;
        bool opponentComing;
        int want;
        uint8_t state;
    };
    const Case cases[] = {
        {"low ball, the opponent coming: shield", -28, true, 1, 0},
        {"low ball, nobody near: nothing", -28, false, 0, 10},
        {"high ball: the flick", -300, false, 1, 64},
    };
    const uint32_t seed = seedForDraws({chanceOk(50)});
    for (const Case& c : cases) {
        SetUp();
        mtPersons[kMe].actionState = ACT_10_CLEAR;
        levelBallAt(100.0f, c.ballY, 0.0f, 0, 0);
        if (c.opponentComing) opponentAt(250, true);
        ability(kMe, 2, 14, 127);
        taiInterimStrikeAnswer = 1;
        geometry();
        mtSetRandomSeed(seed);
        EXPECT_EQ(actTryLooseBallAction(kMe), c.want) << c.name;
        EXPECT_EQ(mtPersons[kMe].actionState, c.state) << c.name;
    }
}

}  // namespace
