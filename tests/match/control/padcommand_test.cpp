// Pad control records and command words: who a pad drives, and what the
// driven person's command words and directions become.
#include <gtest/gtest.h>
#include "match/core/actionstates.h"

#include <cmath>

#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/angles.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/teamai/padsettings.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/view.h"
#include "support/reset.h"

namespace {

// Drives the pad control code on hand-filled globals, without running a match. Control records say
// which person a pad slot drives, and the appliers turn that pad's entry in MatchInputBlock into
// the person's words and stick angles and into ForcedDirCode, which the direction getters read in
// turn. Stick bytes count only after taiUpdateStickStates has turned them into stick states, so a
// test writes the bytes, calls it and then applies. The later tests cover chaining of switching
// records, control bytes and hand-overs. Records, input, view, camera and ball holder are shared
// globals, so several tests put back what they changed.
class PadCommand : public ::testing::Test {
protected:
    MotionCtrl motions[MT_PERSONS]{};
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        for (int i = 0; i < MT_PERSONS; i++) {
            mtPersons[i].motion = &motions[i];
            motions[i].active = 1;
            // Slots repeat after 12 persons, so slot 4 belongs to both person 4 and person 16, and
            // the team's side decides between them. No person gets slot 31.
            mtPersons[i].squadSlot = uint8_t(i % 12);
            mtPersons[i].actionState = ACT_1_RUN;
        }
        mtLogicStepCount = 0;
    }
    // The global person table outlives the fixture and its motions array, so the pointers are
    // cleared before the array goes away.
    void TearDown() override {
        for (PersonRecord& p : mtPersons) p.motion = nullptr;
    }
    // Fills only the four fields named here. The reference lets a test add others, such as
    // rosterSlot; anything not set keeps the value it had before.
    static PadControlRecord& pad(int record, uint8_t slot, uint8_t team, uint8_t mode, uint8_t person) {
        PadControlRecord& r = PadControlRecords[record];
        r.padSlot = slot;
        r.team = team;
        r.controlMode = mode;
        r.person = person;
        return r;
    }
};

// A locked record finds its person by team and roster slot. Team 0 with slot 4 gives person 4 from
// the block that starts at 1; with the ends swapped it gives person 16 from the block that starts
// at 12. When no one fits, both person and firstPerson become 255.
TEST_F(PadCommand, LockedRecordBindsTheRosterPlayerOrNobody) {
    struct Case {
        const char* name;
        uint8_t team, rosterSlot, endSwap;
        bool inactive;
        bool bound;
        uint8_t person, firstPerson;
    };
    const Case cases[] = {
        {"team 0 slot 4", 0, 4, 0, false, true, 4, 1},
        {"team 1 slot 4", 1, 4, 0, false, true, 16, 12},
        {"after the end swap team 0 plays from 12", 0, 4, 1, false, true, 16, 12},
        {"after the end swap team 1 plays from 1", 1, 4, 1, false, true, 4, 1},
        {"no player with that slot", 0, 31, 0, false, false, 255, 255},
        {"the player is off the pitch", 0, 4, 0, true, false, 255, 255},
    };
    for (const Case& c : cases) {
        SetUp();
        mtEndSwap = c.endSwap;
        // SetUp assigned the sides before this case's mtEndSwap was set, so they have to be
        // assigned again.
        mtAssignPersonSides();
        // Both holders of slot 4 are switched together, so the off-pitch case does not depend on
        // which block the team plays from.
        motions[4].active = motions[16].active = c.inactive ? 0 : 1;
        // Person 7 is a stale value that fits none of the cases: a bind must replace it with 4 or
        // 16, and a failed bind with 255.
        PadControlRecord& r = pad(0, 0, c.team, PAD_MODE_LOCKED, 7);
        r.rosterSlot = c.rosterSlot;
        EXPECT_EQ(taiBindLockedController(0), c.bound) << c.name;
        EXPECT_EQ(r.person, c.person) << c.name;
        EXPECT_EQ(r.firstPerson, c.firstPerson) << c.name;
    }
    mtEndSwap = 0;
}

// Both records ask for roster slot 4, so binding either would change its person to 4. Staying at 7
// and 8 shows that the switching mode and the computer slot are each enough to be skipped.
TEST_F(PadCommand, SwitchingAndComputerRecordsAreNotBound) {
    pad(0, 0, 0, 3, 7).rosterSlot = 4;
    pad(1, PAD_SLOT_COMPUTER, 0, PAD_MODE_LOCKED, 8).rosterSlot = 4;
    plPadSlotsBindPersons();
    EXPECT_EQ(PadControlRecords[0].person, 7);
    EXPECT_EQ(PadControlRecords[1].person, 8);
}

