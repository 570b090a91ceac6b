// Team mentality: the computer's targets by time, score and attack share,
// the one-way step of the level, the two-second tick window, the strategy
// buttons a defending team drops, and the shape point bent by the strategies
// in force and by the team's push and pressing.
#include <gtest/gtest.h>
#include "match/core/situation.h"
#include "match/setpiece/strategybits.h"

#include <cstdint>
#include <cstring>

#include "match/ai/behaviour.h"
#include "match/camera/records/clock.h"
#include "match/camera/tactics/mentality.h"
#include "match/camera/aireads/teamlines.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/mentalitycalls.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/movetargets.h"  // aiRunToTarget
#include "match/teamai/stoppage.h"
#include "match/teamai/tacticlevel.h"
#include "match/teamai/teamroutines.h"
#include "modes/teamsetup/teamsetup.h"
#include "support/passpitch.h"

namespace {

constexpr int kParams = 588;

class Mentality : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        for (int t = 0; t < 2; t++) {
            // The side set-up records are the match's input, not its state:
            // kept to be put back, or a match played after these cases in the
            // same process plays with their tactics.
            std::memcpy(savedSetup[t], tsSideSetupRecord(t), TS_SIDE_RECORD_BYTES);
            std::memset(tsSideSetupRecord(t), 0, TS_SIDE_RECORD_BYTES);
            // No push and no pressing unless a case asks: value 0 at level 2.
            param(t, 34) = param(t, 32) = 2;
            weights(t, 50, 50);
            SideOutOfPossession[t] = 0;
            recTeams[t].goals = 0;
            teamOrderFlags[t] = 0;
            for (uint8_t& c : ActiveStrategyCodes[t]) c = 0;
        }
        SideTacticLevel[0] = SideTacticLevel[1] = 2;
        mtSideComposure = 1;
        MatchHoldFlag = 0;
        taiStoppageState = StoppageState{};
        TeamLines[0] = TeamLines[1] = TeamLinesRecord{};
        at(0, 10);
    }
    void TearDown() override {
        mtSideComposure = 1;
        MatchHoldFlag = 0;
        mtSetPeriod(0);
        taiTacticLevelReset();
        for (int t = 0; t < 2; t++) {
            teamOrderFlags[t] = 0;
            for (uint8_t& c : ActiveStrategyCodes[t]) c = 0;
            std::memcpy(tsSideSetupRecord(t), savedSetup[t], TS_SIDE_RECORD_BYTES);
        }
        PassPitch::TearDown();
    }
    uint8_t savedSetup[2][TS_SIDE_RECORD_BYTES];
    static uint8_t& param(int team, int byte) { return tsSideSetupRecord(team)[kParams + byte]; }
    static void weights(int team, int attack, int defence) {
        param(team, 8) = uint8_t(attack);
        param(team, 9) = uint8_t(defence);
    }
    // Period and the minute played in it.
    static void at(int period, int minute) {
        mtSetPeriod(uint8_t(period));
        recClock.unitsPerTick = 1.0f;
        recClock.periodTicks = 60u * 60u * 60u;
        mtRemainingTicks = recClock.periodTicks - uint32_t(minute) * 60u * 60u;
    }
    static void score(int own, int other) {
        recTeams[mtPersons[5].team].goals = uint16_t(own);
        recTeams[mtPersons[5].team ^ 1].goals = uint16_t(other);
    }
    static int team5() { return mtPersons[5].team & 1; }
};

