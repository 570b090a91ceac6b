// Who may start an attacking run: the holder-facing run of a forward by its
// distance limits and squad flags, the striker who stays up, the counts of
// runners already out, and the pickers that take the last eligible person.
#include <gtest/gtest.h>

#include "match/ai/runners.h"
#include "match/ai/teamtasks.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/core/behaviours.h"
#include "match/teamai/dispatch.h"
#include "teamfixture.h"

namespace {

class RunnersTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        aiHoldTime = 0;
        TeamLines[1].rearLine2 = 5000.0f;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].currentRating = 99;  // the run chance always passes
            mtPersons[i].aiRole[0] = 0;       // role class A 1
            mtPersons[i].threatLevel = 0;
        }
        BallHolder = 0;
    }
    static constexpr int kE = 4, kF = 5, kG = 6;
    static void flag(int person, int word, int bitNo, bool on) { ability(person, word, bitNo, on ? 1 : 0, 1); }
    // The holder (person 5) at (-3000, 0) with the ball, facing the runner.
    void holderFacing(int runner) {
        stand(5, -3000.0f, 0.0f);
        BallHolder = 5;
        pitch::ballStill(-3000.0f, 0.0f);
        mtPersons[5].facing = uint16_t(mtAngleTo(-3000.0f, 0.0f, mtPersons[runner].pos[0], mtPersons[runner].pos[2]));
    }
};

TEST_F(RunnersTest, ForwardFacedByTheHolderRunsWithinItsLimits) {
    struct Case {
        bool eSign, f30;
        float dx, dz;
        bool run;
    };
    // g is 100, role class A 1: the x limit is 512 + 500 + 768, + 2048 with the sign bit.
    const Case cases[] = {
        {true, false, 3827.0f, 0.0f, true},    {true, false, 3829.0f, 0.0f, false},
        {true, false, 100.0f, 8728.0f, true},  {true, false, 100.0f, 8730.0f, false},
        {false, true, 1779.0f, 0.0f, true},    {false, true, 1781.0f, 0.0f, false},
        {false, true, 100.0f, 4364.0f, true},  {false, true, 100.0f, 4365.0f, false},
        {false, false, 100.0f, 2182.0f, true}, {false, false, 100.0f, 2183.0f, false},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[9];
        p.formationPos = 29;
        ability(9, kG, 7, 100);
        flag(9, kE, 31, c.eSign);
        flag(9, kF, 30, c.f30);
        stand(9, -3000.0f + c.dx, c.dz);
        holderFacing(9);
        EXPECT_EQ(aiRunnerEligible(9, 21), c.run) << c.eSign << c.f30 << " " << c.dx << " " << c.dz;
    }
}

TEST_F(RunnersTest, RunnersAlreadyOutAndTheRunnersOwnStateRefuse) {
    struct Case {
        int level, othersIn21, ownBehaviour, asked;
        bool run;
    };
    const Case cases[] = {
        {0, 0, 8, 21, true},  {0, 1, 8, 21, false}, {2, 1, 8, 21, true}, {2, 2, 8, 21, false},
        {0, 0, 22, 21, false}, {0, 0, 9, 21, false},  // not interruptible
        {0, 0, 8, 19, false},  // not an attacking run
        {0, 0, 8, 28, false},  // the behind-the-line flag is not set
    };
    for (const Case& c : cases) {
        SideTacticLevel[mtPersons[9].team] = uint8_t(c.level);
        for (int i = 2; i <= 11; i++) mtPersons[i].behaviour = BEH_8_ATTACK_SHAPE;
        for (int k = 0; k < c.othersIn21; k++) mtPersons[3 + k].behaviour = BEH_21_LINE_PROBE;
        PersonRecord& p = mtPersons[9];
        p.formationPos = 29;
        ability(9, kG, 7, 100);
        flag(9, kE, 31, true);
        stand(9, -2500.0f, 0.0f);
        p.behaviour = uint8_t(c.ownBehaviour);
        holderFacing(9);
        EXPECT_EQ(aiRunnerEligible(9, c.asked), c.run)
            << "level " << c.level << " out " << c.othersIn21 << " own " << c.ownBehaviour << " b " << c.asked;
    }
}

