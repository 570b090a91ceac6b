// The computer's decision step: the think schedule, the roles of the side's
// active persons in open play and the command words around the handler.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "match/ai/behaviour.h"
#include "match/ai/passlane.h"
#include "match/ai/schedule.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/teamai/behdispatch.h"
#include "match/teamai/formplace.h"
#include "match/teamai/teamai.h"
#include "match/teamai/thinkframe.h"
#include "runtime/motion.h"
#include "support/reset.h"

namespace {

std::vector<int> calls;
void recordHandler(int person) {
    calls.push_back(person);
    mtPersons[person].heldWord = 0x40;  // the handler's own command
}

class BehaviourDispatch : public ::testing::Test {
protected:
    MotionCtrl motion[23]{};
    uint32_t savedCounter = mtFrameCounter;
    uint8_t savedSteps[33]{};
    void SetUp() override {
        std::copy(std::begin(FrameStepTable), std::end(FrameStepTable), savedSteps);
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballOwnerReset();
        aiBehaviourReset();
        mtFillFrameStepTable();
        calls.clear();
        for (int i = 1; i <= 22; i++) {
            motion[i].active = 1;
            mtPersons[i].motion = &motion[i];
            mtPersons[i].actionState = ACT_0_STAND;
            mtPersons[i].controlByte = 3;
            mtPersons[i].controllerSlot = PAD_SLOT_COMPUTER;  // no pad steers them
        }
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        LastToucherHistory[0] = 5;  // side 0 played the ball last
        for (int b : {14, 20, 37, 12}) aiRegisterBehaviour(b, recordHandler);
    }
    void TearDown() override {
        for (int i = 1; i <= 22; i++) mtPersons[i].motion = nullptr;
        taiSideActivePair[0][0] = taiSideActivePair[0][1] = taiSideActivePair[1][0] = taiSideActivePair[1][1] = 255;
        aiBehaviourReset();
        mtFrameCounter = savedCounter;
        std::copy(std::begin(savedSteps), std::end(savedSteps), FrameStepTable);
    }
    // A frame on which the person does not think on schedule.
    static void offSchedule(int person) {
        for (mtFrameCounter = 0; mtFrameCounter < 1000 && taiIsThinkFrame(person); mtFrameCounter++) {
        }
    }
    static void onSchedule(int person) {
        for (mtFrameCounter = 0; mtFrameCounter < 1000 && !taiIsThinkFrame(person); mtFrameCounter++) {
        }
    }
};

// Between its decision frames a player keeps acting on its last command.
TEST_F(BehaviourDispatch, OffItsFramesAPlayerRepeatsItsLastCommand) {
    struct Case {
        const char* name;
        uint8_t control;
        uint32_t flags;
        bool due, runs;
    };
    const Case cases[] = {
        {"computer player off schedule", 3, 0, false, false},
        {"computer player on schedule", 3, 0, true, true},
        {"just given a behaviour", 3, 1, false, true},
        {"woken by bit 2", 3, 4, false, true},
        {"woken by bit 3", 3, 8, false, true},
        {"the duty bit does not wake him", 3, 2, false, false},
        {"assisted player off schedule", 2, 0, false, false},
        {"assisted player woken", 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        PersonRecord& p = mtPersons[4];
        p.controlByte = c.control;
        p.behaviour = BEH_20_HOLDING_MID;
        p.flagWord = c.flags;
        p.heldCopy = 0x22;
        p.heldWord = 0x99;
        if (c.due) onSchedule(4);
        else offSchedule(4);
        taiRunBehaviour(4);
        EXPECT_EQ(calls.size(), c.runs ? 1u : 0u) << c.name;
        EXPECT_EQ(p.heldWord, c.runs ? 0x40u : 0x22u) << c.name;
    }
}

// The side's first active person plays the ball when it may, else chases
// by the possession; the second keeps its behaviour on schedule.
TEST_F(BehaviourDispatch, TheFirstActivePersonTakesTheBallRole) {
    struct Case {
        const char* name;
        uint8_t holder, lastToucher;
        int before, want;
    };
    const Case cases[] = {
        {"he holds the ball: the ball plans", 4, 5, 20, 12},
        {"his team has it: the chase of behaviour 14", 0, 5, 20, 14},
        {"the other team has it: the chase of behaviour 37", 0, 15, 20, 37},
        {"behaviour 7 is kept", 0, 15, 7, 7},
    };
    for (const Case& c : cases) {
        SetUp();
        aiRegisterBehaviour(7, recordHandler);
        taiSideActivePair[0][0] = 4;
        taiSideActivePair[0][1] = 6;
        BallHolder = c.holder;
        LastToucherHistory[0] = c.lastToucher;
        PersonRecord& p = mtPersons[4];
        p.behaviour = uint8_t(c.before);
        p.distSqToBall = 3000u * 3000u;  // too far off to go for a loose ball
        offSchedule(4);  // the first active person thinks every frame
        taiRunBehaviour(4);
        EXPECT_EQ(p.behaviour, c.want) << c.name;
        EXPECT_EQ(calls, std::vector<int>{4}) << c.name;
    }
}

// The side's first active person has his team-mates' lanes rated for him
// while he holds the ball or plays the ball plans, every frame; nobody else
// is rated here.
TEST_F(BehaviourDispatch, TheFirstActivePersonHasHisLanesRatedWhileHeIsTheHolder) {
    struct Case {
        const char* name;
        uint8_t first, holder;
        int behaviour;
        bool rated;
    };
    const Case cases[] = {
        {"he holds the ball", 4, 4, 20, true},
        {"he plays the ball plans, the ball loose", 4, 0, 12, true},
        {"the ball loose, another behaviour", 4, 0, 20, false},
        {"a team-mate holds it", 4, 6, 20, false},
        {"he holds it but is the second active person", 6, 4, 20, false},
    };
    for (const Case& c : cases) {
        SetUp();
        taiSideActivePair[0][0] = c.first;
        taiSideActivePair[0][1] = c.first == 4 ? 6 : 4;
        BallHolder = c.holder;
        PassHolderBySide[0] = 0;
        PersonRecord& p = mtPersons[4];
        p.behaviour = uint8_t(c.behaviour);
        p.distSqToBall = 3000u * 3000u;
        offSchedule(4);
        taiRunBehaviour(4);
        EXPECT_EQ(PassHolderBySide[0], c.rated ? 4 : 0) << c.name;
    }
}

// The side's active persons take their movement step before the behaviour
// decides: the first always, the second unless he stands in state 7, nobody
// else. A pad-steered one keeps his pad's stick though the behaviour starts
// from no buttons.
TEST_F(BehaviourDispatch, TheActivePersonsTakeTheirStepFirst) {
    struct Case {
        const char* name;
        int person;
        uint8_t state;
        bool stepped;
    };
    const Case cases[] = {
        {"the first active person", 4, 0, true},
        {"the first active person standing in state 7", 4, 7, true},
        {"the second active person", 6, 0, true},
        {"the second active person standing in state 7", 6, 7, false},
        {"a team-mate outside the pair", 8, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        taiSideActivePair[0][0] = 4;
        taiSideActivePair[0][1] = 6;
        taiPadInputReset();
        PadStickPrimary[2] = {12288, 6, 0};
        PersonRecord& p = mtPersons[c.person];
        p.controllerSlot = 2;
        p.actionState = c.state;
        p.behaviour = BEH_20_HOLDING_MID;
        p.distSqToBall = 3000u * 3000u;
        p.stickStrength = 1;
        offSchedule(c.person);
        taiRunBehaviour(c.person);
        EXPECT_EQ(p.stickStrength, c.stepped ? 6 : 1) << c.name;
    }
    taiPadInputReset();
}

TEST_F(BehaviourDispatch, TheSecondActivePersonThinksOnScheduleOnly) {
    taiSideActivePair[0][0] = 4;
    taiSideActivePair[0][1] = 6;
    PersonRecord& p = mtPersons[6];
    p.behaviour = BEH_20_HOLDING_MID;
    p.flagWord = 1;  // a wake bit does not make the second one think
    p.heldCopy = 0x11;
    offSchedule(6);
    taiRunBehaviour(6);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(p.heldWord, 0x11u);
    onSchedule(6);
    taiRunBehaviour(6);
    EXPECT_EQ(calls, std::vector<int>{6});
}

// Outside open play every computer player runs its behaviour every frame.
TEST_F(BehaviourDispatch, OutsideOpenPlayNobodyWaitsForHisFrame) {
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    PersonRecord& p = mtPersons[4];
    p.behaviour = BEH_20_HOLDING_MID;
    p.flagWord = 0;
    offSchedule(4);
    taiRunBehaviour(4);
    EXPECT_EQ(calls, std::vector<int>{4});
}

// Numbers without a handler end the frame at 0 with the just-set bit, so
// the next frame chooses a behaviour.
TEST_F(BehaviourDispatch, UnusedNumbersEndTheFrameAtZeroWithTheWakeBit) {
    for (int b : {35, 42, 54, 58, 255}) {
        PersonRecord& p = mtPersons[4];
        p.behaviour = uint8_t(b);
        p.behaviourSub = 5;
        p.flagWord = 1;
        taiRunBehaviour(4);
        EXPECT_EQ(p.behaviour, BEH_0_NONE) << b;
        EXPECT_EQ(p.behaviourSub, 0) << b;
        EXPECT_EQ(p.flagWord & 1u, 1u) << b;
    }
}

// In open play the positioning target of the frame follows the handler.
TEST_F(BehaviourDispatch, OpenPlayRefreshesThePositioningTarget) {
    PersonRecord& p = mtPersons[4];
    p.behaviour = BEH_20_HOLDING_MID;
    p.flagWord = 1;
    p.aiHomeX = p.aiHomeZ = 99999.0f;
    taiRunBehaviour(4);
    EXPECT_NE(p.aiHomeX, 99999.0f);
    EXPECT_LT(p.aiHomeX, 13466.0f);
    mtSetSeqState(SEQ_1_SITUATION, SIT_2_FREE_KICK);
    p.aiHomeX = 99999.0f;
    taiRunBehaviour(4);
    EXPECT_EQ(p.aiHomeX, 99999.0f) << "not outside open play";
}

// A defender outside his own box ends the neutral behaviour 36 at once. When
// the team AI has picked him he leaves it for the pick and runs there; when
// nobody has, he is handed 36 again and walks to his shape point instead of
// standing on whatever point he had before.
TEST_F(BehaviourDispatch, ADefenderLeavingTheNeutralBehaviourMovesOn) {
    struct Case {
        const char* name;
        uint8_t state, pick52;
        int behaviour;
        bool toShapePoint;
    };
    const Case cases[] = {
        {"no pick: 36 again, off to his shape point", 7, 0, 36, true},
        {"picked for the goal mouth: 52 and its point", 7, 15, 52, false},
        {"not in the positioning state: left where he was", 24, 0, 36, false},
    };
    for (const Case& c : cases) {
        SetUp();
        // Side 0 played last: side 1 (persons 12-22) defends the goal at +13465.
        SideOutOfPossession[0] = 0;
        SideOutOfPossession[1] = 1;
        AiWarmupCount = 255;
        PickForBehaviour52 = c.pick52;
        PersonRecord& p = mtPersons[15];
        p.actionState = c.state;
        p.formationPos = 3;
        FormationPairTable[p.team & 1][12] = 60;  // his place at z -1330, inside the touchlines
        p.pos[0] = 2000.0f;  // far outside his box
        p.pos[2] = -3000.0f;
        p.targetX = p.pos[0];  // a point he reached long ago
        p.targetZ = p.pos[2];
        p.behaviour = BEH_36_DEFEND_SHAPE;
        p.behaviourSub = 1;
        p.flagWord = 1;
        taiRunBehaviour(15);
        EXPECT_EQ(p.behaviour, c.behaviour) << c.name;
        if (c.toShapePoint) {
            EXPECT_NEAR(p.targetX, p.aiHomeX, 1.0f) << c.name;
            EXPECT_NEAR(p.targetZ, p.aiHomeZ, 1.0f) << c.name;
            EXPECT_GT(std::fabs(p.targetX - 2000.0f) + std::fabs(p.targetZ + 3000.0f), 256.0f) << c.name;
        } else if (c.behaviour == BEH_52_GOAL_MOUTH) {
            EXPECT_GT(p.targetX, 12000.0f) << c.name;  // toward his own goal line
            EXPECT_NEAR(p.targetZ, 0.0f, 1.0f) << c.name;
        } else {
            EXPECT_EQ(p.targetX, 2000.0f) << c.name;
            EXPECT_EQ(p.targetZ, -3000.0f) << c.name;
        }
    }
    PickForBehaviour52 = 0;
}

// The attacking chooser and then the defending one, in one frame, each on
// the behaviour as it stands: a standing attacker (8) picked for 45 meets
// the defending chooser at once, which puts him on 51 when he is that pick
// too; the handler that runs is the one of the behaviour both leave.
TEST_F(BehaviourDispatch, TheDefendingChooserSeesWhatTheAttackingOneChose) {
    struct Case { const char* name; uint8_t behaviour, pick45, pick51; int handled; };
    const Case cases[] = {
        {"attacker picked for 45 and 51: 51", 8, 15, 15, 51},
        {"attacker picked for 45 only: 45", 8, 15, 0, 45},
        {"attacker picked for 51 only: the defending chooser is not asked", 8, 0, 15, 0},
        {"defender (36) picked for 51: 51", 36, 0, 15, 51},
    };
    for (const Case& c : cases) {
        SetUp();
        std::vector<int> handled;
        static std::vector<int>* sink;
        sink = &handled;
        for (int b : {45, 51}) {
            aiRegisterBehaviour(b, b == 45 ? +[](int) { sink->push_back(45); } : +[](int) { sink->push_back(51); });
        }
        SideOutOfPossession[0] = 0;
        SideOutOfPossession[1] = 1;
        AiWarmupCount = 255;
        PickForBehaviour45 = c.pick45;
        PickForBehaviour51 = c.pick51;
        PersonRecord& p = mtPersons[15];
        p.actionState = ACT_7_MOVE_TO_POSITION;
        p.behaviour = c.behaviour;
        p.flagWord = 1;  // just set: he thinks this frame
        taiRunBehaviour(15);
        if (c.handled) {
            ASSERT_EQ(handled.size(), 1u) << c.name;
            EXPECT_EQ(handled[0], c.handled) << c.name;
        } else {
            EXPECT_TRUE(handled.empty()) << c.name;
            EXPECT_NE(p.behaviour, BEH_51_MID_BLOCK) << c.name;
        }
    }
    PickForBehaviour45 = PickForBehaviour51 = 0;
}

}  // namespace
