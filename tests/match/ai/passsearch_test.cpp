// The ball holder's pass searches on the pass pitch: the lead pass to a free
// team-mate or a third man, the lane state toward a mate, the menu's gates
// and the one-two that judges its lane from a point off the holder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/ai/attackcode.h"
#include "match/ai/passsearch.h"
#include "match/control/abilities.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/core/plans.h"
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/setters.h"
#include "support/passlanes.h"
#include "support/scripteddraws.h"

namespace {

class PassSearch : public PassLanes {
protected:
    void SetUp() override {
        PassLanes::SetUp();
        aiHolderLevel = 3;
        BallHolder = kHolder;
        SideOutOfPossession[0] = 0;
        SideOutOfPossession[1] = 1;
        SideLeadPlayer[0] = kHolder;
        aiSideCode[0] = 2;
    }
    static void mate(int i, float x, float z, uint8_t rating, uint8_t kind) {
        place(i, x, z, 0);
        mtPersons[i].passRating = rating;
        mtPersons[i].laneClass = kind;
    }
    static void settle() {
        refresh();
        plSectorCacheReset();
        for (int i = 1; i < MT_PERSONS; i++) mtPersons[i].fieldZone = 1;
    }
};

TEST_F(PassSearch, LeadPassPlaysTheLastFreeMateAheadOrAThirdMan) {
    struct Mate {
        int person;
        float x, z;
        uint8_t rating, kind;
    };
    struct Case {
        const char* name;
        std::vector<Mate> mates;
        std::vector<Mate> opponents;  // rating and kind unused
        uint8_t style;
        int target;                   // 0: no pass
        int partner;                  // the attack record's partner for a third man, 0 none
    };
    const Case cases[] = {
        {"a rated mate straight ahead", {{9, 3000, 0, 50, 1}}, {}, 2, 9, 0},
        {"the last of two free mates ahead", {{9, 3000, 0, 50, 1}, {10, 4000, 2000, 50, 1}}, {}, 10, 10, 0},
        {"a mate behind is not ahead", {{9, -3000, 0, 50, 1}}, {}, 2, 0, 0},
        {"ahead by less than a quarter of the gap across", {{9, 500, 4000, 50, 1}}, {}, 2, 0, 0},
        {"beyond 9216", {{9, 9300, 0, 50, 1}}, {}, 2, 0, 0},
        {"a poorly rated mate and no third man", {{9, 3000, 0, 19, 1}}, {}, 2, 0, 0},
        {"a kind-0 mate at 49 hands on to a marked third man",
         {{9, 3000, 0, 49, 0}, {10, 6000, 2000, 40, 1}}, {{14, 6000, 2800, 0, 0}}, 2, 10, 9},
        {"a marked opponent within 1024 of the only mate", {{9, 3000, 0, 50, 1}}, {{14, 3000, 900, 0, 0}}, 2, 0, 0},
        {"attack style 5 plays no lead pass", {{9, 3000, 0, 50, 1}}, {}, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        aiSideCode[0] = c.style;
        for (const Mate& m : c.mates) mate(m.person, m.x, m.z, m.rating, m.kind);
        for (const Mate& o : c.opponents) place(o.person, o.x, o.z, 0);
        settle();
        mtPersons[kHolder].plan = 1;
        mtPersons[kHolder].aiTargetPerson = 0;
        const int r = aiTryLeadPass(kHolder);
        EXPECT_EQ(r, c.target ? 1 : 0) << c.name;
        EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, uint32_t(c.target)) << c.name;
        EXPECT_EQ(mtPersons[kHolder].plan, c.target ? 10 : 1) << c.name;
        if (c.partner) {
            EXPECT_EQ(WallPassRecord[0][0].person, c.target) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].kind, 1) << c.name;
            EXPECT_EQ(WallPassRecord[0][0].target, c.partner) << c.name;
        } else {
            EXPECT_EQ(WallPassRecord[0][0].person, 255) << c.name;
        }
    }
    // Only the side's lead player plays it.
    SetUp();
    mate(9, 3000, 0, 50, 1);
    settle();
    SideLeadPlayer[0] = 7;
    EXPECT_EQ(aiTryLeadPass(kHolder), 0);
}