// Records 2 and 5 both name person 6, and the single-answer queries stop at record 2. That is why
// 6 does not count as locked, and why record 2 sees no other controller although record 5 drives
// him too. The team count still includes both records.
TEST_F(PadCommand, QueriesAnswerForTheLowerRecord) {
    pad(2, 3, 0, 5, 6);             // switching, pad 3
    pad(5, 1, 0, PAD_MODE_LOCKED, 6);  // locked, pad 1: never asked
    pad(6, PAD_SLOT_COMPUTER, 1, 1, 14);
    pad(7, PAD_SLOT_FREE, 255, 9, 9);  // free records are ignored
    EXPECT_TRUE(taiHasController(6));
    EXPECT_TRUE(taiHasActiveController(6));
    EXPECT_EQ(taiActiveControllerOf(6), 2);
    EXPECT_FALSE(taiIsLockedControlled(6));
    EXPECT_EQ(taiControllerForSwitch(6), 2);
    EXPECT_TRUE(taiControlledByOther(6, 5));
    EXPECT_FALSE(taiControlledByOther(6, 2));
    EXPECT_EQ(taiGetControlState(6), 1);
    EXPECT_TRUE(taiHasController(14));
    EXPECT_FALSE(taiHasActiveController(14)) << "a computer-run record is no pad";
    EXPECT_EQ(taiActiveControllerOf(14), 255);
    EXPECT_FALSE(taiHasController(9));
    EXPECT_EQ(taiCountTeamControllers(0, 0), 2);
    EXPECT_EQ(taiCountTeamControllers(1, 0), 0);
    EXPECT_EQ(taiCountTeamControllers(1, 1), 1) << "extra 1 counts the computer-run record";
}

// Control state 2 stands for a locked controller and 1 for a switching one. A locked person yields
// 255 when a record to switch is asked for, so the caller gets no record to move.
TEST_F(PadCommand, LockedRecordIsNotMovedByAHandOver) {
    pad(0, 0, 0, PAD_MODE_LOCKED, 5);
    ControllerChainHead[0] = 3;
    EXPECT_EQ(taiControllerForSwitch(5), 255);
    EXPECT_EQ(taiGetControlState(5), 2);
    EXPECT_EQ(taiControllerForSwitch(7), 3) << "nobody controls 7: the chain head";
}

TEST_F(PadCommand, BallHolderCountsAsControlledWithoutARecord) {
    BallHolder = 9;
    EXPECT_EQ(taiGetControlState(9), 1);
    // A control byte of 2 does not make a person controlled: without a record or the ball the
    // state stays 0.
    mtPersons[10].controlByte = 2;
    EXPECT_EQ(taiGetControlState(10), 0);
    BallHolder = 0;
}

// An active motion is needed as well as a fitting state. State 16 is ready while its neighbour 17
// is not, so the test cannot be a simple upper or lower limit at 16, and an inactive motion
// overrides even a ready state.
TEST_F(PadCommand, ReadyToActByMotionAndState) {
    const uint8_t notReady[] = {17, 20, 70, 82, 255};
    for (uint8_t s : notReady) {
        mtPersons[3].actionState = s;
        EXPECT_FALSE(taiIsReadyToAct(3)) << int(s);
    }
    mtPersons[3].actionState = ACT_16_KNOCKED_DOWN;
    EXPECT_TRUE(taiIsReadyToAct(3));
    motions[3].active = 0;
    EXPECT_FALSE(taiIsReadyToAct(3));
}

