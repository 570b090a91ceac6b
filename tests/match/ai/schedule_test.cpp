// The team step's schedule: which routine runs at which step of the two
// cycles, at 60 and at 50 frames a second, in and out of open play.
#include <gtest/gtest.h>

#include <vector>

#include "match/ai/marking.h"
#include "match/ai/schedule.h"
#include "match/ai/services.h"
#include "match/ai/threat.h"
#include "match/ai/zonegrid.h"
#include "match/control/queries/areas.h"
#include "match/core/actionstates.h"
#include "match/core/behaviours.h"
#include "match/core/reads.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/camera/aireads/teamlines.h"
#include "match/teamai/tacticlevel.h"
#include "support/passpitch.h"
#include "support/scripteddraws.h"

namespace {

class ScheduleTest : public PassPitch {
protected:
    void SetUp() override {
        PassPitch::SetUp();
        SideOutOfPossession[mtTeamOfGroup(0)] = 0;  // side 0 has the ball
        SideOutOfPossession[mtTeamOfGroup(1)] = 1;
        for (int i = 1; i <= 22; i++) pitch::place(i, i <= 11 ? -1000.0f : 1000.0f, float(i) * 300.0f - 3000.0f);
    }
    void TearDown() override {
        sysMotionBankPtr->baseFrameStep = 1.0f;
        PassPitch::TearDown();
    }
    static constexpr uint8_t kNoSearch = 77;
    // Runs steps 0..n-1 and records which of the observed routines ran.
    struct Step {
        bool rating, close, grid, nearest;
    };
    std::vector<Step> run(int n) {
        std::vector<Step> out;
        for (int s = 0; s < n; s++) {
            mtFrameCounter = uint32_t(s);
            const uint8_t cycle = ThreatCycle;
            UncoveredThreat = 1;  // the close assignment clears it first of all
            mtPersons[5].pos[0] = float(s);  // moves one unit a step: the grid's column follows only on a rebuild
            mtPersons[5].zoneCol = -5;
            mtPersons[3].markedBy = kNoSearch;  // the nearest-marker search rewrites it
            aiRunTeamSchedule();
            out.push_back({ThreatCycle != cycle, UncoveredThreat == 0, mtPersons[5].zoneCol != -5,
                           mtPersons[3].markedBy != kNoSearch});
        }
        return out;
    }
};

TEST_F(ScheduleTest, OpenPlayAtSixtyFramesRatesEveryTwentyAndMarksTenLater) {
    const std::vector<Step> got = run(60);
    for (int s = 0; s < 60; s++) {
        EXPECT_EQ(got[size_t(s)].rating, s % 20 == 0) << "step " << s;
        EXPECT_EQ(got[size_t(s)].close, s % 20 == 10) << "step " << s;
        EXPECT_EQ(got[size_t(s)].grid, s % 10 == 6) << "step " << s;
        EXPECT_EQ(got[size_t(s)].nearest, s % 20 == 6 || s % 20 == 16) << "step " << s;
    }
    EXPECT_EQ(AiWarmupCount, 3);
}

TEST_F(ScheduleTest, OutsideOpenPlayOnlyTheRatingRunsInTheFirstCycle) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);  // a free kick
    const std::vector<Step> got = run(40);
    for (int s = 0; s < 40; s++) {
        EXPECT_EQ(got[size_t(s)].rating, s % 20 == 0) << "step " << s;
        EXPECT_FALSE(got[size_t(s)].close) << "step " << s;
        EXPECT_EQ(got[size_t(s)].nearest, s % 20 == 0) << "step " << s << ": the markers found with the rating";
        EXPECT_EQ(got[size_t(s)].grid, s % 10 == 6) << "step " << s;  // the second cycle runs everywhere
    }
}

