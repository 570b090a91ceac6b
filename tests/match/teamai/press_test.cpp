// The press: who joins it, how long a computer presser keeps on the holder,
// the chase step that keeps a far chaser going, the press slots, and the
// computer's command choice the chase's clearance asks.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include "match/actions/command/command.h"
#include "match/core/ballowner.h"
#include "match/teamai/chasecalls.h"
#include "match/teamai/press.h"
#include "match/teamai/cpucommand.h"
#include <cstdint>
#include "match/teamai/refcalls.h"  // DirectionLine: each side's line
#include "match/teamai/teamai.h"
#include "support/fallpersons.h"

namespace {

// Checks the computer side's press decisions by planting global match state and reading back what
// each call returns or writes. The fixture sets up one baseline, a chaser on side 0 near a holder
// on side 1, and each test then changes the state that should flip the answer. Because that state
// is global, several tests undo one change before making the next, so the order of their lines
// matters.
class Press : public FallsTest {
protected:
    static constexpr int kPresser = 6;   // side 0, off the active pair
    static constexpr int kHolder = 15;   // side 1
    // Person 6 is left out of both pair tables, with 255 marking an empty place, so a test that
    // needs him in one must write him there.
    void SetUp() override {
        FallsTest::SetUp();
        taiSideActivePair[0][0] = 4;
        taiSideActivePair[1][0] = kHolder;
        for (auto& pair : taiSidePairB) pair[0] = pair[1] = 255;
        BallHolder = kHolder;
        LastToucherHistory[0] = kHolder;
        PersonRecord& p = mtPersons[kPresser];
        p.actionState = ACT_67_PRESS_CHASE;
        p.waitCount = 10;
        // Distances are stored squared, so this puts the holder 1000 units away.
        p.distTo[kHolder] = 1000u * 1000u;
    }
    // Tests write the presser into the chaser pairs, which are global, so they are emptied again
    // here.
    void TearDown() override {
        for (auto& pair : taiSidePairB) pair[0] = pair[1] = 255;
        FallsTest::TearDown();
    }
};

TEST_F(Press, HoldKeepsAComputerPresserOnANearOpposingHolder) {
    struct Case {
        const char* what;
        uint8_t state;
        uint8_t holder;
        uint16_t timer;
        uint32_t reach2;
        int lead;  // the presser leads his side (the side's active person)
        int want;
    };
    // The reach limit is strict and squared: 0x790000 is 2816 x 2816, so 7929855 still holds and
    // 7929856 does not.
    const Case cases[] = {
        {"pressing a near holder", 67, kHolder, 10, 1000u * 1000u, 0, 1},
        {"just inside the run's reach", 67, kHolder, 1, 0x790000u - 1, 0, 1},
        {"at the run's reach", 67, kHolder, 10, 0x790000u, 0, 0},
        {"press timer run out", 67, kHolder, 0, 1000u * 1000u, 0, 0},
        {"chasing, not pressing", 15, kHolder, 10, 1000u * 1000u, 0, 0},
        {"nobody holds", 67, 0, 10, 1000u * 1000u, 0, 0},
        {"a team-mate holds", 67, 7, 10, 1000u * 1000u, 0, 0},
        {"the side's active person plays his own", 67, kHolder, 10, 1000u * 1000u, 1, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[kPresser];
        p.actionState = c.state;
        p.waitCount = c.timer;
        p.distTo[kHolder] = c.reach2;
        // Person 7 gets the same distance, so the team-mate row is refused for his side and not
        // for being out of reach.
        p.distTo[7] = c.reach2;
        BallHolder = c.holder;
        taiSideActivePair[0][0] = c.lead ? kPresser : 4;
        EXPECT_EQ(taiPressHold(kPresser), c.want) << c.what;
    }
}

TEST_F(Press, StepKeepsAFarChaserOfTheSidePairGoing) {
    PersonRecord& p = mtPersons[kPresser];
    p.actionState = ACT_15_CHASE_BALL;
    p.waitCount = 5;
    mtBall->meetX = -2000.0f;
    mtBall->meetZ = 1500.0f;
    EXPECT_EQ(taiPressStep(kPresser), 0) << "not one of the side's chasers";
    taiSidePairB[0][0] = kPresser;
    // Zeroed first, so the values checked below can only come from the step.
    p.targetX = p.targetZ = 0.0f;
    EXPECT_EQ(taiPressStep(kPresser), 1);
    EXPECT_FLOAT_EQ(p.targetX, -2000.0f) << "his run stays on the meet point";
    EXPECT_FLOAT_EQ(p.targetZ, 1500.0f);
    p.waitCount = 0;
    EXPECT_EQ(taiPressStep(kPresser), 0) << "press timer run out";
    // The timer is put back so that the state alone causes the next refusal.
    p.waitCount = 5;
    p.actionState = ACT_67_PRESS_CHASE;
    EXPECT_EQ(taiPressStep(kPresser), 0) << "only the chase state";
}

TEST_F(Press, CandidatesAreTheSideThatTouchedLastOrTheFreeComputerPlayers) {
    LastToucherHistory[0] = 5;  // side 0 touched last, side 1 holds
    EXPECT_EQ(taiIsPressCandidate(kPresser), 1);
    LastToucherHistory[0] = kHolder;
    EXPECT_EQ(taiIsPressCandidate(kPresser), 1) << "outside the active pair";
    taiSideActivePair[0][1] = kPresser;
    EXPECT_EQ(taiIsPressCandidate(kPresser), 0) << "in the active pair";
    // Emptied again so that the next 0 comes from the chaser pair alone.
    taiSideActivePair[0][1] = 255;
    taiSidePairB[0][1] = kPresser;
    EXPECT_EQ(taiIsPressCandidate(kPresser), 0) << "one of the side's chasers";
}

TEST_F(Press, MarkWritesTheSlotOfTheTeamAndPlace) {
    for (uint8_t& s : PressSlotTable) s = 0;
    for (uint8_t& s : PressPartnerTable) s = 0;
    // Eleven slots a side: person 6 on side 0 gets 0 x 11 + 5 = 5. Taking 1 off the number gives
    // the place only for persons 1 to 11.
    const int slot = (mtPersons[kPresser].team & 1) * 11 + (kPresser - 1);
    taiMarkPressSlot(kPresser, 2);
    EXPECT_EQ(PressSlotTable[slot], 2);
    EXPECT_EQ(PressPartnerTable[slot], 255) << "mode 2 has no partner";
    int marked = 0;
    for (uint8_t s : PressSlotTable) marked += s != 0;
    EXPECT_EQ(marked, 1);
    // Marked again without clearing, so the partner must really be rewritten from 255 to 0.
    taiMarkPressSlot(kPresser, 1);
    EXPECT_EQ(PressSlotTable[slot], 1);
    EXPECT_EQ(PressPartnerTable[slot], 0);
}

TEST_F(Press, CpuCommandIsTheKickItsAiPressed) {
    struct Case {
        uint32_t pressed;
        int want;
    };
    // The paired rows fix the priority: shoot and kick 6 each win over kick 9.
    const Case cases[] = {
        {0, 0},
        {CMD_DASH | CMD_CALL, 0},
        {CMD_SHOOT, 4},
        {CMD_SHOOT | CMD_KICK9, 4},
        {CMD_KICK5, 5},
        {CMD_KICK6 | CMD_KICK9, 6},
        {CMD_KICK9, 8},
        {CMD_TACKLE, 13},
    };
    PersonRecord& p = mtPersons[kPresser];
    for (const Case& c : cases) {
        p.commandWord = c.pressed;
        EXPECT_EQ(taiPickCpuCommand(kPresser), c.want) << std::hex << c.pressed;
    }
    // This same word gave 4 in the table, so the 0 below comes from the active pair alone.
    p.commandWord = CMD_SHOOT;
    taiSideActivePair[0][0] = kPresser;  // the side's active person: his pad decides
    EXPECT_EQ(taiPickCpuCommand(kPresser), 0);
}

}  // namespace
