// The behaviour choosers: the picks they hand over and in which order, the
// early outs, the free attacker's chain, the end conditions, and the support
// partner and timer pickers at their thresholds.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "match/ai/choosers.h"
#include "match/core/behaviours.h"
#include "match/teamai/behdispatch.h"
#include "match/ai/rolepick.h"
#include "match/core/ballowner.h"
#include "match/core/random.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/smalltests.h"
#include <cstdint>
#include "match/ai/marking.h"         // MarkPressure
#include "match/teamai/tacticlevel.h"  // SideTacticLevel
#include "match/teamai/bonusslot.h"  // teamBonusSlot
#include "teamfixture.h"

namespace {

// Shared quiet starting state for the chooser tests: the common gate open, nobody holding the
// ball, nobody asked to mark. A test then changes only what its case is about, for instance
// setting AiWarmupCount to 0 to shut the gate.
class ChooserTest : public TeamPitch {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the values written below are the ones that stand.
        TeamPitch::SetUp();
        AiWarmupCount = 200;
        ReceptionGuard = 0;
        BallHolder = 0;
        // All 22 persons are set, keepers included, because the choosers also look at team-mates
        // and opponents.
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].currentRating = 0;  // every run chance fails
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
            mtPersons[i].markTarget = 0;
        }
    }
    // Gives the address of the slot in which a behaviour's pick waits, so that a test can write a
    // person's index there. Callers dereference the result without a check: a behaviour number
    // added to a test's order needs its case here first. Of the arrays behind 15 and 17 only one
    // entry is used, 0 and 2.
    static uint8_t* attackPick(int behaviour) {
        switch (behaviour) {
        case BEH_9_WIDE_ROLE_A: return &KeyAttackers[0];
        case BEH_10_WIDE_ROLE_B: return &KeyAttackers[1];
        case BEH_11_STAY_UP: return &KeyAttackers[2];
        case BEH_19_FREE_SPACE: return &PickForBehaviour19;
        case BEH_20_HOLDING_MID: return &PickForBehaviour20;
        case BEH_30_RUN_BEHIND: return &PickForBehaviour30;
        case BEH_28_PARTNER_RUN: return &PickForBehaviour28;
        case BEH_22_DIAGONAL_RUN: return &PickForBehaviour22;
        case BEH_21_LINE_PROBE: return &PickForBehaviour21;
        case BEH_23_STRIKER_LINE: return &PickForBehaviour23;
        case BEH_13_FORWARD_RUN: return &PickForBehaviour13;
        case BEH_15_MIDFIELD_RUN: return &PickForBehaviour15[0];
        case BEH_17_SUPPORT_HOLDER: return &SupportFour[2];
        case BEH_31_SCREEN: return &PickForBehaviour31;
        default: return nullptr;
        }
    }
};

// Checks the chain's precedence pair by pair. A behaviour added to the attacking chain belongs in
// the order array at the place where the chooser tests it, or the pairs around it fail.
TEST_F(ChooserTest, AttackerTakesThePickedBehaviourInOrder) {
    // Each pick alone, then each together with every later one: the earlier wins.
    const int order[] = {9, 10, 11, 19, 20, 30, 28, 22, 21, 23, 13, 15, 17, 31};
    // With b starting at a, the first inner pass writes one slot twice, which is that pick alone.
    // The 14 entries make 105 combinations.
    for (size_t a = 0; a < std::size(order); a++) {
        for (size_t b = a; b < std::size(order); b++) {
            // No slot is cleared by hand, so the test counts on this reset to drop the picks of
            // the pair before; a leftover earlier pick would win.
            aiBehaviourReset();
            // The previous pass left him in the behaviour it chose, so he is put back to 8 before
            // the next choice.
            mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
            *attackPick(order[a]) = 6;
            *attackPick(order[b]) = 6;
            EXPECT_TRUE(aiChooseAttackingBehaviour(6)) << order[a];
            EXPECT_EQ(mtPersons[6].behaviour, order[a]) << order[a] << " with " << order[b];
        }
    }
    // The support partner comes last and brings the holder it serves.
    aiBehaviourReset();
    mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
    // Two parallel arrays: the partner's index, and the holder he is to serve. Entry 0 is the one
    // read for person 6; the defender's test uses entry 1 for person 16.
    SupportPartner[0] = 6;
    SupportPartnerPlan[0] = 4;
    EXPECT_TRUE(aiChooseAttackingBehaviour(6));
    EXPECT_EQ(mtPersons[6].behaviour, BEH_16_COVER_MATE);
    // The holder's number 4 must travel from SupportPartnerPlan into the partner's own plan field.
    EXPECT_EQ(mtPersons[6].plan, 4);
}

