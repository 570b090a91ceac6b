// The team step's small decisions: marking, pressing and support codes,
// the hold-line sample, the mark-distance scale, the pad mentality and the
// timed team orders, on a pitch of 22 players who all take part.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"
#include "match/setpiece/strategybits.h"

#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/camera/records/records.h"
#include "match/core/level.h"
#include "match/teamai/teamwords.h"
#include <cstdint>
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/teamroutines.h"
#include "support/fallpersons.h"

namespace {

// Every routine under test reads global match state, so the fixture puts that state to a known
// neutral value before each test; a test then changes only the inputs its rule depends on.
class TeamRoutines : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        // 2 is the middle of the mentality range 0 to 4, which leaves room to step either way.
        teamMentality[0] = teamMentality[1] = 2;
        teamMainPad[0] = teamMainPad[1] = 255;
        teamOrderFlags[0] = teamOrderFlags[1] = 0;
        teamOrderTimer[0] = teamOrderTimer[1] = 0;
        markHalfFlag = aiPassState = padLock = aiSpecialFlag = 0;
        passThreat[0] = passThreat[1] = 0;
        defendOpts[0] = defendOpts[1] = defendOpts[2] = 0;
        for (uint8_t& m : markState) m = 0;
        // Two teams with four order slots each. A code 10 left in a slot would count as a timed
        // order and run the timer down in the next test.
        for (int t = 0; t < 2; ++t)
            for (int k = 0; k < 4; ++k) ActiveStrategyCodes[t][k] = 0;
        // With every record free and both main pads at 255, no pad steers a team until a test
        // assigns one.
        for (PadControlRecord& r : PadControlRecords) r.padSlot = PAD_SLOT_FREE;
        for (PadInputSlot& s : MatchInputBlock) s = PadInputSlot{};
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        LevelSetting = 3;
        style(0);
        mtBall->pos[0] = mtBall->pos[1] = mtBall->pos[2] = 0.0f;
        mtBall->speed = 0;
    }
    // The game mode is put back only here, not in SetUp, so the value 5 set by the inactive-count
    // test would otherwise stay on for whatever runs next. The style is written through mtPersons,
    // so it is restored before the base fixture tears down.
    void TearDown() override {
        style(0);
        mtGameModeWord = 0;
        teamMentality[0] = teamMentality[1] = 2;  // a match later in this process starts balanced
        teamSupportByte = 0;
        FallsTest::TearDown();
    }
    // The style is read as the field zone of the side without the ball's reference person.
    static void style(int t) { mtPersons[recGetSideSecondPerson(1)].fieldZone = uint8_t(t); }
};

TEST_F(TeamRoutines, MentalityStaysWithinItsRangeAndMarksTheTeamSet) {
    teamMainPad[0] = 2;
    MatchInputBlock[2].pressed = 0x10000000u;  // up
    // The step does not use up the press, so each call counts as a new one: 2, 3, 4, and then four
    // calls held at the limit.
    for (int i = 0; i < 6; ++i) taiPadMentalityStep();
    EXPECT_EQ(teamMentality[0], 4) << "never above 4";
    // A record on team 0 is not read once its main pad pressed this frame,
    // even at the limit; a record of team 1 changes team 1.
    PadControlRecords[0].padSlot = 3;
    PadControlRecords[0].team = 0;
    PadControlRecords[1].padSlot = 4;
    PadControlRecords[1].team = 1;
    MatchInputBlock[3].pressed = 0x20000000u;
    MatchInputBlock[4].pressed = 0x20000000u;
    taiPadMentalityStep();
    EXPECT_EQ(teamMentality[0], 4) << "the main pad set the team; its other pad is passed over";
    EXPECT_EQ(teamMentality[1], 1);
    MatchInputBlock[2].pressed = 0;
    // Both teams move in this one call: team 0 goes from 4 to 3 through record 0, and team 1 from
    // 1 to 0 through record 1.
    taiPadMentalityStep();
    EXPECT_EQ(teamMentality[0], 3) << "without the main pad's press the record counts";
    for (int i = 0; i < 6; ++i) taiPadMentalityStep();
    EXPECT_EQ(teamMentality[1], 0) << "never below 0";
    // Team 1 stands at 0 and its pad now presses up, so without the lock it would rise to 1. A
    // down press would prove nothing here, as the lower limit hides it.
    padLock = 1;
    MatchInputBlock[4].pressed = 0x10000000u;
    taiPadMentalityStep();
    EXPECT_EQ(teamMentality[1], 0) << "the lock holds every change";
}

