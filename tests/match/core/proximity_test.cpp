// Person proximity and side services on a small fixed scene of players.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <vector>

#include "match/core/behaviours.h"
#include "support/clock.h"
#include "match/setpiece/manager/tactics.h"
#include "match/actions/ballcontact.h"
#include "match/actions/basic/geometry.h"
#include "match/ai/behaviour.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/control.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "match/core/proximity.h"
#include "match/core/sidecfg.h"
#include "match/core/squad.h"
#include "match/teamai/clearcheck.h"
#include "match/teamai/personstep.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

// The match state is global, so SetUp rebuilds it before each test. put() only writes records,
// while refresh() recomputes the geometry held per person, such as angleTo; a test that moves
// someone and then asks for neighbours, cones or angles has to call refresh() in between. Persons
// who are not placed by put() are expected to stay out of the counts.
class Proximity : public ::testing::Test {
protected:
    // Group 0 attacks toward +x. Person 5 at the origin; team-mates 6 ahead
    // (500, 0), 7 to the -z side (0, -600), 8 far ahead (3000, 0); opponents
    // 15 at (400, 100), just off +x, and 16 behind at (-600, 0).
    void SetUp() override {
        // The resets come first because the later steps write into the state they clear: sides are
        // assigned, then motion pointers set, then persons placed.
        sysMotionBankReset();
        mtMatchStateReset();
        ballOwnerReset();
        ballReset();
        mtCfgReset();
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        setMatchMinute(0);
        // 255 marks an empty entry, so no test starts with a selected person that the filters
        // would skip.
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        mtAssignPersonSides();
        // put() writes through p.motion, so these pointers must be set before the first call to
        // it.
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = mtMotionCtrl(i);
        put(5, 0, 0);
        put(6, 500, 0);
        put(7, 0, -600);
        put(8, 3000, 0);
        put(15, 400, 100);
        put(16, -600, 0);
        refresh();
    }
    // Sets x and z, the running state and presence, but leaves velocity, roles and targets as they
    // were. A test that changes those and then calls put() again keeps its changes.
    static void put(int i, float x, float z) {
        PersonRecord& p = mtPersons[i];
        p.pos[0] = x;
        p.pos[2] = z;
        p.actionState = ACT_1_RUN;
        p.motion->active = 1;
        // The squad record is found by side and slot, so the slot has to be written before
        // mtPersonSquad is asked. Using the person's index gives each placed person a record of
        // his own.
        p.squadSlot = uint8_t(i);
        SquadParamRecord* sq = mtPersonSquad(&p);
        sq->usable = 1;
    }
    // Starts at 1 because person 0 is the referee, not a player. Everyone is refreshed, as moving
    // one person changes the distances and angles of the others too.
    static void refresh() {
        for (int i = 1; i < MT_PERSONS; i++) plRefreshPersonGeometry(i, 1);
    }
    void TearDown() override {
        setMatchMinute(0);  // a match later in this process starts at minute 0, 0-0
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
    }
};

// Cone counts: the person's own record (distance 0) is never counted; the
// half angle widens by 5 inside 1024 units; values of 256 and up are read by
// their high byte. Person 15 lies 9/128 of a half turn off +x at 412 units.
TEST_F(Proximity, ConeCountsNeverTheCallerAndWidenNearby) {
    // sideSel 2 means the person's own side, 1 the other side and 0 both. Directions count 65536
    // to a turn from +x through -z, the half angle counts 128 to a half turn, and max2 is a
    // squared distance.
    struct Case {
        int sideSel;
        uint32_t dir, half, max2;
        int expected;
        const char* what;
    };
    // Team-mate 8 at 3000 has the square 9000000, so he is inside 16000000 but outside 1000000.
    // Opponent 15 has the square 170000, well inside 1024 units, so his cone gets the extra 5: a
    // half angle of 4 becomes 9 and takes him, 3 becomes 8 and misses.
    static const Case kCases[] = {
        {2, 0, 8, 16000000, 2, "own side ahead: 6 and 8, not 5 itself"},
        {2, 0, 8, 1000000, 1, "the range leaves 8 out"},
        {2, 16384, 8, 16000000, 1, "toward -z: 7"},
        {2, 0, 8 * 256, 16000000, 2, "a half angle of 2048 reads as 8"},
        {1, 0, 4, 1000000, 1, "4 + 5 reaches 15's 9"},
        {1, 0, 3, 1000000, 0, "3 + 5 does not"},
        {1, 32768, 2, 1000000, 1, "16 straight behind"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(mtCountPlayersInCone(5, c.dir, c.half, c.max2, c.sideSel), c.expected) << c.what;

    // Moved ahead: 6 running back toward 5 leaves the cone ahead's range.
    mtPersons[6].vel[0] = -100.0f;
    // The last argument is how many frames to look ahead. At 0 frames 6 is at x = 500, whose
    // square 250000 is inside the range of 300000.
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 0, 8, 300000, 2, 0), 1) << "6 now, at 500 units";
    // Eight frames at -100 carry 6 from 500 to 500 - 800 = -300, so he is now found behind, in
    // direction 32768, with the square 90000.
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 32768, 8, 300000, 2, 8), 1) << "6 at x = -300 after 8 frames";
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 0, 8, 300000, 2, 8), 0);
    // A half angle of 128 reaches a half turn to each side, so the direction no longer matters;
    // the range of 1000 units still leaves out 8 at 3000.
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 0, 128, 1000000, 0, 0), 4) << "every player but 5: 6, 7, 15, 16";
}

TEST_F(Proximity, ArcListsOneSideWithoutTheCaller) {
    // Room for all 22 players, so no result of the listing can run past the end.
    uint8_t out[22] = {};
    // The arguments after the side flag are direction, half angle and range. A half angle of 0
    // stands for the full turn here, not for an empty arc, and the range is a plain distance,
    // unlike the squared one of the cone counts.
    EXPECT_EQ(mtListPlayersInArc(5, 0, 0, 0, 10000, out), 3) << "own half (flag equal), a full turn";
    std::vector<int> got(out, out + 3);
    EXPECT_EQ(got, (std::vector<int>{6, 7, 8}));
    // Without an output array the call just returns the count.
    EXPECT_EQ(mtListPlayersInArc(5, 1, 0, 0, 10000, nullptr), 2) << "the other half: 15 and 16";
    // Here the half angle is in full angle units, 65536 to a turn. Opponent 15 lies about 14
    // degrees off +x, roughly 2555 units, so 4096 takes him, while 16 at 32768 is far outside.
    EXPECT_EQ(mtListPlayersInArc(5, 1, 0, 4096, 10000, out), 1) << "within 4096 of +x: 15 only";
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(mtListPlayersInArc(5, 0, 0, 0, 550, nullptr), 1) << "nearer than 550: 6 only";
}