// Runs one person through the exits that come before the free attacker's chain. A false result
// means that the chooser settled nothing and his behaviour is unchanged.
TEST_F(ChooserTest, AttackerEarlyOutsAndMarking) {
    // mark is the opponent he is asked to mark, 0 for none; pick45 is who waits in the loose-ball
    // slot; decided is the expected return value and after the behaviour he ends in.
    struct Case {
        const char* name;
        int behaviour, state;
        bool keeperBall, firstActive, gate;
        uint8_t mark, pick45;
        bool decided;
        int after;
    };
    // The rows also fix the precedence. The keeper's ball beats a mark request (mark 14, yet he
    // ends in 7), and the loose-ball cover beats it too (45, not 39). The rows for the shut gate,
    // the first active person and the wrong action state leave pick 6 waiting, so an unchanged 8
    // proves that the early out came first.
    const Case cases[] = {
        {"keeper's ball", 8, 7, true, false, true, 14, 0, true, 7},
        {"ball holder kept", 12, 7, false, false, true, 0, 0, false, 12},
        {"chaser kept", 14, 7, false, false, true, 0, 0, false, 14},
        {"gate shut", 8, 7, false, false, false, 0, 6, false, 8},
        {"first active", 8, 7, false, true, true, 0, 6, false, 8},
        {"not in state 7", 8, 1, false, false, true, 0, 6, false, 8},
        {"loose-ball cover", 8, 7, false, false, true, 14, 6, true, 45},
        {"mark request", 8, 7, false, false, true, 14, 0, true, 39},
        {"free attacker", 8, 7, false, false, true, 0, 0, false, 8},
    };
    for (const Case& c : cases) {
        aiBehaviourReset();
        PersonRecord& p = mtPersons[6];
        p.behaviour = uint8_t(c.behaviour);
        p.actionState = uint8_t(c.state);
        p.markTarget = c.mark;
        // Cleared so that a 14 found afterwards can only come from this call.
        p.aiTargetPerson = 0;
        ReceptionGuard = (c.keeperBall) ? 1 : 0;
        BallOwner = (c.keeperBall) ? 1 : 0;  // the keeper's ball: the guard with a keeper owning it
        // Formation position 0 makes person 1 the keeper who owns the ball in the first row.
        mtPersons[1].formationPos = 0;
        // 255 stands for nobody in the active pair, so he counts as first active only in the row
        // that says so.
        taiSideActivePair[0][0] = c.firstActive ? 6 : 255;
        AiWarmupCount = c.gate ? 200 : 0;
        PickForBehaviour45 = c.pick45;
        EXPECT_EQ(aiChooseAttackingBehaviour(6), c.decided) << c.name;
        EXPECT_EQ(p.behaviour, c.after) << c.name;
        // Taking 7 or 45 uses up the mark request as well; left standing, it would still be there
        // for a later choice.
        if (c.after == 7 || c.after == 45) {
            EXPECT_EQ(p.markTarget, 0) << c.name;
        }
        // Behaviour 39 gets its opponent from the request: markTarget 14 becomes aiTargetPerson
        // 14.
        if (c.after == 39) {
            EXPECT_EQ(p.aiTargetPerson, 14u) << c.name;
        }
    }
}

// The same pairwise check for a defender, repeated with the gate open, with it shut, and with a
// mark request pending: 28 pairs in each of three runs.
TEST_F(ChooserTest, DefenderTakesThePickedBehaviourInOrder) {
    struct Case {
        uint8_t* pick;
        int behaviour;
        bool gated;  // only handed over inside the common gate
    };
    // Listed in the chooser's own order. The two ungated picks stand first, so whenever entry a is
    // gated, entry b is too, and the expected behaviour follows from a alone.
    const Case cases[] = {
        {&PickForBehaviour51, 51, false}, {&PickForBehaviour45, 45, false}, {&PickForBehaviour53, 53, true},
        {&PickForBehaviour48, 48, true},  {&PickForBehaviour52, 52, true},  {&PickForBehaviour50, 50, true},
        {&SupportPartner[1], 16, true},
    };
    // One setting of the surroundings: whether the common gate is open, and the opponent he is
    // asked to mark, 0 for none.
    struct Run {
        bool gate;
        uint8_t mark;
    };
    for (const Run r : {Run{true, 0}, Run{false, 0}, Run{true, 3}}) {
        for (size_t a = 0; a < std::size(cases); a++) {
            for (size_t b = a; b < std::size(cases); b++) {
                aiBehaviourReset();
                AiWarmupCount = r.gate ? 200 : 0;
                PersonRecord& p = mtPersons[16];
                p.behaviour = BEH_36_DEFEND_SHAPE;
                p.markTarget = r.mark;
                *cases[a].pick = 16;
                *cases[b].pick = 16;
                // The return value is left aside here, since with the gate shut a gated pick is
                // not taken; the behaviour he ends in tells the cases apart.
                aiChooseDefendingBehaviour(16);
                // A mark request comes before the gated picks; outside the gate they wait.
                int want = cases[a].behaviour;
                // Example: pick 48 gives 48 with the gate open and no request, 39 with a request
                // for opponent 3, and 36, his old behaviour, with the gate shut. Picks 51 and 45
                // win in all three runs.
                if (cases[a].gated && r.mark) want = 39;
                else if (cases[a].gated && !r.gate) want = 36;
                EXPECT_EQ(p.behaviour, want) << cases[a].behaviour << " with " << cases[b].behaviour << " gate "
                                             << r.gate << " mark " << int(r.mark);
                // The ungated picks also drop the request, which matters in the run with mark 3;
                // in the other two it was 0 from the start.
                if (!cases[a].gated) {
                    EXPECT_EQ(p.markTarget, 0);
                }
            }
        }
    }
}