TEST_F(ScheduleTest, TheSecondCycleRefreshesTopSpeedsAtItsEighthStepInEverySituation) {
    // Receive runs and sprints aim at the top speed: left at 0 a runner stalls.
    SquadParamRecord& sq = *mtPersonSquad(&mtPersons[3]);
    sq.maxStamina = 2000;
    sq.stamina = 500;             // tired: (1000 - 500) / (1000 / 20) = 10
    sq.ability[1] = 70u << 14;    // pace rescaled to 50
    for (uint8_t situation : {uint8_t(1), uint8_t(2)}) {
        mtSetSeqState(SEQ_1_SITUATION, situation);
        for (int s = 0; s < 20; s++) {
            mtFrameCounter = uint32_t(s);
            mtPersons[3].topSpeed = -1;
            aiRunTeamSchedule();
            const int32_t want = s % 10 == 8 ? 50 * 12 - 16 * 10 + 7542 : -1;
            EXPECT_EQ(mtPersons[3].topSpeed, want) << "situation " << int(situation) << " step " << s;
        }
    }
}

TEST_F(ScheduleTest, OnlyAKeepersGuardedBallIsTheKeepersBall) {
    // The ball update raises the guard for any owner with the ball at his
    // feet; the team decisions stop only for a keeper's.
    mtPersons[1].formationPos = 0;
    mtPersons[5].formationPos = 9;
    struct Case {
        uint8_t guard, owner;
        bool keepers;
    } const cases[] = {{1, 1, true}, {1, 12, true}, {1, 5, false}, {1, 13, false}, {0, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        ReceptionGuard = c.guard;
        BallOwner = c.owner;
        EXPECT_EQ(aiKeeperBallUp(), c.keepers) << int(c.guard) << " " << int(c.owner);
    }
}

TEST_F(ScheduleTest, KeepersBallStopsTheOpenPlayCycle) {
    ReceptionGuard = 1;
    BallOwner = 1;  // the keeper's ball: the guard with a keeper owning it
    mtPersons[1].formationPos = 0;
    const std::vector<Step> got = run(20);
    EXPECT_TRUE(got[0].rating);
    EXPECT_FALSE(got[10].close);
}

// A cycle of recording tasks shows the due rule and the order.
std::vector<int> ran;
void taskA() { ran.push_back(0); }
void taskB() { ran.push_back(1); }
void taskC() { ran.push_back(2); }

TEST_F(ScheduleTest, AtFiftyFramesEverySlotStillRunsOncePerCycle) {
    sysMotionBankPtr->baseFrameStep = 1.2f;  // 50 frames a second
    mtFillFrameStepTable();
    ASSERT_EQ(mtSteps(20), 17);
    ASSERT_EQ(mtSteps(10), 8);
    for (const AiTeamTask& t : aiPickerCycle) {
        int runs = 0;
        for (uint32_t n = 0; n < 8; n++) runs += aiScheduleDue(n, 10, t.frames);
        EXPECT_EQ(runs, 1) << int(t.frames);
    }
    for (const AiTeamTask& t : aiOpenPlayCycle) {
        int runs = 0;
        for (uint32_t n = 0; n < 17; n++) runs += aiScheduleDue(n, 20, t.frames);
        EXPECT_EQ(runs, 1) << int(t.frames);
    }
}

TEST_F(ScheduleTest, SlotRoundedOntoThePeriodRunsRightAfterPhaseZero) {
    sysMotionBankPtr->baseFrameStep = 2.0f;  // 30 steps a second: 9 frames round to 5 steps, the period
    mtFillFrameStepTable();
    ASSERT_EQ(mtSteps(10), 5);
    ASSERT_EQ(mtSteps(9), 5);
    ASSERT_EQ(mtSteps(3), 2);
    const AiTeamTask tasks[] = {{0, taskA}, {3, taskB}, {9, taskC}};
    struct Case {
        uint32_t counter;
        std::vector<int> want;
    };
    const Case cases[] = {
        {0, {0, 2}}, {5, {0, 2}}, {10, {0, 2}}, {2, {1}}, {7, {1}}, {3, {}}, {4, {}}, {9, {}},
    };
    for (const Case& c : cases) {
        ran.clear();
        aiRunCycle(tasks, 3, 10, c.counter);
        EXPECT_EQ(ran, c.want) << "counter " << c.counter;
    }
}

TEST_F(ScheduleTest, OpenPlayCycleHoldsTheRoutinesInTheirSlots) {
    struct Slot {
        uint8_t frames;
        void (*run)();
    };
    const Slot want[] = {{0, aiRateAttackerThreat}, {2, aiPickCoverRunner},    {4, aiMarkKeyAttackers},
                         {6, aiFindNearestMarkers}, {8, aiRestoreSavedMarks},  {10, aiAssignCloseMarkers},
                         {14, aiAssignZoneMarkers}, {16, aiFindNearestMarkers}};
    for (const Slot& w : want) {
        bool found = false;
        for (const AiTeamTask& t : aiOpenPlayCycle) found = found || (t.frames == w.frames && t.run == w.run);
        EXPECT_TRUE(found) << int(w.frames);
    }
}

}  // namespace

