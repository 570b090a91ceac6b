// The behaviour dispatch around a person's handler and the reset that picks
// the next behaviour.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "match/ai/behaviour.h"
#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "match/teamai/behdispatch.h"
#include "match/core/ballowner.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/formplace.h"
#include "runtime/motion.h"
#include "support/behaviourpitch.h"
#include "support/reset.h"

namespace {

std::vector<int> calls;
void recordHandler(int person) { calls.push_back(person); }
// A handler whose step machine has finished: it leaves its behaviour.
void leavingHandler(int person) {
    calls.push_back(person);
    aiResetBehaviour(person);
}

class BehaviourTest : public BehaviourPitch {
protected:
    void SetUp() override {
        BehaviourPitch::SetUp();
        calls.clear();
        possession(5);  // side 0 touched last
    }
    static void possession(uint8_t lastToucher) { LastToucherHistory[0] = lastToucher; }
};

TEST_F(BehaviourTest, DispatchRunsTheHandlerOfTheBehaviourOnly) {
    aiRegisterBehaviour(20, recordHandler);
    aiRegisterBehaviour(21, leavingHandler);
    mtPersons[4].behaviour = BEH_20_HOLDING_MID;
    mtPersons[6].behaviour = BEH_22_DIAGONAL_RUN;  // no handler registered: nothing runs, behaviour kept
    taiRunBehaviour(4);
    taiRunBehaviour(6);
    EXPECT_EQ(calls, std::vector<int>{4});
    EXPECT_EQ(mtPersons[6].behaviour, BEH_22_DIAGONAL_RUN);
    EXPECT_EQ(aiBehaviourHandler(56) != nullptr, true);  // the empty handler
    EXPECT_EQ(aiBehaviourHandler(55), nullptr);
}

TEST_F(BehaviourTest, OffAndPausedPersonsNeverReachTheirHandler) {
    aiRegisterBehaviour(20, recordHandler);
    PersonRecord& a = mtPersons[3];
    a.behaviour = BEH_55_SCENE_HELD;
    a.flagWord = 1;
    taiRunBehaviour(3);
    PersonRecord& b = mtPersons[4];
    b.behaviour = BEH_20_HOLDING_MID;
    b.aiPauseTimer = 3;
    b.flagWord = 1;
    taiRunBehaviour(4);
    b.aiPauseTimer = 0;
    b.actionState = ACT_253_STOPPAGE_STAND;  // the restart set-up state: no AI this frame
    taiRunBehaviour(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(a.flagWord, 1u);  // untouched: the dispatcher did nothing
    EXPECT_EQ(b.flagWord, 1u);
    EXPECT_EQ(a.behaviour, BEH_55_SCENE_HELD);
}

uint32_t seenPressed = 0, seenHeld = 0;
// A handler that notes the words it starts from and gives one press.
void pressingHandler(int person) {
    calls.push_back(person);
    seenPressed = mtPersons[person].commandWord;
    seenHeld = mtPersons[person].heldWord;
    mtPersons[person].commandWord |= 0x4000u;
}

// The decision starts from no buttons: an earlier frame's press and held run
// bit are gone before the handler writes this frame's command; a person the
// step stops early keeps his words untouched.
TEST_F(BehaviourTest, TheDecisionStartsFromClearedCommandWords) {
    aiRegisterBehaviour(20, pressingHandler);
    struct Case {
        const char* what;
        uint8_t behaviour, pause, state;
        bool decides;
    } cases[] = {
        {"a thinking player", 20, 0, 1, true},
        {"standing in state 7", 20, 0, 7, true},
        {"behaviour 55", 55, 0, 1, false},
        {"paused", 20, 2, 1, false},
        {"in state 53", 20, 0, 53, false},
        {"in state 253", 20, 0, 253, false},
    };
    for (const Case& c : cases) {
        calls.clear();
        seenPressed = seenHeld = 0xFFFFFFFFu;
        PersonRecord& p = mtPersons[4];
        p.behaviour = c.behaviour;
        p.aiPauseTimer = c.pause;
        p.actionState = c.state;
        p.commandWord = 0x4200u;  // a kick press and the run bit of an earlier frame
        p.heldWord = 0x0A30u;
        taiRunBehaviour(4);
        if (c.decides) {
            ASSERT_EQ(calls, std::vector<int>{4}) << c.what;
            EXPECT_EQ(seenPressed, 0u) << c.what;
            EXPECT_EQ(seenHeld, 0u) << c.what;
            EXPECT_EQ(p.commandWord, 0x4000u) << c.what << ": only this frame's press";
        } else {
            EXPECT_TRUE(calls.empty()) << c.what;
            EXPECT_EQ(p.commandWord, 0x4200u) << c.what;
            EXPECT_EQ(p.heldWord, 0x0A30u) << c.what;
        }
    }
}

TEST_F(BehaviourTest, UnusedNumbersAreChosenAgainNextFrame) {
    aiRegisterBehaviour(35, recordHandler);  // refused: 35 has no handler
    for (int b : {35, 42, 54, 58, 200}) {
        mtPersons[4].behaviour = uint8_t(b);
        taiRunBehaviour(4);
        EXPECT_EQ(mtPersons[4].behaviour, BEH_0_NONE) << b;
    }
    EXPECT_TRUE(calls.empty());
    taiRunBehaviour(4);  // the next frame resolves 0 before dispatching
    EXPECT_EQ(mtPersons[4].behaviour, BEH_8_ATTACK_SHAPE);
}

TEST_F(BehaviourTest, ResetChoosesByPlaySituationAndPossession) {
    struct Case {
        int situation, leaving, lastToucher, holdBack, pushUp, want;
    };
    const Case cases[] = {
        {4, 20, 5, 0, 0, 1},  {4, 20, 14, 1, 1, 1},  // a corner: 1 whatever the possession
        {2, 20, 14, 0, 0, 2}, {28, 36, 5, 0, 0, 2}, {3, 8, 5, 0, 0, 3},
        {1, 20, 5, 0, 0, 8},  {1, 20, 5, 1, 0, 36},  // in possession; the hold-back duty defends
        {1, 20, 14, 0, 0, 36}, {1, 20, 14, 0, 1, 8},  // out of possession; the push-up duty attacks
        {1, 21, 14, 0, 0, 46}, {1, 13, 14, 0, 0, 46}, {1, 33, 14, 0, 0, 46}, {1, 18, 14, 0, 0, 46},
        {1, 46, 14, 0, 0, 36}, {1, 24, 14, 0, 0, 36}, {1, 21, 14, 0, 1, 8}, {1, 21, 5, 0, 0, 8},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[4];
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        possession(uint8_t(c.lastToucher));
        p.behaviour = uint8_t(c.leaving);
        p.behaviourSub = 7;
        p.flagWord = 0;
        p.holdBackDuty = uint8_t(c.holdBack);
        p.pushUpDuty = uint8_t(c.pushUp);
        aiResetBehaviour(4);
        EXPECT_EQ(p.behaviour, c.want) << c.situation << " " << c.leaving << " " << c.lastToucher;
        EXPECT_EQ(p.behaviourSub, 0);
        EXPECT_EQ(p.flagWord & 1u, 1u);  // the dispatcher steps it next frame
    }
}

// A duty player handed the other side's shape goes to its point in the same
// reset; everybody else keeps his point until his new behaviour moves him.
TEST_F(BehaviourTest, ResetSendsADutyPlayerToTheOtherShapesPoint) {
    struct Case {
        const char* name;
        int lastToucher, holdBack, pushUp;
        bool moves;
    };
    const Case cases[] = {
        {"hold-back duty, his team has the ball", 5, 1, 0, true},
        {"push-up duty, his team is without it", 14, 0, 1, true},
        {"no duty with the ball", 5, 0, 0, false},
        {"no duty without it", 14, 0, 0, false},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[4];
        FormationPairTable[p.team & 1][10 + 2] = 60;  // his place at z 1330, inside the touchlines
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        possession(uint8_t(c.lastToucher));
        p.behaviour = BEH_20_HOLDING_MID;
        p.holdBackDuty = uint8_t(c.holdBack);
        p.pushUpDuty = uint8_t(c.pushUp);
        p.aiNoMove = 0;
        p.targetX = 77.0f;
        p.targetZ = 33.0f;
        aiResetBehaviour(4);
        if (c.moves) {
            EXPECT_NEAR(p.targetX, aiPointX, 1.0f) << c.name;
            EXPECT_NEAR(p.targetZ, aiPointZ, 1.0f) << c.name;
        } else {
            EXPECT_EQ(p.targetX, 77.0f) << c.name;
            EXPECT_EQ(p.targetZ, 33.0f) << c.name;
        }
    }
}

TEST_F(BehaviourTest, ALeavingHandlerClearsItsRoleAndWorkWords) {
    aiRegisterBehaviour(21, leavingHandler);
    PersonRecord& p = mtPersons[4];
    p.behaviour = BEH_21_LINE_PROBE;
    p.plan = 3;
    p.aiPlanStep = 1;
    p.aiTargetPerson = 15;
    p.aiHeldCmd = 2;
    p.aiReactTimer = 9;
    p.aiPlanTimer = 4;
    p.aiJitterX = 40;
    p.aiJitterZ = -40;
    PickForBehaviour21 = 4;
    PickForBehaviour22 = 4;  // another role's byte is not this behaviour's
    possession(14);
    mtPersons[4].actionState = ACT_7_MOVE_TO_POSITION;  // keeps its mark request through the dispatch
    p.markTarget = 0;
    taiRunBehaviour(4);
    EXPECT_EQ(calls, std::vector<int>{4});
    EXPECT_EQ(p.behaviour, BEH_46_OFFSIDE_RECOVER);
    EXPECT_EQ(PickForBehaviour21, 0);
    EXPECT_EQ(PickForBehaviour22, 4);
    EXPECT_EQ(p.plan, 0);
    EXPECT_EQ(p.aiPlanStep | p.aiTargetPerson | p.aiHeldCmd | p.aiReactTimer | p.aiPlanTimer, 0u);
    EXPECT_EQ(p.aiJitterX, 0);
    EXPECT_EQ(p.aiJitterZ, 0);
}

TEST_F(BehaviourTest, ResetReleasesOnlyTheRoleBytesNamingThePerson) {
    struct Case {
        int behaviour, person;
        uint8_t* byte;
        uint8_t holder;  // who the byte names before the reset
        uint8_t want;
    };
    const Case cases[] = {
        {9, 4, &KeyAttackers[0], 4, 0},        {10, 4, &KeyAttackers[1], 4, 0},
        {11, 4, &KeyAttackers[2], 4, 0},       {11, 4, &KeyAttackers[2], 6, 6},
        {15, 14, &PickForBehaviour15[1], 14, 0}, {15, 14, &PickForBehaviour15[0], 14, 14},
        {16, 4, &SupportPartner[0], 4, 0},     {16, 4, &SupportPartner[1], 4, 4},
        {17, 4, &SupportFour[0], 4, 0},        {17, 4, &SupportFour[3], 4, 0},
        {29, 4, &TrapPersons[1], 4, 0},        {45, 4, &PickForBehaviour45, 4, 0},
        {53, 4, &PickForBehaviour53, 4, 0},    {52, 4, &PickForBehaviour53, 4, 4},
        {13, 4, &PickForBehaviour13, 4, 0},    {30, 4, &PickForBehaviour30, 4, 0},
    };
    for (const Case& c : cases) {
        aiBehaviourReset();
        *c.byte = c.holder;
        mtPersons[c.person].behaviour = uint8_t(c.behaviour);
        aiResetBehaviour(c.person);
        EXPECT_EQ(*c.byte, c.want) << c.behaviour << " " << c.person;
    }
}

TEST_F(BehaviourTest, AMarkRequestDuringARestartSetUpStartsTheMarkAtOnce) {
    for (int b : {1, 2, 3}) {
        aiRegisterBehaviour(39, recordHandler);
        calls.clear();
        PersonRecord& p = mtPersons[15];
        mtSetSeqState(SEQ_1_SITUATION, SIT_3_THROW_IN);  // the restart's situation keeps the request
        p.behaviour = uint8_t(b);
        p.markTarget = 6;
        taiRunBehaviour(15);
        EXPECT_EQ(p.behaviour, BEH_39_MARK) << b;
        EXPECT_EQ(p.aiTargetPerson, 6u);
        EXPECT_EQ(calls, std::vector<int>{15});  // the mark's handler ran the same frame
    }
    PersonRecord& q = mtPersons[16];
    q.behaviour = BEH_4_RESTART_PLACE;  // not a set-up behaviour: the request waits for the team AI
    q.markTarget = 6;
    taiRunBehaviour(16);
    EXPECT_EQ(q.behaviour, BEH_4_RESTART_PLACE);
}

TEST_F(BehaviourTest, DispatchClearsTheRequestOutsideTheSetUpStates) {
    struct Case {
        int situation, state;
        bool cleared;
    };
    const Case cases[] = {{1, 0, true}, {2, 0, true}, {0, 0, false}, {3, 0, false},
                          {1, 7, false}, {1, 21, false}, {1, 43, false}};
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[15];
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        p.behaviour = BEH_56_IDLE;
        p.actionState = uint8_t(c.state);
        p.markTarget = 6;
        p.aiStanceLevel = 1;
        taiRunBehaviour(15);
        EXPECT_EQ(p.markTarget == 0, c.cleared) << c.situation << " " << c.state;
        EXPECT_EQ(p.aiStanceLevel, c.cleared ? 4 : 1);
    }
}

TEST_F(BehaviourTest, DispatchKeepsTheFlagWordsAsTheHandlersRelyOnThem) {
    PersonRecord& p = mtPersons[4];
    p.behaviour = BEH_56_IDLE;
    p.holdBackDuty = 1;
    p.flagWord = 1u | 8u;
    taiRunBehaviour(4);  // in possession with the hold-back duty
    EXPECT_EQ(p.flagWord, 2u);
    p.behaviour = BEH_39_MARK;
    p.flagWord = 8u;
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);  // outside open play the duty bit goes
    p.flagWord |= 2u;
    aiRegisterBehaviour(39, recordHandler);
    taiRunBehaviour(4);
    EXPECT_EQ(p.flagWord, 8u);  // a marker keeps its restart bit
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    possession(0);  // nobody touched: neither team has the ball
    p.behaviour = BEH_56_IDLE;
    p.pushUpDuty = 1;
    taiRunBehaviour(4);
    EXPECT_EQ(p.flagWord & 2u, 0u);
    possession(14);
    taiRunBehaviour(4);
    EXPECT_EQ(p.flagWord & 2u, 2u);
}

TEST_F(BehaviourTest, PossessionMarksFollowTheTeamWithTheBall) {
    PersonRecord& p = mtPersons[4];
    p.behaviour = BEH_56_IDLE;
    p.aiBallMark = 7;
    p.aiNoBallMark = 0;
    taiRunBehaviour(4);
    EXPECT_EQ(p.aiBallMark, 0);
    EXPECT_EQ(p.aiNoBallMark, 0);
    possession(14);
    p.aiBallMark = 7;
    taiRunBehaviour(4);
    EXPECT_EQ(p.aiBallMark, 7);
    EXPECT_EQ(p.aiNoBallMark, 10);
    motion[4].active = 0;
    p.aiNoBallMark = 0;
    possession(5);
    aiNotePossession(4);
    EXPECT_EQ(p.aiNoBallMark, 0);
    EXPECT_EQ(p.aiBallMark, 7);
}

}  // namespace