TEST_F(PassSearch, LaneStateByTheOpponentsAroundTheLane) {
    struct Case {
        const char* name;
        float mx, mz;    // the mate
        float ox, oz;    // one opponent (far off when 0, 0)
        int state;
    };
    // The mate across at (0, -3000): the lane direction is the goal angle
    // turned 4096 toward him, the narrow one 2048. An opponent 1300 out at
    // angle 6600 sits in the wide 12-band only.
    const float r = 1300.0f;
    const float ox = r * std::cos(6600.0f * 3.14159265f / 32768.0f), oz = -r * std::sin(6600.0f * 3.14159265f / 32768.0f);
    const Case cases[] = {
        {"nobody about: open", 3000, 0, 0, 0, 2},
        {"an opponent on the line short of the mate: shut", 3000, 0, 2800, 300, 0},
        {"an opponent off the lane by the mate: shut", 0, -3000, ox, oz, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mate(9, c.mx, c.mz, 50, 1);
        if (c.ox != 0.0f || c.oz != 0.0f) place(14, c.ox, c.oz, 0);
        if (std::string(c.name).find("by the mate") != std::string::npos) place(15, c.mx + 600.0f, c.mz, 0);
        settle();
        EXPECT_EQ(aiPassLaneState(kHolder, 9), c.state) << c.name;
    }
}

TEST_F(PassSearch, MenuStaysShutAtSkillZeroAndWhileThePassCooldownRuns) {
    // A free mate far ahead, alone on his lane: the menu would look at him.
    mate(9, 6000, 0, 99, 1);
    settle();
    for (const uint8_t level : {uint8_t(0), uint8_t(3)}) {
        for (const uint8_t cooldown : {uint8_t(0), uint8_t(5)}) {
            SetUp();
            mate(9, 6000, 0, 99, 1);
            settle();
            aiHolderLevel = level;
            PassLockTimer[0] = cooldown;
            mtPersons[kHolder].plan = 1;
            const uint32_t seed = mtGetRandomSeed();
            const int r = aiTryPassMenu(kHolder, 0);
            if (level == 0 || cooldown) {
                EXPECT_EQ(r, 0) << "level " << int(level) << " cooldown " << int(cooldown);
                EXPECT_EQ(mtPersons[kHolder].plan, PLAN_1_DRIBBLE);
                EXPECT_EQ(mtGetRandomSeed(), seed) << "a shut menu draws nothing";
            } else {
                EXPECT_NE(mtGetRandomSeed(), seed) << "an open menu goes on to its draws";
            }
        }
    }
}

// A loose ball running back in from the touch line beside the holder: the
// search opens the side's pick lock for each of its tries, so a running
// countdown does not keep it from the mate ahead, while a plain try in the
// run direction is refused.
TEST_F(PassSearch, LooseBallAtTheTouchLineOpensThePickLockForItsTries) {
    for (const uint8_t cooldown : {uint8_t(0), uint8_t(5)}) {
        SetUp();
        BallHolder = 0;
        place(kHolder, 0, 8800, 0);
        mate(9, 4000, 8000, 50, 1);
        ball(500, 8600);
        mtBall->predZ[64] = 8000.0f;  // coming back off the line
        rate();
        mtPersons[kHolder].plan = 1;
        PassLockTimer[0] = cooldown;
        PassLockWord[0] = 0;
        if (cooldown) {
            EXPECT_EQ(aiTryPassInRunDirection(kHolder, 0, 20, 10240), 0) << "the lock holds a plain try";
            ASSERT_EQ(mtPersons[kHolder].plan, 1u);
        }
        EXPECT_EQ(aiTryPassByKind(kHolder, 0), 1) << "cooldown " << int(cooldown);
        EXPECT_EQ(mtPersons[kHolder].plan, PLAN_10_TARGET_PASS) << "cooldown " << int(cooldown);
        EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, 9u) << "cooldown " << int(cooldown);
        EXPECT_EQ(PassLockWord[0], 0u) << "the pick spent the opening";
    }
}

