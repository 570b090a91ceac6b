// Upkeep of the pad control records and the on-the-ball test: which control
// byte each player gets from the records, the links between a team's
// switching records, the hand-over of a person to a record, and when a
// person counts as on the ball.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/teamai/controllers.h"
#include "match/teamai/switchcalls.h"
#include "support/reset.h"
#include "match/control/padinput.h"
#include "match/teamai/teamai.h"
#include "match/teamai/throwin.h"
#include "net/transport/transport.h"

namespace {

struct PadRecords : ::testing::Test {
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        ballStateReset();
        ballOwnerReset();
        plPadControlReset();
    }
    void TearDown() override {
        plPadControlReset();
        mtEndSwap = 0;
    }
    static PadControlRecord& rec(int k, uint8_t slot, uint8_t team, uint8_t mode, uint8_t person) {
        PadControlRecord& r = PadControlRecords[k];
        r.padSlot = slot;
        r.team = team;
        r.controlMode = mode;
        r.person = person;
        return r;
    }
};

// Persons 3 and 14 (teams 0 and 1) are named by the records; 5 and 16 are
// team-mates nobody names.
TEST_F(PadRecords, ControlBytesFromTheRecords) {
    struct Rec {
        uint8_t slot, team, mode, person;
    };
    struct Case {
        const char* what;
        Rec a, b;
        uint8_t named0, named1, mate0, mate1;
    };
    const Rec none{PAD_SLOT_FREE, 255, 0, 255};
    const Case cases[] = {
        {"no records", none, none, 1, 1, 1, 1},
        {"only assisted records: the others stay selected", {8, 0, 9, 3}, {8, 1, 9, 14}, 2, 2, 1, 1},
        {"an assisted record naming nobody", {8, 0, 9, 255}, none, 1, 1, 1, 1},
        {"a plain pad: its team-mates assisted", {0, 0, 0, 3}, none, 0, 1, 2, 1},
        {"a switching pad: its team-mates pad-steered", {6, 1, 2, 14}, none, 1, 0, 1, 0},
        {"a plain and a switching pad: the plain one rules", {0, 0, 3, 3}, {7, 0, 0, 255}, 0, 1, 2, 1},
        {"a free record naming a person counts for nothing", {PAD_SLOT_FREE, 0, 0, 3}, none, 1, 1, 1, 1},
        {"a record naming the referee leaves him alone", {2, 1, 0, 0}, none, 1, 2, 1, 2},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        rec(0, c.a.slot, c.a.team, c.a.mode, c.a.person);
        rec(5, c.b.slot, c.b.team, c.b.mode, c.b.person);
        mtPersons[0].controlByte = 77;
        taiRefreshControlBytes();
        EXPECT_EQ(mtPersons[3].controlByte, c.named0) << c.what;
        EXPECT_EQ(mtPersons[14].controlByte, c.named1) << c.what;
        EXPECT_EQ(mtPersons[5].controlByte, c.mate0) << c.what;
        EXPECT_EQ(mtPersons[16].controlByte, c.mate1) << c.what;
        EXPECT_EQ(mtPersons[0].controlByte, 77) << c.what << ": the referee keeps his byte";
    }
}

TEST_F(PadRecords, LinksAndFirstRecordsOfEachTeam) {
    rec(0, 0, 1, 0, 255).nextInChain = 4;  // plain: no link, whatever it had
    rec(2, 1, 1, 3, 255);
    rec(3, 8, 0, 9, 255);
    rec(6, 2, 1, 1, 255);
    PadControlRecords[7].nextInChain = 9;  // no team: left as it is
    taiLinkPadRecords();
    taiFindFirstPadRecords();
    const uint8_t want[8] = {255, 255, 6, 3, 255, 255, 2, 9};
    for (int k = 0; k < 8; k++) EXPECT_EQ(PadControlRecords[k].nextInChain, want[k]) << "record " << k;
    EXPECT_EQ(ControllerChainHead[0], 3);
    EXPECT_EQ(ControllerChainHead[1], 2) << "record 0 of team 1 does not switch";
    PadControlRecords[3].controlMode = 0;
    taiFindFirstPadRecords();
    EXPECT_EQ(ControllerChainHead[0], 255);
}

TEST_F(PadRecords, AssignPrefersARealPadAndSkipsControlledPersons) {
    struct Case {
        const char* what;
        int person;
        bool alreadyNamed;   // record 7 (a pad of team 0) already names him
        bool freeNamesHim;   // a free record names him
        uint8_t want1, want4;  // the persons of record 1 (slot 8) and record 4 (pad 3)
    };
    const Case cases[] = {
        {"the pad, not the earlier assisted record", 6, false, false, 255, 6},
        {"a free record does not control him", 6, false, true, 255, 6},
        {"already controlled: nothing", 6, true, false, 255, 255},
        {"past the persons: nothing", 23, false, false, 255, 255},
        {"a person of the other team: none of these", 15, false, false, 255, 255},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        rec(0, 2, 0, PAD_MODE_LOCKED, 255);  // a plain pad is never handed a person
        rec(1, 8, 0, 9, 255);
        rec(4, 3, 0, 2, 255);
        rec(5, 5, 1, 0, 255);
        if (c.alreadyNamed) rec(7, 4, 0, 0, uint8_t(c.person));
        if (c.freeNamesHim) rec(6, PAD_SLOT_FREE, 0, 3, uint8_t(c.person));
        taiAssignPersonToPad(c.person);
        EXPECT_EQ(PadControlRecords[1].person, c.want1) << c.what;
        EXPECT_EQ(PadControlRecords[4].person, c.want4) << c.what;
        EXPECT_EQ(PadControlRecords[0].person, 255) << c.what;
        EXPECT_EQ(PadControlRecords[5].person, 255) << c.what;
    }
    plPadControlReset();
    rec(1, 8, 0, 9, 255);
    taiAssignPersonToPad(6);
    EXPECT_EQ(PadControlRecords[1].person, 6) << "no pad of his team: the assisted record";
}