// The last argument picks the filter: 0 takes anyone present, 1 skips the selected persons, and 2
// also skips anyone who is, or by his velocity will next be, more than 1024 behind the asking
// person.
TEST_F(Proximity, NearestTeammateFiltersAndFallsBack) {
    EXPECT_EQ(mtNearestTeammate(5, 0, 0), 6);
    EXPECT_EQ(mtNearestTeammate(5, 1, 0), 15) << "of the other side";
    taiSideActivePair[0][0] = 6;
    EXPECT_EQ(mtNearestTeammate(5, 0, 1), 7) << "the selected person is skipped";
    // Clearing the active flag of the motion record takes 7 out of the search although his
    // position and squad record stay valid.
    mtPersons[7].motion->active = 0;
    EXPECT_EQ(mtNearestTeammate(5, 0, 2), 8) << "8 at x = 3000 is not past the 1024 line";
    // At x = -900 team-mate 8 is still short of the line at -1024; it is his velocity of -200 that
    // puts his next position at -1100, past it.
    mtPersons[8].pos[0] = -900.0f;
    mtPersons[8].vel[0] = -200.0f;
    refresh();
    // The fallback is a plain index and not an error value: 2 was never placed on the pitch, so a
    // caller cannot tell from the answer alone that nobody was found.
    EXPECT_EQ(mtNearestTeammate(5, 0, 2), 2) << "next at x = -1100, past the line: none left, the first index";
    EXPECT_EQ(mtNearestTeammate(5, 0, 0), 6) << "without the filter the selected person counts";
    // With both opponents gone the answer falls back to 13, as it fell back to 2 for the own side:
    // the first index after the goalkeeper, 12 or 1.
    for (int i : {15, 16}) mtPersons[i].motion->active = 0;
    EXPECT_EQ(mtNearestTeammate(5, 1, 0), 13) << "nobody of the other side present";
}

// The filters skip every active person: both entries of each side's pair,
// a 255 entry standing for person 1 (a goalkeeper, so no one outfield).
TEST_F(Proximity, ActivePairsSkippedByNearestAndForwardCount) {
    struct Case {
        uint8_t pair[2][2];
        int sideSel, nearest;  // mtNearestTeammate (5, sideSel, 1)
        int nearest2;          // ... filter 2: 16 at x = -600 is past the line, 13 the fallback
        int forward;           // mtCountForwardOfPerson (5, 0, 2) from x = 1000
        const char* what;
    };
    // mtNearestTeammate checks all four entries whichever side they belong to, but
    // mtCountForwardOfPerson checks just the own pair. The last row shows the difference: 6 and 7
    // in the other pair leave 8 as the nearest, yet both still count as forward.
    static const Case kCases[] = {
        {{{255, 255}, {255, 255}}, 0, 6, 6, 2, "no active person: 6 nearest, 6 and 7 ahead"},
        {{{6, 255}, {255, 255}}, 0, 7, 7, 1, "the first of the own pair"},
        {{{255, 6}, {255, 255}}, 0, 7, 7, 1, "the second of the own pair"},
        {{{6, 7}, {255, 255}}, 0, 8, 8, 0, "the whole own pair"},
        {{{255, 255}, {15, 255}}, 1, 16, 13, 2, "the first of the other pair"},
        {{{255, 255}, {255, 15}}, 1, 16, 13, 2, "the second of the other pair"},
        {{{255, 15}, {255, 255}}, 1, 16, 13, 2, "an entry of the own pair skips an opponent too"},
        {{{255, 255}, {6, 7}}, 0, 8, 8, 2, "the other pair's entries skip team-mates; the count keeps them"},
    };
    mtPersons[5].pos[0] = 1000.0f;
    refresh();
    for (const Case& c : kCases) {
        // All four entries are written for each row, so a selection from the row before cannot
        // linger.
        for (int s = 0; s < 2; s++)
            for (int k = 0; k < 2; k++) taiSideActivePair[s][k] = c.pair[s][k];
        EXPECT_EQ(mtNearestTeammate(5, c.sideSel, 1), c.nearest) << c.what;
        EXPECT_EQ(mtNearestTeammate(5, c.sideSel, 2), c.nearest2) << c.what << " (filter 2)";
        EXPECT_EQ(mtCountForwardOfPerson(5, 0, 2), c.forward) << c.what;
    }
}

// These counts take plain distances. Team-mate 6 at 500 falls inside 501 and 7 at 600 does not, so
// with 5 himself the outfield count is 2.
TEST_F(Proximity, BoxCountsAndForwardCount) {
    EXPECT_EQ(mtCountOppNearPerson(5, 500), 1) << "15 inside 500, 16 at 600 outside";
    EXPECT_EQ(mtCountOutfieldNear(0, 0.0f, 0.0f, 501), 2) << "5 and 6";
    put(1, 0, 0);
    EXPECT_EQ(mtCountOutfieldNear(0, 0.0f, 0.0f, 501), 2) << "the goalkeeper is no outfield player";
    // The present outfield players 5..8 all aim at the origin, but 8 at x = 10 or 200.
    mtPersons[8].targetX = 10.0f;
    // This counts where players are heading and not where they stand: 8 is at x = 3000, but his
    // target at x = 10 is within 100 of the point.
    EXPECT_EQ(mtCountTargetsNear(0, 0.0f, 0.0f, 100), 4);
    mtPersons[8].targetX = 200.0f;
    EXPECT_EQ(mtCountTargetsNear(0, 0.0f, 0.0f, 100), 3);

    // Counted: a smaller side-signed x than the person's (x for group 0).
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 2), 0) << "no team-mate below x = 0";
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 1), 1) << "of the other side: 16 at -600";
    // No refresh() is needed after this move, as the forward count compares the positions as they
    // stand. Team-mates 6 at 500 and 7 at 0 are now below 1000, and 8 at 3000 is not.
    mtPersons[5].pos[0] = 1000.0f;
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 2), 2) << "6 and 7 from x = 1000";
    mtPersons[7].aiRole[0] = 9;
    EXPECT_EQ(mtCountForwardOfPerson(5, 1, 2), 1) << "role 9 skipped";
    // The test is on the asking person's own z: 6000 is beyond 5160, so the count is 0 although 6
    // and 7 still have a smaller x.
    mtPersons[5].pos[2] = 6000.0f;
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 2), 0) << "only counted while the person is inside |z| 5160";
}

