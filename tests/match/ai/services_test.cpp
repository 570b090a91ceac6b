// The player-AI services other subsystems call.
#include <gtest/gtest.h>

#include "match/ai/services.h"
#include "match/core/formation.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

class AiServicesTest : public ::testing::Test {
protected:
    MotionCtrl motion[23]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
        }
    }
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
    }
    // A player fit for every position (words 0..3 hold the playable flags)
    // with the given condition in word H.
    static SquadParamRecord* allRounder(PersonRecord& p, uint32_t condition) {
        SquadParamRecord* sq = mtPersonSquad(&p);
        for (uint32_t& w : sq->ability) w = 0;
        for (int i = 0; i < 4; i++) sq->ability[i] = 0xffffffffu;
        sq->ability[7] = 0x3f80u | condition;  // bits above 6 are not the condition
        return sq;
    }
};

TEST_F(AiServicesTest, ConditionLowersThePositionRatingByItsTens) {
    PersonRecord& p = mtPersons[7];
    p.formationPos = 10;  // a central slot: the all-rounder rates 9 there
    struct Case {
        uint32_t condition;
        int want;
    };
    const Case cases[] = {{0, 5},  {9, 5},  {10, 6},  {19, 6},  {20, 7},  {39, 7}, {40, 8},
                          {59, 8}, {60, 9}, {99, 9}, {127, 9}};
    for (const Case& c : cases) {
        allRounder(p, c.condition);
        EXPECT_EQ(aiConditionLevel(&p), c.want) << c.condition;
    }
}

TEST_F(AiServicesTest, ConditionLevelNeverLeavesZeroToNine) {
    PersonRecord& p = mtPersons[7];
    p.formationPos = 10;
    SquadParamRecord* sq = allRounder(p, 5);
    for (int i = 0; i < 4; i++) sq->ability[i] = 0;  // fits no position: rating 0
    ASSERT_EQ(mtSlotSuitability(sq->ability, 10), 0);
    EXPECT_EQ(aiConditionLevel(&p), 0);
}

TEST_F(AiServicesTest, PositionReadersUseTheSquadSlotsAbilityWords) {
    PersonRecord& p = mtPersons[14];
    SquadParamRecord* sq = allRounder(p, 80);
    EXPECT_TRUE(aiPersonCanPlayPosition(&p, 5));
    EXPECT_TRUE(aiSlotCanPlayPosition(p.team, p.squadSlot, 5));
    EXPECT_EQ(aiSlotPositionRating(p.team, p.squadSlot, 10), 9);
    sq->ability[1] = 0;  // the flag word of kind 5 (and 3, 4, 6) cleared
    EXPECT_FALSE(aiPersonCanPlayPosition(&p, 5));
    EXPECT_FALSE(aiSlotCanPlayPosition(p.team, p.squadSlot, 5));
    EXPECT_TRUE(aiPersonCanPlayPosition(&p, 2));
    EXPECT_LT(aiSlotPositionRating(p.team, p.squadSlot, 10), 9);
}

TEST_F(AiServicesTest, ReleaseFlagsOnlyTheOpponentsMarkingThePlayer) {
    struct Marker {
        int person, behaviour, target;
        bool active, flagged;
    };
    const Marker markers[] = {
        {13, 39, 4, true, true},   {20, 39, 4, true, true},   // marking 4 from the other side
        {14, 39, 5, true, false},                             // marks somebody else
        {15, 41, 4, true, false},                             // not in the marking behaviour
        {16, 39, 4, false, false},                            // motion not active
        {6, 39, 4, true, false},                              // a team-mate of 4
    };
    for (const Marker& m : markers) {
        PersonRecord& q = mtPersons[m.person];
        q.behaviour = uint8_t(m.behaviour);
        q.aiTargetPerson = uint32_t(m.target);
        q.flagWord = 0;
        motion[m.person].active = m.active ? 1 : 0;
    }
    aiReleaseMarkersOf(0);
    aiReleaseMarkersOf(23);
    for (const Marker& m : markers) EXPECT_EQ(mtPersons[m.person].flagWord, 0u) << m.person;
    aiReleaseMarkersOf(4);
    for (const Marker& m : markers) EXPECT_EQ(mtPersons[m.person].flagWord, m.flagged ? 8u : 0u) << m.person;
}

}  // namespace