TEST_F(TeamRoutines, TimedOrderEndsWhenItRunsOutOrTheTeamHasTheBall) {
    // Slot k owns bit k of the flags. Code 10 in slots 1 and 3 takes two off the timer per step (5
    // to 3), and ending the orders clears 0x0a, leaving 0x05.
    ActiveStrategyCodes[0][1] = 10;
    ActiveStrategyCodes[0][3] = 10;
    ActiveStrategyCodes[0][2] = 4;
    teamOrderFlags[0] = 0x0f;
    teamOrderTimer[0] = 5;
    SideOutOfPossession[0] = 1;  // the other team has the ball
    taiTeamOrderTimersStep();
    EXPECT_EQ(teamOrderTimer[0], 3) << "one off per slot of code 10";
    EXPECT_EQ(teamOrderFlags[0], 0x0f);
    // The timer still has 3 left, so only winning the ball can clear the bits here.
    SideOutOfPossession[0] = 0;
    taiTeamOrderTimersStep();
    EXPECT_EQ(teamOrderFlags[0], 0x05) << "bits 1 and 3 (the timed slots) go, the others stay";
    teamOrderFlags[0] = 0x0f;
    SideOutOfPossession[0] = 1;
    // Two timed slots would take 1 down to -1, so this also checks the stop at 0.
    teamOrderTimer[0] = 1;
    taiTeamOrderTimersStep();
    EXPECT_EQ(teamOrderTimer[0], 0) << "not below 0";
    EXPECT_EQ(teamOrderFlags[0], 0x05) << "run out: cleared while defending too";
}

TEST_F(TeamRoutines, ScaleMarkDistanceByClassGroup) {
    struct Case { int cls; int32_t value; uint8_t half, playCase, pass; float ballZ; int32_t want; };
    // For class 80 a value above 512 first gains 1024, then the situation's extras, and only then
    // the factor 9/5, with the fraction dropped: 513 + 1024 + 3 x 1536 = 6145, which gives 11061.
    // Adding the extras after the factor would give a smaller result.
    const Case cases[] = {
        {0, 1000, 0, 0, 0, 0, 1000},     {17, 1000, 1, 0, 0, 0, 500},    {32, 1000, 0, 0, 0, 0, 1200},
        {63, 1000, 0, 0, 0, 0, 1200},    {64, 1000, 0, 0, 0, 0, 1400},   {80, 512, 0, 0, 0, 0, 921},
        {80, 513, 0, 0, 0, 0, 2766},     // (513 + 1024) x 9 / 5
        {80, 513, 0, 1, 0, 0, 11061},    // + 1536 (ball near the axis) + 1536 + 1536
        {80, 513, 0, 0, 5, 5160, 11982},  // a through ball, ball wide: + 2048 + 1536 + 1536
    };
    // The fixture is not set up again between rows, so each row writes all of its inputs, zeros
    // included.
    for (const Case& c : cases) {
        markHalfFlag = c.half;
        mtPlayCase->sideFlag[1] = c.playCase;
        aiPassState = c.pass;
        mtBall->pos[2] = c.ballZ;
        EXPECT_EQ(taiScaleMarkDistance(c.cls, c.value, 4), c.want) << "class " << c.cls << " value " << c.value;
    }
}

TEST_F(TeamRoutines, HoldLineOnlyOnItsSampleFrames) {
    // Style 5, the ball between the person and the second man of his side.
    style(5);
    LevelSetting = 3;
    taiSideActivePair[0][1] = 3;
    place(6, -6000.0f, 0.0f, 0, 0, 0);
    place(3, -12000.0f, 0.0f, 0, 0, 0);
    mtBall->pos[0] = -9000.0f;
    geometry();
    // The check answers 1 on the first two frames of a period of 2 x cycle frames and 0 on all the
    // others, so the loop runs through one whole period and the line after it tests the start of
    // the next.
    const int cycle = taiFramesToSteps(30);
    mtFrameCounter = 0;
    EXPECT_EQ(taiHoldLineCheck(6), 1);
    for (uint32_t f = 1; f < uint32_t(2 * cycle); ++f) {
        mtFrameCounter = f;
        EXPECT_EQ(taiHoldLineCheck(6), f < 2 ? 1 : 0) << "frame " << f;
    }
    mtFrameCounter = uint32_t(2 * cycle);
    EXPECT_EQ(taiHoldLineCheck(6), 1);
    // The counter still stands on a sample frame, so the 0 can only come from the style and the
    // missing pass.
    style(3);
    EXPECT_EQ(taiHoldLineCheck(6), 0) << "style 3 needs a pass under way";
    aiPassState = 1;
    EXPECT_EQ(taiHoldLineCheck(6), 1);
}