TEST_F(Proximity, FlagBitsOnlyZeroToThreeWithZeroOrOne) {
    struct Case {
        int bit, value;
        uint32_t word;
    };
    // The start word 0x11 has bits 0 and 4 set. Setting bit 2 gives 0x15, clearing bit 0 gives
    // 0x10 with bit 4 kept, and setting bit 3 gives 0x19. A value of 2 or a bit of -1 changes
    // nothing, so bad arguments are dropped and not masked into range.
    static const Case kCases[] = {{2, 1, 0x15}, {0, 0, 0x10}, {4, 1, 0x11}, {1, 2, 0x11}, {-1, 1, 0x11}, {3, 1, 0x19}};
    for (const Case& c : kCases) {
        mtPersons[5].flagWord = 0x11;
        mtPersonSetFlagBit(5, c.bit, c.value);
        EXPECT_EQ(mtPersons[5].flagWord, c.word) << "bit " << c.bit << " value " << c.value;
    }
    mtPersons[5].flagWord = 0x19;
    EXPECT_EQ(mtPersonGetFlagBit(5, 3), 1);
    EXPECT_EQ(mtPersonGetFlagBit(5, 2), 0);
    // Reading applies the same limit as writing: a bit number above 3 answers 0 whatever the word
    // holds.
    EXPECT_EQ(mtPersonGetFlagBit(5, 4), 0) << "bit 4 is set in the word but is no flag bit";
}

// A person is due when the frame counter and his index leave the same remainder by his period: 5
// leaves 1 by 4, so frames 1 and 5, and 6 leaves 0 by 2, so the even frames. Neighbouring indices
// thus fall on different frames.
TEST_F(Proximity, StaggerSpreadsWorkOverFrames) {
    mtPersons[5].flagWord = 1;
    mtPersons[6].flagWord = 1;
    mtPersons[6].behaviour = BEH_39_MARK;  // every 2 frames
    std::vector<int> due5, due6;
    for (uint32_t f = 0; f < 8; f++) {
        mtFrameCounter = f;
        if (mtPersonStaggerDue(5)) due5.push_back(int(f));
        if (mtPersonStaggerDue(6)) due6.push_back(int(f));
    }
    EXPECT_EQ(due5, (std::vector<int>{1, 5})) << "5 mod 4";
    EXPECT_EQ(due6, (std::vector<int>{0, 2, 4, 6}));
    mtPersons[5].flagWord = 0;
    // Frame 1 is one on which 5 was due above, so the 0 can come only from his empty flag word.
    mtFrameCounter = 1;
    EXPECT_EQ(mtPersonStaggerDue(5), 0) << "no flags, nothing due";
}

TEST_F(Proximity, RearmostRoleAndFacing) {
    EXPECT_EQ(mtGroupRearmost(0), 5) << "x = 0 is the smallest of 5..8";
    EXPECT_EQ(mtGroupRearmost(1), 15) << "group 1 defends +x: the largest x";
    // Here the action state takes the two out, while their motion records still say active; the
    // rearmost search goes by the action state.
    for (int i : {15, 16}) mtPersons[i].actionState = ACT_255_INACTIVE;
    EXPECT_EQ(mtGroupRearmost(1), 12) << "none active: the group's first person";

    // Role 4 is given to one person on each side, so the two lookups below also show that the
    // search stays within the side asked for.
    mtPersons[7].aiRole[0] = 4;
    mtPersons[16].aiRole[0] = 4;
    EXPECT_EQ(mtSideRolePerson(1, 4), 16);
    EXPECT_EQ(mtSideRolePerson(0, 4), 7);
    // No one on the side has role 6, and the answer is 0, the referee's index, which can never be
    // a player.
    EXPECT_EQ(mtSideRolePerson(0, 6), 0);

    ballPlace(0.0f, 1000.0f);  // straight along +z: angle 49152
    mtPersonSquad(&mtPersons[6])->unavailable = 1;
    // An arbitrary value that the call would overwrite if it turned this player.
    mtPersons[6].facing = 123;
    mtFacePlayersToBall();
    EXPECT_EQ(mtPersons[5].facing, 49152);
    EXPECT_EQ(mtPersons[5].moveDir, 49152);
    EXPECT_EQ(mtPersons[6].facing, 123) << "an unavailable player is left alone";

    mtSetAllPlayersBehaviour(12);
    EXPECT_EQ(mtPersons[22].behaviour, BEH_12_BALL_PLANS);
    EXPECT_EQ(mtPersons[0].behaviour, BEH_0_NONE) << "not the referee";
}

TEST_F(Proximity, GoalsForTieAddTheCarriedGoalsWhenLevel) {
    recGetTeamRecord(0)->goals = 1;
    recGetTeamRecord(1)->goals = 1;
    EXPECT_EQ(mtGetSideGoalsForTie(0), 1) << "no two-leg tie";
    // With the score level at 1-1, this setup counts the carried goals of side 0 twice and those
    // of side 1 once. The expected values are built from mtCfgGetSideBonus, so the test fixes the
    // weights and not how the arguments are shared between the sides.
    mtCfgInitTwoLeg(1, 1, 3, 2, 0);
    EXPECT_EQ(mtGetSideGoalsForTie(0), 1 + 2 * mtCfgGetSideBonus(0));
    EXPECT_EQ(mtGetSideGoalsForTie(1), 1 + mtCfgGetSideBonus(1));
    recGetTeamRecord(1)->goals = 2;
    EXPECT_EQ(mtGetSideGoalsForTie(0), 1) << "not level: the plain goals";
}

TEST_F(Proximity, LeadsLateNeedsTheFlagOneGoalAndTheLastMinutes) {
    struct Case {
        int minute;
        uint8_t clock;
        uint8_t own, other;
        int expected;
    };
    // The first two rows put the start between minutes 85 and 87. A lead of exactly one goal is
    // wanted: 3-1 and 1-1 both fail. Minute 92 is refused while the clock byte is 1 but accepted
    // when it is 0.
    static const Case kCases[] = {{87, 1, 2, 1, 1}, {85, 1, 2, 1, 0}, {88, 1, 3, 1, 0},
                                  {92, 1, 1, 0, 0}, {92, 0, 1, 0, 1}, {90, 1, 1, 1, 0}};
    // The flag is bit 30 of the first ability word and is given to 7 while the question is asked
    // of 5, so one carrier is enough for his whole side.
    mtPersonSquad(&mtPersons[7])->ability[0] |= 1u << 30;
    for (const Case& c : kCases) {
        setMatchMinute(c.minute);
        mtClockRunning = c.clock;
        recGetTeamRecord(mtPersons[5].team)->goals = c.own;
        recGetTeamRecord(mtPersons[5].team ^ 1)->goals = c.other;
        EXPECT_EQ(mtSideLeadsLate(5), c.expected) << "minute " << c.minute << " score " << int(c.own) << "-"
                                                  << int(c.other);
    }
    // The last row left the other side on 1 goal and the clock byte at 1. With minute 87 and 2 own
    // goals this is the first row again, which answered 1, with the flag gone as the one
    // difference. Changing the table's last row would alter this check.
    mtPersonSquad(&mtPersons[7])->ability[0] = 0;
    setMatchMinute(87);
    recGetTeamRecord(mtPersons[5].team)->goals = 2;
    EXPECT_EQ(mtSideLeadsLate(5), 0) << "nobody carries the flag";
    // TearDown puts back just the minute and the goals, so the clock byte is cleared here.
    mtClockRunning = 0;
}

