// The man-marking of the side without the ball: the close assignment by
// cost, one marker per attacker, the pressure level, the no-marking mode,
// the key attackers' position lists, the restored marks and the exchange of
// crossed targets.
#include <gtest/gtest.h>

#include <map>

#include "match/ai/marking.h"
#include "match/ai/schedule.h"
#include "match/ai/threat.h"
#include "match/core/actionstates.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/teamai/predicates.h"
#include "match/teamai/teamai.h"
#include "support/sidetactics.h"
#include "teamfixture.h"

namespace {

class MarkingTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        TeamLines[1].rearLine2 = 8000.0f;  // side 1's line
        // Three attackers rated 3 near the line and three back-line defenders.
        stand(7, 7800.0f, -2000.0f);
        stand(8, 7800.0f, 0.0f);
        stand(9, 7800.0f, 2000.0f);
        for (int a : {7, 8, 9}) mtPersons[a].threatLevel = 3;
        stand(14, 8200.0f, -2100.0f);
        stand(15, 8200.0f, 100.0f);
        stand(16, 8200.0f, 2100.0f);
        mtPersons[14].formationPos = 3;
        mtPersons[15].formationPos = 4;
        mtPersons[16].formationPos = 5;
        pitch::refresh();
    }
    std::map<int, int> markersPerAttacker() {
        std::map<int, int> n;
        for (int d = 13; d <= 22; d++)
            if (mtPersons[d].markTarget) n[mtPersons[d].markTarget]++;
        return n;
    }
};

TEST_F(MarkingTest, EachOpenThreatGetsTheNearestFreeDefenderAndOneMarkerOnly) {
    // A far defender already on attacker 8 is beaten by the near one and
    // then gives 8 up rather than double the mark.
    stand(17, 8200.0f, 6000.0f);
    mtPersons[17].formationPos = 6;
    mtPersons[17].markTarget = 8;
    pitch::refresh();
    aiAssignCloseMarkers();
    EXPECT_EQ(mtPersons[14].markTarget, 7);
    EXPECT_EQ(mtPersons[15].markTarget, 8);
    EXPECT_EQ(mtPersons[16].markTarget, 9);
    EXPECT_EQ(mtPersons[17].markTarget, 0);
    for (auto [attacker, count] : markersPerAttacker()) EXPECT_LE(count, 1) << "attacker " << attacker;
    EXPECT_EQ(mtPersons[15].markMode, 0);
    EXPECT_EQ(MarkPressure, 1);  // threats without a marking behaviour: loosely marked
    EXPECT_EQ(UncoveredThreat, 0);
}

TEST_F(MarkingTest, CurrentMarkerIsPreferredAtEqualDistance) {
    // Two defenders the same distance from attacker 8; the one already on
    // him keeps him (512 against 1536 extra).
    for (int a : {7, 9}) mtPersons[a].threatLevel = 0;
    stand(14, 8200.0f, -400.0f);
    stand(16, 8200.0f, 400.0f);
    stand(15, 8200.0f, 6000.0f);
    mtPersons[16].markTarget = 8;
    pitch::refresh();
    aiAssignCloseMarkers();
    EXPECT_EQ(mtPersons[16].markTarget, 8);
    EXPECT_EQ(mtPersons[14].markTarget, 0);
    // Without the current mark the first in the free order wins.
    mtPersons[16].markTarget = 0;
    aiAssignCloseMarkers();
    EXPECT_EQ(markersPerAttacker()[8], 1);
}

TEST_F(MarkingTest, AttackerFarFromTheLineIsNotTakenOverByAFreeDefender) {
    stand(8, 3800.0f, 0.0f);  // 4200 from the line
    pitch::refresh();
    aiAssignCloseMarkers();
    EXPECT_EQ(markersPerAttacker().count(8), 0u);
    EXPECT_EQ(UncoveredThreat, 1);
    stand(8, 4000.0f, 0.0f);  // exactly 4000: may be taken
    pitch::refresh();
    aiAssignCloseMarkers();
    EXPECT_EQ(markersPerAttacker()[8], 1);
}

