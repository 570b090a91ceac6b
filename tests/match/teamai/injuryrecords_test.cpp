// The injured player's records: the pending status byte of a squad record
// and the watch that puts his records back once he no longer lies injured.
#include <gtest/gtest.h>

#include "match/core/squad.h"
#include "match/teamai/injury.h"
#include "match/teamai/injuryrecords.h"
#include "support/fallpersons.h"

namespace {

class InjuryRecords : public FallsTest {
protected:
    static constexpr int kVictim = 5;
    void SetUp() override {
        FallsTest::SetUp();
        sqStatusBytesReset();
        taiInjurySlotsClear();
        mtPersons[kVictim].squadSlot = 4;
    }
    void TearDown() override {
        taiInjurySlotsClear();
        sqStatusBytesReset();
        FallsTest::TearDown();
    }
};

TEST_F(InjuryRecords, StatusByteLivesWithItsSquadRecord) {
    SquadParamRecord* a = mtSquadRecord(0, 4);
    SquadParamRecord* b = mtSquadRecord(1, 4);
    sqSetStatusByte(a, 7);
    EXPECT_EQ(sqGetStatusByte(a), 7);
    EXPECT_EQ(sqGetStatusByte(b), 0) << "the other side's slot keeps its own";
    sqSetStatusByte(a, 0);
    EXPECT_EQ(sqGetStatusByte(a), 0);
    SquadParamRecord outside{};
    sqSetStatusByte(&outside, 9);  // not one of the squad records: nowhere to keep it
    EXPECT_EQ(sqGetStatusByte(&outside), 0);
    sqSetStatusByte(nullptr, 9);
    EXPECT_EQ(sqGetStatusByte(nullptr), 0);
}

TEST_F(InjuryRecords, WatchRestoresOnlyWhenHeNoLongerLiesInjured) {
    const PersonRecord& p = mtPersons[kVictim];
    SquadParamRecord* sq = mtPersonSquad(&p);
    ASSERT_NE(sq, nullptr);
    mtAbsenceOf(sq)->knockFlag = 0;
    mtAbsenceOf(sq)->incidentTime = 100;
    taiIncidentStart(kVictim);  // saves his records and holds him in both slots
    mtAbsenceOf(sq)->knockFlag = 1;  // what the injury wrote since
    mtAbsenceOf(sq)->incidentTime = 900;
    play(kVictim, 901, 10.0f);
    plInjuryMotionStep(kVictim);
    EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, 1) << "lying injured: the records stand";
    EXPECT_EQ(taiIncidentA.active, 1);
    play(kVictim, 447, 0.0f);  // stood up by something outside
    plInjuryMotionStep(kVictim);
    EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, 0);
    EXPECT_EQ(mtAbsenceOf(sq)->incidentTime, 100u);
    EXPECT_EQ(taiIncidentA.active, 0);
    EXPECT_EQ(taiIncidentB.active, 0);
    mtAbsenceOf(sq)->knockFlag = 1;
    plInjuryMotionStep(kVictim);
    EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, 1) << "restored once";
}

TEST_F(InjuryRecords, WatchLeavesAnotherPlayersSlots) {
    SquadParamRecord* sq = mtPersonSquad(&mtPersons[kVictim]);
    mtAbsenceOf(sq)->knockFlag = 0;
    taiIncidentStart(kVictim);
    mtAbsenceOf(sq)->knockFlag = 1;
    play(6, 447, 0.0f);
    plInjuryMotionStep(6);
    EXPECT_EQ(mtAbsenceOf(sq)->knockFlag, 1);
    EXPECT_EQ(taiIncidentA.active, 1);
}

}  // namespace