// The mark behaviour is taken whatever the cover; only the target depends on it. Alone, he makes a
// count of 1 and the target stays 0. With one mate near, the count is 2 and the target becomes 5.
TEST_F(ChooserTest, TakeOverMarkNeedsCoverNearby) {
    // markMode 4 sets the target only with two outfield team-mates within 2048.
    for (int near : {0, 1, 2}) {
        aiBehaviourReset();
        stand(16, 0.0f, 0.0f);
        // The mates stand 500 and 1000 away, well inside the 2048.
        for (int k = 0; k < near; k++) stand(17 + k, 500.0f * float(k + 1), 0.0f);
        PersonRecord& p = mtPersons[16];
        p.behaviour = BEH_36_DEFEND_SHAPE;
        p.markTarget = 5;
        p.markMode = 4;
        // Starts at 0, so that a target the chooser did not set can be told from the 5 it should
        // take over.
        p.aiTargetPerson = 0;
        EXPECT_TRUE(aiChooseDefendingBehaviour(16));
        EXPECT_EQ(p.behaviour, BEH_39_MARK);
        // The box count includes the marker himself.
        EXPECT_EQ(p.aiTargetPerson, near >= 1 ? 5u : 0u) << near;
        // Sends the mates far off again, 1400 apart, so that the next pass begins with nobody near
        // and counts only those it places itself.
        for (int k = 0; k < near; k++) stand(17 + k, 20000.0f, 8000.0f - float(k) * 1400.0f);
    }
}

// Guards against a hidden draw: a random number taken on a path that ends in nothing would move
// the seed and change the later choices of a seeded match.
TEST_F(ChooserTest, FreeAttackerFailingEveryTestKeepsBehaviour8) {
    // Off the ball's wing, so the wing tests stop before their draws.
    pitch::ballStill(0.0f, 500.0f);
    stand(6, 0.0f, -1000.0f);
    mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
    const uint32_t seed = mtGetRandomSeed();
    EXPECT_FALSE(aiChooseAttackingBehaviour(6));
    EXPECT_EQ(mtPersons[6].behaviour, BEH_8_ATTACK_SHAPE);
    EXPECT_EQ(mtGetRandomSeed(), seed);  // every run chance fails before it draws
}

// The line runner of the central lane (zone class 4) goes when the ball is
// no more than 2048 ahead of him and his destination 2048 behind him, both
// in his own attack frame, so a side attacking -x answers as its mirror
// image does. The chain offers the run from behaviour 8; it is also the
// runner's keep test in 18.
class LineRunnerTest : public ChooserTest {
protected:
    // Person i of side `side` at advance 5000 on the centre line; the ball
    // at the given advance, 1000 wide (inside 4096: the wide test fails).
    bool answers(int side, int behaviour, float ballAdvance, uint32_t seed) {
        // Persons 4 and 15 are counterparts, 11 apart. Multiplying each x by s turns the scene
        // round for side 1; the width stays 1000 for both.
        const int i = side ? 15 : 4;
        const float s = side ? -1.0f : 1.0f;
        // The runner's own side has the ball and the other lacks it. The flag means without the
        // ball, so 0 is possession.
        SideOutOfPossession[mtTeamOfGroup(side)] = 0;
        SideOutOfPossession[mtTeamOfGroup(side ^ 1)] = 1;
        SideTacticLevel[0] = SideTacticLevel[1] = 4;
        pitch::ballStill(ballAdvance * s, 1000.0f);
        stand(i, 5000.0f * s, 0.0f);
        PersonRecord& p = mtPersons[i];
        // His destination lies 3000 behind him (5000 against 2000), past the 2048 needed, so only
        // the ball's position and his behaviour decide between the cases.
        p.targetX = 2000.0f * s;
        p.behaviour = uint8_t(behaviour);
        p.fieldZone = 4;
        p.formationPos = 5;  // no branch after the central lane's
        // Overrides the fixture's 0, with which the run chance could not succeed.
        p.currentRating = 99;
        // Seeded as the last step before the call, so that nothing in the staging can shift the
        // draws and both sides start from the same number.
        mtSetRandomSeed(seed);
        return aiTestBehaviour18(i);
    }
};