// A restart after the match's first hands control over freely; a switching
// pad that stays on a team-mate would leave the taker (control byte 0: a
// controller drives him) waiting for a press that never reaches him, and
// the corner never taken.
TEST_F(PadRecords, ALaterRestartsTakerGetsHisSidesPad) {
    struct Case {
        const char* what;
        uint8_t slot, mode, person;  // record 0 of team 0
        uint8_t want;                // its person after the hand-over
    };
    const Case cases[] = {
        {"a switching pad on a team-mate", 0, 1, 10, 9},
        {"a switching pad already on him", 0, 1, 9, 9},
        {"the computer's record of his side", 8, 9, 10, 9},
        {"a pad locked to its player keeps him", 0, PAD_MODE_LOCKED, 10, 10},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        mtFirstRestartByte = 1;
        rec(0, c.slot, 0, c.mode, c.person);
        taiHandControlToTaker(9, 6);
        EXPECT_EQ(PadControlRecords[0].person, c.want) << c.what;
        taiRefreshControlBytes();
        if (c.want == 9 && c.slot < PAD_SLOT_COMPUTER) {
            EXPECT_EQ(mtPersons[9].controlByte, 0) << c.what;
        }
    }
    mtFirstRestartByte = 0;
}

// Every record in use, the assisted one too, takes its team's first person
// for the current ends.
TEST_F(PadRecords, RefreshGivesEveryRecordInUseItsFirstPerson) {
    for (uint8_t swap : {0, 1}) {
        plPadControlReset();
        mtEndSwap = swap;
        rec(0, 8, 0, 2, 255);
        rec(1, 4, 1, 2, 255);
        PadControlRecord& f = rec(2, PAD_SLOT_FREE, 1, 2, 9);
        f.firstPerson = 1;
        f.holdCount = 4;
        plRefreshControllerSlots();
        EXPECT_EQ(PadControlRecords[0].controlMode, PAD_MODE_NO_SETTING);
        EXPECT_EQ(PadControlRecords[0].firstPerson, swap ? 12 : 1) << int(swap);
        EXPECT_EQ(PadControlRecords[1].firstPerson, swap ? 1 : 12) << int(swap);
        EXPECT_EQ(f.firstPerson, 255);
        EXPECT_EQ(f.team, 255);
        EXPECT_EQ(f.person, 255);
        EXPECT_EQ(f.holdCount, 0);
    }
}

TEST_F(PadRecords, BackupCopiesTheFourBytes) {
    rec(3, 5, 1, 2, 17);
    taiBackupPadRecords();
    const PadControlRecord& r = PadControlRecords[3];
    EXPECT_EQ(r.bindPadSlot, 5);
    EXPECT_EQ(r.bindTeam, 1);
    EXPECT_EQ(r.bindMode, 2);
    EXPECT_EQ(r.bindPerson, 17);
    EXPECT_EQ(PadControlRecords[0].bindPadSlot, 255);
}

TEST_F(PadRecords, OnTheBallByHoldingOrByState) {
    PersonRecord& p = mtPersons[6];
    struct Case {
        uint8_t state, step, want;
    };
    const Case cases[] = {
        {2, 0, 1},  {4, 0, 1},  {5, 0, 1},  {6, 0, 1},  {8, 0, 1},  {10, 0, 1}, {11, 0, 1}, {14, 0, 1},
        {64, 0, 1}, {65, 0, 1}, {7, 0, 0},  {9, 0, 0},  {12, 0, 0}, {13, 0, 0}, {66, 0, 0}, {251, 0, 0},
        {1, 16, 1}, {1, 18, 1}, {1, 19, 1}, {1, 17, 0}, {1, 0, 0},  {3, 2, 1},  {3, 3, 1},  {3, 1, 0},
        {3, 4, 0},
    };
    for (const Case& c : cases) {
        p.actionState = c.state;
        p.actionStep = c.step;
        EXPECT_EQ(taiIsOnBall(6), c.want) << int(c.state) << " step " << int(c.step);
    }
    p.actionState = ACT_7_MOVE_TO_POSITION;
    BallHolder = 6;
    EXPECT_EQ(taiIsOnBall(6), 1) << "the holder, whatever his state";
    BallHolder = 0;
    EXPECT_EQ(taiIsOnBall(0), 0) << "no holder is not the referee's ball";
}