TEST_F(MarkingTest, NoManMarkingModeDropsTheLineHoldersMarks) {
    sidetactics::defence(mtPersons[13].team, 0, 2);
    mtPersons[14].behaviour = BEH_43_LINE_HOLD;
    mtPersons[14].markTarget = 7;
    mtPersons[15].behaviour = BEH_44_LINE_HOLD_SECOND;
    mtPersons[15].markTarget = 8;
    mtPersons[16].markTarget = 9;  // behaviour 36: left alone
    aiAssignCloseMarkers();
    EXPECT_EQ(mtPersons[14].markTarget, 0);
    EXPECT_EQ(mtPersons[15].markTarget, 0);
    EXPECT_EQ(mtPersons[16].markTarget, 9);
    mtPersons[17].markTarget = 0;
    aiAssignZoneMarkers();  // the zone cover does nothing either
    EXPECT_EQ(mtPersons[14].markTarget, 0);
}

TEST_F(MarkingTest, FullPressureWorksOnEveryFourthRunOnly) {
    // Each threat closely marked by a defender in behaviour 39 step 5.
    for (int k = 0; k < 3; k++) {
        PersonRecord& d = mtPersons[14 + k];
        d.behaviour = BEH_39_MARK;
        d.behaviourSub = 5;
        d.markTarget = uint8_t(7 + k);
    }
    aiFindNearestMarkers();
    ASSERT_EQ(mtPersons[8].markedBy, 15);
    // A defender whose target is no threat any more loses it, on the fourth run.
    mtPersons[17].markTarget = 10;
    stand(17, 8000.0f, 5000.0f);
    pitch::refresh();
    for (int run = 1; run <= 4; run++) {
        aiAssignCloseMarkers();
        EXPECT_EQ(MarkPressure, 2);
        EXPECT_EQ(mtPersons[17].markTarget, run < 4 ? 10 : 0) << "run " << run;
    }
}

TEST_F(MarkingTest, NearestMarkerIsTheClosestInBehaviour39NotInItsPauseSteps) {
    for (int d : {14, 15, 16}) {
        mtPersons[d].behaviour = BEH_39_MARK;
        mtPersons[d].markTarget = 8;
    }
    mtPersons[15].behaviourSub = 6;  // the nearest, but pausing: not counted
    aiFindNearestMarkers();
    EXPECT_EQ(mtPersons[8].markedBy, 14);  // 14 and 16 are equally far: the first stays
    mtPersons[14].behaviour = BEH_36_DEFEND_SHAPE;
    aiFindNearestMarkers();
    EXPECT_EQ(mtPersons[8].markedBy, 16);
    EXPECT_EQ(mtPersons[7].markedBy, 0);
}

TEST_F(MarkingTest, KeyAttackerGetsTheMarkerOfTheFirstListedPosition) {
    KeyAttackers[0] = 8;
    mtPersons[16].formationPos = 9;   // first code of list A
    mtPersons[15].formationPos = 16;  // second code, nearer
    stand(16, 8200.0f, 3000.0f);      // wide enough of the centre to be used
    stand(15, 8200.0f, 2500.0f);
    pitch::refresh();
    mtPersons[16].markTarget = 9;  // its previous mark was rated 3: a take-over
    EXPECT_EQ(aiPickMarkerByPosition(8, KeyMarkCodesA), 15);  // nearer wins in round 1
    EXPECT_EQ(mtPersons[15].markTarget, 8);
    EXPECT_EQ(mtPersons[15].markMode, 1);
    mtPersons[15].markTarget = 0;
    stand(15, 8200.0f, 9000.0f);  // too far across now
    pitch::refresh();
    EXPECT_EQ(aiPickMarkerByPosition(8, KeyMarkCodesA), 16);
    EXPECT_EQ(mtPersons[16].markMode, 4);
    mtPersons[8].markedBy = 16;  // already marked: nobody else is sent
    EXPECT_EQ(aiPickMarkerByPosition(8, KeyMarkCodesA), 0);
    EXPECT_EQ(aiPickMarkerByPosition(0, KeyMarkCodesA), 0);
}

TEST_F(MarkingTest, CrossedCentreBacksExchangeTargets) {
    mtPersons[14].markTarget = 7;
    mtPersons[15].markTarget = 9;
    // 14's shape point lies left of 15's but it now runs right of 15.
    mtPersons[14].aiHomeZ = -1000.0f;
    mtPersons[15].aiHomeZ = 1000.0f;
    mtPersons[14].targetZ = 900.0f;
    mtPersons[15].targetZ = -800.0f;
    stand(16, -20000.0f, 8000.0f);
    pitch::place(14, 8200.0f, 300.0f);
    pitch::place(15, 8300.0f, -300.0f);
    aiSwapMarkTargets();
    EXPECT_EQ(mtPersons[14].markTarget, 9);
    EXPECT_EQ(mtPersons[15].markTarget, 7);
    EXPECT_EQ(mtPersons[14].markMode, 2);
    EXPECT_EQ(mtPersons[15].markMode, 2);
    // A zone 4 play exchanges nothing.
    mtPersons[2].fieldZone = 4;
    mtPersons[13].fieldZone = 4;
    aiSwapMarkTargets();
    EXPECT_EQ(mtPersons[14].markTarget, 9);
}