TEST_F(TeamRoutines, MarkCodesByStyleAndSlot) {
    // Makes 15 the chaser of side 1. In the rows a mark of 15 is therefore the chaser, 14 another
    // opponent and 0 nobody.
    taiSideActivePair[1][0] = 15;
    struct Case { int style, slot, mark; float x; int want; const char* why; };
    const Case cases[] = {
        {4, 3, 0, 0, 3, "styles above 3 support nobody"},
        {0, 12, 0, 0, 3, "midfield below 24"},
        {0, 25, 0, 1600, 0, "forward in the 1537..2047 band"},
        {0, 25, 0, 2048, 3, "forward past the band"},
        {0, 4, 14, 0, 0, "defender marking someone else than the chaser"},
        {0, 4, 15, 0, 1, "defender marking the chaser"},
        {2, 30, 0, 0, 0, "style 2 striker"},
        {2, 12, 0, 0, 3, "style 2 midfield without a mark"},
        {2, 12, 14, 0, 1, "style 2 midfield with a mark"},
        {3, 12, 15, 0, 1, "style 3 marking the chaser"},
        {3, 12, 14, 0, 0, "style 3 marking another"},
        {3, 20, 14, 0, 3, "style 3 above 16"},
    };
    // The ball stays at x = 0, so a row's x is at once the person's distance ahead of the ball and
    // his distance from the half-way line.
    for (const Case& c : cases) {
        style(c.style);
        PersonRecord& p = place(6, c.x, 0.0f, 0, 0, 0);
        p.formationPos = uint8_t(c.slot);
        p.markTarget = uint8_t(c.mark);
        EXPECT_EQ(taiMarkCodeA(6), c.want) << c.why;
    }
    // Repeats the style 2 row that gave 1 for a midfielder with mark 14. Only markState differs,
    // and it is indexed by the marked opponent, not by the marker.
    style(2);
    mtPersons[6].formationPos = 12;
    mtPersons[6].markTarget = 14;
    markState[14] = 3;
    EXPECT_EQ(taiMarkCodeA(6), 0) << "a released mark";
}

TEST_F(TeamRoutines, PressingCodeAheadOfTheBall) {
    style(0);
    PersonRecord& p = place(6, 2000.0f, 0.0f, 0, 0, 0);
    p.formationPos = 12;
    // Not selected, so the low-level rule at the end of this test stays out of the earlier
    // results.
    p.controlByte = 0;
    mtBall->speed = 4096;
    EXPECT_EQ(taiMarkCodeB(6), 3) << "a slow ball with no pass keeps code 3";
    // The limit is exclusive: 4096 is still slow and 4097 is fast. The ball stays fast for the
    // rest of the test.
    mtBall->speed = 4097;
    EXPECT_EQ(taiMarkCodeB(6), 0);
    p.formationPos = 26;
    EXPECT_EQ(taiMarkCodeB(6), 1);
    p.pos[0] = 256.0f;  // not more than 256 ahead
    EXPECT_EQ(taiMarkCodeB(6), 3);
    style(3);
    p.pos[0] = 2000.0f;
    // From here the conditions pile up on the same forward in slot 26, and each takes one off the
    // code: 2 for style 3, 1 with the side flag set, 0 once he is selected at level 1.
    EXPECT_EQ(taiMarkCodeB(6), 2);
    mtPlayCase->sideFlag[1] = 1;
    EXPECT_EQ(taiMarkCodeB(6), 1);
    // A selected player at a low level, ahead of the ball, presses one class closer.
    LevelSetting = 1;
    p.controlByte = 1;
    EXPECT_EQ(taiMarkCodeB(6), 0);
}