// The side's hold test on equal sides (no strength bytes yet): near the own
// goal or with the ball due deep it holds; three goals up always; otherwise
// the score and the match's mode decide, and level in a plain match it
// holds until minute 41 (81 with per-side objectives, never in a tie).
TEST_F(Proximity, SideHoldsByBallScoreModeAndClock) {
    struct Case {
        const char* what;
        float ballX;
        uint8_t zone;
        uint8_t own, other;
        int minute;
        int mode;  // 0 plain, 1 objectives, 2 two-leg tie
        bool unusable;
        int expected;
    };
    // Most rows use minute 60, where a level plain match does not hold, so a 1 there comes from
    // the condition that the row names. The deep line lies between 8980 and 9000 on the own side.
    // An unusable player stops a side that is one up from holding, but not one that is one down.
    static const Case kCases[] = {
        {"level, early", 0, 0, 0, 0, 40, 0, false, 1},
        {"level, minute 41", 0, 0, 0, 0, 41, 0, false, 0},
        {"ball due deep in the own half", -9000, 0, 0, 0, 60, 0, false, 1},
        {"ball not quite so deep", -8980, 0, 0, 0, 60, 0, false, 0},
        {"ball deep in the other half", 9000, 0, 0, 0, 60, 0, false, 0},
        {"holding role", 0, 4, 0, 0, 60, 0, false, 1},
        {"objectives, level, minute 80", 0, 0, 0, 0, 80, 1, false, 1},
        {"objectives, level, minute 81", 0, 0, 0, 0, 81, 1, false, 0},
        {"tie, level", 0, 0, 0, 0, 10, 2, false, 0},
        {"three up", 0, 0, 3, 0, 60, 2, false, 1},
        {"one up, plain match", 0, 0, 1, 0, 60, 0, false, 1},
        {"one down, plain match", 0, 0, 0, 1, 60, 0, false, 1},
        {"one up, a player unusable", 0, 0, 1, 0, 60, 0, true, 0},
        {"one down, a player unusable", 0, 0, 0, 1, 60, 0, true, 1},
        {"one up, objectives", 0, 0, 1, 0, 60, 1, false, 0},
        {"two up, objectives", 0, 0, 2, 0, 60, 1, false, 0},
    };
    for (const Case& c : kCases) {
        // Each row starts from the plain mode, so a tie or objectives set up by an earlier row
        // cannot carry over.
        mtCfgReset();
        if (c.mode == 1) mtCfgInitRecords();
        if (c.mode == 2) mtCfgInitTwoLeg(0, 0, 0, 0, 0);
        // An assertion and not an expectation: with the wrong mode the rest of the row would mean
        // nothing, so the test stops here.
        ASSERT_EQ(mtCfgGetMode(), c.mode) << c.what;
        mtBall->predX[0] = c.ballX;
        mtPersons[5].fieldZone = c.zone;
        // The whole own side is made usable before 7 may be taken out again. The order matters, as
        // one player left unusable by an earlier row would turn the one-up answer from 1 to 0.
        for (int i = 1; i <= 11; i++) mtPersonSquad(&mtPersons[i])->usable = 1;
        mtPersonSquad(&mtPersons[7])->usable = c.unusable ? 0 : 1;
        setMatchMinute(c.minute);
        recGetTeamRecord(mtPersons[5].team)->goals = c.own;
        recGetTeamRecord(mtPersons[5].team ^ 1)->goals = c.other;
        EXPECT_EQ(mtSideShouldHold(5), c.expected) << c.what;
    }
}

// Within 4096 of his own goal centre a player's side holds whatever the score
// and the clock say: level at minute 60 of a plain match it would not.
TEST_F(Proximity, SideHoldsNearItsOwnGoal) {
    struct Case { uint32_t goalDist2; int expected; };
    // The limit is exclusive: 4096 squared is 16777216, so 16777215 still holds and 16777216 does
    // not.
    static const Case kCases[] = {{0, 1}, {4095u * 4095u, 1}, {4096u * 4096u - 1, 1}, {4096u * 4096u, 0}, {9000u * 9000u, 0}};
    mtCfgReset();
    mtBall->predX[0] = 0.0f;
    mtPersons[5].fieldZone = 0;
    setMatchMinute(60);
    for (const Case& c : kCases) {
        // The squared distance is written straight into the field while 5 stays at the origin. The
        // ball at 0, zone 0, the level score and minute 60 rule out the other reasons to hold.
        mtPersons[5].ownGoalDist2 = c.goalDist2;
        // The getter reads the same field as a signed value; the largest row, 81000000, still
        // fits.
        EXPECT_EQ(plGetDword348(5), int32_t(c.goalDist2));
        EXPECT_EQ(mtSideShouldHold(5), c.expected) << "squared distance " << c.goalDist2;
    }
}

// A side whose first tactic byte is bold (64 or more, or 48 with the second
// byte clear) also holds for the first 2 seconds of every 10 (7 with the
// ball's focus in its own half).
TEST_F(Proximity, BoldSideHoldsTwoSecondsOnTheClock) {
    struct Case { uint8_t a, b; uint32_t frame; int expected; };
    // At 60 frames a second the 2 seconds are frames 0 to 119 and the 10 second cycle restarts at
    // frame 600. For the first byte, 64 is enough alone, 48 needs the second byte at 0, and 47
    // fails even then.
    static const Case kCases[] = {{64, 0, 0, 1}, {64, 0, 119, 1}, {64, 0, 120, 0}, {64, 0, 599, 0}, {64, 0, 600, 1},
                                  {48, 0, 0, 1}, {48, 1, 0, 0},   {63, 1, 0, 0},   {47, 0, 0, 0}};
    const int team = mtPersons[5].team & 1;
    setMatchMinute(60);
    // The rate is a global that TearDown does not restore, so it is kept here and put back at the
    // end together with the tactics and the frame counter.
    const uint8_t rate = mtRateByte;
    mtRateByte = 60;
    for (const Case& c : kCases) {
        SideTactics[team].styleA = c.a;
        SideTactics[team].styleB = c.b;
        mtFrameCounter = c.frame;
        EXPECT_EQ(mtSideShouldHold(5), c.expected) << int(c.a) << "/" << int(c.b) << " frame " << c.frame;
    }
    spTacticsInterimReset();
    mtFrameCounter = 0;
    mtRateByte = rate;
}

