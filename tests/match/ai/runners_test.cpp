// Who may start an attacking run: the holder-facing run of a forward by its
// distance limits and squad flags, the striker who stays up, the counts of
// runners already out, and the pickers that take the last eligible person.
#include <gtest/gtest.h>

#include "match/ai/runners.h"
#include "match/ai/teamtasks.h"
#include "match/camera/pending_aiplan.h"
#include "teamfixture.h"

namespace {

class RunnersTest : public TeamPitch {
protected:
    void SetUp() override {
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        aiHoldTime = 0;
        taiOffsideX[1] = 5000.0f;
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
        teamTacticLevel[mtPersons[9].team] = uint8_t(c.level);
        for (int i = 2; i <= 11; i++) mtPersons[i].behaviour = 8;
        for (int k = 0; k < c.othersIn21; k++) mtPersons[3 + k].behaviour = 21;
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
        for (int i = 2; i <= 11; i++) mtPersons[i].behaviour = 8;
        if (c.oneIn23) mtPersons[4].behaviour = 23;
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
    mtPersons[4].behaviour = 23;
    aiPickRunnerFor23();
    EXPECT_EQ(PickForBehaviour23, 7) << "a runner is out: the pick stays";

    mtPersons[4].behaviour = 8;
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
    mtPersons[4].behaviour = 8;
    mtPersons[13].fieldZone = 2;
    aiHoldTime = 255;
    ForwardRunCooldown = 0;
    PickForBehaviour19 = 7;
    mtPersons[7].behaviour = 19;
    aiPickForwardRunner();
    EXPECT_EQ(PickForBehaviour19, 0) << "no cooldown left: the pick is dropped";
}

}  // namespace
