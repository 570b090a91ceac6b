// Person proximity and side services on a small fixed scene of players.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/clock.h"
#include "match/actions/ballcontact.h"
#include "match/camera/records.h"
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
#include "match/teamai/pending_hplan.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

class Proximity : public ::testing::Test {
protected:
    // Group 0 attacks toward +x. Person 5 at the origin; team-mates 6 ahead
    // (500, 0), 7 to the -z side (0, -600), 8 far ahead (3000, 0); opponents
    // 15 at (400, 100), just off +x, and 16 behind at (-600, 0).
    void SetUp() override {
        sysMotionBankReset();
        mtMatchStateReset();
        ballOwnerReset();
        ballReset();
        mtCfgReset();
        recGetTeamRecord(0)->goals = recGetTeamRecord(1)->goals = 0;
        setMatchMinute(0);
        for (auto& pair : taiSideActivePair) pair[0] = pair[1] = 255;
        mtAssignPersonSides();
        for (int i = 0; i < MT_PERSONS; i++) mtPersons[i].motion = mtMotionCtrl(i);
        put(5, 0, 0);
        put(6, 500, 0);
        put(7, 0, -600);
        put(8, 3000, 0);
        put(15, 400, 100);
        put(16, -600, 0);
        refresh();
    }
    static void put(int i, float x, float z) {
        PersonRecord& p = mtPersons[i];
        p.pos[0] = x;
        p.pos[2] = z;
        p.actionState = 1;
        p.motion->active = 1;
        p.squadSlot = uint8_t(i);
        SquadParamRecord* sq = mtPersonSquad(&p);
        sq->usable = 1;
    }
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
    struct Case {
        int sideSel;
        uint32_t dir, half, max2;
        int expected;
        const char* what;
    };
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
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 0, 8, 300000, 2, 0), 1) << "6 now, at 500 units";
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 32768, 8, 300000, 2, 8), 1) << "6 at x = -300 after 8 frames";
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 0, 8, 300000, 2, 8), 0);
    EXPECT_EQ(mtCountPlayersInConeAhead(5, 0, 128, 1000000, 0, 0), 4) << "every player but 5: 6, 7, 15, 16";
}

TEST_F(Proximity, ArcListsOneSideWithoutTheCaller) {
    uint8_t out[22] = {};
    EXPECT_EQ(mtListPlayersInArc(5, 0, 0, 0, 10000, out), 3) << "own half (flag equal), a full turn";
    std::vector<int> got(out, out + 3);
    EXPECT_EQ(got, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(mtListPlayersInArc(5, 1, 0, 0, 10000, nullptr), 2) << "the other half: 15 and 16";
    EXPECT_EQ(mtListPlayersInArc(5, 1, 0, 4096, 10000, out), 1) << "within 4096 of +x: 15 only";
    EXPECT_EQ(out[0], 15);
    EXPECT_EQ(mtListPlayersInArc(5, 0, 0, 0, 550, nullptr), 1) << "nearer than 550: 6 only";
}

TEST_F(Proximity, NearestTeammateFiltersAndFallsBack) {
    EXPECT_EQ(mtNearestTeammate(5, 0, 0), 6);
    EXPECT_EQ(mtNearestTeammate(5, 1, 0), 15) << "of the other side";
    taiSideActivePair[0][0] = 6;
    EXPECT_EQ(mtNearestTeammate(5, 0, 1), 7) << "the selected person is skipped";
    mtPersons[7].motion->active = 0;
    EXPECT_EQ(mtNearestTeammate(5, 0, 2), 8) << "8 at x = 3000 is not past the 1024 line";
    mtPersons[8].pos[0] = -900.0f;
    mtPersons[8].vel[0] = -200.0f;
    refresh();
    EXPECT_EQ(mtNearestTeammate(5, 0, 2), 2) << "next at x = -1100, past the line: none left, the first index";
    EXPECT_EQ(mtNearestTeammate(5, 0, 0), 6) << "without the filter the selected person counts";
    for (int i : {15, 16}) mtPersons[i].motion->active = 0;
    EXPECT_EQ(mtNearestTeammate(5, 1, 0), 13) << "nobody of the other side present";
}

TEST_F(Proximity, BoxCountsAndForwardCount) {
    EXPECT_EQ(mtCountOppNearPerson(5, 500), 1) << "15 inside 500, 16 at 600 outside";
    EXPECT_EQ(mtCountOutfieldNear(0, 0.0f, 0.0f, 501), 2) << "5 and 6";
    put(1, 0, 0);
    EXPECT_EQ(mtCountOutfieldNear(0, 0.0f, 0.0f, 501), 2) << "the goalkeeper is no outfield player";
    // The present outfield players 5..8 all aim at the origin, but 8 at x = 10 or 200.
    mtPersons[8].targetX = 10.0f;
    EXPECT_EQ(mtCountTargetsNear(0, 0.0f, 0.0f, 100), 4);
    mtPersons[8].targetX = 200.0f;
    EXPECT_EQ(mtCountTargetsNear(0, 0.0f, 0.0f, 100), 3);

    // Counted: a smaller side-signed x than the person's (x for group 0).
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 2), 0) << "no team-mate below x = 0";
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 1), 1) << "of the other side: 16 at -600";
    mtPersons[5].pos[0] = 1000.0f;
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 2), 2) << "6 and 7 from x = 1000";
    mtPersons[7].aiRole[0] = 9;
    EXPECT_EQ(mtCountForwardOfPerson(5, 1, 2), 1) << "role 9 skipped";
    mtPersons[5].pos[2] = 6000.0f;
    EXPECT_EQ(mtCountForwardOfPerson(5, 2, 2), 0) << "only counted while the person is inside |z| 5160";
}