// Pressed buttons become the command word on logic step 0 only, so one press is not carried out
// again on a later step of the same frame. The held word is delivered on both steps.
TEST_F(PadCommand, PadCommandReachesThePersonOnTheFirstStepOnly) {
    pad(0, 2, 0, 3, 7);
    MatchInputBlock[2].held = 0x1000 | PAD_UP;
    MatchInputBlock[2].pressed = 0x1000;
    MatchInputBlock[2].analog[1] = 255;  // primary stick right
    MatchInputBlock[2].analog[6] = 255;  // secondary stick up
    // Has to follow the analog writes and come before the applier, which reads the finished stick
    // states. Right gives angle 0 and up 16384; both reach strength 8.
    taiUpdateStickStates();
    // At this orientation a view turn would make up into left (0x10 to 0x80), so an unchanged
    // ForcedDirCode shows that this applier leaves digital directions alone. The primary stick
    // angle does turn: 0 + 16384 = 16384.
    ViewOrientation = 32768;
    taiApplyPadCommand(7);
    const PersonRecord& p = mtPersons[7];
    EXPECT_EQ(p.controllerSlot, 2);
    EXPECT_EQ(p.controlByte, 0);
    EXPECT_EQ(p.heldWord, 0x1000u | PAD_UP) << "digital up: the stick adds nothing";
    EXPECT_EQ(ForcedDirCode, PAD_UP) << "not turned by the view";
    EXPECT_EQ(p.commandWord, 0x1000u);
    EXPECT_EQ(p.stickAngle, 16384) << "primary angle turned by a quarter";
    EXPECT_EQ(p.stickStrength, 8);
    EXPECT_EQ(p.stick2Angle, 16384) << "secondary angle unturned";
    mtLogicStepCount = 1;  // the second logic step of the frame
    taiApplyPadCommand(7);
    EXPECT_EQ(p.commandWord, 0u);
    EXPECT_EQ(p.heldWord, 0x1000u | PAD_UP);
}

// Held has a button but no direction bit, so the stick's right bit 0x20 is added to the held word
// and also becomes the forced direction. The button bit stays.
TEST_F(PadCommand, StickStandsInForEmptyDigitalDirections) {
    pad(0, 2, 0, 3, 7);
    MatchInputBlock[2].held = 0x1000;
    MatchInputBlock[2].analog[1] = 255;
    taiUpdateStickStates();
    taiApplyPadCommand(7);
    EXPECT_EQ(mtPersons[7].heldWord, 0x1000u | PAD_RIGHT);
    EXPECT_EQ(ForcedDirCode, PAD_RIGHT);
}

// With the modifier held, the button 0x2000 vanishes from both words and the modifier itself is
// dropped from the held word, so a modifier combination does not also act as a player command.
// Left is kept.
TEST_F(PadCommand, ModifierLeavesDirectionsOnly) {
    pad(0, 2, 0, 3, 7);
    MatchInputBlock[2].held = PAD_MODIFIER | 0x2000 | PAD_LEFT;
    MatchInputBlock[2].pressed = 0x2000;
    taiApplyPadCommand(7);
    EXPECT_EQ(mtPersons[7].heldWord, PAD_LEFT);
    EXPECT_EQ(mtPersons[7].commandWord, 0u);
}

// The 0x55 in the held word is a marker: a computer-run record must not overwrite the command word
// its person already has. While LookAheadRun is set, the call also raises LookAheadAiCount.
TEST_F(PadCommand, ComputerRecordSetsTheControlByteOnly) {
    pad(0, PAD_SLOT_COMPUTER, 0, 3, 7);
    mtPersons[7].heldWord = 0x55;
    LookAheadRun = 1;
    taiApplyPadCommand(7);
    EXPECT_EQ(mtPersons[7].controlByte, 2);
    EXPECT_EQ(mtPersons[7].controllerSlot, PAD_SLOT_COMPUTER);
    EXPECT_EQ(mtPersons[7].heldWord, 0x55u);
    EXPECT_EQ(LookAheadAiCount, 1u);
    LookAheadRun = 0;
}

// The same input goes through both appliers at orientation 0. The first leaves up as up; the
// own-pad one turns it a quarter to right. The own-pad applier takes its pad from the person's
// controllerSlot.
TEST_F(PadCommand, OwnPadTurnsDirectionsByTheView) {
    pad(0, 2, 0, 3, 7);
    mtPersons[7].controllerSlot = 2;
    MatchInputBlock[2].held = PAD_UP;
    ViewOrientation = 0;
    taiApplyPadCommand(7);
    EXPECT_EQ(ForcedDirCode, PAD_UP);
    taiApplyOwnPad(7);
    EXPECT_EQ(ForcedDirCode, PAD_RIGHT);
}