TEST_F(Proximity, LineOverlaySpansThePitchWidth) {
    // Builds 100 segments across the pitch, from z = -8729 to 8729. Each is 30 long in x and
    // centred on the line: for 2000 the ends are 1985 and 2015.
    mtLineOverlayBuild(2000.0f);
    EXPECT_EQ(mtLineOverlay.seg[0][0][1], -8729.0f);
    // A tolerance is used at the far end because 176.34343 is a rounded step: 99 of them come to
    // about 17458, twice 8729, but not exactly.
    EXPECT_NEAR(mtLineOverlay.seg[99][0][1], 8729.0f, 0.5f) << "99 gaps of 176.34343";
    EXPECT_EQ(mtLineOverlay.seg[50][0][0], 1985.0f);
    EXPECT_EQ(mtLineOverlay.seg[50][1][0], 2015.0f);
    // The packed colour is taken apart from its lowest byte up, so 0x10 becomes the first
    // component and 0x80 the last.
    mtLineOverlaySetColour(0x80402010u);
    EXPECT_EQ(mtLineOverlay.rgba[0], 0x10);
    EXPECT_EQ(mtLineOverlay.rgba[3], 0x80);
    mtLineOverlaySetMode(3, 77);
    EXPECT_EQ(mtLineOverlayGetMode(), 3u);
    EXPECT_EQ(mtLineOverlayGetValue(), 77u);
}

TEST_F(Proximity, OpponentWithinReadsTheTwoNearestOpponents) {
    EXPECT_EQ(mtPersonOpponentWithin(5, 413), 1) << "15 at 412.3";
    EXPECT_EQ(mtPersonOpponentWithin(5, 412), 0);
    // Opponent 16 moves from 600 to 100 away and overtakes 15 at 412. The refresh() that follows
    // is needed for the new order to be seen.
    mtPersons[16].pos[0] = -100.0f;
    refresh();
    EXPECT_EQ(mtPersonOpponentWithin(5, 101), 1) << "16 is now the nearer";
}

// Tracking a mark: aiPointZ is pulled to within reach of the z of the
// opponent mtPersonMarkTarget answers (the slot's when given, else the mark
// request) and kept on the pitch; the jitter is cleared whatever happens.
TEST_F(Proximity, TrackMarkPullsThePointToTheMarkedOpponentsZ) {
    struct Case {
        float px, pz, ox, oz;  // person 5, opponent 15
        uint8_t mark;          // 5's mark request
        int slot;
        int32_t reach;
        float pointZ, expected;
        const char* what;
    };
    // A mark needs an x offset strictly below a quarter of the reach. Opponent 15 is 400 away in x
    // and 412 in all, so 1604 / 4 = 401 takes him and 1600 / 4 = 400 does not: z plays no part.
    // When the slot's opponent is too far, the call does not go back to the mark request, and the
    // point stays as it was.
    static const Case kCases[] = {
        {0, 0, 400, 100, 15, 0, 2000, 3000, 2100, "beyond reach above: down to oz + reach"},
        {0, 0, 400, 100, 15, 0, 2000, -2500, -1900, "beyond reach below: up to oz - reach"},
        {0, 0, 400, 100, 15, 0, 2000, 2099, 2099, "inside reach: left alone"},
        {0, 0, 400, 100, 15, 0, 1600, 3000, 3000, "x 400 not within reach / 4 = 400: no mark"},
        {0, 0, 400, 100, 15, 0, 1604, 3000, 1704, "reach / 4 = 401 takes him"},
        {0, 0, 400, 100, 0, 0, 2000, 3000, 3000, "no mark request, no slot"},
        {0, 0, 400, 100, 0, 16, 2800, 5000, 2800, "the slot's opponent 16 at z 0"},
        {0, 0, 400, 100, 15, 16, 2000, 5000, 5000, "the slot wins over the request: 16 at x 600 is too far"},
        {0, 7600, 400, 7700, 15, 0, 2000, 12000, 8729, "pulled to 9700, then back on the pitch"},
        {0, -7600, 400, -7700, 15, 0, 2000, -12000, -8729, "the other touch line"},
    };
    for (const Case& c : kCases) {
        // Persons 5 and 15 are placed afresh for each row, while 16 stays at (-600, 0) from SetUp
        // for the two rows that name him by slot.
        put(5, c.px, c.pz);
        put(15, c.ox, c.oz);
        refresh();
        mtPersons[5].markTarget = c.mark;
        // Both jitters start away from 0, so the checks below prove that they are cleared even in
        // rows where no mark is found.
        mtPersons[5].aiJitterX = 7;
        mtPersons[5].aiJitterZ = -5;
        // The point is a global that the call reads and changes in place, so it has to be set just
        // before.
        aiPointZ = c.pointZ;
        mtPersonTrackMark(5, c.reach, c.slot);
        EXPECT_FLOAT_EQ(aiPointZ, c.expected) << c.what;
        EXPECT_EQ(mtPersons[5].aiJitterX, 0) << c.what;
        EXPECT_EQ(mtPersons[5].aiJitterZ, 0) << c.what;
    }
}