TEST_F(Proximity, FlagBitsOnlyZeroToThreeWithZeroOrOne) {
    struct Case {
        int bit, value;
        uint32_t word;
    };
    static const Case kCases[] = {{2, 1, 0x15}, {0, 0, 0x10}, {4, 1, 0x11}, {1, 2, 0x11}, {-1, 1, 0x11}, {3, 1, 0x19}};
    for (const Case& c : kCases) {
        mtPersons[5].flagWord = 0x11;
        mtPersonSetFlagBit(5, c.bit, c.value);
        EXPECT_EQ(mtPersons[5].flagWord, c.word) << "bit " << c.bit << " value " << c.value;
    }
    mtPersons[5].flagWord = 0x19;
    EXPECT_EQ(mtPersonGetFlagBit(5, 3), 1);
    EXPECT_EQ(mtPersonGetFlagBit(5, 2), 0);
    EXPECT_EQ(mtPersonGetFlagBit(5, 4), 0) << "bit 4 is set in the word but is no flag bit";
}

TEST_F(Proximity, StaggerSpreadsWorkOverFrames) {
    mtPersons[5].flagWord = 1;
    mtPersons[6].flagWord = 1;
    mtPersons[6].behaviour = 39;  // every 2 frames
    std::vector<int> due5, due6;
    for (uint32_t f = 0; f < 8; f++) {
        mtFrameCounter = f;
        if (mtPersonStaggerDue(5)) due5.push_back(int(f));
        if (mtPersonStaggerDue(6)) due6.push_back(int(f));
    }
    EXPECT_EQ(due5, (std::vector<int>{1, 5})) << "5 mod 4";
    EXPECT_EQ(due6, (std::vector<int>{0, 2, 4, 6}));
    mtPersons[5].flagWord = 0;
    mtFrameCounter = 1;
    EXPECT_EQ(mtPersonStaggerDue(5), 0) << "no flags, nothing due";
}

TEST_F(Proximity, RearmostRoleAndFacing) {
    EXPECT_EQ(mtGroupRearmost(0), 5) << "x = 0 is the smallest of 5..8";
    EXPECT_EQ(mtGroupRearmost(1), 15) << "group 1 defends +x: the largest x";
    for (int i : {15, 16}) mtPersons[i].actionState = 255;
    EXPECT_EQ(mtGroupRearmost(1), 12) << "none active: the group's first person";

    mtPersons[7].aiRole[0] = 4;
    mtPersons[16].aiRole[0] = 4;
    EXPECT_EQ(mtSideRolePerson(1, 4), 16);
    EXPECT_EQ(mtSideRolePerson(0, 4), 7);
    EXPECT_EQ(mtSideRolePerson(0, 6), 0);

    ballPlace(0.0f, 1000.0f);  // straight along +z: angle 49152
    mtPersonSquad(&mtPersons[6])->unavailable = 1;
    mtPersons[6].facing = 123;
    mtFacePlayersToBall();
    EXPECT_EQ(mtPersons[5].facing, 49152);
    EXPECT_EQ(mtPersons[5].moveDir, 49152);
    EXPECT_EQ(mtPersons[6].facing, 123) << "an unavailable player is left alone";

    mtSetAllPlayersBehaviour(12);
    EXPECT_EQ(mtPersons[22].behaviour, 12);
    EXPECT_EQ(mtPersons[0].behaviour, 0) << "not the referee";
}

