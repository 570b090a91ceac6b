// The movement step of a side's active person: a pad-steered person takes
// his pad's buttons and sticks, a computer-run one is left alone.
#include <gtest/gtest.h>

#include "match/control/activestep.h"
#include "match/control/padcommand.h"
#include "match/control/padcontrol.h"
#include "match/control/padinput.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "support/reset.h"

namespace {

class ActiveStep : public ::testing::Test {
protected:
    uint16_t savedView = ViewOrientation;
    void SetUp() override {
        c9Reset();
        mtPersonsReset();
        mtAssignPersonSides();
        taiPadInputReset();
        mtLogicStepCount = 0;
        ViewOrientation = 16384;  // directions and sticks as the pad gives them
    }
    void TearDown() override {
        ViewOrientation = savedView;
        taiPadInputReset();
    }
    // Pad s: right held, a shot newly pressed, both sticks pushed.
    static void padInput(int s) {
        MatchInputBlock[s].held = PAD_RIGHT | 0x2000;
        MatchInputBlock[s].pressed = 0x4000;
        PadStickPrimary[s] = {12288, 6, PAD_RIGHT};
        PadStickSecondary[s] = {40960, 3, PAD_LEFT};
    }
    // What a person carried before the step: none of it from a pad.
    static void stale(PersonRecord& p) {
        p.heldWord = 0x80;
        p.commandWord = 0x8000;
        p.stickAngle = 111;
        p.stickStrength = 1;
        p.stick2Angle = 222;
        p.stick2Power = 2;
        ForcedDirCode = PAD_LEFT;
    }
};

// Any of the eight pads reaches the person it steers; a computer-run slot
// (8) or a person with no slot at all keeps every word he had.
TEST_F(ActiveStep, APadSteeredPersonTakesHisPadAComputerOneIsLeftAlone) {
    struct Case {
        uint8_t slot;
        bool byPad;
    };
    const Case cases[] = {{0, true}, {3, true}, {7, true}, {PAD_SLOT_COMPUTER, false}, {255, false}};
    for (const Case& c : cases) {
        SetUp();
        for (int s = 0; s < PAD_INPUT_SLOTS; s++) padInput(s);
        PersonRecord& p = mtPersons[6];
        p.controllerSlot = c.slot;
        stale(p);
        plActivePersonStep(6, 0);
        if (c.byPad) {
            EXPECT_EQ(p.heldWord, PAD_RIGHT | 0x2000u) << int(c.slot);
            EXPECT_EQ(p.commandWord, 0x4000u) << int(c.slot);
            EXPECT_EQ(p.stickAngle, 12288) << int(c.slot);
            EXPECT_EQ(p.stickStrength, 6) << int(c.slot);
            EXPECT_EQ(p.stick2Angle, 40960) << int(c.slot);
            EXPECT_EQ(p.stick2Power, 3) << int(c.slot);
            EXPECT_EQ(ForcedDirCode, PAD_RIGHT) << int(c.slot);
        } else {
            EXPECT_EQ(p.heldWord, 0x80u) << int(c.slot);
            EXPECT_EQ(p.commandWord, 0x8000u) << int(c.slot);
            EXPECT_EQ(p.stickAngle, 111) << int(c.slot);
            EXPECT_EQ(p.stickStrength, 1) << int(c.slot);
            EXPECT_EQ(p.stick2Angle, 222) << int(c.slot);
            EXPECT_EQ(p.stick2Power, 2) << int(c.slot);
            EXPECT_EQ(ForcedDirCode, PAD_LEFT) << int(c.slot);
        }
    }
}

// The person's own slot names the pad: another pad's buttons do not reach
// him, and on the second logic step of a frame a press is not seen again.
TEST_F(ActiveStep, HisOwnPadOnlyAndAPressOnce) {
    padInput(2);
    MatchInputBlock[5].held = PAD_UP;
    PersonRecord& p = mtPersons[15];
    p.controllerSlot = 5;
    stale(p);
    plActivePersonStep(15, 0);
    EXPECT_EQ(p.heldWord, PAD_UP);
    EXPECT_EQ(p.commandWord, 0u);
    EXPECT_EQ(ForcedDirCode, PAD_UP);
    p.controllerSlot = 2;
    mtLogicStepCount = 1;
    plActivePersonStep(15, 0);
    EXPECT_EQ(p.heldWord, PAD_RIGHT | 0x2000u);
    EXPECT_EQ(p.commandWord, 0u) << "the press belongs to the frame's first step";
}

}  // namespace
