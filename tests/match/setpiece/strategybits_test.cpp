// The strategy buttons of the team step: each pad command toggles its
// button, the single button toggles button 1 on release, the lock and an
// online client, the codes in force rebuilt from the bits, and the formation
// slot that codes 11 and 12 select.
#include <gtest/gtest.h>

#include <cstring>

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/strategylock.h"
#include "match/setpiece/strategybits.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamroutines.h"
#include "modes/teamsetup/teamsetup.h"
#include "net/transport/transport.h"
#include "support/fallpersons.h"

namespace {

constexpr int kCodes = 588 + 12;
constexpr uint32_t kCommand[4] = {0x4000000u, 0x8000000u, 0x1000000u, 0x2000000u};
constexpr uint8_t kButtonCode[4] = {5, 6, 3, 4};  // no timed order among them

class StrategyButtons : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (int t = 0; t < 2; t++) {
            uint8_t* rec = tsSideSetupRecord(t);
            std::memset(rec, 0, TS_SIDE_RECORD_BYTES);
            for (int k = 0; k < 4; k++) rec[kCodes + k] = kButtonCode[k];
            // Three defined slots whose players' level byte tells them apart.
            for (int s = 0; s < 3; s++) {
                rec[TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * s] = 1;
                for (int place = 0; place < 11; place++)
                    rec[TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES * s + TS_SLOT_LEVEL + place] = uint8_t(10 * (s + 1));
            }
            teamOrderFlags[t] = teamOrderTimer[t] = 0;
            for (uint8_t& c : ActiveStrategyCodes[t]) c = 0;
        }
        teamMainPad[0] = teamMainPad[1] = 255;
        for (PadControlRecord& r : PadControlRecords) r.padSlot = PAD_SLOT_FREE, r.team = 255;
        for (PadInputSlot& s : MatchInputBlock) s = PadInputSlot{};
        mtStrategyLock = 0;
        taiStrategyButtonsReset();
    }
    void TearDown() override {
        netInterimSetRole(0);
        mtStrategyLock = 0;
        teamMainPad[0] = teamMainPad[1] = 255;
        for (int t = 0; t < 2; t++) {
            teamOrderFlags[t] = 0;
            for (uint8_t& c : ActiveStrategyCodes[t]) c = 0;
        }
        FallsTest::TearDown();
    }
    static uint8_t* rec(int t) { return tsSideSetupRecord(t); }
    static void press(int pad, uint32_t bits) {
        for (PadInputSlot& s : MatchInputBlock) s.pressed = 0;
        MatchInputBlock[pad].pressed = bits;
        taiStrategyButtonStep();
        MatchInputBlock[pad].pressed = 0;
    }
    static void codesAre(int t, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        const uint8_t want[4] = {a, b, c, d};
        for (int k = 0; k < 4; k++) EXPECT_EQ(ActiveStrategyCodes[t][k], want[k]) << "team " << t << " button " << k;
    }
};

TEST_F(StrategyButtons, EachPadCommandTogglesItsButton) {
    teamMainPad[0] = 2;
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        teamOrderFlags[0] = 0;
        press(2, kCommand[k]);
        EXPECT_EQ(teamOrderFlags[0], 1 << k);
        for (int j = 0; j < 4; j++) EXPECT_EQ(ActiveStrategyCodes[0][j], j == k ? kButtonCode[k] : 0) << j;
        EXPECT_EQ(teamOrderFlags[1], 0) << "the other team's buttons stay";
        press(2, kCommand[k]);
        EXPECT_EQ(teamOrderFlags[0], 0) << "a second press switches it off";
        codesAre(0, 0, 0, 0, 0);
    }
    // Two commands in one frame toggle both; a pad of no team toggles nothing.
    press(2, kCommand[0] | kCommand[3]);
    EXPECT_EQ(teamOrderFlags[0], 9);
    press(5, kCommand[1]);
    EXPECT_EQ(teamOrderFlags[0], 9);
    EXPECT_EQ(teamOrderFlags[1], 0);
}