namespace {

// Every new play situation (a restart, the return to open play, a new stage)
// makes the pickers wait for the rating's first runs again; a step of the
// situation or a restored state does not.
TEST_F(ScheduleTest, ANewPlaySituationStartsTheWarmupAgain) {
    struct Case {
        const char* what;
        void (*write)();
        bool cleared;
    };
    static const uint8_t kHeld[10] = {2, 3, 5, 0, 0, 0, 0, 0, 0, 0};
    const Case cases[] = {
        {"open play starts", [] { mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY); }, true},
        {"a throw-in starts", [] { mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN); }, true},
        {"the next situation in order", [] { mtAdvanceSeqState(SEQ_1_SITUATION); }, true},
        {"a new match stage", [] { mtSetSeqState(SEQ_0_STAGE, STAGE_2_PERIOD); }, true},
        {"a step of the situation", [] { mtSetSeqState(SEQ_2_STEP, 7); }, false},
        {"the next step", [] { mtAdvanceSeqState(SEQ_2_STEP); }, false},
        {"a restored state", [] { mtSetSeqStateAll(kHeld); }, false},
    };
    for (const Case& c : cases) {
        mtSetSeqStateAll(kHeld);
        AiWarmupCount = 200;
        c.write();
        EXPECT_EQ(AiWarmupCount, c.cleared ? 0 : 200) << c.what;
    }
    // From open play's start the pickers' gate stays shut until the rating
    // has run steps(16) times.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    int runs = 0;
    while (!aiTeamGate() && runs < 300) {
        aiRateAttackerThreat();
        runs++;
    }
    EXPECT_EQ(runs, int(mtSteps(16)));
}


// The cover runner (behaviour 50): the first unmarked man of the side
// without the ball in the kick's steps 129 or 130 is followed by the man of
// the side with the ball, not one of its two active men, nearest the point
// 1536 from him toward the goal he attacks; none in those steps, a marked
// one or the shut gate picks nobody; a team-mate already in behaviour 50
// further toward that goal keeps the pick as it is.
TEST_F(ScheduleTest, CoverRunnerFollowsAnUnmarkedManInTheKicksLastSteps) {
    struct Case {
        const char* what;
        uint16_t step;
        uint8_t markedBy;
        uint8_t warmup;
        bool aheadInBehaviour50;  // person 4 in behaviour 50, further on than the kicker
        uint8_t want;
    };
    constexpr uint8_t kBefore = 9, kNear = 7;
    const Case cases[] = {
        {"step 129", 129, 0, 16, false, kNear},
        {"step 130", 130, 0, 16, false, kNear},
        {"step 128", 128, 0, 16, false, 0},
        {"step 131", 131, 0, 16, false, 0},
        {"a marked kicker", 129, 3, 16, false, 0},
        {"the gate still shut (15 ratings since the restart)", 129, 0, 15, false, 0},
        {"a team-mate ahead already follows", 129, 0, 16, true, kBefore},
    };
    for (const Case& c : cases) {
        SetUp();
        AiWarmupCount = c.warmup;
        const int D = 15;
        PersonRecord& d = mtPersons[D];
        d.actionState = ACT_5_KICK;
        d.actionStep = c.step;
        d.markedBy = c.markedBy;
        const float sd = mtSideSign(&d);
        place(kNear, d.pos[0] + 1536.0f * sd, d.pos[2]);
        taiSideActivePair[mtPersons[2].side & 1][0] = 2;  // the side's active men are never picked
        place(2, d.pos[0] + 1536.0f * sd, d.pos[2] + 10.0f);
        if (c.aheadInBehaviour50) {
            mtPersons[4].behaviour = BEH_50_FOLLOW_RUNNER;
            place(4, d.pos[0] + 3000.0f * sd, 0.0f);
        }
        PickForBehaviour50 = kBefore;
        aiPickCoverRunner();
        EXPECT_EQ(PickForBehaviour50, c.want) << c.what;
    }
}

