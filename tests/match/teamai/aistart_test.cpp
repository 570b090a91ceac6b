// The team AI's start: each outfield player's AI slot from his usable run
// cells after a random start, the open-play extras, the side words cleared
// and the behind flags the match rule gives.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <array>
#include <vector>

#include "match/core/situation.h"
#include "support/clock.h"
#include "match/setpiece/manager/tactics.h"
#include "match/ai/attackcode.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/plan.h"
#include "match/camera/records/records.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/aistart.h"
#include "match/teamai/teamai.h"
#include "support/oneperson.h"

namespace {

constexpr uint32_t kSeed = 0x1234567u;

// The start slot the seed gives: the slot after the first draw of 9.
int startSlot() {
    mtSetRandomSeed(kSeed);
    const int r = int(mtRandom(TAI_AI_SLOTS));
    mtSetRandomSeed(kSeed);
    return (r + 1) % TAI_AI_SLOTS;
}

void setUsable(PersonRecord& p, std::initializer_list<int> cells) {
    for (int k = 0; k < TAI_AI_SLOTS; k++) p.shapeBytes[k] = 0;
    for (int k : cells) p.shapeBytes[k] = 1;
}

}  // namespace

// The walk starts one past the draw and takes the first usable slot; none
// usable leaves slot 0. Outside open play only the one draw is made.
TEST(TeamAiStart, PlayerSlotIsTheFirstUsableFromTheRandomStart) {
    const int s = startSlot();
    struct Case {
        const char* name;
        std::vector<int> cells;
        int expected;
    };
    const Case cases[] = {
        {"all usable: the start slot itself", {0, 1, 2, 3, 4, 5, 6, 7, 8}, s},
        {"only the slot before the start: a full walk round", {(s + 8) % 9}, (s + 8) % 9},
        {"the start and the one after: the start", {s, (s + 1) % 9}, s},
        {"the one after the start and the one before: the one after", {(s + 1) % 9, (s + 8) % 9}, (s + 1) % 9},
        {"none usable: slot 0", {}, 0},
        {"only slot 8", {8}, 8},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);  // not open play
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[7];
        for (int k = 0; k < TAI_AI_SLOTS; k++) p.shapeBytes[k] = 0;
        for (int k : c.cells) p.shapeBytes[k] = 1;  // the run cells are the usable flags
        p.aiRole[0] = 99;
        p.aiAge = 77;
        p.aiNoMove = 5;
        p.aiJitterX = 256;
        mtSetRandomSeed(kSeed);
        taiInitPlayerAi(7);
        EXPECT_EQ(p.aiRole[0], c.expected) << c.name;
        // Outside open play the counters are left alone and one draw is made.
        EXPECT_EQ(p.aiAge, 77) << c.name;
        EXPECT_EQ(p.aiNoMove, 5) << c.name;
        EXPECT_EQ(p.aiJitterX, 256) << c.name;
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(kSeed);
        mtRandom(TAI_AI_SLOTS);
        EXPECT_EQ(after, mtGetRandomSeed()) << c.name << ": one draw";
    }
}

// In open play the player also gets a fresh age below the steps of 10
// frames (a second draw), no jitter and no move hold.
TEST(TeamAiStart, OpenPlayAlsoResetsAgeJitterAndHold) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    PersonRecord& p = mtPersons[15];
    setUsable(p, {3});
    p.aiAge = 200;
    p.aiNoMove = 17;
    p.aiJitterX = -512;
    p.aiJitterZ = 256;
    mtSetRandomSeed(kSeed);
    taiInitPlayerAi(15);
    const uint32_t after = mtGetRandomSeed();
    mtSetRandomSeed(kSeed);
    mtRandom(TAI_AI_SLOTS);
    const int32_t age = mtRandom(taiFramesToSteps(10));
    EXPECT_EQ(mtGetRandomSeed(), after) << "two draws: the slot's and the age's";
    EXPECT_EQ(p.aiRole[0], 3);
    EXPECT_EQ(p.aiAge, age);
    EXPECT_LT(p.aiAge, taiFramesToSteps(10));
    EXPECT_EQ(p.aiNoMove, 0);
    EXPECT_EQ(p.aiJitterX, 0);
    EXPECT_EQ(p.aiJitterZ, 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
}