TEST_F(StrategyButtons, EveryPadOfTheTeamCountsOnceAndTheMainPadIsNotReadTwice) {
    teamMainPad[1] = 3;
    PadControlRecords[0].padSlot = 3;  // the main pad also in a record
    PadControlRecords[0].team = 1;
    PadControlRecords[1].padSlot = 6;
    PadControlRecords[1].team = 1;
    PadControlRecords[2].padSlot = 7;
    PadControlRecords[2].team = 0;
    press(3, kCommand[2]);
    EXPECT_EQ(teamOrderFlags[1], 4) << "one toggle for the main pad";
    press(6, kCommand[1]);
    EXPECT_EQ(teamOrderFlags[1], 6) << "another pad of the team";
    codesAre(1, 0, kButtonCode[1], kButtonCode[2], 0);
    press(7, kCommand[1]);
    EXPECT_EQ(teamOrderFlags[0], 2) << "a record's pad works for its own team";
    EXPECT_EQ(teamOrderFlags[1], 6);
}

TEST_F(StrategyButtons, SingleButtonArmsWhileHeldAndTogglesButtonOneOnRelease) {
    rec(0)[2] = 1;  // button mode 1
    teamMainPad[0] = 1;
    MatchInputBlock[1].held = 0x100;
    MatchInputBlock[1].pressed = kCommand[1];
    taiStrategyButtonStep();
    EXPECT_EQ(StrategyButtonArmed[0], 1);
    EXPECT_EQ(teamOrderFlags[0], 0) << "holding only arms; the commands are not read in this mode";
    MatchInputBlock[1].pressed = 0;
    taiStrategyButtonStep();
    EXPECT_EQ(teamOrderFlags[0], 0);
    MatchInputBlock[1].held = 0;
    MatchInputBlock[1].released = 0x100;
    taiStrategyButtonStep();
    EXPECT_EQ(teamOrderFlags[0], 1) << "the release switches button 1 on";
    EXPECT_EQ(StrategyButtonArmed[0], 0);
    codesAre(0, kButtonCode[0], 0, 0, 0);
    taiStrategyButtonStep();
    EXPECT_EQ(teamOrderFlags[0], 1) << "one release, one toggle";
    MatchInputBlock[1].released = 0;
    MatchInputBlock[1].held = 0x100;
    taiStrategyButtonStep();
    MatchInputBlock[1].held = 0;
    MatchInputBlock[1].released = 0x100;
    taiStrategyButtonStep();
    EXPECT_EQ(teamOrderFlags[0], 0) << "the next release switches it off";
    // A second pad of the team that holds nothing does not count as a release.
    PadControlRecords[0].padSlot = 6;
    PadControlRecords[0].team = 0;
    MatchInputBlock[1].released = 0;
    MatchInputBlock[1].held = 0x100;
    taiStrategyButtonStep();
    EXPECT_EQ(teamOrderFlags[0], 0) << "the main pad still holds the button";
    EXPECT_EQ(StrategyButtonArmed[0], 1);
    MatchInputBlock[1].held = 0;
    PadControlRecords[0].padSlot = PAD_SLOT_FREE;
    // Team 1, in the command mode, still reads its commands.
    teamMainPad[1] = 4;
    press(4, kCommand[3]);
    EXPECT_EQ(teamOrderFlags[1], 8);
}

TEST_F(StrategyButtons, LockStopsEverythingAndAClientOnlyRebuildsTheCodes) {
    teamMainPad[0] = 0;
    teamOrderFlags[0] = 2;
    mtStrategyLock = 1;
    press(0, kCommand[0]);
    EXPECT_EQ(teamOrderFlags[0], 2) << "no toggle under the lock";
    codesAre(0, 0, 0, 0, 0);  // nor a rebuild
    mtStrategyLock = 0;

    netInterimSetRole(2);  // an online client
    press(0, kCommand[0]);
    EXPECT_EQ(teamOrderFlags[0], 2) << "a client leaves the buttons to the host";
    codesAre(0, 0, kButtonCode[1], 0, 0);
    netInterimSetRole(1);  // the host reads them
    press(0, kCommand[0]);
    EXPECT_EQ(teamOrderFlags[0], 3);
}