// The arguments are the first person, the highest number of inactive persons allowed, and whether
// the first person himself is counted.
TEST_F(TeamRoutines, FewInactiveOnlyInModeFive) {
    for (int i = 13; i <= 22; ++i) mtPersons[i].actionState = ACT_255_INACTIVE;
    EXPECT_EQ(taiFewInactiveAfter(13, 9, 1), 0) << "outside game mode 5 never";
    mtGameModeWord = 5;
    EXPECT_EQ(taiFewInactiveAfter(13, 9, 1), 0) << "ten inactive is more than nine";
    EXPECT_EQ(taiFewInactiveAfter(13, 9, 0), 1) << "not inclusive: nine after 13";
    ctrl[3].active = 0;
    EXPECT_EQ(taiFewInactiveAfter(2, 0, 1), 0) << "an inactive controller counts";
    // Persons 13 to 22 are still inactive, yet the answer is 1: the count from 4 stays within his
    // own side and does not run on into the other.
    EXPECT_EQ(taiFewInactiveAfter(4, 0, 1), 1);
}

TEST_F(TeamRoutines, PruneNearestPairDropsInactivePersons) {
    SideNearestPair[0][0] = 4;
    SideNearestPair[0][1] = 7;
    ctrl[4].active = 0;
    // After this the pair holds 7 twice. A doubled entry means one candidate is left, so losing 7
    // as well empties both places to 255.
    taiPruneNearestPair(0);
    EXPECT_EQ(SideNearestPair[0][0], 7) << "the first is replaced by the second";
    EXPECT_EQ(SideNearestPair[0][1], 7);
    ctrl[7].active = 0;
    taiPruneNearestPair(0);
    EXPECT_EQ(SideNearestPair[0][0], 255);
    EXPECT_EQ(SideNearestPair[0][1], 255);
}

// A person whose controller is on but whose display object is no longer set
// up is dropped as well; one still set up stays.
TEST_F(TeamRoutines, PruneNearestPairDropsPersonsWhoseObjectIsNotSetUp) {
    struct Case {
        uint8_t state0, state1, want0, want1;
    };
    const Case cases[] = {
        {OBJ_SETUP, OBJ_SETUP, 4, 7},
        {OBJ_CREATED, OBJ_SETUP, 7, 7},
        {OBJ_SETUP, OBJ_IDLE, 4, 255},
        {OBJ_IDLE, OBJ_CREATED, 255, 255},
    };
    for (const Case& c : cases) {
        // Pruning overwrites the pair, so it is filled again for each row.
        SideNearestPair[1][0] = 4;
        SideNearestPair[1][1] = 7;
        bodies[4].obj.state = c.state0;
        bodies[7].obj.state = c.state1;
        taiPruneNearestPair(1);
        EXPECT_EQ(SideNearestPair[1][0], c.want0) << int(c.state0) << "/" << int(c.state1);
        EXPECT_EQ(SideNearestPair[1][1], c.want1) << int(c.state0) << "/" << int(c.state1);
    }
    bodies[4].obj.state = bodies[7].obj.state = OBJ_SETUP;
    // 255 marks an empty place, and 30 lies above the last player number, 22.
    SideNearestPair[1][0] = 255;
    SideNearestPair[1][1] = 30;  // not a player: left as it is
    taiPruneNearestPair(1);
    EXPECT_EQ(SideNearestPair[1][1], 30);
}

TEST_F(TeamRoutines, SupportCountByMissingPlayersAndSupportByte) {
    // Persons 2 to 7 get slot 5 and persons 8 to 11 get slot 30, so the two taken out below are
    // not forwards and the forward count stays at four.
    for (int i = 2; i <= 11; ++i) mtPersons[i].formationPos = uint8_t(i < 8 ? 5 : 30);  // four forwards
    teamSupportByte = 0;
    EXPECT_EQ(taiSupportCount(2), 0);
    teamSupportByte = 4;
    EXPECT_EQ(taiSupportCount(2), 1);
    teamSupportByte = 5;
    EXPECT_EQ(taiSupportCount(2), 3) << "forwards less one";
    ctrl[3].active = 0;
    ctrl[4].active = 0;
    // With four forwards both rules come to 3: 4 - 1 with a full side, and 4 / 2 + 1 with two
    // missing.
    EXPECT_EQ(taiSupportCount(2), 3) << "two missing: forwards / 2 + 1";
}

}  // namespace