// He stands at advance 5000, so a ball at 7047 is 2047 ahead and allowed, while 7049 is 2049 ahead
// and refused.
TEST_F(LineRunnerTest, DepthTestsInTheAttackFrameForBothSides) {
    struct Case {
        int behaviour;
        float ballAdvance;
        bool mayRun;
        const char* what;
    };
    const Case cases[] = {
        {8, 4000.0f, true, "free, the ball 1000 behind"},
        {18, 4000.0f, true, "running, the ball 1000 behind"},
        {8, 7047.0f, true, "the ball 2047 ahead"},
        {8, 7049.0f, false, "the ball 2049 ahead"},
        {8, -4000.0f, true, "the ball far behind"},
        {24, 4000.0f, false, "in another run"},
    };
    for (const Case& c : cases) {
        int yes = 0;
        // The run hangs on chance, so one seed proves little: an allowed case must succeed for at
        // least one of 60 seeds, a refused one for none.
        for (uint32_t seed = 1; seed <= 60; seed++) {
            const bool a = answers(0, c.behaviour, c.ballAdvance, seed);
            // Read before the mirrored call, which sets the seed anew. Equal seeds afterwards show
            // that both sides drew equally often, not just that they answered alike.
            const uint32_t after = mtGetRandomSeed();
            EXPECT_EQ(answers(1, c.behaviour, c.ballAdvance, seed), a) << c.what << " seed " << seed;
            EXPECT_EQ(mtGetRandomSeed(), after) << c.what << " seed " << seed;
            yes += a ? 1 : 0;
        }
        if (c.mayRun) EXPECT_GT(yes, 0) << c.what;
        else EXPECT_EQ(yes, 0) << c.what;
    }
}

TEST_F(ChooserTest, BackLineHolderChainTest) {
    // A back-line player in his own half, at least 2048 behind the ball,
    // holds the line behind the play.
    struct Case {
        const char* name;
        uint8_t formPos;
        float x;
        uint8_t holder;
        int already;
        bool pass;
    };
    // The ball is at x 0, so x is also his depth behind it: -2048 passes and -2000 fails, which
    // makes the bound inclusive. One team-mate already in 29 is tolerated, two are not.
    const Case cases[] = {
        {"holds", 2, -2500.0f, 3, 0, true},
        {"other half", 2, 100.0f, 3, 0, false},
        {"no holder", 2, -2500.0f, 0, 0, false},
        {"not back line", 3, -2500.0f, 3, 0, false},
        {"two already", 2, -2500.0f, 3, 2, false},
        {"one already", 2, -2500.0f, 3, 1, true},
        {"2048 behind the ball", 2, -2048.0f, 3, 0, true},
        {"too near the ball", 2, -2000.0f, 3, 0, false},
    };
    for (const Case& c : cases) {
        aiBehaviourReset();
        pitch::ballStill(0.0f, 0.0f);
        stand(6, c.x, 1000.0f);
        PersonRecord& p = mtPersons[6];
        p.behaviour = BEH_8_ATTACK_SHAPE;
        p.formationPos = c.formPos;
        p.currentRating = 99;
        BallHolder = c.holder;
        // Persons 9 and 10 are the ones counted. Both are written in each row, so a 29 from the
        // row before does not linger.
        for (int k = 0; k < 2; k++) mtPersons[9 + k].behaviour = uint8_t(k < c.already ? 29 : 8);
        EXPECT_EQ(aiTestBehaviour29(6), c.pass) << c.name;
    }
}