// The team start visits the twenty outfield players (not the keepers), one
// draw each outside open play, and clears the side words.
TEST(TeamAiStart, TeamStartVisitsTheOutfieldAndClearsTheSideWords) {
    c9Reset();
    mtPersonsReset();  // nobody on the pitch
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    matchRuleSetting = 4;  // no behind flags
    for (int i = 1; i <= 22; i++) {
        setUsable(mtPersons[i], {i % 9});
        mtPersons[i].aiRole[0] = 99;
    }
    for (int s = 0; s < 2; s++) {
        aiSideCode[s] = 7;
        aiPlanAge[s] = 300;
        aiSideCodeTimer[s] = 9;
        for (WallPassEntry& e : WallPassRecord[s]) e = {4, 1, 9};
    }
    mtSetRandomSeed(kSeed);
    taiInitTeamAi();
    const uint32_t after = mtGetRandomSeed();
    mtSetRandomSeed(kSeed);
    for (int i = 0; i < 20; i++) mtRandom(TAI_AI_SLOTS);
    mtRandom(50);
    mtRandom(50);
    EXPECT_EQ(mtGetRandomSeed(), after) << "twenty slot draws, then the two teams' key-player styles (nobody on the pitch)";
    for (int i = 1; i <= 22; i++) {
        const int expected = i == 1 || i == 12 ? 99 : i % 9;
        EXPECT_EQ(mtPersons[i].aiRole[0], expected) << "person " << i;
    }
    for (int s = 0; s < 2; s++) {
        EXPECT_EQ(aiSideCode[s], 0);
        EXPECT_EQ(aiPlanAge[s], 0u);
        EXPECT_EQ(aiSideCodeTimer[s], 0);
        for (const WallPassEntry& e : WallPassRecord[s]) EXPECT_EQ(e.person, 255) << "every follow-up entry is empty";
    }
    matchRuleSetting = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
}

// The behind flags by the match rule, with no team events counted yet.
TEST(TeamAiStart, BehindFlagsFollowTheMatchRule) {
    struct Case {
        const char* name;
        uint8_t rule;
        int32_t minute, score0, score1;
        std::array<uint8_t, 2> flags;
    };
    const Case cases[] = {
        {"rule 0 before minute 20: nobody", 0, 19, 0, 0, {0, 0}},
        {"rule 0 at minute 20: both below one event", 0, 20, 0, 0, {1, 1}},
        {"rule 1, two goals down: the lower side 2", 1, 50, 1, 3, {2, 0}},
        {"rule 1, two goals down the other way", 1, 50, 4, 2, {0, 2}},
        {"rule 1, one goal apart: as rule 2 and 3, under 3 events", 1, 50, 1, 2, {1, 1}},
        {"rule 2: under 6 events", 2, 50, 0, 0, {1, 1}},
        {"rule 3: under 9 events", 3, 50, 0, 0, {1, 1}},
        {"rule 4: nothing", 4, 50, 0, 5, {0, 0}},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    for (const Case& c : cases) {
        matchRuleSetting = c.rule;
        setMatchMinute(c.minute);
        recGetTeamRecord(0)->goals = c.score0;
        recGetTeamRecord(1)->goals = c.score1;
        taiBehindFlag[0] = taiBehindFlag[1] = 9;
        taiInitTeamAi();
        EXPECT_EQ(taiBehindFlag[0], c.flags[0]) << c.name;
        EXPECT_EQ(taiBehindFlag[1], c.flags[1]) << c.name;
    }
    matchRuleSetting = 0;
    setMatchMinute(0);
    recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
}

namespace {

// The two 7-bit fields of ability word 2 the key-player weight reads: bits
// 14.. (dribbling, floor 40) and 21.. (passing, floor 30).
void setKeyAbilities(PersonRecord& p, uint32_t dribble, uint32_t passing) {
    SquadParamRecord* r = mtPersonSquad(&p);
    r->ability[2] = (r->ability[2] & ~((127u << 14) | (127u << 21))) | (dribble << 14) | (passing << 21);
}

class TeamAiKeyPlayers : public OnePersonTest {
protected:
    void SetUp() override {
        OnePersonTest::SetUp();
        attachPerson();
        mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);   // not open play: one draw per outfield player
        matchRuleSetting = 4;  // no behind flags
    }
    void TearDown() override {
        matchRuleSetting = 0;
        spTacticsInterimReset();
        mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
        OnePersonTest::TearDown();
    }
};

}  // namespace