TEST_F(RunnersTest, StrikerStaysUpNearTheBallInTheAttackedHalf) {
    struct Case {
        int code;
        uint8_t hold;
        float dz;
        bool kick, oneIn23;
        bool up;
    };
    const Case cases[] = {
        {30, 255, 5819.0f, false, false, true}, {30, 255, 5820.0f, false, false, false},
        {30, 255, 0.0f, true, false, false},    {30, 255, 0.0f, false, true, false},
        {28, 255, 0.0f, false, false, false},   {30, 0, 0.0f, false, false, false},
    };
    for (const Case& c : cases) {
        for (int i = 2; i <= 11; i++) mtPersons[i].behaviour = BEH_8_ATTACK_SHAPE;
        if (c.oneIn23) mtPersons[4].behaviour = BEH_23_STRIKER_LINE;
        aiHoldTime = c.hold;
        mtTeamKickFlag[mtPersons[9].team] = c.kick ? 1 : 0;
        pitch::ballStill(3000.0f, 0.0f);
        PersonRecord& p = mtPersons[9];
        p.formationPos = uint8_t(c.code);
        flag(9, kG, 28, true);  // skips the staying-up draw
        stand(9, 2000.0f, c.dz);
        EXPECT_EQ(aiRunnerEligible(9, 23), c.up) << c.code << " " << int(c.hold) << " " << c.dz;
    }
}

TEST_F(RunnersTest, PickerTakesTheLastEligibleAndKeepsAPickWhileOneRuns) {
    pitch::ballStill(3000.0f, 0.0f);
    aiHoldTime = 255;
    for (int i : {7, 9}) {
        mtPersons[i].formationPos = 30;
        flag(i, kG, 28, true);
        stand(i, 2000.0f, 100.0f * float(i));
    }
    aiPickRunnerFor23();
    EXPECT_EQ(PickForBehaviour23, 9);

    PickForBehaviour23 = 7;
    mtPersons[4].behaviour = BEH_23_STRIKER_LINE;
    aiPickRunnerFor23();
    EXPECT_EQ(PickForBehaviour23, 7) << "a runner is out: the pick stays";

    mtPersons[4].behaviour = BEH_8_ATTACK_SHAPE;
    AiWarmupCount = 0;
    aiPickRunnerFor23();
    EXPECT_EQ(PickForBehaviour23, 0) << "outside the gate the pick is cleared";
}

}  // namespace