TEST_F(MarkingTest, RestoredMarksFollowTheirLevelRules) {
    struct Case {
        uint8_t level;
        float wx;
        bool wActive;
        uint8_t wThreat;
        bool marks, paused;
    };
    const Case cases[] = {
        {2, 4000.0f, true, 2, true, true},    // 4000 into side 1's half: past 3366.25
        {2, 3000.0f, true, 2, false, true},   // not deep enough
        {2, 4000.0f, true, 0, false, true},   // no threat
        {2, 4000.0f, false, 2, false, false}, // inactive: left alone
        {3, 100.0f, true, 1, true, true},     // level 3: anywhere in the own half
        {3, -100.0f, true, 1, false, true},
        {1, 4000.0f, true, 2, false, false},  // level 1 keeps its mark untouched
        {0, 4000.0f, true, 2, false, true},
    };
    for (const Case& c : cases) {
        PersonRecord& d = mtPersons[14];
        d.markLevel = c.level;
        d.savedMarkTarget = 10;
        d.markTarget = 0;
        d.aiPauseTimer = 0;
        stand(10, c.wx, 0.0f);
        mtPersons[10].threatLevel = c.wThreat;
        motions[10].active = c.wActive ? 1 : 0;
        aiRestoreSavedMarks();
        EXPECT_EQ(d.markTarget, c.marks ? 10 : 0) << int(c.level) << " " << c.wx;
        EXPECT_EQ(d.aiPauseTimer, c.paused ? 1 : 0) << int(c.level) << " " << c.wx;
        motions[10].active = 1;
    }
}

TEST_F(MarkingTest, ZoneCoverSendsAMidfielderToAnUncoveredThreat) {
    for (int a : {7, 9}) mtPersons[a].threatLevel = 0;
    stand(8, 3800.0f, 0.0f);  // 4200 from the line: too far for the close assignment
    stand(18, 4400.0f, 300.0f);
    mtPersons[18].formationPos = 12;
    pitch::refresh();
    aiAssignCloseMarkers();
    ASSERT_EQ(UncoveredThreat, 1);
    ASSERT_EQ(markersPerAttacker().count(8), 0u);
    aiAssignZoneMarkers();
    EXPECT_EQ(mtPersons[18].markTarget, 8);
    for (auto [attacker, count] : markersPerAttacker()) EXPECT_LE(count, 1) << "attacker " << attacker;
}

TEST_F(MarkingTest, SortByZDistanceKeepsEmptyEntriesInPlace) {
    stand(14, 0.0f, 3000.0f);
    stand(15, 0.0f, -500.0f);
    stand(16, 0.0f, 1000.0f);
    uint8_t list[10] = {14, 255, 15, 16, 255, 255, 255, 255, 255, 255};
    aiSortByZDistance(list, 0.0f);
    const uint8_t want[10] = {15, 255, 16, 14, 255, 255, 255, 255, 255, 255};
    for (int i = 0; i < 10; i++) EXPECT_EQ(list[i], want[i]) << i;
}

}  // namespace

