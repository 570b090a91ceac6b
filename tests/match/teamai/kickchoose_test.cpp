// The kick choosers: which motion they ask the strike test for, what they
// start on success and that a failure starts nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/kickchoose.h"
#include "match/teamai/strikecalls.h"
#include "support/oneperson.h"

namespace {

constexpr int kP = 5;

std::vector<int> asked;  // motions the strike test was asked for, in order
int acceptMotion = -1;   // the one motion the strike test accepts (-1 none)

int recordStrike(int, int motion, int, int, int, uint32_t) {
    asked.push_back(motion);
    return motion == acceptMotion;
}

class KickChoose : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        taiKickCallsReset();
        taiStrikeInterimReset();
        taiStrikeInterim.strikeAccepts = recordStrike;
        taiStrikeInterim.realChoosers = 1;
        asked.clear();
        acceptMotion = -1;
        attachPerson();
        motion.active = 1;
        motion.motionId = 1;
        p->facing = p->moveDir = 0;
        p->runSpeed = 3000;
        for (int i = 0; i < BALL_PREDICT_STEPS; ++i) {
            mtBall->predX[i] = 300.0f;
            mtBall->predY[i] = -28.0f;
            mtBall->predZ[i] = 0.0f;
        }
        mtBall->pos[0] = 300.0f;
    }
};

TEST_F(KickChoose, OneTouchKickTellsASlowFailureFromAFastOne) {
    for (int32_t run : {1024, 1025}) {
        SetUp();
        p->runSpeed = run;
        EXPECT_EQ(taiChooseOneTouchKick(kP, 0, 0, 6000), run > 1024 ? 0 : -1) << run;
        // Start frames 6, 4, 2, 0, all with motion 235; nothing started.
        EXPECT_EQ(asked, (std::vector<int>{235, 235, 235, 235}));
        EXPECT_EQ(motion.motionId, 1);
        TearDown();
    }
}

TEST_F(KickChoose, OneTouchKickStartsTheAcceptedMotionAlongTheDirection) {
    acceptMotion = 235;
    EXPECT_EQ(taiChooseOneTouchKick(kP, 4096, 0, 6000), 1);
    EXPECT_EQ(motion.motionId, 235);
    EXPECT_EQ(p->kickDir, 4096);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(taiInterimLastStrike.start, 6);  // the first start frame tried
}

TEST_F(KickChoose, AngledKickWithAimNearTheBaseTriesNothing) {
    // 52/256 of a turn apart or less: no angled kick.
    EXPECT_EQ(taiChooseAngledKick(kP, 0, 52 * 256, 0, 6000, 0, 0), 0);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(motion.motionId, 1);
    taiChooseAngledKick(kP, 0, 53 * 256, 0, 6000, 0, 0);
    EXPECT_FALSE(asked.empty());
}

// A low ball out of the first motion's reach takes the turn kick of the
// kind: 259 for kind 0, 260 for kind 1; the first motion is 549 near and
// 11 far (0x1900000).
TEST_F(KickChoose, AngledKickFallsBackByKind) {
    struct Case {
        int kind;
        uint32_t dist2;
        int first, fallBack;
    };
    const Case cases[] = {{0, 0, 549, 259}, {1, 0, 549, 260}, {0, 0x1900000, 11, 259}, {1, 0x18FFFFF, 549, 260}};
    for (const Case& c : cases) {
        SetUp();
        taiStrikeInterim.reachAccepts = +[](int, int, int, int) { return 0; };
        acceptMotion = c.fallBack;
        EXPECT_EQ(taiChooseAngledKick(kP, 0, 20000, 0, 6000, c.dist2, c.kind), 1) << c.kind;
        EXPECT_EQ(motion.motionId, c.fallBack);
        TearDown();
    }
    // Within reach the first motion itself is struck.
    SetUp();
    acceptMotion = 549;
    EXPECT_EQ(taiChooseAngledKick(kP, 0, 20000, 0, 6000, 0, 0), 1);
    EXPECT_EQ(motion.motionId, 549);
}

TEST_F(KickChoose, VolleyFallsBackToTheSideVolleyWithoutReach) {
    for (int reach : {1, 0}) {
        SetUp();
        if (!reach) taiStrikeInterim.reachAccepts = +[](int, int, int, int) { return 0; };
        acceptMotion = reach ? 934 : 261;
        EXPECT_EQ(taiChooseVolleyKick(kP, 0, 0, 6000), 1);
        EXPECT_EQ(motion.motionId, reach ? 934 : 261);
        TearDown();
    }
}

// Every chooser's start leaves the kicker wanting the direction it struck
// for: the body turns toward its want at the rate that reaches that direction
// by the contact, and the strike test met the ball facing it. A want left from
// an earlier run turned a turn kick past a still ball at the kicker's feet,
// kick after kick, and play stood.
TEST_F(KickChoose, StartedKickWantsTheDirectionItStruckFor) {
    constexpr uint16_t kStaleWant = 39838;
    struct Case {
        const char* name;
        int accept;
        bool noReach;
        int (*choose)();
    };
    const Case cases[] = {
        {"one-touch", 235, false, +[] { return taiChooseOneTouchKick(kP, 4096, 0, 6000); }},
        {"volley", 934, false, +[] { return taiChooseVolleyKick(kP, 0, 0, 6000); }},
        {"angled turn kick", 260, true, +[] { return taiChooseAngledKick(kP, 0, 20000, 0, 6000, 0, 1); }},
        {"angled B turn kick", 260, true, +[] { return taiChooseAngledKickB(kP, 0, 20000, 0, 6000, 0, 1); }},
        {"angled B first motion", 548, false, +[] { return taiChooseAngledKickB(kP, 0, 20000, 0, 6000, 0, 1); }},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.noReach) taiStrikeInterim.reachAccepts = +[](int, int, int, int) { return 0; };
        acceptMotion = c.accept;
        p->wantDir = kStaleWant;
        ASSERT_EQ(c.choose(), 1) << c.name;
        EXPECT_EQ(motion.motionId, c.accept) << c.name;
        EXPECT_NE(p->kickDir, kStaleWant) << c.name;
        EXPECT_EQ(p->wantDir, p->kickDir) << c.name;
        TearDown();
    }
}

// A scripted answer stands for the chooser; without realChoosers a scripted
// strike test keeps the choosers at their scripted answers.
TEST_F(KickChoose, ScriptedAnswersStandForTheChooser) {
    taiStrikeInterim.oneTouchKick = 1;
    EXPECT_EQ(taiChooseOneTouchKick(kP, 0, 0, 6000), 1);
    EXPECT_TRUE(asked.empty());
    taiStrikeInterim.oneTouchKick = 0;
    taiStrikeInterim.realChoosers = 0;
    EXPECT_EQ(taiChooseOneTouchKick(kP, 0, 0, 6000), 0);
    EXPECT_TRUE(asked.empty());
}

}  // namespace
