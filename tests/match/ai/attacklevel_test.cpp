// The attacking level a side starts the match with opens its attack-level
// runs: a side with a default style (level 2) is offered the run ahead of
// the ball (34), the box run (32), the forward run (13), the run behind the
// line (30) and the pressure run; at level 0 none of them starts. The level
// is the one the match start leaves, not one the test sets.
#include <gtest/gtest.h>

#include <functional>

#include "match/ai/choosers.h"
#include "match/ai/rolepick.h"
#include "match/ai/runners.h"
#include "match/ai/teamtasks.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/teamai/tacticlevel.h"
#include "teamfixture.h"

namespace {

class AttackLevelTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        aiHoldTime = 0;
        BallHolder = 0;
        PressGauge = 0;
        PickForBehaviour13 = PickForBehaviour30 = 0;
        PickForBehaviour15[0] = PickForBehaviour15[1] = 0;
        KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].currentRating = 99;  // the run chance always passes
            mtPersons[i].aiRole[0] = 0;       // role class A 1
            mtPersons[i].threatLevel = 0;
        }
    }

public:
    static constexpr int kG = 6;
    void at(int i, float x, float z) { stand(i, x, z); }
    static void abilityOf(int person, int word, int shift, uint32_t value) { ability(person, word, shift, value); }
};

struct Scene {
    const char* name;
    std::function<void(AttackLevelTest&)> place;  // the persons and ball
    std::function<bool()> offered;               // asked once the scene stands
};

// Side 0 (team of person 2) has the ball and attacks +x.
TEST_F(AttackLevelTest, ADefaultStyleRunsTheAttackLevelBehavioursLevelZeroNone) {
    // The level as a fresh match start leaves it, after a match that ended
    // at the bottom level.
    SideTacticLevel[0] = SideTacticLevel[1] = 0;
    mtMatchStateReset();
    const uint8_t startLevel[2] = {SideTacticLevel[0], SideTacticLevel[1]};
    ASSERT_EQ(startLevel[0], 2) << "the match start's level is a default style's";
    ASSERT_EQ(startLevel[1], 2);
    SetUp();
    const int team = mtPersons[2].team & 1;
    const Scene scenes[] = {
        {"34: ahead of the ball in the middle",
         [](AttackLevelTest& t) {
             pitch::ballStill(2000.0f, 0.0f);
             t.at(6, 4000.0f, 1000.0f);
         },
         [] { return aiTestBehaviour34(6); }},
        {"32: deep in the attacked half while the press gauge runs",
         [](AttackLevelTest& t) {
             pitch::ballStill(6000.0f, 0.0f);
             t.at(6, 8500.0f, 0.0f);
             mtPersons[6].targetX = 8000.0f;
             PressGauge = 1;
         },
         [] { return aiTestBehaviour32(6); }},
        {"13: ahead along the wide holder's facing",
         [](AttackLevelTest& t) {
             pitch::ballStill(2000.0f, 6000.0f);
             t.at(4, 2000.0f, 6000.0f);
             BallHolder = 4;
             mtPersons[4].facing = 49152;
             for (int i = 2; i <= 11; i++) {
                 AttackLevelTest::abilityOf(i, 0, 16, 100);
                 AttackLevelTest::abilityOf(i, AttackLevelTest::kG, 7, 100);
                 SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
                 sq->maxStamina = sq->stamina = 1000;
             }
             t.at(9, 2500.0f, 8000.0f);
             mtPersons[9].formationPos = 22;
             pitch::refresh();
         },
         [] {
             aiPickRunnerFor13();
             return PickForBehaviour13 == 9;
         }},
        {"30: ahead of the ball near the front line",
         [](AttackLevelTest& t) {
             SideTactics[mtPersons[2].team & 1].runBias = 99;
             SideTactics[mtPersons[2].team & 1].runBiasMode = 1;
             TeamLines[0].foreLine = 6000.0f;
             pitch::ballStill(2000.0f, 0.0f);
             for (int i = 2; i <= 11; i++) AttackLevelTest::abilityOf(i, AttackLevelTest::kG, 7, 100);
             t.at(9, 5000.0f, 1000.0f);
             mtPersons[9].formationPos = 17;
         },
         [] {
             aiPickRunnerFor30();
             return PickForBehaviour30 == 9;
         }},
        {"pressure run: a free midfielder behind the ball",
         [](AttackLevelTest& t) {
             pitch::ballStill(6000.0f, 0.0f);
             t.at(9, 4000.0f, 0.0f);
             mtPersons[9].formationPos = 17;
             mtPersons[9].threatLevel = 3;
             AttackLevelTest::abilityOf(9, AttackLevelTest::kG, 7, 100);
             pitch::refresh();  // nobody in the cone ahead of him
         },
         [] { return aiRunnerEligible(9, 21); }},
    };
    for (const Scene& s : scenes) {
        for (const int level : {int(startLevel[team]), 0}) {
            int offered = 0;
            for (uint32_t seed = 1; seed <= 40; seed++) {
                SetUp();
                SideTacticLevel[team] = uint8_t(level);
                s.place(*this);
                mtSetRandomSeed(seed);
                offered += s.offered() ? 1 : 0;
            }
            if (level) EXPECT_GT(offered, 0) << s.name << " at level " << level;
            else EXPECT_EQ(offered, 0) << s.name << " at level 0";
        }
    }
}

}  // namespace