// A receiver (state 27) is on the ball when it comes at him along his aim or
// towards the goal he attacks (within 48/256 turn), within 1024 units.
TEST_F(PadRecords, AReceiverIsOnTheBallWhenItComesHisWay) {
    PersonRecord& p = mtPersons[6];
    p.actionState = ACT_27_RECEIVE_RUN;
    p.pos[0] = 0.0f;
    p.pos[2] = 2000.0f;
    const uint32_t toGoal = mtAngleTo(0.0f, 2000.0f, (p.side & 1) ? -13465.0f : 13465.0f, 0.0f);
    p.refDir = uint16_t(toGoal + 32768);  // he aims away from the goal
    struct Case {
        const char* what;
        uint32_t ballDir, distSq;
        int want;
    };
    const Case cases[] = {
        {"towards the goal", toGoal, 1000u * 1000u, 1},
        {"47/256 turn off the goal", toGoal + 47 * 256, 1000u * 1000u, 1},
        {"48/256 turn off the goal", toGoal + 48 * 256 + 255, 1000u * 1000u, 0},
        {"along his aim", toGoal + 32768 - 40 * 256, 1000u * 1000u, 1},
        {"across him", toGoal + 16384, 1000u * 1000u, 0},
        {"towards the goal, 1024 away", toGoal, 1024u * 1024u, 0},
        {"towards the goal, just inside 1024", toGoal, 1024u * 1024u - 1, 1},
    };
    for (const Case& c : cases) {
        mtBall->dir = uint16_t(c.ballDir);
        p.distSqToBall = c.distSq;
        EXPECT_EQ(taiIsOnBall(6), c.want) << c.what;
    }
}

}  // namespace

namespace {

// The kick-off waits for a human side's start button (pressed now or held);
// computer sides kick off at once; online the peers' exchange decides.
TEST_F(PadRecords, KickoffWaitsForAHumanSidesStartButton) {
    constexpr uint32_t kStart = 0x8;
    struct Case {
        const char* what;
        uint8_t slot, team;
        uint32_t pressed, held;
        int want;
    } cases[] = {
        {"no record in use: computer sides", 255, 255, 0, 0, 1},
        {"a computer-run record is no human side", 8, 0, 0, 0, 1},
        {"a human side waits", 2, 0, 0, 0, 0},
        {"other buttons do not start", 2, 0, 0x7u | 0x10u, 0x400u, 0},
        {"the start button pressed", 2, 1, kStart, 0, 1},
        {"the start button held", 2, 1, 0, kStart, 1},
        {"a record with no team", 2, 255, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        taiClearPadCommands();
        rec(3, c.slot, c.team, 1, 255);
        MatchInputBlock[2].pressed = c.pressed;
        MatchInputBlock[2].held = c.held;
        EXPECT_EQ(taiKickoffReady(), c.want) << c.what;
    }
    // Another pad's start does not start a side's kick-off.
    SetUp();
    taiClearPadCommands();
    rec(0, 2, 0, 1, 255);
    MatchInputBlock[5].pressed = kStart;
    EXPECT_EQ(taiKickoffReady(), 0);
    taiClearPadCommands();
}

TEST_F(PadRecords, OnlineTheKickoffWaitsForThePeers) {
    taiClearPadCommands();
    netInterimSetActive(1);
    for (int ready : {0, 1}) {
        netInterimSetPeerReady(ready);
        EXPECT_EQ(taiKickoffReady(), ready);
    }
    netInterimReset();
    netInterimSetActive(0);
}

}  // namespace

// The control kind of a person for the team step: 0 when no record holds
// him, 1 when the record holding him assists, 2 when it does not; a computer
// record (slot 8) holds him as a pad does, a free record never does, and the
// first record holding him decides.
TEST_F(PadRecords, ControllerKindByTheRecordThatHoldsThePerson) {
    struct Rec {
        int k;
        uint8_t slot, person, assist;
    };
    struct Case {
        const char* what;
        std::vector<Rec> recs;
        int person;
        int kind;
    } cases[] = {
        {"no record", {}, 5, 0},
        {"a pad that does not assist", {{0, 0, 5, 0}}, 5, 2},
        {"a pad that assists", {{0, 3, 5, 1}}, 5, 1},
        {"a computer record", {{2, 8, 5, 1}}, 5, 1},
        {"a free record that still names him", {{0, 255, 5, 1}}, 5, 0},
        {"another person's record", {{0, 0, 6, 1}}, 5, 0},
        {"the first record decides", {{1, 0, 16, 0}, {4, 1, 16, 1}}, 16, 2},
        {"the referee", {{0, 0, 0, 1}}, 0, 0},
        {"past the players", {{0, 0, 23, 1}}, 23, 0},
    };
    for (const Case& c : cases) {
        plPadControlReset();
        for (const Rec& r : c.recs) rec(r.k, r.slot, 0, 1, r.person).assistSetting = r.assist;
        EXPECT_EQ(taiControllerKind(c.person), c.kind) << c.what;
    }
}