// Who cannot take a mark now. Without the ball: the side's first active
// man unless he walks to his place, the behaviours that are busy with the
// ball or a line, the states that chase, receive or press, and anybody busy
// outside the stoppage stand. With the ball: only the first active man near
// the ball's point (below 1024 squared). The offside trap and being out of
// play count on both sides.
TEST_F(MarkingTest, MarkerUnavailableByTheSidesBallAndWhatHeDoes) {
    struct Case {
        const char* name;
        bool withoutBall, first;
        uint8_t state, behaviour;
        uint32_t ballDistSq;
        bool forcedBusy, inactive, want;
    };
    const uint32_t far = 0x400000u;
    const Case cases[] = {
        {"without: a defender in his shape", true, false, 0, BEH_36_DEFEND_SHAPE, far, false, false, false},
        {"without: the first active man", true, true, 0, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: the first active man walking to his place", true, true, 7, BEH_36_DEFEND_SHAPE, far, false, false, false},
        {"without: behaviour 15", true, false, 0, 15, far, false, false, true},
        {"without: behaviour 16", true, false, 0, 16, far, false, false, true},
        {"without: behaviour 43", true, false, 0, 43, far, false, false, true},
        {"without: behaviour 44", true, false, 0, 44, far, false, false, true},
        {"without: behaviour 48", true, false, 0, 48, far, false, false, true},
        {"without: behaviour 50", true, false, 0, 50, far, false, false, true},
        {"without: behaviour 51", true, false, 0, 51, far, false, false, true},
        {"without: behaviour 52", true, false, 0, 52, far, false, false, true},
        {"without: behaviour 49", true, false, 0, 49, far, false, false, false},
        {"without: state 15", true, false, 15, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: state 22", true, false, 22, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: state 23", true, false, 23, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: state 26", true, false, 26, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: state 27", true, false, 27, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: state 67", true, false, 67, BEH_36_DEFEND_SHAPE, far, false, false, true},
        {"without: state 24", true, false, 24, BEH_36_DEFEND_SHAPE, far, false, false, false},
        {"without: busy", true, false, 0, BEH_36_DEFEND_SHAPE, far, true, false, true},
        {"without: busy in the stoppage stand", true, false, 253, BEH_36_DEFEND_SHAPE, far, true, false, false},
        {"without: the offside trap", true, false, 0, BEH_38_OFFSIDE_TRAP, far, false, false, true},
        {"without: out of play", true, false, 0, BEH_36_DEFEND_SHAPE, far, false, true, true},
        {"with: the first active man near the ball", false, true, 0, BEH_36_DEFEND_SHAPE, 0xFFFFFu, false, false, true},
        {"with: the first active man at 1024", false, true, 0, BEH_36_DEFEND_SHAPE, 0x100000u, false, false, false},
        {"with: another man near the ball", false, false, 0, BEH_36_DEFEND_SHAPE, 0xFFFFFu, false, false, false},
        {"with: behaviour 15 and state 27 count for nothing", false, false, 27, 15, far, true, false, false},
        {"with: the offside trap", false, false, 0, BEH_38_OFFSIDE_TRAP, far, false, false, true},
        {"with: out of play", false, false, 0, BEH_36_DEFEND_SHAPE, far, false, true, true},
    };
    constexpr int kMan = 15;
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& m = mtPersons[kMan];
        SideOutOfPossession[m.team & 1] = c.withoutBall ? 1 : 0;
        SideOutOfPossession[(m.team & 1) ^ 1] = c.withoutBall ? 0 : 1;
        taiSideActivePair[m.side & 1][0] = c.first ? uint8_t(kMan) : uint8_t(14);
        m.actionState = c.inactive ? uint8_t(ACT_255_INACTIVE) : c.state;
        m.behaviour = c.behaviour;
        m.distSqToBall = c.ballDistSq;
        taiBusyForced[kMan] = c.forcedBusy ? 1 : 0;
        EXPECT_EQ(aiMarkerUnavailable(kMan), c.want) << c.name;
        taiBusyForced[kMan] = 0;
    }
}

namespace {

// The nearest-marker search starts each side afresh over its ten outfield
// persons only: a keeper's byte is nobody's to clear.
TEST_F(MarkingTest, NearestMarkerSearchClearsOnlyTheOutfieldPersons) {
    mtPersons[12].markedBy = 5;
    mtPersons[1].markedBy = 17;
    mtPersons[9].markedBy = 16;  // left from before: nobody marks him now
    aiFindNearestMarkers();
    EXPECT_EQ(mtPersons[12].markedBy, 5);
    EXPECT_EQ(mtPersons[1].markedBy, 17);
    EXPECT_EQ(mtPersons[9].markedBy, 0);
}

// The threats of the side with the ball counted from a level up: the level
// itself counts, one below does not.
TEST_F(MarkingTest, ThreatCountTakesTheLevelItselfIn) {
    const int a = aiSideFirst(0);
    for (int i = a; i < a + 10; i++) mtPersons[i].threatLevel = 0;
    mtPersons[a].threatLevel = 1;
    mtPersons[a + 1].threatLevel = 2;
    mtPersons[a + 2].threatLevel = 3;
    mtPersons[a + 3].threatLevel = 3;
    struct Case {
        int level, want;
    };
    const Case cases[] = {{4, 0}, {3, 2}, {2, 3}, {1, 4}, {0, 10}};
    for (const Case& c : cases) EXPECT_EQ(aiCountThreatAtLeast(uint8_t(c.level)), c.want) << "level " << c.level;
}

}  // namespace