// Each team's key player: the weight is the dribbling (style 2) or, when the
// draw of 50 falls below the team's second tactic byte, the passing ability
// (style 0), a tenth of its rescaled value. A player is weighed only when he
// stands further forward than the best so far, is taken when a draw of three
// times his weight is not 0 and his weight is not below the best, and the
// best runs on from the first team into the second.
TEST_F(TeamAiKeyPlayers, FurthestForwardAndNotWeakerAcrossBothTeams) {
    struct Player {
        int person;
        float forward;  // x toward the goal the player attacks
        uint32_t dribble, passing;
        bool active = true;
    };
    struct Case {
        const char* name;
        uint8_t tactic0, tactic1;
        std::vector<Player> players;
        std::array<int, 2> key;  // 99 = left as it was
        int weighed;             // players drawn for
    };
    // Ability 100 weighs 10, 70 dribbling weighs 5, 40 / 30 weigh 0.
    const Case cases[] = {
        {"equal weights: the further forward replaces",
         0, 0, {{2, 1000, 100, 30}, {3, 3000, 100, 30}}, {3, 99}, 2},
        {"further forward but weaker: the first stays",
         0, 0, {{2, 1000, 100, 30}, {3, 3000, 70, 30}}, {2, 99}, 2},
        {"further back is not weighed",
         0, 0, {{2, 3000, 100, 30}, {3, 1000, 100, 30}}, {2, 99}, 1},
        {"second team behind the first team's best: not weighed",
         0, 0, {{2, 2000, 100, 30}, {13, 1000, 100, 30}}, {2, 99}, 1},
        {"second team further forward but weaker: not taken",
         0, 0, {{2, 2000, 100, 30}, {14, 3000, 70, 30}}, {2, 99}, 2},
        {"second team further forward and as strong: taken",
         0, 0, {{2, 2000, 100, 30}, {14, 3000, 100, 30}}, {2, 14}, 2},
        {"passing style weighs the passing field",
         100, 100, {{2, 3000, 100, 30}, {3, 1000, 40, 100}}, {3, 99}, 2},
        {"dribbling style weighs the dribbling field",
         0, 0, {{2, 3000, 40, 100}, {3, 1000, 100, 30}}, {3, 99}, 2},
        {"the style is per team",
         100, 0, {{2, 1000, 40, 100}, {14, 3000, 100, 30}}, {2, 14}, 2},
        {"an inactive player is passed over",
         0, 0, {{2, 1000, 100, 30}, {3, 4000, 100, 30, false}}, {2, 99}, 1},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < MT_PERSONS; i++) {
            if (i != 5) mtPersons[i].motion = nullptr;  // not on the pitch
            mtPersons[i].actionState = ACT_0_STAND;
        }
        p->motion = nullptr;
        for (const Player& pl : c.players) {
            PersonRecord& q = mtPersons[pl.person];
            q.squadSlot = uint8_t(pl.person % 11);  // a squad record of his own
            presentPerson(pl.person);
            q.pos[0] = (q.side & 1) ? -pl.forward : pl.forward;
            setKeyAbilities(q, pl.dribble, pl.passing);
            if (!pl.active) q.actionState = ACT_255_INACTIVE;  // no action state: not active
        }
        SideTactics[mtPersons[1].team & 1].styleB = c.tactic0;
        SideTactics[mtPersons[12].team & 1].styleB = c.tactic1;
        taiKeyPlayer[0] = taiKeyPlayer[1] = 99;
        // The seed is one whose draws for the weighed players are not 0.
        mtSetRandomSeed(kSeed);
        for (int i = 0; i < 22; i++) mtRandom(TAI_AI_SLOTS + (i >= 20 ? 41 : 0));
        for (int i = 0; i < c.weighed; i++) ASSERT_NE(mtRandom(30), 0) << c.name << ": pick another seed";
        mtSetRandomSeed(kSeed);
        taiInitTeamAi();
        EXPECT_EQ(taiKeyPlayer[0], c.key[0]) << c.name;
        EXPECT_EQ(taiKeyPlayer[1], c.key[1]) << c.name;
        const uint32_t after = mtGetRandomSeed();
        mtSetRandomSeed(kSeed);
        for (int i = 0; i < 22 + c.weighed; i++) mtRandom(1);
        EXPECT_EQ(mtGetRandomSeed(), after) << c.name << ": 20 slots, 2 styles and one per weighed player";
    }
}

// A weight of 0 draws mtRandom(0), which is 0: such a player is never the key
// player even as the furthest forward.
TEST_F(TeamAiKeyPlayers, NoWeightNoKeyPlayer) {
    mtPersons[4].squadSlot = 4;
    presentPerson(4);
    mtPersons[4].pos[0] = (mtPersons[4].side & 1) ? -5000.0f : 5000.0f;
    setKeyAbilities(mtPersons[4], 40, 30);
    taiKeyPlayer[0] = 99;
    mtSetRandomSeed(kSeed);
    taiInitTeamAi();
    EXPECT_EQ(taiKeyPlayer[0], 99);
}

// The shared countdown of the player AI is halved by every team start.
TEST(TeamAiStart, TeamStartHalvesTheSharedCountdown) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    matchRuleSetting = 4;
    for (uint32_t v : {41u, 1u, 0u}) {
        aiCountdownWord = v;
        taiInitTeamAi();
        EXPECT_EQ(aiCountdownWord, v / 2) << v;
    }
    matchRuleSetting = 0;
    mtSetSeqState(SEQ_1_SITUATION, SIT_0_KICKOFF);
}