// The screening runner (behaviour 31), with the focus deep in the own half
// of the side with the ball: the first of its men in behaviour 8 on codes
// 10-14, 17, 19 or 21 within 4364.5 of the ball in z; with no such man the
// pick is left as it was (none).
TEST_F(ScheduleTest, ScreeningRunnerOnlyFromTheShapesMiddleMen) {
    struct Case {
        const char* what;
        uint8_t code;
        float dz;  // from the ball
        uint8_t want;
    };
    const Case cases[] = {
        {"code 12 beside the ball", 12, 1000.0f, 5},
        {"code 21, 4364 off", 21, 4364.0f, 5},
        {"code 21, 4365 off", 21, 4365.0f, 0},
        {"code 15", 15, 1000.0f, 0},
        {"code 18", 18, 1000.0f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        AiWarmupCount = 16;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].behaviour = BEH_2_FREE_KICK_SETUP;
            mtPersons[i].formationPos = 30;
        }
        PersonRecord& p = mtPersons[5];
        const float s = mtSideSign(&p);
        pitch::ballStill(-9000.0f * s, 0.0f);  // deep in the own half of the side with the ball
        ASSERT_TRUE(plFocusOwnBeyond6016(5));
        p.behaviour = BEH_8_ATTACK_SHAPE;
        p.formationPos = c.code;
        place(5, -8000.0f * s, c.dz);
        PickForBehaviour31 = 0;
        aiPickRunnerFor31();
        EXPECT_EQ(PickForBehaviour31, c.want) << c.what;
    }
}