TEST_F(StrategyButtons, CodesElevenAndTwelvePickTheirFormationSlot) {
    struct Case {
        uint8_t code0, code1;
        uint8_t definedB, definedC;
        uint8_t slot;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0},
        {11, 0, 1, 1, 1},
        {0, 12, 1, 1, 2},
        {12, 11, 1, 1, 1},  // B wins over C
        {12, 11, 0, 1, 2},  // but only when B is defined
        {11, 0, 0, 1, 0},
        {0, 12, 1, 0, 0},
        {5, 6, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.code0) << " " << int(c.code1) << " B " << int(c.definedB) << " C "
                                        << int(c.definedC));
        for (int t = 0; t < 2; t++) {
            rec(t)[kCodes + 0] = c.code0;
            rec(t)[kCodes + 2] = c.code1;
            rec(t)[TS_SIDE_SLOTS + TS_STRATEGY_SLOT_BYTES] = c.definedB;
            rec(t)[TS_SIDE_SLOTS + 2 * TS_STRATEGY_SLOT_BYTES] = c.definedC;
            rec(t)[TS_SIDE_ACTIVE_SLOT] = 2;  // whatever was in force before
        }
        teamOrderFlags[0] = 5;  // buttons 1 and 3
        teamOrderFlags[1] = 0;
        taiStrategyButtonStep();
        EXPECT_EQ(rec(0)[TS_SIDE_ACTIVE_SLOT], c.slot);
        EXPECT_EQ(rec(1)[TS_SIDE_ACTIVE_SLOT], 0) << "a team with no button on plays slot A";
        // The slot's bytes reached the team's players.
        const int first = (0 ^ mtEndSwap) & 1 ? 12 : 1;
        for (int place = 0; place < 11; place++) EXPECT_EQ(mtPersons[first + place].shapeBytes[9], 10 * (c.slot + 1));
    }
}

TEST_F(StrategyButtons, CodesFollowTheBitsSetElsewhere) {
    // The mentality tick and the timed orders change bits directly: the codes
    // in force follow on the next step.
    teamOrderFlags[0] = 0x0c;
    teamOrderFlags[1] = 0x01;
    taiStrategyButtonStep();
    codesAre(0, 0, 0, kButtonCode[2], kButtonCode[3]);
    codesAre(1, kButtonCode[0], 0, 0, 0);
    rec(1)[kCodes] = 9;  // a new code for an active button
    teamOrderFlags[0] = 0;
    taiStrategyButtonStep();
    codesAre(0, 0, 0, 0, 0);
    codesAre(1, 9, 0, 0, 0);
}

TEST_F(StrategyButtons, RolesAreRefreshedAfterBothTeams) {
    // A position code the formation does not hold comes back from the
    // team's line-up after the step.
    for (int i = 1; i <= 22; i++) {
        if (i == 1 || i == 12) continue;
        PersonRecord& p = mtPersons[i];
        p.formationPos = 99;
        p.squadSlot = tsRosterSlot(p.team & 1, (i - 1) % 11);  // line-up places 1..10
    }
    taiStrategyButtonStep();
    for (int i = 1; i <= 22; i++) {
        if (i == 1 || i == 12) continue;
        const PersonRecord& p = mtPersons[i];
        const FormationRecord& f = taiTeamFormation(p.team & 1);
        int want = 99;
        for (int j = 1; j <= 10; j++)
            if (tsRosterSlot(p.team & 1, j) == p.squadSlot) want = f.code[j];
        EXPECT_EQ(p.formationPos, want) << "person " << i;
        EXPECT_NE(p.formationPos, 99) << "person " << i;
    }
}

}  // namespace