namespace {

class ForwardRunTest : public RunnersTest {
protected:
    void SetUp() override {
        RunnersTest::SetUp();
        aiHoldTime = 255;
        ForwardRunCooldown = 5;
        mtPersons[13].fieldZone = 2;  // the defenders' first outfield person
        pitch::ballStill(0.0f, 0.0f);
        for (int i = 2; i <= 11; i++) mtPersons[i].formationPos = 10;
    }
};

TEST_F(ForwardRunTest, TakesTheLastCloseMidfielderAndRaisesTheCooldown) {
    struct Case {
        float z7, z9;
        int pick;
    };
    // Both free for the run: the last; only one (the other more than 4096 off
    // the ball's z, past the free-space rule before the 6144 lane): that one.
    for (const Case& c : {Case{1000.0f, 4096.0f, 9}, Case{1000.0f, 4097.0f, 7}}) {
        mtPersons[7].formationPos = 15;
        mtPersons[9].formationPos = 28;
        mtPersons[7].fieldZone = mtPersons[9].fieldZone = 2;  // midfield zones may run into space
        stand(7, 0.0f, c.z7);
        stand(9, 0.0f, c.z9);
        ForwardRunCooldown = 5;
        PickForBehaviour19 = 0;
        aiPickForwardRunner();
        EXPECT_EQ(PickForBehaviour19, c.pick) << c.z9;
        EXPECT_EQ(ForwardRunCooldown, 25);
    }
}

TEST_F(ForwardRunTest, NobodyIsPickedInTheCasesThatHoldTheRun) {
    mtPersons[7].formationPos = 15;
    stand(7, 0.0f, 1000.0f);
    struct Case {
        uint8_t hold, zone;
        bool oneIn19, kick;
    };
    const Case cases[] = {{31, 2, false, false}, {255, 1, false, false}, {255, 4, false, false},
                          {255, 2, true, false}, {255, 2, false, true}};
    for (const Case& c : cases) {
        aiHoldTime = c.hold;
        mtPersons[13].fieldZone = c.zone;
        mtPersons[4].behaviour = c.oneIn19 ? 19 : 8;
        mtTeamKickFlag[mtPersons[7].team] = c.kick ? 1 : 0;
        PickForBehaviour19 = 0;
        aiPickForwardRunner();
        EXPECT_EQ(PickForBehaviour19, 0) << int(c.hold) << " " << int(c.zone) << c.oneIn19 << c.kick;
    }
    mtTeamKickFlag[mtPersons[7].team] = 0;
    mtPersons[4].behaviour = BEH_8_ATTACK_SHAPE;
    mtPersons[13].fieldZone = 2;
    aiHoldTime = 255;
    ForwardRunCooldown = 0;
    PickForBehaviour19 = 7;
    mtPersons[7].behaviour = BEH_19_FREE_SPACE;
    aiPickForwardRunner();
    EXPECT_EQ(PickForBehaviour19, 0) << "no cooldown left: the pick is dropped";
}

// The run behind the line (behaviour 30): side 0 attacks +x with the ball
// at (2000, 0) and its front line at 6000; person 9 (code 17, g 100) is the
// only one near enough; everybody else stands far behind.
class BehindLineRunTest : public RunnersTest {
protected:
    void SetUp() override {
        RunnersTest::SetUp();
        SideTacticLevel[mtPersons[2].team] = 1;
        SideTactics[mtPersons[2].team].runBias = 99;  // the tactic draw always passes
        SideTactics[mtPersons[2].team].runBiasMode = 1;
        TeamLines[0].foreLine = 6000.0f;
        pitch::ballStill(2000.0f, 0.0f);
        for (int i = 2; i <= 11; i++) ability(i, kG, 7, 100);
        PickForBehaviour30 = 0;
    }
};

TEST_F(BehindLineRunTest, PicksTheRunnerAheadOfTheBallNearTheFrontLine) {
    struct Case {
        const char* name;
        float x, vx, front;
        int code, threat, markedBy, level, zone;
        int pick;
    };
    const Case cases[] = {
        {"ahead of the ball near the front", 5000.0f, 0.0f, 6000.0f, 17, 0, 0, 1, 0, 9},
        {"level with the ball", 2000.0f, 0.0f, 6000.0f, 17, 0, 0, 1, 0, 0},
        {"4095 off the front line", 2100.0f, 0.0f, 6195.0f, 17, 0, 0, 1, 0, 9},
        {"4096 off the front line", 2100.0f, 0.0f, 6196.0f, 17, 0, 0, 1, 0, 0},
        {"at the depth limit", 9241.0f, 0.0f, 9500.0f, 17, 0, 0, 1, 0, 9},
        {"beyond the depth limit", 9242.0f, 0.0f, 9500.0f, 17, 0, 0, 1, 0, 0},
        {"running back", 5000.0f, -1.0f, 6000.0f, 17, 0, 0, 1, 0, 0},
        {"a marked danger", 5000.0f, 0.0f, 6000.0f, 17, 3, 15, 1, 0, 0},
        {"a danger nobody marks", 5000.0f, 0.0f, 6000.0f, 17, 3, 0, 1, 0, 9},
        {"forward too near the front", 4500.0f, 0.0f, 6000.0f, 29, 0, 0, 1, 0, 0},
        {"forward 2048 behind the front", 3952.0f, 0.0f, 6000.0f, 29, 0, 0, 1, 0, 9},
        {"level 0 runs nobody", 5000.0f, 0.0f, 6000.0f, 17, 0, 0, 0, 0, 0},
        {"zone 4 runs nobody", 5000.0f, 0.0f, 6000.0f, 17, 0, 0, 1, 4, 0},
    };
    for (const Case& c : cases) {
        mtSetRandomSeed(7);
        PickForBehaviour30 = 0;
        SideTacticLevel[mtPersons[2].team] = uint8_t(c.level);
        mtPersons[2].fieldZone = uint8_t(c.zone);
        TeamLines[0].foreLine = c.front;
        stand(9, c.x, 1000.0f);
        mtPersons[9].vel[0] = c.vx;
        mtPersons[9].formationPos = uint8_t(c.code);
        mtPersons[9].threatLevel = uint8_t(c.threat);
        mtPersons[9].markedBy = uint8_t(c.markedBy);
        aiPickRunnerFor30();
        EXPECT_EQ(PickForBehaviour30, c.pick) << c.name;
    }
}

// The same run for side 1, attacking -x: each test reads the candidate's
// own side, mirrored, with the ball at (-2000, 0) and its front line at -6000.
TEST_F(BehindLineRunTest, SideOneRunnerReadsItsOwnSide) {
    SideOutOfPossession[mtTeamOfGroup(0)] = 1;
    SideOutOfPossession[mtTeamOfGroup(1)] = 0;
    LastToucherHistory[0] = 20;
    CurAttackSign = 1.0f;  // the dispatcher last stepped a side-0 person
    const int team = mtPersons[13].team;
    SideTacticLevel[team] = 1;
    SideTactics[team].runBias = 99;
    SideTactics[team].runBiasMode = 1;
    TeamLines[0].foreLine = 6000.0f;  // the other side's line, where side 0's reading would look
    pitch::ballStill(-2000.0f, 0.0f);
    for (int i = 13; i <= 22; i++) ability(i, kG, 7, 100);
    struct Case {
        const char* name;
        float x, vx, front;
        int code;
        int pick;
    };
    const Case cases[] = {
        {"ahead of the ball near the front", -5000.0f, 0.0f, -6000.0f, 17, 20},
        {"level with the ball", -2000.0f, 0.0f, -6000.0f, 17, 0},
        {"behind the ball", -1000.0f, 0.0f, -4000.0f, 17, 0},
        {"4095 off the front line", -2100.0f, 0.0f, -6195.0f, 17, 20},
        {"4096 off the front line", -2100.0f, 0.0f, -6196.0f, 17, 0},
        {"at the depth limit", -9241.0f, 0.0f, -9500.0f, 17, 20},
        {"beyond the depth limit", -9242.0f, 0.0f, -9500.0f, 17, 0},
        {"running forward", -5000.0f, -1.0f, -6000.0f, 17, 20},
        {"running back", -5000.0f, 1.0f, -6000.0f, 17, 0},
        {"forward too near the front", -4500.0f, 0.0f, -6000.0f, 29, 0},
        {"forward 2048 behind the front", -3952.0f, 0.0f, -6000.0f, 29, 20},
    };
    ASSERT_EQ(aiSideFirst(0), 13) << "side 1 has the ball";
    for (const Case& c : cases) {
        mtSetRandomSeed(7);
        PickForBehaviour30 = 0;
        TeamLines[1].foreLine = c.front;
        stand(20, c.x, 1000.0f);
        mtPersons[20].vel[0] = c.vx;
        mtPersons[20].formationPos = uint8_t(c.code);
        aiPickRunnerFor30();
        EXPECT_EQ(PickForBehaviour30, c.pick) << c.name;
    }
}

TEST_F(BehindLineRunTest, KeepsARunningPickAndClearsOutsideTheGate) {
    stand(9, 5000.0f, 1000.0f);
    mtPersons[9].formationPos = 17;
    PickForBehaviour30 = 4;
    mtPersons[4].behaviour = BEH_30_RUN_BEHIND;
    aiPickRunnerFor30();
    EXPECT_EQ(PickForBehaviour30, 4);
    mtPersons[4].behaviour = BEH_8_ATTACK_SHAPE;
    mtSetRandomSeed(7);
    aiPickRunnerFor30();
    EXPECT_EQ(PickForBehaviour30, 9);
    AiWarmupCount = 0;
    aiPickRunnerFor30();
    EXPECT_EQ(PickForBehaviour30, 0);
}

// The overlap (behaviour 15): the holder may take it himself by his role
// and pace; otherwise the first active person's team-mates are tried in
// order of distance.
class OverlapRunTest : public RunnersTest {
protected:
    void SetUp() override {
        RunnersTest::SetUp();
        PickForBehaviour15[0] = PickForBehaviour15[1] = 0;
        pitch::ballStill(1000.0f, 1000.0f);
        for (int i = 2; i <= 11; i++) mtPersons[i].nearest[0][0] = 255;
    }
    void holder(int code, int roleA, int pace, int level) {
        stand(4, 1000.0f, 1000.0f);
        BallHolder = 4;
        mtPersons[4].formationPos = uint8_t(code);
        mtPersons[4].aiRole[0] = uint8_t(roleA);
        ability(4, 0, 16, uint32_t(20 + pace * 8 / 10));  // style rescaled from 20: about pace
        SideTacticLevel[mtPersons[4].team] = uint8_t(level);
    }
};

TEST_F(OverlapRunTest, TheHolderTakesTheOverlapByRoleAndPace) {
    struct Case {
        const char* name;
        int code, roleA, pace, level;
        int pick;
    };
    // Role bytes 4-6 skip the first draw; a pace of 60 or more always runs.
    const Case cases[] = {
        {"role 5, pace 70", 3, 5, 70, 2, 4},
        {"role 4, pace 60", 12, 4, 60, 3, 4},
        {"role 3, pace 60", 12, 3, 60, 4, 4},
        {"role 2 never", 3, 2, 90, 4, 0},
        {"role 5, pace 20", 3, 5, 20, 4, 0},
        {"a forward never", 15, 5, 90, 4, 0},
        {"level 1 never", 3, 5, 90, 1, 0},
        {"code 5 gains 2", 5, 5, 40, 2, 4},
    };
    // g 100 makes the first draw mtRandom(1): only the pace and role decide,
    // on every seed alike.
    ability(4, kG, 7, 100);
    for (const Case& c : cases) {
        for (uint32_t seed = 1; seed <= 8; seed++) {
            mtSetRandomSeed(seed);
            PickForBehaviour15[0] = PickForBehaviour15[1] = 0;
            holder(c.code, c.roleA, c.pace, c.level);
            aiPickRunnerFor15();
            EXPECT_EQ(PickForBehaviour15[mtPersons[4].side], c.pick) << c.name << " seed " << seed;
        }
    }
}

TEST_F(OverlapRunTest, NoSecondPickWhileOneOfTheSideRunsIt) {
    holder(3, 5, 70, 2);
    mtPersons[6].behaviour = BEH_15_MIDFIELD_RUN;
    aiPickRunnerFor15();
    EXPECT_EQ(PickForBehaviour15[0], 0);
    mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
    aiPickRunnerFor15();
    EXPECT_EQ(PickForBehaviour15[0], 4);
    PickForBehaviour15[0] = 4;
    AiWarmupCount = 0;
    aiPickRunnerFor15();
    EXPECT_EQ(PickForBehaviour15[0], 0);
}

TEST_F(OverlapRunTest, ATeamMateOfTheActivePersonTakesItByHisCode) {
    // Nobody holds the ball: the first active person (3) offers his list.
    taiSideActivePair[0][0] = 3;
    stand(3, 1000.0f, 1000.0f);
    struct Case {
        const char* name;
        int code, roleA, level;
        int pick;
    };
    // Role byte 5 passes on a coin toss, the ability path on g / 20 < 3.
    const Case cases[] = {
        {"wide forward, fast", 15, 5, 0, 7},
        {"role byte 1 never", 15, 1, 4, 0},
        {"code 24 never", 24, 5, 4, 0},
        {"back at level 2 never", 2, 5, 2, 0},
    };
    for (const Case& c : cases) {
        PickForBehaviour15[0] = 0;
        SideTacticLevel[mtPersons[7].team] = uint8_t(c.level);
        stand(7, 2000.0f, 2000.0f);
        mtPersons[7].formationPos = uint8_t(c.code);
        mtPersons[7].aiRole[0] = uint8_t(c.roleA);
        ability(7, 0, 16, 100);  // s 100: u = 10 + g / 20 takes him at once
        ability(7, kG, 14, 100);
        ability(7, kG, 7, 100);
        mtPersons[3].nearest[0][0] = 3;
        mtPersons[3].nearest[0][1] = 7;
        mtPersons[3].nearest[0][2] = 255;
        int picked = 0;
        // The coin toss of role 5 decides on some seeds only: try a few.
        for (uint32_t seed = 1; seed <= 8 && !picked; seed++) {
            mtSetRandomSeed(seed);
            aiPickRunnerFor15();
            picked = PickForBehaviour15[0];
        }
        EXPECT_EQ(picked, c.pick) << c.name;
    }
}

// The forward runner (behaviour 13): the holder (person 4, code 12) on the
// wide ball at (2000, 6000) faces along the touch line (49152); team-mates
// ahead of him along his facing are offered the run.
class ForwardRunnerTest : public RunnersTest {
protected:
    void SetUp() override {
        RunnersTest::SetUp();
        PickForBehaviour13 = 0;
        PickForBehaviour15[0] = PickForBehaviour15[1] = 0;
        KeyAttackers[0] = KeyAttackers[1] = KeyAttackers[2] = 0;
        SideTacticLevel[mtPersons[2].team] = 1;
        pitch::ballStill(2000.0f, 6000.0f);
        stand(4, 2000.0f, 6000.0f);
        BallHolder = 4;
        mtPersons[4].facing = 49152;
        for (int i = 2; i <= 11; i++) {
            ability(i, 0, 16, 100);  // pace 100: the chance ladder always passes
            ability(i, kG, 7, 100);
            SquadParamRecord* sq = mtPersonSquad(&mtPersons[i]);
            sq->maxStamina = sq->stamina = 1000;
        }
    }
    void runner(int i, int code, float x, float z) {
        stand(i, x, z);
        mtPersons[i].formationPos = uint8_t(code);
    }
};

TEST_F(ForwardRunnerTest, PicksTheNearestRunnerAlongTheHoldersFacing) {
    struct Case {
        const char* name;
        float ballX, ballZ;
        uint16_t holderFacing;
        float x8, z8, x9, z9;  // two runners of code 22
        int level, keyAttacker, inThirteen;
        int pick;
    };
    const Case cases[] = {
        {"ahead along his facing", 2000, 6000, 49152, -20000, 0, 2500, 8000, 1, 0, 0, 9},
        {"the nearer of two", 2000, 6000, 49152, 2500, 7000, 2500, 8000, 1, 0, 0, 8},
        {"behind the holder", 2000, 6000, 49152, -20000, 0, 2000, 2000, 1, 0, 0, 0},
        {"holder facing into the pitch", 2000, 6000, 16384, -20000, 0, 2500, 4000, 1, 0, 0, 0},
        {"ball not wide", 2000, 5000, 49152, -20000, 0, 2500, 8000, 1, 0, 0, 0},
        {"level 0", 2000, 6000, 49152, -20000, 0, 2500, 8000, 0, 0, 0, 0},
        {"one already runs at level 1", 2000, 6000, 49152, -20000, 0, 2500, 8000, 1, 0, 1, 0},
        {"one already runs at level 4", 2000, 6000, 49152, -20000, 0, 2500, 8000, 4, 0, 1, 9},
        {"a key attacker is not offered it", 2000, 6000, 49152, -20000, 0, 2500, 8000, 1, 9, 0, 0},
        {"deep in the attacked half, central and beyond 7193", 9500, 0, 0, -20000, 0, 8000, 1000, 1, 0, 0, 9},
        {"deep in the attacked half, short of 7193", 9500, 0, 0, -20000, 0, 7193, 1000, 1, 0, 0, 0},
        {"deep in the attacked half, wide", 9500, 0, 0, -20000, 0, 8000, 5160, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        mtSetRandomSeed(11);
        PickForBehaviour13 = 0;
        KeyAttackers[0] = uint8_t(c.keyAttacker);
        pitch::ballStill(c.ballX, c.ballZ);
        stand(4, c.ballX, c.ballZ);
        mtPersons[4].facing = c.holderFacing;
        SideTacticLevel[mtPersons[2].team] = uint8_t(c.level);
        runner(8, 22, c.x8, c.z8);
        runner(9, 22, c.x9, c.z9);
        mtPersons[6].behaviour = c.inThirteen ? 13 : 8;
        refresh();
        aiPickRunnerFor13();
        EXPECT_EQ(PickForBehaviour13, c.pick) << c.name;
    }
}

// The runner's tank against a draw: a squad record with no maximum reads as
// an empty tank, seed for seed as one run dry, and a full tank always runs.
TEST_F(ForwardRunnerTest, AnUnsetTankRunsAsAnEmptyOne) {
    struct Case {
        const char* name;
        uint32_t stamina, maxStamina;
    };
    const Case cases[] = {
        {"full", 1000, 1000},
        {"empty", 0, 1000},
        {"no maximum", 0, 0},
        {"no maximum, stamina left", 1000, 0},
    };
    constexpr uint32_t kSeeds = 24;
    bool picked[std::size(cases)][kSeeds] = {};
    for (size_t k = 0; k < std::size(cases); k++) {
        for (uint32_t seed = 1; seed <= kSeeds; seed++) {
            mtSetRandomSeed(seed);
            PickForBehaviour13 = 0;
            runner(8, 22, -20000.0f, 0.0f);
            runner(9, 22, 2500.0f, 8000.0f);
            SquadParamRecord* sq = mtPersonSquad(&mtPersons[9]);
            sq->stamina = cases[k].stamina;
            sq->maxStamina = cases[k].maxStamina;
            refresh();
            aiPickRunnerFor13();
            picked[k][seed - 1] = PickForBehaviour13 == 9;
        }
    }
    int full = 0, empty = 0;
    for (uint32_t s = 0; s < kSeeds; s++) {
        full += picked[0][s];
        empty += picked[1][s];
        for (size_t k = 2; k < std::size(cases); k++)
            EXPECT_EQ(picked[k][s], picked[1][s]) << cases[k].name << ", seed " << s + 1;
    }
    EXPECT_EQ(full, int(kSeeds)) << "a full tank runs on every draw";
    EXPECT_LT(empty, full / 2) << "an empty tank seldom runs";
}

TEST_F(ForwardRunnerTest, AWideForwardAlreadyOutBarsTheOtherWideCodes) {
    runner(9, 16, 2500.0f, 8000.0f);
    refresh();
    aiPickRunnerFor13();
    EXPECT_EQ(PickForBehaviour13, 9);
    PickForBehaviour13 = 0;
    runner(7, 15, -20000.0f, 0.0f);
    KeyAttackers[0] = 7;
    aiPickRunnerFor13();
    EXPECT_EQ(PickForBehaviour13, 0);
    // A pick stays while it runs 13 and goes once it stops.
    PickForBehaviour13 = 9;
    mtPersons[9].behaviour = BEH_13_FORWARD_RUN;
    aiPickRunnerFor13();
    EXPECT_EQ(PickForBehaviour13, 9);
    mtPersons[9].behaviour = BEH_8_ATTACK_SHAPE;
    aiPickRunnerFor13();
    EXPECT_EQ(PickForBehaviour13, 0);
}

}  // namespace