// The forward-push test of person 5 (group 0, team 0, attacks +x): by the
// team's attacking level, the line its role and level draw, the ball and
// the person beyond it, else a holder on the flank facing him.
TEST_F(Proximity, BehindBallLineByLevelRoleAndLine) {
    struct Case {
        uint8_t level, role;
        int useRole;
        float ballX, personX;
        int expected;
        const char* what;
    };
    // The line is a sum of two parts. Level 1 adds 2560 and level 3 takes 2560 away; with useRole,
    // roles 1, 2 and 8 add 2560 and roles 4, 5 and 6 take it away. Level 1 with a back role gives
    // 5120, and with a front role 0. A personX of -3000 keeps the person short of the line so that
    // the ball decides; the line at -5120 needs -6000 for that.
    static const Case kCases[] = {
        {0, 0, 0, 10000, 10000, 0, "level 0: never"},
        {4, 0, 0, -10000, -10000, 1, "level 4: always"},
        {2, 0, 0, 1, -3000, 1, "line 0: the ball beyond"},
        {2, 0, 0, 0, 0, 0, "line 0: on the line is not beyond"},
        {2, 0, 0, -3000, 1, 1, "line 0: the person beyond"},
        {2, 1, 1, 2560, -3000, 0, "back role: line 2560"},
        {2, 1, 1, 2561, -3000, 1, "back role: beyond 2560"},
        {2, 8, 1, 2560, -3000, 0, "role 8 is a back role"},
        {2, 2, 0, 1, -3000, 1, "without useRole the back role's line stays 0"},
        {2, 5, 1, -2559, -3000, 1, "front role: line -2560"},
        {2, 5, 1, -2560, -3000, 0, "front role: on the line"},
        {2, 3, 1, 1, -3000, 1, "role 3: line 0"},
        {2, 7, 1, 0, -3000, 0, "role 7: line 0"},
        {1, 0, 0, 2560, -3000, 0, "level 1: line 2560"},
        {1, 0, 0, 2561, -3000, 1, "level 1: beyond it"},
        {3, 0, 0, -2559, -3000, 1, "level 3: line -2560"},
        {3, 0, 0, -2560, -3000, 0, "level 3: on it"},
        {1, 1, 1, 5120, -3000, 0, "level 1 and a back role: 5120"},
        {1, 1, 1, 5121, -3000, 1, "beyond 5120"},
        {3, 4, 1, -5119, -6000, 1, "level 3 and a front role: -5120"},
        {1, 6, 1, 0, -3000, 0, "level 1 and a front role cancel: line 0"},
    };
    for (const Case& c : kCases) {
        SideTacticLevel[0] = c.level;
        mtPersons[5].aiRole[0] = c.role;
        mtBall->pos[0] = c.ballX;
        put(5, c.personX, 0);
        refresh();
        EXPECT_EQ(mtPersonBehindBallLine(5, c.useRole), c.expected) << c.what;
    }
    // The other group attacks -x: its sign turns the line round.
    SideTacticLevel[mtPersons[15].team & 1] = 2;
    mtPersons[15].aiRole[0] = 0;
    // Opponent 15 stands at x = 400, which is -400 seen from his own side and so short of his line
    // at 0. The ball at -1 counts as +1 and alone gives the 1.
    mtBall->pos[0] = -1.0f;
    EXPECT_EQ(mtPersonBehindBallLine(15, 0), 1) << "group 1: x -1 is beyond its line";
    mtBall->pos[0] = 1.0f;
    EXPECT_EQ(mtPersonBehindBallLine(15, 0), 0);
}

// With play behind the line, a holder on the person's flank who faces him
// lets him go: within 32 (48 with useRole) plus a fifth of the holder's
// rescaled ability, on the 0..128 scale of a half turn.
TEST_F(Proximity, BehindBallLineHolderFacingOnTheFlank) {
    struct Case {
        int holder;
        float holderZ;
        uint32_t off;     // facing off the direction to person 5, in 1/256 half turns
        uint32_t skill;   // holder's 7-bit ability, word 6 bits 7-13
        int useRole;
        int expected;
        const char* what;
    };
    // The cone of 32 steps out of 128 is 45 degrees to each side. Ability 90 rescales to 83, a
    // fifth of that is 16, and 32 + 16 = 48 is still inside while 49 is not.
    static const Case kCases[] = {
        {6, 0, 0, 0, 0, 1, "facing him straight"},
        {6, 0, 32, 0, 0, 1, "32 off: inside the plain cone"},
        {6, 0, 33, 0, 0, 0, "33 off: outside it"},
        {6, 0, 48, 0, 1, 1, "useRole: 48 off inside"},
        {6, 0, 49, 0, 1, 0, "useRole: 49 off outside"},
        {6, 0, 48, 90, 0, 1, "ability 90 rescales to 83: cone 32 + 16"},
        {6, 0, 49, 90, 0, 0, "and no wider"},
        {6, -100, 0, 0, 0, 0, "the holder on the other flank"},
        {0, 0, 0, 0, 0, 0, "nobody holds the ball"},
        {5, 0, 0, 0, 0, 0, "the person himself holds it"},
        {15, 100, 0, 0, 0, 1, "an opponent holder counts as well"},
    };
    SideTacticLevel[0] = 2;
    mtPersons[5].aiRole[0] = 0;
    // With level 2 and role 0 the line is at 0. The ball is short of it and 5 stands on it, so a 1
    // can come only from the holder.
    mtBall->pos[0] = -3000.0f;  // play behind the line
    for (const Case& c : kCases) {
        put(5, 0, 0);
        put(6, 500, 0);
        put(15, 400, 100);
        // The holder's z is changed after the put() calls, which would undo it, and before
        // refresh(), so that the angles match where he really stands.
        if (c.holder) mtPersons[c.holder].pos[2] = c.holderZ;
        refresh();
        BallOwner = uint8_t(c.holder);
        // Rows without a holder, or with 5 himself holding, have no direction from the holder to 5
        // to turn him by.
        if (c.holder && c.holder != 5) {
            PersonRecord& h = mtPersons[c.holder];
            // One step is 256 angle units, as 128 of them make the half turn of 32768. The cast
            // wraps the sum round the full turn, so an offset that passes 65535 still gives the
            // right direction.
            h.facing = uint16_t(h.angleTo[5] + c.off * 256u);
            mtPersonSquad(&h)->ability[6] = c.skill << 7;
        }
        EXPECT_EQ(mtPersonBehindBallLine(5, c.useRole), c.expected) << c.what;
        // The other way round, the same cone.
        if (c.holder && c.holder != 5) {
            // The same offset to the other side must give the same answer; this would catch a
            // signed difference compared without its absolute value.
            PersonRecord& h = mtPersons[c.holder];
            h.facing = uint16_t(h.angleTo[5] - c.off * 256u);
            EXPECT_EQ(mtPersonBehindBallLine(5, c.useRole), c.expected) << c.what << " (other turn)";
        }
    }
}