TEST_F(Mentality, TargetsFollowTimeScoreAndAttackShare) {
    struct Case {
        int period, minute, own, other, attack, defence, composed, a, d;
    };
    const Case cases[] = {
        // First half: the tables, the defending target never above the attacking one.
        {0, 10, 1, 0, 50, 50, 1, 3, 1},
        {0, 10, 1, 0, 65, 35, 1, 4, 2},
        {0, 10, 0, 0, 55, 45, 1, 3, 2},
        {0, 10, 0, 0, 54, 46, 1, 3, 1},  // a share of 54 is still class 0
        {0, 10, 0, 1, 64, 36, 1, 2, 2},
        {0, 10, 0, 1, 65, 35, 1, 3, 3},
        {0, 35, 0, 1, 65, 35, 1, 4, 4},  // behind with a strong share late in the half
        {0, 40, 0, 1, 50, 50, 1, 2, 1},
        // Second half before minute 35.
        {1, 20, 1, 0, 50, 50, 1, 3, 1},
        {1, 20, 1, 0, 50, 50, 0, 2, 0},  // no composure: both drop a step
        {1, 34, 0, 1, 55, 45, 1, 4, 3},
        {1, 34, 0, 1, 55, 45, 0, 3, 2},
        {1, 20, 0, 3, 65, 35, 1, 2, 2},  // three behind: both 2
        {1, 20, 0, 3, 65, 35, 0, 1, 1},  // and dropped after
        {1, 20, 0, 0, 65, 35, 1, 4, 2},
        // From minute 35 of the second half, and in extra time.
        {1, 35, 1, 0, 50, 50, 1, 1, 0},
        {1, 35, 1, 0, 50, 50, 0, 0, 0},
        {1, 35, 0, 0, 55, 45, 1, 4, 3},
        {1, 35, 0, 1, 50, 50, 1, 4, 4},  // behind by one with a weak share: all out
        {1, 35, 0, 1, 50, 50, 0, 4, 4},  // whatever the composure
        {1, 35, 0, 1, 55, 45, 0, 3, 3},
        {1, 40, 0, 2, 50, 50, 1, 3, 3},
        {1, 40, 0, 2, 50, 50, 0, 2, 2},
        {1, 40, 0, 3, 50, 50, 1, 2, 2},
        {2, 5, 0, 1, 50, 50, 1, 4, 4},
        {2, 5, 1, 0, 65, 35, 1, 2, 2},
        {3, 1, 1, 0, 55, 45, 1, 2, 1},
    };
    for (const Case& c : cases) {
        at(c.period, c.minute);
        score(c.own, c.other);
        weights(team5(), c.attack, c.defence);
        mtSideComposure = uint8_t(c.composed);
        int a = -1, d = -1;
        taiAutoTargets(5, &a, &d);
        EXPECT_EQ(a, c.a) << c.period << " " << c.minute << " " << c.own << "-" << c.other << " " << c.attack << " " << c.composed;
        EXPECT_EQ(d, c.d) << c.period << " " << c.minute << " " << c.own << "-" << c.other << " " << c.attack << " " << c.composed;
    }
}