// An answer of 1 ends the behaviour and 0 lets it go on; a behaviour number without a rule goes on
// even in zone 5 with the ball lost.
TEST_F(ChooserTest, EndConditions) {
    struct Case {
        const char* name;
        int behaviour;
        float x, z;
        uint8_t zone;
        bool lacksBall;
        uint8_t expect;
    };
    // The rows bracket the limits without pinning them: in zone 4 behaviour 17 ends at width 2000
    // but not at 2400, 22 ends between 5100 and 5200 wide, and 23 between 5800 and 5900 from the
    // ball.
    const Case cases[] = {
        {"17 holder kept", 17, 0.0f, 3000.0f, 0, false, 0},
        {"17 central in zone 4", 17, 0.0f, 2000.0f, 4, false, 1},
        {"17 wide in zone 4", 17, 0.0f, 2400.0f, 4, false, 0},
        {"17 lost ball", 17, 0.0f, 3000.0f, 0, true, 1},
        {"22 wide", 22, 0.0f, 5200.0f, 0, false, 1},
        {"22 inside", 22, 0.0f, 5100.0f, 0, false, 0},
        {"22 zone 4", 22, 0.0f, 100.0f, 4, false, 1},
        {"23 far from the ball", 23, 0.0f, 5900.0f, 0, false, 1},
        {"23 near the ball", 23, 0.0f, 5800.0f, 0, false, 0},
        {"23 zone 4", 23, 0.0f, 100.0f, 4, false, 1},
        {"unknown", 40, 0.0f, 0.0f, 5, true, 0},
    };
    for (const Case& c : cases) {
        // A holder is present in all the rows, so that 17 does not end merely for want of one.
        BallHolder = 3;
        pitch::ballStill(0.0f, 0.0f);
        stand(6, c.x, c.z);
        mtPersons[6].fieldZone = c.zone;
        SideOutOfPossession[mtTeamOfGroup(0)] = c.lacksBall;
        EXPECT_EQ(aiBehaviourShouldEnd(6, c.behaviour), c.expect) << c.name;
    }
    // Only the missing holder may end 17 here. The last row left the side without the ball, which
    // ends 17 by itself, so that flag is cleared too.
    BallHolder = 0;
    SideOutOfPossession[mtTeamOfGroup(0)] = 0;
    EXPECT_EQ(aiBehaviourShouldEnd(6, 17), 1) << "nobody holds the ball";
}

// Following a runner lasts while some unmarked outfield opponent is on his
// run (action state 5, steps 129 and 130); nobody left ends it.
TEST_F(ChooserTest, FollowingARunnerEndsWhenNoUnmarkedRunnerIsLeft) {
    // runner is the person put on a run, 0 for nobody; markedBy is the person already on him, 0
    // for unmarked.
    struct Case {
        const char* name;
        int runner;
        uint8_t state, step, markedBy;
        uint8_t expect;
    };
    // Person 6 belongs to the first side, so the opponents searched are 13 to 22. The rows use
    // both ends of that range, and the neighbours 128 and 131 of the two running steps.
    const Case cases[] = {
        {"nobody runs", 0, 7, 0, 0, 1},
        {"first outfield opponent at 129", 13, 5, 129, 0, 0},
        {"last outfield opponent at 130", 22, 5, 130, 0, 0},
        {"step 128 is no run", 15, 5, 128, 0, 1},
        {"step 131 is no run", 15, 5, 131, 0, 1},
        {"another state at 129", 15, 6, 129, 0, 1},
        {"a marked runner", 15, 5, 129, 4, 1},
        {"the opponents' keeper", 12, 5, 129, 0, 1},
        {"a team-mate runs", 7, 5, 129, 0, 1},
    };
    for (const Case& c : cases) {
        // Everyone is reset first: a runner left over from an earlier row would keep the behaviour
        // going and hide a wrong answer.
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].actionState = ACT_7_MOVE_TO_POSITION;
            mtPersons[i].actionStep = 0;
            mtPersons[i].markedBy = 0;
        }
        if (c.runner) {
            mtPersons[c.runner].actionState = c.state;
            mtPersons[c.runner].actionStep = c.step;
            mtPersons[c.runner].markedBy = c.markedBy;
        }
        EXPECT_EQ(aiBehaviourShouldEnd(6, 50), c.expect) << c.name;
    }
}