// The own-pad applier turns both sticks by the view (a quarter back for
// orientation 0, a quarter on for 32768, none for 16384) and keeps the
// secondary stick's strength; the primary stick's direction turned by the
// view stands in for empty digital directions unless the pad's stick-
// direction-off setting is on.
TEST_F(PadCommand, OwnPadTurnsBothSticksAndHonoursTheStickDirectionSetting) {
    // Row 0 traced: the primary angle 0 - 16384 wraps to 49152 and the secondary 16384 - 16384 is
    // 0. The held word gets the unturned right bit while the forced code gets the turned one,
    // down. In the last row the setting empties both direction results but leaves the angles as in
    // row 0.
    struct Case {
        uint16_t view;
        uint8_t stickOff;
        uint16_t stick, stick2;
        uint32_t held, forced;
    };
    // Primary stick right (angle 0), secondary up (16384).
    const Case cases[] = {
        {0, 0, 49152, 0, PAD_RIGHT, PAD_DOWN},
        {32768, 0, 16384, 32768, PAD_RIGHT, PAD_UP},
        {16384, 0, 0, 16384, PAD_RIGHT, PAD_RIGHT},
        {0, 1, 49152, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& p = mtPersons[7];
        p.controllerSlot = 2;
        // With a running move timer the held word would come from the saved copy instead of this
        // case's input.
        p.moveTimer = 0;
        MatchInputBlock[2] = PadInputSlot{};
        MatchInputBlock[2].analog[1] = 255;
        MatchInputBlock[2].analog[6] = 255;
        taiUpdateStickStates();
        MatchPadSettings[2].stickDirOff = c.stickOff;
        ViewOrientation = c.view;
        // A marker value: the row that expects 0 passes only if the call really clears the code.
        ForcedDirCode = 0x55;
        taiApplyOwnPad(7);
        const int row = int(&c - cases);
        EXPECT_EQ(p.stickAngle, c.stick) << row;
        EXPECT_EQ(p.stick2Angle, c.stick2) << row;
        EXPECT_EQ(p.stick2Power, 8) << row;
        EXPECT_EQ(p.heldWord & 0xF0u, c.held) << row;
        EXPECT_EQ(ForcedDirCode, c.forced) << row;
    }
    MatchPadSettings[2].stickDirOff = 0;
    MatchInputBlock[2] = PadInputSlot{};
    taiUpdateStickStates();
    ViewOrientation = 0;
}

// The analog direction of a pad-driven person with a forced direction: the
// primary stick's angle, a quarter back at view orientation 0 and unturned
// at 32768; without stick bits the forced code's angle; without a record
// or a forced code, or computer-run, the facing.
TEST_F(PadCommand, AnalogDirectionFromTheStickTheCodeOrTheFacing) {
    // Row 0 traced: stick angle 0 - 16384 wraps to 49152. In row 2 the stick is still, so up gives
    // 16384 directly, with no view turn although the orientation is 0. The last three rows each
    // take away one condition and fall back to the facing.
    struct Case {
        bool stick, record, forced;
        uint8_t control;
        uint16_t view;
        uint16_t want;
    };
    // Not a multiple of 8192, so a returned facing cannot be mistaken for a stick or code angle.
    const uint16_t facing = 1234;
    const Case cases[] = {
        {true, true, true, 0, 0, 49152},  {true, true, true, 0, 32768, 0}, {false, true, true, 0, 0, 16384},
        {true, false, true, 0, 0, facing}, {true, true, false, 0, 0, facing}, {true, true, true, 2, 0, facing},
    };
    for (const Case& c : cases) {
        // Freed first, because a record set up by an earlier row would otherwise still drive
        // person 7 in the row that wants none.
        PadControlRecords[0].padSlot = PAD_SLOT_FREE;
        if (c.record) pad(0, 2, 0, 3, 7);
        MatchInputBlock[2] = PadInputSlot{};
        if (c.stick) MatchInputBlock[2].analog[1] = 255;  // right
        taiUpdateStickStates();
        PersonRecord& p = mtPersons[7];
        p.facing = facing;
        p.controlByte = c.control;
        ForcedDirCode = c.forced ? PAD_UP : 0;
        ViewOrientation = c.view;
        const int row = int(&c - cases);
        EXPECT_EQ(plGetAnalogDir(7), c.want) << row;
    }
    PadControlRecords[0].padSlot = PAD_SLOT_FREE;
    MatchInputBlock[2] = PadInputSlot{};
    taiUpdateStickStates();
    ForcedDirCode = 0;
    ViewOrientation = 0;
}

// While moveTimer runs, the held word is taken from heldCopy, so the change from 0x800 to 0x200
// stays hidden until the timer is 0. Slot 8 lies just past the eight pads, so the call returns
// without touching the word.
TEST_F(PadCommand, OwnPadKeepsTheHeldCopyWhileTheMoveTimerRuns) {
    PersonRecord& p = mtPersons[7];
    p.controllerSlot = 4;
    MatchInputBlock[4].held = 0x800;
    taiApplyOwnPad(7);
    EXPECT_EQ(p.heldCopy, 0x800u);
    MatchInputBlock[4].held = 0x200;
    p.moveTimer = 3;
    taiApplyOwnPad(7);
    EXPECT_EQ(p.heldWord, 0x800u);
    p.moveTimer = 0;
    taiApplyOwnPad(7);
    EXPECT_EQ(p.heldWord, 0x200u);
    p.controllerSlot = 8;
    MatchInputBlock[4].held = 0x100;
    taiApplyOwnPad(7);
    EXPECT_EQ(p.heldWord, 0x200u) << "no pad: nothing changes";
}

// Angles run from right (0) by way of up (16384) to left (32768), 8192 to an octant. 65535 means
// no direction both ways, so opposed bits such as 0x50 give it and it gives code 0. Other angles
// go to the nearest octant: 65534 + 4096 wraps to 4094, octant 0, hence right, while 4096 + 4096 =
// 8192 is already up-right.
TEST_F(PadCommand, DirectionCodesAndAngles) {
    struct Case {
        uint32_t code;
        uint16_t angle;
    };
    const Case toAngle[] = {{0x20, 0}, {0x30, 8192}, {0x10, 16384}, {0x90, 24576}, {0x80, 32768},
                            {0xC0, 40960}, {0x40, 49152}, {0x60, 57344}, {0x50, 65535}, {0xA0, 65535}, {0, 65535}};
    for (const Case& c : toAngle) EXPECT_EQ(taiPadDirToAngle(c.code), c.angle) << std::hex << c.code;
    const Case toCode[] = {{0, 65535}, {0x20, 65534}, {0x20, 61440}, {0x30, 4096}, {0x20, 4095}, {0x10, 16384},
                           {0x60, 53248}};
    for (const Case& c : toCode) EXPECT_EQ(taiAngleToPadDir(c.angle), c.code) << c.angle;
}

// Each direction bit turns by itself, so a diagonal stays one: at orientation 0, 0x30 has up going
// to right and right to down, which makes 0x60. Bits outside the four directions, such as 0x100,
// are dropped. Orientation 100 matches no quarter turn and leaves the bits as they are.
TEST_F(PadCommand, DirectionBitsTurnWithTheView) {
    struct Case {
        uint16_t view;
        uint32_t in, out;
    };
    const Case cases[] = {
        {0, 0x10, 0x20}, {0, 0x20, 0x40}, {0, 0x40, 0x80}, {0, 0x80, 0x10}, {0, 0x130, 0x60},
        {32768, 0x10, 0x80}, {32768, 0x20, 0x10}, {32768, 0x80, 0x40}, {16384, 0x130, 0x30}, {100, 0x90, 0x90},
    };
    for (const Case& c : cases) {
        ViewOrientation = c.view;
        EXPECT_EQ(taiRotateDirBitsToView(c.in), c.out) << c.view << " " << std::hex << c.in;
    }
    ViewOrientation = 0;
    EXPECT_EQ(taiRotateAngleToView(16384), 0);
    ViewOrientation = 32768;
    EXPECT_EQ(taiRotateAngleToView(16384), 32768);
}

// The order of sources is a valid forced code first, then the turn goal while motion 694 plays,
// then the facing rounded to an octant. The limit shows with 12287: 12287 + 4096 = 16383, which
// the mask cuts to 8192. The turn goal 1234 is returned unrounded.
TEST_F(PadCommand, Dir8FromTheForcedCodeTheTurnOrTheFacing) {
    PersonRecord& p = mtPersons[3];
    p.facing = 12288;
    ForcedDirCode = 0;
    EXPECT_EQ(plGetDir8(3), 16384) << "(12288 + 4096) AND 57344";
    p.facing = 12287;
    EXPECT_EQ(plGetDir8(3), 8192);
    motions[3].motionId = 694;
    p.turnGoal = 1234;
    EXPECT_EQ(plGetDir8(3), 1234);
    ForcedDirCode = 0x80;
    EXPECT_EQ(plGetDir8(3), 32768);
    EXPECT_EQ(plGetFacingOrForcedDir(3), 32768);
    // Up and down together name no direction: the angle 65535 must never
    // reach the movement code as a direction.
    ForcedDirCode = 0x50;
    // Motion 694 would answer with the turn goal, so it is replaced to let the facing through.
    // plGetDir8 rounds 12287 to 8192; the other getter returns it as it is.
    motions[3].motionId = 1;
    EXPECT_EQ(plGetDir8(3), 8192);
    EXPECT_EQ(plGetFacingOrForcedDir(3), 12287);
}

TEST_F(PadCommand, UpAndDownTogetherGiveNoForcedDirection) {
    pad(0, 2, 0, 3, 7);
    mtPersons[7].controllerSlot = 2;
    MatchInputBlock[2].held = PAD_UP | PAD_DOWN;
    // A leftover right code, set before each call, shows that opposed directions clear
    // ForcedDirCode and do not merely leave it unwritten.
    ForcedDirCode = 0x20;
    taiApplyPadCommand(7);
    EXPECT_EQ(ForcedDirCode, 0u);
    EXPECT_EQ(mtPersons[7].heldWord, PAD_UP | PAD_DOWN) << "the buttons stay held";
    ForcedDirCode = 0x20;
    taiApplyOwnPad(7);
    EXPECT_EQ(ForcedDirCode, 0u);
}

TEST_F(PadCommand, CameraRelativeDirectionsFollowTheView) {
    pad(0, 2, 0, 3, 7);
    mtPersons[7].controllerSlot = 2;
    CameraKindByte = 12;
    // This orientation turns directions by nothing, so whatever change the cases show comes from
    // the camera alone.
    ViewOrientation = 16384;
    // Camera looking along +x (angle 0): up and right take offset 57344.
    sysViewSetEye(0.0f, 0.0f, 0.0f);
    sysViewSetTarget(100.0f, 0.0f, 0.0f);
    struct Case {
        uint32_t held, want;
    };
    // The result is the pad angle plus the camera angle less a quarter turn. With the camera at 0,
    // up gives 16384 - 16384 = 0, so 0x20, straight along the camera's line; up-right gives 8192 -
    // 16384, which wraps to 57344, so 0x60. No direction stays 0 instead of becoming the camera's
    // own.
    const Case cases[] = {{PAD_UP | PAD_RIGHT, 0x60}, {PAD_UP, 0x20}, {PAD_LEFT, 0x10}, {PAD_DOWN, 0x80}, {0, 0}};
    for (const Case& c : cases) {
        MatchInputBlock[2].held = c.held;
        taiApplyOwnPad(7);
        EXPECT_EQ(ForcedDirCode, c.want) << std::hex << c.held;
    }
    // A camera turned past a sixteenth of a turn off its octant rounds on to
    // the next one: up reads as up-right (turned a quarter: 0x30).
    sysViewSetTarget(100.0f * std::cos(0.5752f), 0.0f, -100.0f * std::sin(0.5752f));  // about 6000
    MatchInputBlock[2].held = PAD_UP;
    mtPersons[7].stick2Angle = 0;
    MatchInputBlock[2].analog[5] = 0;
    taiApplyOwnPad(7);
    EXPECT_EQ(ForcedDirCode, 0x30u);
    // Recomputes the camera angle as the code under test can see it. The secondary stick uses it
    // unrounded: at rest its angle is 0, so about 6000 - 16384 wraps to about 55152, while the
    // digital direction above was rounded to a full octant.
    const uint16_t c = uint16_t(mtAngleTo(0.0f, 0.0f, 100.0f * std::cos(0.5752f), -100.0f * std::sin(0.5752f)));
    EXPECT_GE(c & 0x1FFF, 4096) << "the case needs a camera in the upper half of its octant";
    EXPECT_EQ(mtPersons[7].stick2Angle, uint16_t(c - 16384)) << "the secondary stick follows the camera";
    CameraKindByte = 0;
}

// The camera's angle rounds to the nearest octant at half an octant: a
// camera just short of it reads every direction as the straight camera
// does, one at or just past it as the camera an octant on; so does the ball
// holder's facing, which stands in for the camera when he is the pad's man.
TEST_F(PadCommand, CameraRelativeDirectionsRoundAtHalfAnOctant) {
    pad(0, 2, 0, 3, 7);
    mtPersons[7].controllerSlot = 2;
    CameraKindByte = 12;
    ViewOrientation = 16384;
    sysViewSetEye(0.0f, 0.0f, 0.0f);
    // Camera targets at the reachable angles nearest half an octant (4096)
    // on either side of it.
    float at[2][2] = {};
    uint32_t below = 0, above = 8192;
    // The camera angle comes out of float coordinates and cannot be set directly, so the loop
    // tries targets and keeps the closest on each side of 4096. The tangent of 22.5 degrees is
    // about 0.4142, which puts the crossing near k = 41421, inside the range.
    for (int k = 40000; k < 43000; k++) {
        const float x = 100000.0f, z = -float(k);  // about 22.5 degrees off +x, toward -z
        const uint32_t a = mtAngleTo(0.0f, 0.0f, x, z) & 0xFFFFu;
        if (a < 4096 && a >= below) {
            below = a;
            at[0][0] = x;
            at[0][1] = z;
        } else if (a >= 4096 && a < above) {
            above = a;
            at[1][0] = x;
            at[1][1] = z;
        }
    }
    // The starting values 0 and 8192 fail these limits, so a search that found nothing on one side
    // stops the test before an unset target is used.
    const bool found[2] = {below > 3800, above < 4400};
    ASSERT_TRUE(found[0] && found[1]);
    // Points the camera, sets the held word and applies the pad, in that order, so each result
    // belongs to exactly this camera and these buttons.
    auto forced = [](uint32_t held, float tx, float tz) {
        sysViewSetTarget(tx, 0.0f, tz);
        MatchInputBlock[2].held = held;
        taiApplyOwnPad(7);
        return ForcedDirCode;
    };
    const uint32_t helds[] = {PAD_UP,   PAD_UP | PAD_LEFT,    PAD_LEFT, PAD_DOWN | PAD_LEFT,
                              PAD_DOWN, PAD_DOWN | PAD_RIGHT, PAD_RIGHT, PAD_UP | PAD_RIGHT};
    for (const uint32_t h : helds) {
        // The two reference cameras lie at 0 and 8192, one octant apart. They must give different
        // codes, or the two comparisons that follow could not tell which way the angle was
        // rounded.
        const uint32_t straight = forced(h, 1000.0f, 0.0f), next = forced(h, 1000.0f, -1000.0f);
        EXPECT_NE(straight, next) << std::hex << h;
        EXPECT_EQ(forced(h, at[0][0], at[0][1]), straight) << std::hex << h << ": " << below << " into the octant";
        EXPECT_EQ(forced(h, at[1][0], at[1][1]), next) << std::hex << h << ": " << above << " into the octant";
    }
    // The ball holder's own facing stands in for the camera, and it may lie
    // at exactly 4095 and 4096.
    const uint8_t holder = BallHolder;
    // From here the camera target stays on the +x line in each call, so a changed code can only
    // come from the holder's facing.
    BallHolder = 7;
    PersonRecord& p = mtPersons[7];
    for (const uint32_t h : helds) {
        p.facing = 0;
        const uint32_t straight = forced(h, 1000.0f, 0.0f);
        p.facing = 8192;
        const uint32_t next = forced(h, 1000.0f, 0.0f);
        EXPECT_NE(straight, next) << std::hex << h;
        p.facing = 4095;
        EXPECT_EQ(forced(h, 1000.0f, 0.0f), straight) << std::hex << h << ": facing 4095";
        p.facing = 4096;
        EXPECT_EQ(forced(h, 1000.0f, 0.0f), next) << std::hex << h << ": facing 4096";
    }
    BallHolder = holder;
    MatchInputBlock[2].held = 0;
    CameraKindByte = 0;
}

// The stick must point less than 32 steps of 256 from the aim: 31 x 256 = 7936 passes, 32 x 256 =
// 8192 does not. A hit raises AimStickPeak to the stick's strength, so strength 4 fails after 5
// even when aimed exactly. Strength 0 fails even against a peak of 0.
TEST_F(PadCommand, StickPeakTowardAnAim) {
    PersonRecord& p = mtPersons[3];
    p.stickStrength = 5;
    p.stickAngle = 1000;
    AimStickPeak = 0;
    EXPECT_TRUE(taiStickPeakToward(3, 1000 + 31 * 256));
    EXPECT_EQ(AimStickPeak, 5);
    EXPECT_FALSE(taiStickPeakToward(3, 1000 + 32 * 256)) << "32/256 off";
    p.stickStrength = 4;
    EXPECT_FALSE(taiStickPeakToward(3, 1000)) << "below the peak";
    p.stickStrength = 0;
    AimStickPeak = 0;
    EXPECT_FALSE(taiStickPeakToward(3, 1000));
}

// Team 0's switching records 1, 5 and 6 form a ring, computer-run ones included; locked and free
// records take no part. A refresh also binds the locked record to its roster player, replaces the
// computer record's mode and wipes what a freed record still held.
TEST_F(PadCommand, SwitchingRecordsChainByTeamAndLockedOnesStayOut) {
    pad(1, 0, 0, 3, 2);
    pad(3, 1, 1, 3, 13);
    pad(4, 2, 0, PAD_MODE_LOCKED, 4).rosterSlot = 4;
    pad(5, PAD_SLOT_COMPUTER, 0, 2, 5);
    pad(6, 3, 0, 1, 6);
    pad(7, PAD_SLOT_FREE, 0, 3, 7);  // a free record with a stale team
    PadControlRecords[7].switchRequest = 2;
    plRefreshControllerSlots();
    EXPECT_EQ(PadControlRecords[1].nextInChain, 5);
    EXPECT_EQ(PadControlRecords[5].nextInChain, 6);
    EXPECT_EQ(PadControlRecords[6].nextInChain, 1) << "wraps past record 7";
    EXPECT_EQ(PadControlRecords[3].nextInChain, 3) << "its team's only switching record";
    EXPECT_EQ(PadControlRecords[4].nextInChain, 255) << "locked";
    EXPECT_EQ(PadControlRecords[4].person, 4) << "bound again";
    EXPECT_EQ(PadControlRecords[5].controlMode, PAD_MODE_NO_SETTING);
    EXPECT_EQ(PadControlRecords[7].team, 255);
    EXPECT_EQ(PadControlRecords[7].person, 255);
    EXPECT_EQ(PadControlRecords[7].switchRequest, 0);
    EXPECT_EQ(PadControlRecords[1].firstPerson, 1);
    EXPECT_EQ(PadControlRecords[3].firstPerson, 12);
    EXPECT_EQ(ControllerChainHead[0], 1);
    EXPECT_EQ(ControllerChainHead[1], 3);
}

// Undriven persons take their byte from their team's pad records: 2 when one is locked, 0 when all
// of them switch, 1 when the team has none. A computer-run record gives its own person 2 but does
// not count as a pad for his teammates.
TEST_F(PadCommand, ControlBytesFollowTheRecordsOfEachTeam) {
    pad(0, 0, 0, PAD_MODE_LOCKED, 3);
    pad(1, PAD_SLOT_COMPUTER, 1, 3, 14);
    taiRefreshControlBytes();
    EXPECT_EQ(mtPersons[3].controlByte, 0) << "driven by a pad";
    EXPECT_EQ(mtPersons[14].controlByte, 2) << "driven by a computer-run record";
    EXPECT_EQ(mtPersons[5].controlByte, 2) << "team 0 has a locked pad record";
    EXPECT_EQ(mtPersons[16].controlByte, 1) << "team 1 has no pad record";
    PadControlRecords[0].controlMode = 3;
    taiRefreshControlBytes();
    EXPECT_EQ(mtPersons[5].controlByte, 0) << "team 0's pad records all switch";
}

// Person 255 marks a record that drives nobody. Records 0 and 2 come before record 3 yet are
// passed over, one as computer-run and one as locked, so the kind of record outranks its index.
TEST_F(PadCommand, HandOverGoesToThePadRecordBeforeTheComputer) {
    pad(0, PAD_SLOT_COMPUTER, 0, 3, 255);
    pad(2, 0, 0, PAD_MODE_LOCKED, 255);  // a locked record is never handed a person
    pad(3, 4, 0, 3, 255);
    taiAssignPersonToPad(6);
    EXPECT_EQ(PadControlRecords[3].person, 6);
    EXPECT_EQ(PadControlRecords[0].person, 255);
    taiAssignPersonToPad(6);  // already controlled: nothing
    taiAssignPersonToPad(23);
    // Leaves only the locked pad record and the computer-run one, so the next hand-over has to
    // fall back to the latter.
    PadControlRecords[3].padSlot = PAD_SLOT_FREE;
    taiAssignPersonToPad(7);
    EXPECT_EQ(PadControlRecords[0].person, 7) << "no pad record left: the computer-run one";
    // Copies the person, pad slot and mode into the record's bind fields; person 7 appears there
    // because the backup follows the hand-over.
    taiBackupPadRecords();
    EXPECT_EQ(PadControlRecords[0].bindPerson, 7);
    EXPECT_EQ(PadControlRecords[0].bindPadSlot, PAD_SLOT_COMPUTER);
    EXPECT_EQ(PadControlRecords[0].bindMode, 3);
}

}  // namespace
