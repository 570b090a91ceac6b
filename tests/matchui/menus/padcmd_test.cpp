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

// Every row of the event table: the event it answers, the word it writes and
// the value, and the press value a repeat or hold row spares.
struct EventRow {
    int button, kind;
    int word;  // 0 the direction repeat word, 1 the button word, 2 the direction press word
    uint32_t value, spared;
};
constexpr EventRow kEventRows[] = {
    {1, PADEV_REPEAT, 0, 32, 0},         {0, PADEV_REPEAT, 0, 16, 0},         {2, PADEV_REPEAT, 0, 128, 0},
    {3, PADEV_REPEAT, 0, 64, 0},         {5, PADEV_PRESS, 1, 1, 0},           {6, PADEV_PRESS, 1, 2, 0},
    {11, PADEV_PRESS, 1, 4, 0},          {12, PADEV_PRESS, 1, 8, 0},          {7, PADEV_PRESS, 1, 256, 0},
    {8, PADEV_PRESS, 1, 512, 0},         {7, PADEV_REPEAT, 1, 1024, 256},     {8, PADEV_REPEAT, 1, 2048, 512},
    {9, PADEV_PRESS, 1, 4096, 0},        {10, PADEV_PRESS, 1, 8192, 0},       {9, PADEV_REPEAT, 1, 16384, 4096},
    {10, PADEV_REPEAT, 1, 32768, 8192},  {13, PADEV_PRESS, 1, 0x10000, 0},    {11, PADEV_HOLD, 1, 0x200000, 4},
    {1, PADEV_PRESS, 2, 0x40000, 0},     {0, PADEV_PRESS, 2, 0x20000, 0},     {2, PADEV_PRESS, 2, 0x80000, 0},
    {3, PADEV_PRESS, 2, 0x100000, 0},
};

TEST_F(PadCommands, EachEventWritesItsOwnWordAndValueOnItsPadOnly) {
    Mdsl_PadInit();
    uint32_t* words[3] = {mdslDirRepeat, mdslButton, mdslDirPress};
    for (int pad : {0, 7}) {
        for (const EventRow& e : kEventRows) {
            Mdsl_PadClear(nullptr);
            mnPadEvSend(pad, e.button, e.kind);
            for (int w = 0; w < 3; w++)
                for (int p = 0; p < MDSL_PADS; p++) {
                    const uint32_t want = w == e.word && p == pad ? e.value : 0;
                    EXPECT_EQ(words[w][p], want)
                        << "pad " << pad << " button " << e.button << " kind " << e.kind << " word " << w << " of pad " << p;
                }
            // The row writes over another value of its word; a repeat or hold
            // row spares only the press value of its own button.
            for (uint32_t other : {1u, 3u}) {
                words[e.word][pad] = other;
                mnPadEvSend(pad, e.button, e.kind);
                EXPECT_EQ(words[e.word][pad], e.value) << "button " << e.button << " kind " << e.kind << " over " << other;
            }
            if (e.spared) {
                words[e.word][pad] = e.spared;
                mnPadEvSend(pad, e.button, e.kind);
                EXPECT_EQ(words[e.word][pad], e.spared) << "button " << e.button << " kind " << e.kind;
            }
        }
    }
    // Buttons without a row and every release write nothing; no event is consumed.
    Mdsl_PadClear(nullptr);
    for (int button : {4, 14, 15, 16, 17, 18, 19}) mnPadEvSend(0, button, PADEV_PRESS);
    for (const EventRow& e : kEventRows) mnPadEvSend(0, e.button, PADEV_RELEASE);
    for (uint32_t* w : words)
        for (int p = 0; p < MDSL_PADS; p++) EXPECT_EQ(w[p], 0u) << "pad " << p;
    for (const EventRow& e : kEventRows) EXPECT_EQ(Mdsl_PadEvCallback(0, e.button, e.kind, 0), PADEV_PASS);
    Mdsl_PadClear(nullptr);
    EXPECT_EQ(Mdsl_PadEvCallback(MDSL_PADS, 5, PADEV_PRESS, 0), PADEV_PASS) << "a pad past the eight";
    EXPECT_EQ(Mdsl_PadEvCallback(-1, 5, PADEV_PRESS, 0), PADEV_PASS);
    for (uint32_t* w : words)
        for (int p = 0; p < MDSL_PADS; p++) EXPECT_EQ(w[p], 0u) << "pad " << p;
}

// One pad plugged in at a time: only the player mapped to its slot is present.
TEST(PadCommandSlots, APlayerIsPresentByTheSlotHeIsMappedTo) {
    c9Reset();
    const int playerOfSlot[MDSL_PADS] = {0, 2, 3, 4, 1, 5, 6, 7};
    for (int slot = 0; slot < MDSL_PADS; slot++) {
        for (int k = 0; k < MDSL_PADS; k++) padPorts[k].state = k == slot ? 6 : 0;
        for (int player = 0; player < MDSL_PADS; player++)
            EXPECT_EQ(Mdsl_IsPadPresent(player), player == playerOfSlot[slot] ? 1 : 0)
                << "slot " << slot << " player " << player;
    }
    for (PadPortRecord& r : padPorts) r.state = 0;
}

TEST(PadCommandSlots, SecondPlayerIsTheFirstPadOfTheSecondPort) {
    const int want[MDSL_PADS] = {0, 4, 1, 2, 3, 5, 6, 7};
    for (int p = 0; p < MDSL_PADS; p++) EXPECT_EQ(Mdsl_PadSlotOf(p), want[p]) << p;
    EXPECT_EQ(Mdsl_PadSlotOf(8), -1);
    EXPECT_EQ(Mdsl_PadSlotOf(-1), -1);
    EXPECT_EQ(Mdsl_IsPadPresent(8), 0);
}

}  // namespace