TEST_F(Proximity, GoalsForTieAddTheCarriedGoalsWhenLevel) {
    recGetTeamRecord(0)->goals = 1;
    recGetTeamRecord(1)->goals = 1;
    EXPECT_EQ(mtGetSideGoalsForTie(0), 1) << "no two-leg tie";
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
    static const Case kCases[] = {{87, 1, 2, 1, 1}, {85, 1, 2, 1, 0}, {88, 1, 3, 1, 0},
                                  {92, 1, 1, 0, 0}, {92, 0, 1, 0, 1}, {90, 1, 1, 1, 0}};
    mtPersonSquad(&mtPersons[7])->ability[0] |= 1u << 30;
    for (const Case& c : kCases) {
        setMatchMinute(c.minute);
        mtClockRunning = c.clock;
        recGetTeamRecord(mtPersons[5].team)->goals = c.own;
        recGetTeamRecord(mtPersons[5].team ^ 1)->goals = c.other;
        EXPECT_EQ(mtSideLeadsLate(5), c.expected) << "minute " << c.minute << " score " << int(c.own) << "-"
                                                  << int(c.other);
    }
    mtPersonSquad(&mtPersons[7])->ability[0] = 0;
    setMatchMinute(87);
    recGetTeamRecord(mtPersons[5].team)->goals = 2;
    EXPECT_EQ(mtSideLeadsLate(5), 0) << "nobody carries the flag";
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
        mtCfgReset();
        if (c.mode == 1) mtCfgInitRecords();
        if (c.mode == 2) mtCfgInitTwoLeg(0, 0, 0, 0, 0);
        ASSERT_EQ(mtCfgGetMode(), c.mode) << c.what;
        mtBall->predX[0] = c.ballX;
        mtPersons[5].fieldZone = c.zone;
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
    static const Case kCases[] = {{0, 1}, {4095u * 4095u, 1}, {4096u * 4096u - 1, 1}, {4096u * 4096u, 0}, {9000u * 9000u, 0}};
    mtCfgReset();
    mtBall->predX[0] = 0.0f;
    mtPersons[5].fieldZone = 0;
    setMatchMinute(60);
    for (const Case& c : kCases) {
        mtPersons[5].ownGoalDist2 = c.goalDist2;
        EXPECT_EQ(plGetDword348(5), int32_t(c.goalDist2));
        EXPECT_EQ(mtSideShouldHold(5), c.expected) << "squared distance " << c.goalDist2;
    }
}

// A side whose first tactic byte is bold (64 or more, or 48 with the second
// byte clear) also holds for the first 2 seconds of every 10 (7 with the
// ball's focus in its own half).
TEST_F(Proximity, BoldSideHoldsTwoSecondsOnTheClock) {
    struct Case { uint8_t a, b; uint32_t frame; int expected; };
    static const Case kCases[] = {{64, 0, 0, 1}, {64, 0, 119, 1}, {64, 0, 120, 0}, {64, 0, 599, 0}, {64, 0, 600, 1},
                                  {48, 0, 0, 1}, {48, 1, 0, 0},   {63, 1, 0, 0},   {47, 0, 0, 0}};
    const int team = mtPersons[5].team & 1;
    setMatchMinute(60);
    const uint8_t rate = mtRateByte;
    mtRateByte = 60;
    for (const Case& c : kCases) {
        teamTacticA[team] = c.a;
        teamTacticB[team] = c.b;
        mtFrameCounter = c.frame;
        EXPECT_EQ(mtSideShouldHold(5), c.expected) << int(c.a) << "/" << int(c.b) << " frame " << c.frame;
    }
    teamTacticA[team] = teamTacticB[team] = 0;
    mtFrameCounter = 0;
    mtRateByte = rate;
}

TEST_F(Proximity, LineOverlaySpansThePitchWidth) {
    mtLineOverlayBuild(2000.0f);
    EXPECT_EQ(mtLineOverlay.seg[0][0][1], -8729.0f);
    EXPECT_NEAR(mtLineOverlay.seg[99][0][1], 8729.0f, 0.5f) << "99 gaps of 176.34343";
    EXPECT_EQ(mtLineOverlay.seg[50][0][0], 1985.0f);
    EXPECT_EQ(mtLineOverlay.seg[50][1][0], 2015.0f);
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
    mtPersons[16].pos[0] = -100.0f;
    refresh();
    EXPECT_EQ(mtPersonOpponentWithin(5, 101), 1) << "16 is now the nearer";
}

}  // namespace