// The holding runner (behaviour 20) of the side with the ball, with the focus
// deep in the half it attacks. Person E (second of the side) is a plain
// middle man who fails the run chance: only the second pass takes him, so a
// pick of the later candidate C shows the first pass accepted C.
TEST_F(ScheduleTest, HoldingRunnerFirstPassByCodeRoleAndLine) {
    struct Case {
        const char* what;
        uint8_t code, role, rating, beh;
        bool flags;        // squad flag bits of word F
        float x;           // times the side's sign; the line limit is 1000
        bool eQualifies;   // E passes the run chance as well
        uint8_t tactic;
        bool focusDeep;
        char want;         // 'C', 'E' or '0'
    };
    constexpr uint8_t B8 = BEH_8_ATTACK_SHAPE, B20 = BEH_20_HOLDING_MID;
    const Case cases[] = {
        {"code 12 on the line", 12, 1, 80, B8, false, 1000.0f, false, 0, true, 'C'},
        {"code 12 past the line", 12, 1, 80, B8, false, 1001.0f, false, 0, true, 'E'},
        {"code 10", 10, 1, 80, B8, false, 0.0f, false, 0, true, 'C'},
        {"code 14", 14, 1, 80, B8, false, 0.0f, false, 0, true, 'C'},
        {"code 9", 9, 1, 80, B8, false, 0.0f, false, 0, true, 'E'},
        {"code 15", 15, 1, 80, B8, false, 0.0f, false, 0, true, 'E'},
        {"code 16", 16, 1, 80, B8, false, 0.0f, false, 0, true, 'E'},
        {"code 17, role class 0", 17, 1, 80, B8, false, 0.0f, false, 0, true, 'C'},
        {"code 21, role class 0", 21, 1, 80, B8, false, 0.0f, false, 0, true, 'C'},
        {"code 22, role class 0", 22, 1, 80, B8, false, 0.0f, false, 0, true, 'E'},
        {"code 24", 24, 1, 80, B8, false, 0.0f, false, 0, true, 'E'},
        {"code 19, role class 2", 19, 4, 80, B8, false, 0.0f, false, 0, true, 'E'},
        {"code 19, role class 1", 19, 3, 80, B8, false, 0.0f, false, 0, true, 'C'},
        {"code 19, role class 1 with the squad flags", 19, 3, 80, B8, true, 0.0f, false, 0, true, 'E'},
        {"code 19, role class 0 with the squad flags", 19, 1, 80, B8, true, 0.0f, false, 0, true, 'C'},
        {"code 12, rating 1: no chance", 12, 1, 1, B8, false, 0.0f, false, 0, true, 'E'},
        {"E qualifies first", 12, 1, 80, B8, false, 0.0f, true, 0, true, 'E'},
        {"C already holds: before an earlier plain man", 12, 1, 80, B20, false, 0.0f, true, 0, true, 'C'},
        {"C in another behaviour", 12, 1, 80, BEH_36_DEFEND_SHAPE, false, 0.0f, false, 0, true, 'E'},
        {"tactic level 3", 12, 1, 80, B8, false, 0.0f, false, 3, true, 'C'},
        {"tactic level 4", 12, 1, 80, B8, false, 0.0f, false, 4, true, '0'},
        {"focus not deep", 12, 1, 80, B8, false, 0.0f, false, 0, false, '0'},
    };
    for (const Case& c : cases) {
        SetUp();
        AiWarmupCount = 16;
        const int a = aiSideFirst(0), E = a + 1, C = a + 5;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].behaviour = BEH_2_FREE_KICK_SETUP;
            mtPersons[i].formationPos = 30;
            mtPersons[i].currentRating = 0;
            mtPersons[i].aiRole[0] = 1;
        }
        const float s = aiSignOf(a);
        const int side = mtPersons[a].side & 1;
        pitch::ballStill((c.focusDeep ? 9000.0f : 0.0f) * s, 0.0f);
        ASSERT_EQ(plFocusBeyond3008(a) != 0, c.focusDeep) << c.what;
        TeamLines[side].foreLine = 2000.0f * s;
        TeamLines[side].midLine = 0.0f;
        SideTacticLevel[mtPersons[a].team & 1] = c.tactic;
        PersonRecord& e = mtPersons[E];
        e.behaviour = B8;
        e.formationPos = 12;
        e.currentRating = c.eQualifies ? 80 : 0;
        place(E, 0.0f, 0.0f);
        PersonRecord& p = mtPersons[C];
        p.behaviour = c.beh;
        p.formationPos = c.code;
        p.aiRole[0] = c.role;
        p.currentRating = c.rating;
        ability(C, 5, 28, c.flags ? 3 : 0, 3);
        place(C, c.x * s, 100.0f);
        PickForBehaviour20 = 0;
        aiPickRunnerFor20();
        const int want = c.want == 'C' ? C : c.want == 'E' ? E : 0;
        EXPECT_EQ(PickForBehaviour20, want) << c.what;
    }
}