TEST_F(Mentality, DefendingOnlyLowersAndAttackingOnlyRaises) {
    struct Case {
        bool defending;
        int level, target, want;
    };
    const Case cases[] = {
        {true, 2, 4, 2}, {true, 2, 0, 1}, {true, 2, 2, 2}, {false, 2, 0, 2},
        {false, 2, 4, 3}, {false, 3, 9, 4}, {false, 4, 9, 4}, {true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SideOutOfPossession[1] = c.defending ? 1 : 0;
        SideTacticLevel[1] = uint8_t(c.level);
        taiStepAttackLevel(1, c.target);
        EXPECT_EQ(SideTacticLevel[1], c.want) << c.defending << " " << c.level << " " << c.target;
    }
}

// Behind by one in extra time with a weak share the computer aims at 4: it
// climbs a step per allowed roll while attacking, and never while defending.
TEST_F(Mentality, ComputerBehindLateClimbsOnlyWhileAttacking) {
    at(2, 5);
    score(0, 1);
    const int t = team5();
    SideTacticLevel[t] = 0;
    SideOutOfPossession[t] = 1;
    for (int i = 0; i < 50; i++) taiAutoMentality(5);
    EXPECT_EQ(SideTacticLevel[t], 0);
    // Leading late the targets part (1 attacking, 0 defending): a defending
    // side falls to 0, or only to 1 while the match holds its sides.
    at(1, 40);
    score(1, 0);
    for (int hold : {0, 1}) {
        MatchHoldFlag = uint8_t(hold);
        SideTacticLevel[t] = 4;
        for (int i = 0; i < 50; i++) taiAutoMentality(5);
        EXPECT_EQ(SideTacticLevel[t], hold ? 1 : 0) << hold;
    }
    at(2, 5);
    score(0, 1);
    MatchHoldFlag = 0;
    SideTacticLevel[t] = 0;
    SideOutOfPossession[t] = 0;
    int last = 0, rises = 0;
    for (int i = 0; i < 50; i++) {
        taiAutoMentality(5);
        const int now = SideTacticLevel[t];
        EXPECT_LE(now - last, 1);
        rises += now > last;
        last = now;
    }
    EXPECT_EQ(last, 4);
    EXPECT_EQ(rises, 4);
}

// The tick runs in the first four logic steps of every two seconds only, and
// once in each such window. A share of 99 makes every roll step the level.
TEST_F(Mentality, TickRunsInTheFirstFourStepsOfEachTwoSeconds) {
    for (int rate : {60, 50}) {
        mtFramesPerSecond = uint8_t(rate);
        const int t = mtPersons[5].team & 1;
        weights(t, 99, 1);
        at(0, 10);
        score(0, 0);  // level, q 2: target 3
        SideNearestPair[mtPersons[5].side & 1][0] = 5;
        for (int i = 1; i <= 22; i++) mtPersons[i].controlByte = 1;  // all computer-run
        const uint32_t w = uint32_t(2 * rate);
        struct Case {
            uint32_t frame;
            bool runs;
        };
        const Case cases[] = {{0, true}, {3, true}, {4, false}, {w - 1, false}, {w, true}, {w + 3, true}, {w + 4, false}, {5 * w + 2, true}};
        for (const Case& c : cases) {
            SideTacticLevel[t] = 0;
            SideTacticsWindow = kNoTacticsWindow;  // a window the tick has not run in yet
            mtFrameCounter = c.frame;
            taiTacticsTick();
            EXPECT_EQ(SideTacticLevel[t], c.runs ? 1 : 0) << rate << " frame " << c.frame;
        }
        // Stepped through three windows it runs once in each: the level
        // climbs one step a window, not one a step of the first four.
        SideTacticLevel[t] = 0;
        SideTacticsWindow = kNoTacticsWindow;
        for (uint32_t f = 1; f <= 3 * w; f++) {
            mtFrameCounter = f;
            taiTacticsTick();
            const uint32_t windowsBegun = f / w + 1;  // the target 3 caps it
            EXPECT_EQ(SideTacticLevel[t], windowsBegun < 3 ? windowsBegun : 3u) << rate << " frame " << f;
        }
    }
}

// A defending side drops the buttons whose strategies are 1..7 (button 1 only
// when allowed) and strategy 9 late in a half once it leads by more than a
// fifth of the minutes left; the codes in force follow the buttons.
TEST_F(Mentality, DefendingSideDropsItsButtons) {
    const int t = team5();
    struct Case {
        int period, minute, own, other, allow;
        uint8_t flags;
        uint8_t codes[4];
    };
    const Case cases[] = {
        {0, 40, 3, 0, 1, 1, {9, 0, 0, 0}},  // first half: 9 stays
        {1, 40, 2, 0, 1, 0, {0, 0, 0, 0}},  // 2 > (45 - 40) / 5
        {1, 40, 1, 0, 1, 1, {9, 0, 0, 0}},
        {1, 30, 3, 0, 1, 1, {9, 0, 0, 0}},  // 3 = 15 / 5
        {1, 40, 2, 0, 0, 1, {9, 0, 0, 0}},  // button 1 not allowed
    };
    for (const Case& c : cases) {
        // Button 1 holds strategy 9; control 1 rolls nothing for it, and
        // 5 and 6 have no defending chance, so nothing switches on.
        tsSideSetupRecord(t)[2] = 1;
        param(t, 12) = 9;
        param(t, 13) = 5;
        param(t, 14) = 6;
        param(t, 15) = 5;
        teamOrderFlags[t] = 15;
        taiRebuildStrategyCodes(t);
        ASSERT_EQ(ActiveStrategyCodes[t][1], 5);
        SideOutOfPossession[t] = 1;
        at(c.period, c.minute);
        score(c.own, c.other);
        taiUpdateStrategies(5, c.allow);
        EXPECT_EQ(teamOrderFlags[t], c.allow ? c.flags : (c.flags | 1)) << c.period << " " << c.minute;
        for (int k = 0; k < 4; k++) EXPECT_EQ(ActiveStrategyCodes[t][k], c.codes[k]) << c.period << " " << c.minute << " button " << k;
    }
}

TEST_F(Mentality, ChancesByCodeAndSituation) {
    const int t = team5();
    uint8_t* slot = tsSideSetupRecord(t) + TS_SIDE_SLOTS;
    SideTacticLevel[t] = 3;
    mtPersons[5].pos[2] = -100.0f;  // the near half for an attack toward +x
    ASSERT_EQ(mtPersons[5].side & 1, 0);
    struct Case {
        bool defending;
        int code;
        uint8_t firstOption;
        int want;
    };
    const Case cases[] = {
        {true, 1, 0, 15}, {true, 7, 0, 1}, {true, 8, 0, 20}, {true, 8, 1, 15}, {true, 5, 0, 0}, {true, 10, 0, 2},
        {false, 1, 0, 10}, {false, 2, 0, 14}, {false, 3, 0, 2}, {false, 4, 0, 16}, {false, 8, 1, 10}, {false, 8, 0, 15},
        {false, 6, 0, 2}, {false, 11, 0, 0},
    };
    for (const Case& c : cases) {
        SideOutOfPossession[t] = c.defending ? 1 : 0;
        slot[167] = c.firstOption;
        const int got = c.defending ? taiDefStrategyChance(5, c.code) : taiAttStrategyChance(5, c.code);
        EXPECT_EQ(got, c.want) << c.defending << " code " << c.code;
        // The other table gives nothing for the defending side's rows.
        if (!c.defending) {
            EXPECT_EQ(taiDefStrategyChance(5, c.code), 0);
        }
    }
    // Strategy 3 waits while 4 or 5 is in force.
    SideOutOfPossession[t] = 0;
    ActiveStrategyCodes[t][2] = 5;
    EXPECT_EQ(taiAttStrategyChance(5, 3), 0);
    EXPECT_EQ(taiAttStrategyChance(5, 4), 0);
}

// Strategies in force bend the shape point in open play.
TEST_F(Mentality, StrategiesBendTheShapePoint) {
    const int t = team5();  // person 5 attacks toward +x; person 16 the other way
    const int u = mtPersons[16].team & 1;
    ASSERT_NE(t, u);
    pitch::ballStill(1000.0f, 2000.0f);
    TeamLines[1].rearLine2 = 5000.0f;  // the line person 5's side pushes toward
    struct Case {
        int person;
        uint8_t code, pos, pressLevel;
        bool defending, openPlay;
        float x, z;
    };
    const Case cases[] = {
        {5, 3, 10, 2, false, true, 0.0f, 8729.0f * 0.2f},   // toward the far touchline
        {16, 3, 10, 2, false, true, 0.0f, -8729.0f * 0.2f},
        {5, 4, 10, 2, false, true, 0.0f, -8729.0f * 0.2f},
        {5, 3, 30, 2, false, true, 0.0f, 0.0f},            // not the forwards
        {5, 3, 10, 2, true, true, 0.0f, 0.0f},             // not while defending
        {5, 3, 10, 2, false, false, 0.0f, 0.0f},           // open play only
        {5, 8, 12, 1, true, true, 100.0f, 100.0f},         // x by 10, z by 15 - 10
        {5, 8, 12, 2, true, true, 100.0f, 0.0f},           // z by 10 - 10
        {5, 8, 3, 1, true, true, 0.0f, 0.0f},
        {5, 8, 25, 1, true, true, 0.0f, 100.0f},
        // x by 5 toward a point 768 on the own goal's side of the ball, z
        // by 15; with pressing 0 the team's push leaves the point there.
        {5, 8, 5, 1, true, true, (1000.0f - 768.0f) * 0.05f, 300.0f},
        {5, 8, 5, 2, true, true, 0.0f, 200.0f},            // x by 10 - 10: the back keeps his x
        {5, 8, 12, 1, false, true, 0.0f, 0.0f},            // only while defending
        {5, 9, 30, 2, false, true, (5000.0f - 512.0f) * 0.3f, 0.0f},  // level 2: by 2 x 10 + 10
        {5, 9, 26, 2, false, true, 0.0f, 0.0f},            // skipped at level 2
    };
    for (const Case& c : cases) {
        const int team = mtPersons[c.person].team & 1;
        mtPersons[c.person].formationPos = c.pos;
        param(team, 32) = c.pressLevel;
        SideOutOfPossession[team] = c.defending ? 1 : 0;
        mtSetSeqState(SEQ_1_SITUATION, c.openPlay ? 1 : 3);
        for (uint8_t& k : ActiveStrategyCodes[team]) k = 0;
        ActiveStrategyCodes[team][1] = c.code;
        ActiveStrategyCodes[team][3] = c.code;  // a second button with the same code acts once
        aiPointX = aiPointZ = 0.0f;
        taiApplyStrategies(c.person);
        EXPECT_NEAR(aiPointX, c.x, 0.01f) << "code " << int(c.code) << " pos " << int(c.pos) << " person " << c.person;
        EXPECT_NEAR(aiPointZ, c.z, 0.01f) << "code " << int(c.code) << " pos " << int(c.pos) << " person " << c.person;
    }
    // In field zone 4 the pressing weight halves; a weight below 10 moves
    // nothing toward the ball rather than away from it.
    struct Zone4 {
        uint8_t pos, pressLevel;
        float x, z;
    };
    const Zone4 zone4[] = {
        {12, 1, 100.0f, 0.0f},  // 15 / 2 = 7: z not by 7 - 10
        {12, 2, 100.0f, 0.0f},  // 10 / 2 = 5: z not by 5 - 10
        {25, 2, 0.0f, 0.0f},
        {5, 1, 0.0f, 140.0f},   // x not by 7 - 10, z by 7
        {5, 2, 0.0f, 100.0f},   // x not by 5 - 10, z by 5
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    SideOutOfPossession[t] = 1;
    mtPersons[5].fieldZone = 4;
    for (const Zone4& c : zone4) {
        mtPersons[5].formationPos = c.pos;
        param(t, 32) = c.pressLevel;
        for (uint8_t& k : ActiveStrategyCodes[t]) k = 0;
        ActiveStrategyCodes[t][0] = 8;
        aiPointX = aiPointZ = 0.0f;
        taiApplyStrategies(5);
        EXPECT_NEAR(aiPointX, c.x, 0.01f) << "zone 4 pos " << int(c.pos) << " level " << int(c.pressLevel);
        EXPECT_NEAR(aiPointZ, c.z, 0.01f) << "zone 4 pos " << int(c.pos) << " level " << int(c.pressLevel);
    }
    mtPersons[5].fieldZone = 0;
    SideOutOfPossession[t] = 0;

    // Strategy 6 turns a wide point to the other wing.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    mtPersons[5].formationPos = 22;
    for (uint8_t& k : ActiveStrategyCodes[t]) k = 0;
    ActiveStrategyCodes[t][0] = 6;
    aiPointX = 0.0f;
    aiPointZ = 1500.0f;
    taiApplyStrategies(5);
    EXPECT_EQ(aiPointZ, -1500.0f);
    mtPersons[5].formationPos = 21;
    aiPointZ = 1500.0f;
    taiApplyStrategies(5);
    EXPECT_EQ(aiPointZ, 1500.0f);
}

// The push moves the forwards toward the other side's line; a defending side
// also presses toward the ball by its pressing setting.
TEST_F(Mentality, PushAndPressMoveThePoint) {
    const int t = team5();
    pitch::ballStill(1000.0f, 2000.0f);
    TeamLines[1].rearLine2 = 5000.0f;
    const float line = 5000.0f - 512.0f;
    param(t, 3) = 60;  // push 60 at level 1
    param(t, 34) = 1;
    param(t, 28) = 50;  // pressing 50 at level 1
    param(t, 32) = 1;
    struct Case {
        uint8_t pos;
        bool defending;
        float x, z;
    };
    const Case cases[] = {
        {26, false, line * 0.06f, 0.0f},
        {30, false, line * 0.09f, 0.0f},
        {20, false, 0.0f, 0.0f},
        {12, true, 1000.0f * 0.02f, 2000.0f * 0.02f},
        {25, true, line * 0.06f, 2000.0f * 0.02f},
        {5, true, (1000.0f - 768.0f) * 0.02f, 2000.0f * 0.04f},  // toward 768 behind the ball
        {3, true, 0.0f, 0.0f},
    };
    mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // no strategies outside open play: the push alone
    for (const Case& c : cases) {
        mtPersons[5].formationPos = c.pos;
        SideOutOfPossession[t] = c.defending ? 1 : 0;
        aiPointX = aiPointZ = 0.0f;
        taiApplyTeamPush(5);
        EXPECT_NEAR(aiPointX, c.x, 0.01f) << int(c.pos) << " " << c.defending;
        EXPECT_NEAR(aiPointZ, c.z, 0.01f) << int(c.pos) << " " << c.defending;
        aiPointX = aiPointZ = 0.0f;
        taiApplyStrategies(5);
        EXPECT_NEAR(aiPointX, c.x, 0.01f) << "through the strategies " << int(c.pos);
    }
    // With no pressing a defending back stays on his point.
    param(t, 28) = 0;
    param(t, 32) = 2;
    mtPersons[5].formationPos = 5;
    SideOutOfPossession[t] = 1;
    aiPointX = 300.0f;
    aiPointZ = -400.0f;
    taiApplyTeamPush(5);
    EXPECT_EQ(aiPointX, 300.0f);
    EXPECT_EQ(aiPointZ, -400.0f);
}

TEST_F(Mentality, MatchStartSetsTheStrategyCursors) {
    std::memset(SideStrategyCursor, 0xff, sizeof SideStrategyCursor);
    taiResetSideStrategyState();
    for (const uint8_t* c : SideStrategyCursor) {
        EXPECT_EQ(c[0], 31);
        EXPECT_EQ(c[2], 31);
        EXPECT_EQ(c[3], 16);
        EXPECT_EQ(c[4], 0);
    }
}

}  // namespace