// Places and moves the side's own keeper, person 1, and asks whether behaviour 52 may stop.
TEST_F(ChooserTest, GoalMouthEndsByTheKeeperPosition) {
    struct Case {
        float kx, kz;
        int32_t speed;
        bool lacksBall;
        uint8_t expect;
    };
    // Without the ball, a keeper running at 500 ends it at x -9300 but not at -9200; at -6800 he
    // ends it standing still, but not at speed 10. At width 2400 even a standing keeper at -9300
    // does not. With the ball won, it ends while he is at -100 and goes on at 100.
    const Case cases[] = {
        {-9300.0f, 0.0f, 500, true, 1}, {-9200.0f, 0.0f, 500, true, 0}, {-6800.0f, 0.0f, 0, true, 1},
        {-6800.0f, 0.0f, 10, true, 0},   {-9300.0f, 2400.0f, 0, true, 0}, {-100.0f, 0.0f, 0, false, 1},
        {100.0f, 0.0f, 0, false, 0},
    };
    for (const Case& c : cases) {
        stand(1, c.kx, c.kz);
        mtPersons[1].runSpeed = c.speed;
        SideOutOfPossession[mtTeamOfGroup(0)] = c.lacksBall;
        EXPECT_EQ(aiBehaviourShouldEnd(6, 52), c.expect) << c.kx << " " << c.speed;
    }
}

// Person 4 is the holder and 6 the only possible mate. hx and mx are their x values, and the codes
// are their formation positions.
TEST_F(ChooserTest, SupportPartnerThresholds) {
    struct Case {
        const char* name;
        uint8_t holderPos, mateCode;
        float hx, mx;
        bool taken;
    };
    // A holder at 2304 is accepted and one at 2303 refused. In the second pass a mate 4000 ahead
    // (7000 against 3000) is within 4096, while one 4200 ahead is not.
    const Case cases[] = {
        {"left mate behind", 3, 8, 3000.0f, 2500.0f, true},
        {"holder too deep", 3, 8, 2303.0f, 2000.0f, false},
        {"holder at 2304", 3, 8, 2304.0f, 2000.0f, true},
        {"mate ahead: the second pass takes him", 3, 8, 3000.0f, 3100.0f, true},
        {"mate beyond the partner line", 3, 8, 9000.0f, 8980.0f, false},
        {"holder code 7 refuses the left", 7, 8, 3000.0f, 2500.0f, true},  // second pass takes him
        {"holder not a defender", 8, 9, 3000.0f, 2500.0f, false},
        {"right mate", 1, 9, 3000.0f, 2500.0f, true},
        {"second pass ahead within 4096", 3, 17, 3000.0f, 7000.0f, true},
        {"second pass too far ahead", 3, 17, 3000.0f, 7200.0f, false},
    };
    // Position 40 fits neither role, so a row's outcome rests on persons 4 and 6 alone, whose
    // positions are set in the loop.
    for (int i = 1; i <= 11; i++) mtPersons[i].formationPos = 40;  // nobody else qualifies
    for (const Case& c : cases) {
        aiBehaviourReset();
        stand(4, c.hx, 0.0f);
        stand(6, c.mx, 1000.0f);
        mtPersons[4].formationPos = c.holderPos;
        mtPersons[6].formationPos = c.mateCode;
        aiPickSupportPartner(4);
        EXPECT_EQ(SupportPartner[0], c.taken ? 6 : 0) << c.name;
        EXPECT_EQ(SupportPartnerPlan[0], c.taken ? 4 : 0) << c.name;
    }
    // A partner running behaviour 16 already blocks a new pick; the holder's own pick is dropped.
    aiBehaviourReset();
    // The same set-up as the first row, where 6 was taken. The only new facts are the old pick and
    // person 8 in behaviour 16, so an empty slot is down to them.
    stand(4, 3000.0f, 0.0f);
    stand(6, 2500.0f, 1000.0f);
    mtPersons[4].formationPos = 3;
    mtPersons[6].formationPos = 8;
    SupportPartner[0] = 7;
    SupportPartnerPlan[0] = 4;
    mtPersons[8].behaviour = BEH_16_COVER_MATE;
    aiPickSupportPartner(4);
    EXPECT_EQ(SupportPartner[0], 0);
}

// One timer step per row. The gauge falls by 3 in zone 0, by 2 in zone 2 and by 1 in zone 3, and
// rises by 1 in zone 4. It stops at 0 rather than wrapping, and in zone 5 it does not pass
// mtSteps(20).
TEST_F(ChooserTest, TimerStepMovesThePressGaugeByTheDefendingZone) {
    struct Case {
        uint8_t zone, before, after;
    };
    const uint8_t top = mtSteps(20);
    const Case cases[] = {{0, 5, 2}, {1, 2, 0}, {2, 5, 3}, {3, 5, 4}, {3, 0, 0}, {4, 5, 6}, {5, top, top}};
    for (const Case& c : cases) {
        aiBehaviourReset();
        // All ten outfield opponents get the same zone, so it does not matter which of them the
        // step reads.
        for (int i = 13; i <= 22; i++) mtPersons[i].fieldZone = c.zone;
        PressGauge = c.before;
        // The other two counters start at fixed values in each row: the cooldown must run from 1
        // to 0, and a pressure count of 200 must come down to mtSteps(40).
        ForwardRunCooldown = 1;
        HolderPressureCount = 200;
        aiRunTimers();
        EXPECT_EQ(PressGauge, c.after) << int(c.zone) << " " << int(c.before);
        EXPECT_EQ(ForwardRunCooldown, 0);
        EXPECT_EQ(HolderPressureCount, mtSteps(40));
    }
}

}  // namespace

