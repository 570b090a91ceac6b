// The pad-command layer: what each pad's words hold after a frame's events,
// that the draw list clears them, and that it registers and removes its
// handlers once however often it is started.
#include "matchui/menus/padcmd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/padev.h"
#include "ui/ui.h"

namespace {

constexpr uint16_t kUp = 0x10, kConfirm = 0x4000, kBack = 0x1000, kButton7 = 0x0400, kButton11 = 0x8000;

class PadCommands : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        for (PadRecord& r : padRecords) r = PadRecord{};
        padSetRepeatProfile(1);
        mnCoreInit();
        ASSERT_NE(mnPadEvTask(), nullptr);
        taskRunUpdateList();  // the dispatcher's start-up step
        before = mnPadEvRegisteredCount();
    }
    void TearDown() override { Mdsl_PadExit(); }
    // One frame with these raw buttons held on pad 0: the update list's
    // events, then what the words hold, then the draw list's clearing.
    static uint32_t frame(uint16_t held, uint32_t* words) {
        PadRecord& r = padRecords[0];
        r.rawStatus = 0;
        r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
        r.rawButtons = uint16_t(~held);
        padProcess(0);
        taskRunUpdateList();
        const uint32_t seen = words[0];
        taskRunDrawList();
        return seen;
    }
    int before = 0;
};

TEST_F(PadCommands, StartedTwiceRegistersOnceAndOneExitRemovesEverything) {
    Mdsl_PadInit();
    Mdsl_PadInit();
    EXPECT_EQ(mdslActive, 1u);
    EXPECT_EQ(mnPadEvRegisteredCount(), before + MDSL_PADS * MDSL_ROWS);
    for (const auto& pad : mdslHandles)
        for (int32_t h : pad) EXPECT_GT(h, 0);
    frame(kConfirm, mdslButton);
    Mdsl_PadExit();
    EXPECT_EQ(mdslActive, 0u);
    EXPECT_EQ(mnPadEvRegisteredCount(), before) << "no handler left";
    for (const auto& pad : mdslHandles)
        for (int32_t h : pad) EXPECT_EQ(h, 0);
    // Stopped, a press writes nothing, and the draw list runs without the clearing task.
    EXPECT_EQ(frame(0, mdslButton), 0u);
    EXPECT_EQ(frame(kConfirm, mdslButton), 0u);
    Mdsl_PadExit();  // a second exit is harmless
    EXPECT_EQ(mnPadEvRegisteredCount(), before);
}

TEST_F(PadCommands, WordsHoldOneFramesCommandAndAreClearedByTheDrawList) {
    Mdsl_PadInit();
    PadRecord& r = padRecords[0];
    r.rawStatus = 0;
    r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
    r.rawButtons = uint16_t(~kUp);
    padProcess(0);
    taskRunUpdateList();
    // A direction going down gives its press value and its repeat value.
    EXPECT_EQ(mdslDirPress[0], MDSL_PRESS_UP);
    EXPECT_EQ(mdslDirRepeat[0], MDSL_UP);
    EXPECT_EQ(mdslButton[0], 0u);
    for (int p = 1; p < MDSL_PADS; p++) EXPECT_EQ(mdslDirRepeat[p], 0u) << "pad " << p;
    taskRunDrawList();
    for (int p = 0; p < MDSL_PADS; p++) {
        EXPECT_EQ(mdslDirPress[p], 0u);
        EXPECT_EQ(mdslDirRepeat[p], 0u);
        EXPECT_EQ(mdslButton[p], 0u);
    }
}

TEST_F(PadCommands, ConfirmAndBackInOneFrameLeaveBack) {
    Mdsl_PadInit();
    EXPECT_EQ(frame(kConfirm | kBack, mdslButton), MDSL_BACK);
    EXPECT_EQ(frame(0, mdslButton), 0u);
    EXPECT_EQ(frame(kConfirm, mdslButton), MDSL_CONFIRM);
}

TEST_F(PadCommands, HeldPageButtonGivesItsPressThenItsRepeatPulses) {
    Mdsl_PadInit();
    std::vector<uint32_t> seen;
    for (int f = 0; f <= 20; f++) seen.push_back(frame(kButton7, mdslButton));
    std::vector<uint32_t> want(21, 0);
    want[0] = MDSL_B7;  // the repeat of the press frame spares its press value
    want[16] = want[20] = MDSL_B7_REPEAT;
    EXPECT_EQ(seen, want);
}

// Held button 11 overwrites another press of its frame: kept as the layer
// always behaved.
TEST_F(PadCommands, HeldButtonElevenOverwritesAPressOfTheSameFrame) {
    Mdsl_PadInit();
    EXPECT_EQ(frame(kButton11, mdslButton), MDSL_B11) << "its own press is spared";
    EXPECT_EQ(frame(kButton11, mdslButton), MDSL_B11_HELD);
    taskRunDrawList();
    // The events of a frame in which button 11 is held and confirm goes down
    // (the dispatcher hands the layer the press before the hold).
    mnPadEvSend(0, 5, PADEV_PRESS);
    EXPECT_EQ(mdslButton[0], MDSL_CONFIRM);
    mnPadEvSend(0, 11, PADEV_HOLD);
    EXPECT_EQ(mdslButton[0], MDSL_B11_HELD) << "the confirm press is lost";
    mnPadEvSend(3, 11, PADEV_HOLD);
    EXPECT_EQ(mdslButton[3], MDSL_B11_HELD) << "each pad has its own word";
}

TEST(PadCommandSlots, SecondPlayerIsTheFirstPadOfTheSecondPort) {
    const int want[MDSL_PADS] = {0, 4, 1, 2, 3, 5, 6, 7};
    for (int p = 0; p < MDSL_PADS; p++) EXPECT_EQ(Mdsl_PadSlotOf(p), want[p]) << p;
    EXPECT_EQ(Mdsl_PadSlotOf(8), -1);
    EXPECT_EQ(Mdsl_PadSlotOf(-1), -1);
    EXPECT_EQ(Mdsl_IsPadPresent(8), 0);
}

}  // namespace