// Keeping the pick, the shut gate, and the later passes: a man in behaviour
// 8 on codes 10-23 whatever his chance (squad flags bar codes 17 and up),
// then, by a draw unless the side has fewer forwards, one within 13465 in x
// of the offside line.
TEST_F(ScheduleTest, HoldingRunnerKeptPickAndLaterPasses) {
    struct Case {
        const char* what;
        uint8_t code, role, beh;
        bool flags;
        float fromLine;    // x from the offside line
        bool fewerForwards;
        int draw;          // the draw of 5 x tactic level 1; -1 none made
        uint8_t held;      // behaviour of the earlier pick (0 none)
        uint8_t warmup;
        char want;         // 'C', 'K' (kept) or '0'
    };
    constexpr uint8_t B8 = BEH_8_ATTACK_SHAPE;
    const Case cases[] = {
        {"earlier pick still holding", 12, 1, B8, false, 0.0f, false, -1, BEH_20_HOLDING_MID, 16, 'K'},
        {"earlier pick gone back to the shape", 12, 1, B8, false, 0.0f, false, -1, B8, 16, 'C'},
        {"shut gate clears a holding pick", 12, 1, B8, false, 0.0f, false, -1, BEH_20_HOLDING_MID, 15, '0'},
        {"second pass: code 22", 22, 1, B8, false, 0.0f, false, -1, 0, 16, 'C'},
        {"second pass: code 23", 23, 1, B8, false, 0.0f, false, -1, 0, 16, 'C'},
        {"second pass: code 24", 24, 1, B8, false, 0.0f, false, 0, 0, 16, '0'},
        {"second pass: code 9", 9, 1, B8, false, 0.0f, false, 0, 0, 16, '0'},
        {"second pass: code 16 with the flags", 16, 3, B8, true, 0.0f, false, -1, 0, 16, 'C'},
        {"second pass: role class 2", 12, 4, B8, false, 0.0f, false, 0, 0, 16, '0'},
        {"second pass: behaviour 20 is not taken", 12, 1, BEH_20_HOLDING_MID, false, 0.0f, false, 0, 0, 16, '0'},
        {"third pass: flags, zero draw", 17, 3, B8, true, 13464.0f, false, 0, 0, 16, 'C'},
        {"third pass: flags, nonzero draw", 17, 3, B8, true, 0.0f, false, 3, 0, 16, '0'},
        {"third pass: fewer forwards, no draw", 17, 3, B8, true, -13464.0f, true, -1, 0, 16, 'C'},
        {"third pass: 13466 from the line", 17, 3, B8, true, 13466.0f, true, -1, 0, 16, '0'},
        {"third pass: role class 2", 17, 4, B8, true, 0.0f, true, -1, 0, 16, '0'},
    };
    for (const Case& c : cases) {
        SetUp();
        AiWarmupCount = c.warmup;
        const int a = aiSideFirst(0), d = aiSideFirst(1), C = a + 5, K = a + 7;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].behaviour = BEH_2_FREE_KICK_SETUP;
            mtPersons[i].formationPos = 0;
            mtPersons[i].currentRating = 0;
            mtPersons[i].aiRole[0] = 1;
        }
        // Forwards (codes 29 and up): two with the ball, one or three without.
        mtPersons[a + 8].formationPos = mtPersons[a + 9].formationPos = 30;
        for (int i = d; i < d + (c.fewerForwards ? 3 : 1); i++) mtPersons[i].formationPos = 30;
        const float s = aiSignOf(a);
        const int side = mtPersons[a].side & 1;
        pitch::ballStill(9000.0f * s, 0.0f);
        TeamLines[side].foreLine = 2000.0f * s;
        TeamLines[side].midLine = 0.0f;
        TeamLines[side].rearLine2 = -500.0f;
        SideTacticLevel[mtPersons[a].team & 1] = 1;
        PersonRecord& p = mtPersons[C];
        p.behaviour = c.beh;
        p.formationPos = c.code;
        p.aiRole[0] = c.role;
        ability(C, 5, 28, c.flags ? 3 : 0, 3);
        place(C, -500.0f + c.fromLine, 100.0f);
        PickForBehaviour20 = 0;
        if (c.held) {
            mtPersons[K].behaviour = c.held;
            PickForBehaviour20 = uint8_t(K);
        }
        if (c.draw >= 0) {
            const uint32_t seed = seedForDraws({drawIs(5, c.draw)});
            ASSERT_NE(seed, 0u) << c.what;
            mtSetRandomSeed(seed);
        }
        const uint32_t before = mtGetRandomSeed();
        aiPickRunnerFor20();
        const int want = c.want == 'C' ? C : c.want == 'K' ? K : 0;
        EXPECT_EQ(PickForBehaviour20, want) << c.what;
        if (c.draw < 0) {
            EXPECT_EQ(mtGetRandomSeed(), before) << c.what << ": no draw";
        }
    }
}

// The counter holder (behaviour 53) of the side without the ball. Behind the
// candidate C a reference man may stand: R (code 19, taken from the first
// pass) or S (code 11, taken only from the second), both dearer than C by
// cost, so whoever wins shows in which pass C was first taken.
class CounterHolder : public ScheduleTest {
protected:
    int d = 0, C = 0, R = 0, S = 0, side = 0;
    float s = 1.0f;
    void SetUp() override {
        ScheduleTest::SetUp();
        AiWarmupCount = 16;
        MarkPressure = 1;
        d = aiSideFirst(1);
        C = d + 5;
        R = d + 2;
        S = d + 3;
        s = aiSignOf(d);
        side = mtPersons[d].side & 1;
        for (int i = 1; i <= 22; i++) {
            mtPersons[i].behaviour = BEH_2_FREE_KICK_SETUP;
            mtPersons[i].formationPos = 0;
            mtPersons[i].currentRating = 0;
            mtPersons[i].aiRole[1] = 0;
            mtPersons[i].fieldZone = 0;
        }
        pitch::ballStill(0.0f, 400.0f);
        TeamLines[side].midLine = 0.0f;
        TeamLines[side].rearLine2 = -1000.0f * s;
        SideTacticLevel[mtPersons[d].team & 1] = 0;
    }
    void man(int i, uint8_t code, float x, float z, uint8_t beh = BEH_8_ATTACK_SHAPE, uint8_t roleB = 0) {
        PersonRecord& p = mtPersons[i];
        p.formationPos = code;
        p.behaviour = beh;
        p.aiRole[1] = roleB;
        p.currentRating = 80;
        place(i, x * s, z);
    }
};