namespace {

// Goes in through taiRunBehaviour instead of calling a chooser, so it tests which behaviour
// numbers lead to which chooser.
TEST_F(ChooserTest, DispatcherRunsTheChooserOfTheBehavioursRange) {
    // Every frame is every person's think frame here: the chooser is under
    // test. The table is given back as found.
    uint8_t saved[33];
    // The whole table is copied out and later copied back, so saved must have exactly as many
    // entries as FrameStepTable.
    std::copy(std::begin(FrameStepTable), std::end(FrameStepTable), saved);
    mtFillFrameStepTable();
    // Must come after the fill, which would overwrite the entry again.
    FrameStepTable[22] = 1;
    struct Case {
        int behaviour;
        uint8_t* pick;
        int after;
    };
    // Numbers 8 and 35 lead to the attacking chooser, 36 and 54 to the defending one. For 7, 38,
    // 40 and 57 a pick is waiting as well, and the unchanged number shows that no chooser took it.
    const Case cases[] = {
        {8, &KeyAttackers[0], 9},      {35, &KeyAttackers[1], 10}, {36, &PickForBehaviour48, 48},
        {54, &PickForBehaviour53, 53}, {38, &PickForBehaviour48, 38}, {40, &PickForBehaviour48, 40},
        {7, &KeyAttackers[0], 7},      {57, &PickForBehaviour48, 57},
    };
    for (const Case& c : cases) {
        aiBehaviourReset();
        // The handlers of the behaviours reached stand still: only the chooser decides here.
        for (int b : {9, 10, 38, 40, 48, 53, 57}) aiRegisterBehaviour(b, [](int) {});
        // Person 6 stands in for the attacking side and 16 for the defending one. Behaviour 7 has
        // to be named separately, because its result is neither 9 nor 10.
        PersonRecord& p = mtPersons[c.after == 9 || c.after == 10 || c.behaviour == BEH_7_RESTART_SHAPE ? 6 : 16];
        p.behaviour = uint8_t(c.behaviour);
        p.actionState = ACT_7_MOVE_TO_POSITION;
        *c.pick = p.index;
        taiRunBehaviour(p.index);
        // 35 and 54 are unused numbers: a chosen behaviour replaces them first.
        EXPECT_EQ(p.behaviour, c.after) << c.behaviour;
    }
    // The checks above are EXPECTs, which do not leave the test on failure, so this line is still
    // reached. An ASSERT in the loop could skip it and hand later tests the altered table.
    std::copy(std::begin(saved), std::end(saved), FrameStepTable);
}

}  // namespace