// The urge counters of person 5 (group 0, team 0) for one call. The base
// scene: no roles (c1 0, r 0), formation position 0, abilities 0, the ball
// and its focus 5000 into the attacked half, both team lines far away, the
// other group nearer the ball. attack is pushUpDuty, defence holdBackDuty.
class Urge : public Proximity {
protected:
    // The base class runs first, since its resets would wipe the values set here. gtest calls this
    // once per test, and run() calls it again before each row.
    void SetUp() override {
        Proximity::SetUp();
        // The rate is set before the step table is filled. It also fixes the cap of both counters:
        // 4 seconds at 60 frames are 240.
        mtFramesPerSecond = 60;
        mtFillFrameStepTable();
        focusAt(5000.0f);
        BallHolder = BallOwner = 0;
        // Both lines are 10000 away from 5 at x = 0, far outside the window of 3072 that changes
        // an urge.
        TeamLines[0].foreLine = 10000.0f;
        TeamLines[0].rearLine2 = -10000.0f;
        KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
        mtPlayCase->sideFlag[0] = mtPlayCase->sideFlag[1] = 0;
        // The first entry names the person of each group whose ball distance is compared. With 200
        // for 5 and 100 for 15 the other group is nearer.
        SideBallOrder[0][0] = 5;
        SideBallOrder[1][0] = 15;
        mtPersons[5].distSqToBall = 200;
        mtPersons[15].distSqToBall = 100;
        PersonRecord& p = mtPersons[5];
        p.aiRole[0] = p.aiRole[1] = 0;
        p.formationPos = 0;
        for (uint32_t& w : mtPersonSquad(&p)->ability) w = 0;
        // Both counters start at 100, so an expected value shows the change directly: 93 is a fall
        // of 7 and 101 a growth of 1.
        p.pushUpDuty = p.holdBackDuty = 100;
    }
    // The ball and its landing point move together, so a row that shifts the focus does not leave
    // the two in different halves.
    static void focusAt(float x) {
        mtBall->pos[0] = x;
        KickLandingPoint[0] = int32_t(x);
        KickLandingPoint[1] = 0;
    }
    // Replaces the whole ability word, so the bits outside the shifted value become 0 as well.
    static void ability(int word, int shift, uint32_t v) { mtPersonSquad(&mtPersons[5])->ability[word] = v << shift; }
    struct Case {
        // A plain function pointer, so a row's lambda can capture nothing: it works on globals and
        // the static helpers. A null pointer leaves the base scene as it is.
        void (*set)();
        int attack, defence;
        const char* what;
    };
    // Runs each row on a fresh scene. out is the flag for group 0, and group 1 gets the opposite,
    // so exactly one side is out of possession. The row's own change comes last before the update
    // and can override anything set earlier.
    void run(uint8_t out, const Case* cases, size_t n) {
        for (size_t i = 0; i < n; i++) {
            const Case& c = cases[i];
            SetUp();
            SideOutOfPossession[0] = out;
            SideOutOfPossession[1] = uint8_t(!out);
            if (c.set) c.set();
            mtPersonUpdateUrge(5);
            EXPECT_EQ(mtPersons[5].pushUpDuty, c.attack) << c.what;
            EXPECT_EQ(mtPersons[5].holdBackDuty, c.defence) << c.what;
        }
    }
};

PersonRecord& P5() { return mtPersons[5]; }

// Without the ball: the defence urge grows, the attack urge falls by 2 (c1 0)
// + 1 (r not 4..6) + 1 + 3 (position 0) = 7 in the base scene.
TEST_F(Urge, WithoutTheBallTheAttackUrgeFalls) {
    // The ability part goes by the tens of the rescaled value: 6 to 9 cost one more, so 60 and 98
    // do, while 58 and the full 100 do not. In the own area with the focus beyond 8729 the
    // position's 3 is dropped, which leaves 2 + 1 + 1 = 4 and an attack urge of 96.
    static const Case kCases[] = {
        {nullptr, 93, 101, "base: 7"},
        {[] { P5().aiRole[1] = 1; }, 94, 101, "c1 1: one less"},
        {[] { P5().aiRole[1] = 2; }, 95, 101, "c1 2: two less"},
        {[] { P5().aiRole[0] = 1; }, 92, 101, "back role 1: one more"},
        {[] { P5().aiRole[0] = 8; }, 92, 101, "back role 8"},
        {[] { P5().aiRole[0] = 4; }, 94, 101, "front role 4: one less"},
        {[] { P5().aiRole[0] = 6; }, 94, 101, "front role 6"},
        {[] { P5().aiRole[0] = 7; }, 93, 101, "role 7: as role 0"},
        {[] { P5().formationPos = 9; }, 93, 101, "position 9: three"},
        {[] { P5().formationPos = 10; }, 94, 101, "position 10: two"},
        {[] { P5().formationPos = 16; }, 94, 101, "position 16: two"},
        {[] { P5().formationPos = 17; }, 95, 101, "position 17: one"},
        {[] { P5().formationPos = 21; }, 95, 101, "position 21: one"},
        {[] { P5().formationPos = 22; }, 96, 101, "position 22: none"},
        {[] { TeamLines[0].foreLine = 3071.0f; }, 92, 101, "within 3072 of the front line"},
        {[] { TeamLines[0].foreLine = -3071.0f; }, 92, 101, "within 3072 behind it"},
        {[] { TeamLines[0].foreLine = 3072.0f; }, 93, 101, "3072 off: outside the window"},
        {[] { TeamLines[0].rearLine2 = 0.0f; }, 93, 101, "the rear line does not count here"},
        {[] { ability(0, 23, 68); }, 92, 101, "ability 68 rescales to 60: 6"},
        {[] { ability(0, 23, 67); }, 93, 101, "67 rescales to 58: 5"},
        {[] { ability(0, 23, 99); }, 92, 101, "99 rescales to 98: 9"},
        {[] { ability(0, 23, 100); }, 93, 101, "100 rescales to 100: 10"},
        {[] { ability(6, 7, 99); }, 93, 101, "the other ability does not count here"},
        {[] { mtPlayCase->sideFlag[1] = 1; focusAt(-5000.0f); }, 92, 101, "the other group's flag, focus in the own half"},
        {[] { mtPlayCase->sideFlag[1] = 1; }, 93, 101, "the flag with the focus in the attacked half"},
        {[] { mtPlayCase->sideFlag[0] = 1; focusAt(-5000.0f); }, 93, 101, "the own group's flag"},
        {[] { put(5, -10000, 0); focusAt(9000.0f); P5().formationPos = 0; }, 96, 101,
         "in the own area with the focus beyond 8729: the base four only"},
        {[] { put(5, -10000, 0); focusAt(8000.0f); }, 93, 101, "focus short of 8729: all seven"},
        {[] { focusAt(9000.0f); }, 93, 101, "focus beyond 8729 outside the area: all seven"},
        {[] { P5().pushUpDuty = 5; }, 0, 101, "stops at 0"},
        {[] { P5().holdBackDuty = 239; }, 93, 240, "grows to 4 seconds of frames"},
        {[] { P5().holdBackDuty = 240; }, 93, 240, "and no further"},
        {[] { mtFramesPerSecond = 50; P5().holdBackDuty = 200; }, 93, 200, "50 frames a second: 200"},
        {[] { mtFramesPerSecond = 50; P5().holdBackDuty = 199; }, 93, 200, "50 frames a second: up to 200"},
    };
    run(1, kCases, std::size(kCases));
}