TEST_F(PassSearch, GiveAndGoJudgesFromAPointOffTheHolderAndPutsHimBack) {
    // The lane ahead blocked 2000 out, a free mate 3000 ahead: one draw for
    // the offset point, the holder's x unchanged whatever the answer.
    place(14, 2000, 0, 0);
    mate(9, 3000, 1500, 50, 1);
    ability(kHolder, 6, 7, 100);
    settle();
    const int32_t bound = 4 * int32_t(plRescalePercent(100, 40));
    const float x = mtPersons[kHolder].pos[0];
    const uint32_t before = mtGetRandomSeed();
    mtPersons[kHolder].aiTargetPerson = 4;
    const int r = aiTryGiveAndGo(kHolder);
    EXPECT_EQ(mtPersons[kHolder].pos[0], x);
    mtSetRandomSeed(before);
    mtRandom(bound);
    const uint32_t oneDraw = mtGetRandomSeed();
    mtSetRandomSeed(before);
    aiTryGiveAndGo(kHolder);
    EXPECT_EQ(mtGetRandomSeed(), oneDraw) << "exactly the offset draw";
    EXPECT_EQ(r, 0) << "no one-two test passes yet";
    EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, 4u) << "the target is restored when none succeeds";
    // An open lane ahead: no one-two at all.
    SetUp();
    mate(9, 3000, 1500, 50, 1);
    settle();
    EXPECT_EQ(aiTryGiveAndGo(kHolder), 0);
    EXPECT_EQ(mtPersons[kHolder].pos[0], x);
}

// The quick passes of kinds 0 and 1 are for a holder whose plan was just set:
// they read the mark every plan setter leaves for the side, so a plan set
// this frame lets them pass and a side without one keeps the ball. Kind 0
// aims off the ball's run instead of the holder's heading while the side's
// holder counts as turned, so the mate it finds moves with that flag.
TEST_F(PassSearch, QuickPassKindsFollowThePlanMarkAndTheTurnedFlag) {
    struct Case {
        const char* name;
        int kind;
        float x;            // the holder's x (kind 1 wants the own half)
        uint16_t facing;    // kind 1 wants it off the heading
        uint16_t ballDir;   // the ball's run
        bool planJustSet;
        uint8_t turned;
        int target;         // 0: no pass
    };
    // Mate 9 straight ahead along the heading, mate 10 across toward -z.
    const Case cases[] = {
        {"kind 0 after a plan was set: along the heading", 0, 0.0f, 0, 0, true, 0, 9},
        {"kind 0 without one", 0, 0.0f, 0, 0, false, 0, 0},
        {"kind 0 turned: off the ball's run back, turned toward his facing", 0, 0.0f, 0, 32768, true, 1, 10},
        {"kind 0 not turned with that run: the heading still", 0, 0.0f, 0, 32768, true, 0, 9},
        {"kind 1 after a plan was set", 1, -3000.0f, 12288, 0, true, 0, 9},
        {"kind 1 without one", 1, -3000.0f, 12288, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        place(kHolder, c.x, 0.0f, c.facing);
        mtPersons[kHolder].refDir = 0;
        ball(c.x + alongX(c.facing, 200.0f), alongZ(c.facing, 200.0f), c.ballDir);  // at his feet
        mate(9, c.x + 3000.0f, 0.0f, 90, 1);
        mate(10, c.x, -3000.0f, 90, 1);
        place(14, c.x - 300.0f, 300.0f, 0);  // an opponent at his back
        rate();
        for (int i = 1; i < MT_PERSONS; i++) mtPersons[i].fieldZone = 1;
        aiPlanAge[0] = 0;
        aiPlanChanged[0] = 0;
        aiTurnedFlag[0] = c.turned;
        mtPersons[kHolder].plan = 1;
        if (c.planJustSet) aiSetPlanWithStep(kHolder, PLAN_1_DRIBBLE, 3);
        const int r = aiTryPassByKind(kHolder, c.kind);
        EXPECT_EQ(r, c.target ? 1 : 0) << c.name;
        EXPECT_EQ(mtPersons[kHolder].plan, c.target ? 10u : 1u) << c.name;
        if (c.target) {
            EXPECT_EQ(mtPersons[kHolder].aiTargetPerson, uint32_t(c.target)) << c.name;
        }
        aiTurnedFlag[0] = aiPlanChanged[0] = 0;
    }
}

}  // namespace