namespace {

// Stages one clear case: person 6 is free, 5000 from the ball, and opponent 16 is nearer at 4000
// in almost the same direction. The tests then vary angle, distance or zone one at a time.
class SupportFourTest : public ChooserTest {
protected:
    void SetUp() override {
        ChooserTest::SetUp();
        BallHolder = 3;
        // Attack-signed, so that a fixture with the ends swapped reads the same.
        const float s = mtPersons[6].side ? -1.0f : 1.0f;
        sideFocus[0][0] = sideFocus[1][0] = -2000.0f * s;
        for (int i : {6, 7}) {
            stand(i, 500.0f * s, 1000.0f);
            mtPersons[i].formationPos = 17;
            mtPersons[i].fieldZone = 0;
            mtPersons[i].ballDist = 5000;
            mtPersons[i].angleToBall = 0;
        }
        mtPersons[7].behaviour = BEH_36_DEFEND_SHAPE;  // not free: only 6 may be picked
        // Puts the other opponents out of account at distance 60000. That also holds when a test
        // turns person 6 to their angle of 30000.
        for (int i = 12; i <= 22; i++) {
            mtPersons[i].ballDist = 60000;
            mtPersons[i].angleToBall = 30000;
        }
        stand(16, 2000.0f * s, 1000.0f);
        mtPersons[16].ballDist = 4000;
        // 1000 off person 6's angle of 0, inside the tolerance of 1280 tested below.
        mtPersons[16].angleToBall = 1000;
    }
};

// The slot thresholds 32, 60, 160 and 224 are 256ths of a turn: read on the
// raw angle they would leave nearly every direction in slot 0, and the side
// could never have its four supporters.
TEST_F(SupportFourTest, SlotByTheBallAngleInTwoHundredFiftySixthsOfATurn) {
    // The raw angle is divided by 256 and the fraction dropped: 8447 gives 32 and stays in slot 0,
    // 8448 gives 33 and moves to slot 1. The limits 32, 60 and 160 still belong to the lower slot,
    // but 224 does not: 57343 gives 223, slot 3, and 57344 gives 224, back in slot 0.
    const std::pair<uint16_t, int> cases[] = {{0, 0},         {255, 0},      {8447, 0},     {8448, 1},
                                              {15615, 1},     {15616, 2},    {41215, 2},    {41216, 3},
                                              {57343, 3},     {57344, 0},    {65535, 0},    {12000, 1},
                                              {30000, 2},     {50000, 3}};
    for (const auto& c : cases) {
        aiBehaviourReset();
        BallHolder = 3;
        mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
        mtPersons[6].angleToBall = c.first;
        // The opponent turns along with him, so the angle between them stays 0 and only the slot
        // can change.
        mtPersons[16].angleToBall = c.first;
        aiPickSupportFour();
        // Checks all four slots, so a supporter entered in two of them fails as well.
        for (int k = 0; k < 4; k++) EXPECT_EQ(SupportFour[k], k == c.second ? 6 : 0) << c.first << " slot " << k;
        EXPECT_EQ(SupportFourMarker[6], 16) << c.first;
    }
}

// Both 6 and 7 qualify from the start, in different slots, so an empty slot 2 after the first run
// can only come from the limit of one.
TEST_F(SupportFourTest, OnePickPerRunAndTwoSupportersInTwoQuarters) {
    aiBehaviourReset();
    BallHolder = 3;
    mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
    mtPersons[7].behaviour = BEH_8_ATTACK_SHAPE;
    mtPersons[7].angleToBall = 30000;  // the quarter behind: slot 2
    // Person 7 needs an opponent of his own: 17 is nearer the ball, 4000 against 5000, and only
    // 500 off his angle.
    stand(17, mtPersons[16].pos[0], -1000.0f);
    mtPersons[17].ballDist = 4000;
    mtPersons[17].angleToBall = 30500;
    aiPickSupportFour();
    EXPECT_EQ(SupportFour[0], 6);
    EXPECT_EQ(SupportFour[2], 0) << "one new supporter per run";
    // Person 6 now runs the support he was picked for. No reset comes between the runs, since his
    // slot has to carry over while 7 is added.
    mtPersons[6].behaviour = BEH_17_SUPPORT_HOLDER;
    aiPickSupportFour();
    EXPECT_EQ(SupportFour[0], 6);
    EXPECT_EQ(SupportFour[2], 7);
    EXPECT_EQ(SupportFourMarker[7], 17);
}

// The opponent's distance is scaled by the supporter's zone before the two are compared, and the
// supporter must be strictly farther. Zone 3 takes the full 4000, so 4001 is picked and 4000 is
// not.
TEST_F(SupportFourTest, NearerOpponentByTheZoneScale) {
    struct Case {
        uint8_t zone;
        uint32_t mine;
        bool picked;
    };
    // The opponent is 4000 from the ball: 3000 scaled by 6/8, 3500 by 7/8.
    const Case cases[] = {{0, 3001, true}, {0, 3000, false}, {1, 3001, true}, {2, 3501, true},
                          {2, 3500, false}, {3, 4001, true}, {3, 4000, false}};
    for (const Case& c : cases) {
        aiBehaviourReset();
        BallHolder = 3;
        mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
        mtPersons[6].fieldZone = c.zone;
        mtPersons[6].ballDist = c.mine;
        aiPickSupportFour();
        EXPECT_EQ(SupportFour[0], c.picked ? 6 : 0) << int(c.zone) << " " << c.mine;
    }
    // Past the tolerance of the ball angle nobody is tracked.
    aiBehaviourReset();
    BallHolder = 3;
    mtPersons[6].behaviour = BEH_8_ATTACK_SHAPE;
    mtPersons[6].fieldZone = 0;
    mtPersons[6].ballDist = 5000;
    // Person 6 is at angle 0, so this is the difference itself: 1280 is already too far, 1279 is
    // still tracked.
    mtPersons[16].angleToBall = 1280;
    aiPickSupportFour();
    EXPECT_EQ(SupportFour[0], 0);
    mtPersons[16].angleToBall = 1279;
    // Run again without a reset; the run before left slot 0 empty, so the 6 must come from this
    // one.
    aiPickSupportFour();
    EXPECT_EQ(SupportFour[0], 6);
}

}  // namespace