// Without the ball and with a loose ball in the own half, a player from
// position 10 with a second role class whose group is nearer the ball drops
// the defence urge and takes a short attack urge of steps(10), which then
// falls: 1 (c1 1) + 1 (r not 4..6) + 1 + 2 (position 10) = 5.
TEST_F(Urge, WithoutTheBallTheNearerGroupResetsTheUrges) {
    // Static, so that the rows' lambdas can call it without capturing it. It sets all the
    // conditions of a reset, and each later row then spoils one of them.
    static const auto reset = [] {
        focusAt(-5000.0f);
        P5().formationPos = 10;
        P5().aiRole[1] = 1;
        mtPersons[5].distSqToBall = 50;
    };
    // An attack of -1 marks the row whose result depends on mtSteps; it cannot be a real result,
    // as the counters stop at 0. In the other rows the usual fall applies: 5 in this scene, or 6
    // with position 9 or with c1 0.
    static const Case kCases[] = {
        {[] { reset(); }, -1, 0, "reset"},
        {[] { reset(); mtPersons[5].distSqToBall = 100; }, 95, 101, "the groups level: no reset"},
        {[] { reset(); SideBallOrder[0][0] = 255; }, 95, 101, "nobody of the group on the pitch"},
        {[] { reset(); P5().formationPos = 9; }, 94, 101, "position 9: no reset"},
        {[] { reset(); P5().aiRole[1] = 0; }, 94, 101, "c1 0: no reset"},
        {[] { reset(); BallHolder = 6; }, 95, 101, "a ball controller: no reset"},
        {[] { reset(); focusAt(5000.0f); }, 95, 101, "focus in the attacked half: no reset"},
    };
    for (const Case& c : kCases) {
        // The short urge is set first and then falls by 5 within the same call, so the counter
        // ends at mtSteps(10) - 5. The defence urge stays at 0 and does not get its usual step.
        const int expected = c.attack < 0 ? mtSteps(10) - 5 : c.attack;
        const Case one{c.set, expected, c.defence, c.what};
        run(1, &one, 1);
    }
}

// With the ball: the attack urge grows, the defence urge falls by 1 (r not
// 1, 2, 8) + 1 = 2 in the base scene.
TEST_F(Urge, WithTheBallTheDefenceUrgeFalls) {
    // Here the rescaled tens 5 to 7 take one more and 8 or 9 take two, while 100 again takes
    // nothing: 78 gives 97 and 80 gives 96. The fall is stopped at 0 before the loose ball gives
    // one back, so a defence urge of 1 goes to 0 and ends at 1.
    static const Case kCases[] = {
        {nullptr, 101, 98, "base: 2"},
        {[] { P5().aiRole[0] = 5; }, 101, 97, "front role: one more"},
        {[] { P5().aiRole[0] = 4; }, 101, 97, "front role 4"},
        {[] { P5().aiRole[0] = 2; }, 101, 99, "back role: one less"},
        {[] { P5().aiRole[0] = 8; }, 101, 99, "back role 8"},
        {[] { P5().aiRole[1] = 2; }, 101, 96, "c1 2: two more"},
        {[] { P5().aiRole[1] = 1; }, 101, 97, "c1 1: one more"},
        {[] { ability(6, 7, 70); }, 101, 97, "ability 70 rescales to 50: 5"},
        {[] { ability(6, 7, 69); }, 101, 98, "69 rescales to 48: 4"},
        {[] { ability(6, 7, 87); }, 101, 97, "87 rescales to 78: 7"},
        {[] { ability(6, 7, 88); }, 101, 96, "88 rescales to 80: 8, two"},
        {[] { ability(6, 7, 99); }, 101, 96, "99 rescales to 98: 9"},
        {[] { ability(6, 7, 100); }, 101, 98, "100 rescales to 100: 10"},
        {[] { ability(0, 23, 99); }, 101, 98, "the other ability does not count here"},
        {[] { mtPlayCase->sideFlag[0] = 1; put(5, -1, 0); }, 101, 97, "the own flag, standing in the own half"},
        {[] { mtPlayCase->sideFlag[0] = 1; put(5, 1, 0); }, 101, 98, "the own flag, in the attacked half"},
        {[] { mtPlayCase->sideFlag[1] = 1; put(5, -1, 0); }, 101, 98, "the other group's flag"},
        {[] { TeamLines[0].rearLine2 = 3071.0f; }, 101, 97, "within 3072 of the rear line"},
        {[] { TeamLines[0].rearLine2 = 3072.0f; }, 101, 98, "3072 off: outside"},
        {[] { TeamLines[0].foreLine = 0.0f; }, 101, 98, "the front line does not count here"},
        {[] { KeyAttackers[2] = 5; }, 101, 97, "one of the three key attackers"},
        {[] { KeyAttackers[0] = 6; }, 101, 98, "someone else is"},
        {[] { P5().formationPos = 9; }, 101, 98, "position 9: none"},
        {[] { P5().formationPos = 10; }, 101, 97, "position 10: one"},
        {[] { P5().formationPos = 16; }, 101, 97, "position 16: one"},
        {[] { P5().formationPos = 17; }, 101, 96, "position 17: two"},
        {[] { P5().formationPos = 23; }, 101, 96, "position 23: two"},
        {[] { P5().formationPos = 24; }, 101, 95, "position 24: three"},
        {[] { focusAt(-5000.0f); }, 101, 99, "loose ball in the own half, the other group nearer: one back"},
        {[] { focusAt(-5000.0f); mtPersons[15].distSqToBall = 200; }, 101, 98, "groups level: no"},
        {[] { focusAt(-5000.0f); BallHolder = 15; }, 101, 98, "a ball controller: no"},
        {[] { focusAt(-5000.0f); P5().holdBackDuty = 1; }, 101, 1, "falls to 0, then one back"},
        {[] { P5().holdBackDuty = 1; }, 101, 0, "stops at 0"},
        {[] { P5().pushUpDuty = 239; }, 240, 98, "grows to 4 seconds of frames"},
        {[] { P5().pushUpDuty = 240; }, 240, 98, "and no further"},
    };
    run(0, kCases, std::size(kCases));
}

// The person step counts the urges every frame: out of possession the
// defence urge climbs to 4 seconds and stays, the attack urge runs out.
TEST_F(Urge, TheCountersStepEveryFrameToTheirCap) {
    SideOutOfPossession[0] = 1;
    // The defence urge needs 140 frames from 100 to 240, and the attack urge, falling by 7, is at
    // 0 after 15. So 300 frames are enough to show that both stay at their limits.
    for (int f = 0; f < 300; f++) taiTickPersonCounters(5);
    EXPECT_EQ(P5().holdBackDuty, 240);
    EXPECT_EQ(P5().pushUpDuty, 0);
    SideOutOfPossession[0] = 0;
    // Ten frames with the ball add 1 each to the attack urge, from 0 to 10, and take 2 each from
    // the defence urge, from 240 to 220.
    for (int f = 0; f < 10; f++) taiTickPersonCounters(5);
    EXPECT_EQ(P5().pushUpDuty, 10);
    EXPECT_EQ(P5().holdBackDuty, 220);
}

}  // namespace