TEST_F(CounterHolder, PassesByCodeRoleBehaviourAndLine) {
    struct Case {
        const char* what;
        uint8_t code, roleB, beh, rating;
        float x, z;       // x times the side's sign, from the halfway line
        uint8_t threat;   // of the man C marks
        char ref;         // '-', 'R' or 'S'
        char want;        // 'C', 'R', 'S' or '0'
    };
    constexpr uint8_t B8 = BEH_8_ATTACK_SHAPE;
    const Case cases[] = {
        {"code 12", 12, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 10", 10, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 9", 9, 0, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 14", 14, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 15", 15, 0, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 16", 16, 0, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 17", 17, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 21", 21, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 22", 22, 0, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 23", 23, 0, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 29", 29, 0, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 11 waits for the second pass", 11, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'R'},
        {"code 11 alone", 11, 0, B8, 80, -1000.0f, 100.0f, 0, '-', 'C'},
        {"code 13", 13, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'R'},
        {"code 18", 18, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'R'},
        {"code 20", 20, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'R'},
        {"code 19", 19, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 12, role class 2", 12, 2, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"code 12, role class 1", 12, 1, B8, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"code 24 waits for the second pass", 24, 0, B8, 80, -1000.0f, 100.0f, 0, 'R', 'R'},
        {"code 24 in the second pass", 24, 0, B8, 80, -1000.0f, 100.0f, 0, 'S', 'C'},
        {"code 28 in the second pass", 28, 0, B8, 80, -1000.0f, 100.0f, 0, 'S', 'C'},
        {"code 24, role class 1 waits for the third", 24, 1, B8, 80, -1000.0f, 100.0f, 0, 'S', 'S'},
        {"code 24, role class 1 alone", 24, 1, B8, 80, -1000.0f, 100.0f, 0, '-', 'C'},
        {"code 24, role class 2", 24, 2, B8, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"rating 1", 12, 0, B8, 1, -1000.0f, 100.0f, 0, '-', '0'},
        {"behaviour 20", 12, 0, BEH_20_HOLDING_MID, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 36", 12, 0, BEH_36_DEFEND_SHAPE, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 42", 12, 0, BEH_42_DEFEND_RESERVED, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 53", 12, 0, BEH_53_COUNTER_HOLD, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 24", 12, 0, BEH_24_FLANK_ZONE, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 25", 12, 0, BEH_25_CENTRE_ZONE, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 46", 12, 0, BEH_46_OFFSIDE_RECOVER, 80, -1000.0f, 100.0f, 0, 'R', 'C'},
        {"behaviour 2", 12, 0, BEH_2_FREE_KICK_SETUP, 80, -1000.0f, 100.0f, 0, '-', '0'},
        {"marking a lesser threat waits for the third", 12, 0, BEH_39_MARK, 80, -1000.0f, 100.0f, 2, 'S', 'S'},
        {"marking a lesser threat alone", 12, 0, BEH_39_MARK, 80, -1000.0f, 100.0f, 2, '-', 'C'},
        {"marking a top threat", 12, 0, BEH_39_MARK, 80, -1000.0f, 100.0f, 3, '-', '0'},
        {"on the halfway line", 12, 0, B8, 80, 0.0f, 100.0f, 0, 'R', 'C'},
        {"past the halfway line waits for the third", 12, 0, B8, 80, 1.0f, 100.0f, 0, 'S', 'S'},
        {"past the halfway line alone", 12, 0, B8, 80, 1.0f, 100.0f, 0, '-', 'C'},
        // Costs: R is 900 + 0 + 500 = 1400, S 500 + 0 + 600 = 1100.
        {"halved z: 500 + 0 + 600", 12, 0, B8, 80, -1000.0f, 1000.0f, 0, 'R', 'C'},
        {"whole z: 1000 + 0 + 600", 17, 0, B8, 80, -1000.0f, 1000.0f, 0, 'R', 'R'},
        {"1000 in front of the line: 50 + 1000 + 300", 12, 0, B8, 80, 0.0f, 100.0f, 0, 'R', 'C'},
        {"1100 behind the line: 50 + 1100 + 300", 12, 0, B8, 80, -2100.0f, 100.0f, 0, 'R', 'R'},
        {"far side of the ball: 800 + 0 + 1200", 17, 0, B8, 80, -1000.0f, -800.0f, 0, 'R', 'R'},
        {"the same cost as R: the first stays", 19, 0, B8, 80, -1000.0f, 900.0f, 0, 'R', 'R'},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.ref == 'R') man(R, 19, -1000.0f, 900.0f);
        if (c.ref == 'S') man(S, 11, -1000.0f, 1000.0f);
        man(C, c.code, c.x, c.z, c.beh, c.roleB);
        mtPersons[C].currentRating = c.rating;
        const int target = aiSideFirst(0) + 4;
        mtPersons[C].markTarget = uint8_t(target);
        mtPersons[target].threatLevel = c.threat;
        PickForBehaviour53 = 0;
        aiPickDefenderFor53();
        const int want = c.want == 'C' ? C : c.want == 'R' ? R : c.want == 'S' ? S : 0;
        EXPECT_EQ(PickForBehaviour53, want) << c.what;
    }
}

// When nobody is picked, and when an earlier pick stays.
TEST_F(CounterHolder, GateAndKeptPick) {
    struct Case {
        const char* what;
        uint8_t pressure, activeOne, tactic, zone, warmup;
        int held;         // 0 none, 1 a man in 53, 2 a man of the side with the ball in 53, 3 a man in 8
        char want;        // 'C', 'K' or '0'
    };
    const Case cases[] = {
        {"all clear", 1, 255, 0, 0, 16, 0, 'C'},
        {"no pressure", 0, 255, 0, 0, 16, 0, '0'},
        {"an active man 1", 1, 1, 0, 0, 16, 0, '0'},
        {"an active man 22", 1, 22, 0, 0, 16, 0, '0'},
        {"active byte 0", 1, 0, 0, 0, 16, 0, 'C'},
        {"active byte 23", 1, 23, 0, 0, 16, 0, 'C'},
        {"tactic level 3", 1, 255, 3, 0, 16, 0, 'C'},
        {"tactic level 4", 1, 255, 4, 0, 16, 0, '0'},
        {"zone 3", 1, 255, 0, 3, 16, 0, 'C'},
        {"zone 4", 1, 255, 0, 4, 16, 0, '0'},
        {"shut gate", 1, 255, 0, 0, 15, 1, '0'},
        {"a pick still holding", 1, 255, 0, 0, 16, 1, 'K'},
        {"a pick whose side now has the ball", 1, 255, 0, 0, 16, 2, 'C'},
        {"a pick back in the shape", 1, 255, 0, 0, 16, 3, 'C'},
    };
    for (const Case& c : cases) {
        SetUp();
        AiWarmupCount = c.warmup;
        MarkPressure = c.pressure;
        taiSideActivePair[side][0] = c.activeOne;
        SideTacticLevel[mtPersons[d].team & 1] = c.tactic;
        mtPersons[d].fieldZone = c.zone;
        man(C, 12, -1000.0f, 100.0f);
        const int K = c.held == 2 ? aiSideFirst(0) + 6 : d + 7;
        PickForBehaviour53 = 0;
        if (c.held) {
            mtPersons[K].behaviour = c.held == 3 ? BEH_8_ATTACK_SHAPE : BEH_53_COUNTER_HOLD;
            PickForBehaviour53 = uint8_t(K);
        }
        aiPickDefenderFor53();
        const int want = c.want == 'C' ? C : c.want == 'K' ? K : 0;
        EXPECT_EQ(PickForBehaviour53, want) << c.what;
    }
}

}  // namespace
