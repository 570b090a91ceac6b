// The menu test screen driven headless: pad presses read through the pad
// records move the highlight, and the button guide fades in.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/memory.h"
#include "platform/win32/pad.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menuscreen.h"
#include "support/reset.h"
#include "ui/text.h"

namespace {

// Pad 0 with these digital bits down this frame (active low on the wire).
void holdPad(uint32_t buttons) {
    PadRecord& r = padRecords[0];
    r.rawStatus = 0;
    r.rawLeftX = r.rawLeftY = r.rawRightX = r.rawRightY = 128;
    r.rawButtons = uint16_t(~buttons);
    padProcess(0);
}

class MenuScreen : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
        padSetRepeatProfile(1);
        const std::vector<uint8_t> f = fixture::latinFont();
        ASSERT_EQ(sprTextFontStore(C9_MENU_FONT, fixture::heapCopy(f), uint32_t(f.size())), 1);
        mnBtnGuideInit();
        holdPad(0);
        c9MenuScreenFrame(false);  // the dispatcher's first step
        ASSERT_TRUE(c9MenuScreenOpen());
    }
    void TearDown() override {
        c9MenuScreenClose();
        mnBtnGuideTerm();
        EXPECT_EQ(sprWidgetLiveCount(), 0);
    }
    // Presses the buttons for one frame, then lets go for one.
    static void press(uint32_t buttons) {
        holdPad(buttons);
        c9MenuScreenFrame(false);
        holdPad(0);
        c9MenuScreenFrame(false);
    }
    static int highlighted() {
        int n = -1;
        for (int i = 0; i < C9_MENU_ITEMS; i++) {
            uint8_t c[4];
            sprTextGetColour(c9Menu.items[i]->text, c);
            if (c[0] == 240 && c[1] == 255 && c[2] == 48) n = n < 0 ? i : 99;  // menu colour 7
        }
        return n;
    }
};

TEST_F(MenuScreen, PadPressesMoveTheHighlightAndTheGuideFadesIn) {
    c9MenuScreenFrame(false);
    EXPECT_EQ(highlighted(), 0);
    constexpr uint32_t kDown = 0x40, kUp = 0x10, kDecide = 0x4000;
    press(kDown);
    EXPECT_EQ(highlighted(), 1);
    press(kDown);
    press(kDown);
    EXPECT_EQ(highlighted(), 3);
    press(kDown);
    EXPECT_EQ(highlighted(), 0) << "down from the last item wraps to the first";
    press(kUp);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(c9Menu.bar->fraction, 1.0f) << "the thumb follows the highlight";
    press(kDecide);
    EXPECT_EQ(c9Menu.decided, 1);
    // Holding down repeats after the pad's delay: the first press, then frames 16, 20.
    for (int f = 0; f <= 20; f++) {
        holdPad(kDown);
        c9MenuScreenFrame(false);
    }
    EXPECT_EQ(c9Menu.cursor, (3 + 3) % C9_MENU_ITEMS);
    // By now the guide's three entries are fully in, in rank order.
    EXPECT_EQ(mnBtnGuideSlots[0].button, 11u);
    EXPECT_EQ(mnBtnGuideSlots[1].button, 5u);
    EXPECT_EQ(mnBtnGuideSlots[2].button, 6u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(mnBtnGuideSlots[i].alpha, 255) << i;
}

TEST_F(MenuScreen, TheGuideFadesInOverFourFrames) {
    std::vector<int> alphas;
    for (int f = 0; f < 5; f++) {
        c9MenuScreenFrame(false);
        alphas.push_back(mnBtnGuideSlots[0].alpha);
    }
    // The guide's task starts on its first frame, then steps by 64.
    EXPECT_EQ(alphas, (std::vector<int>{0, 64, 128, 192, 255}));
}

int gUnder;  // presses heard by the screen below the test screen
int32_t underneath(int, int, int, int32_t) {
    gUnder++;
    return PADEV_CONSUMED;
}

TEST_F(MenuScreen, TheScreenBelowSleepsWhileItIsOpenAndWakesAfter) {
    c9MenuScreenClose();
    gUnder = 0;
    ASSERT_GT(mnPadEvSet(0, 5, PADEV_PRESS, underneath), 0);
    ASSERT_TRUE(c9MenuScreenOpen());
    press(0x4000);
    EXPECT_EQ(c9Menu.decided, 1);
    EXPECT_EQ(gUnder, 0);
    c9MenuScreenClose();
    press(0x4000);
    EXPECT_EQ(gUnder, 1) << "woken at the next dispatch";
    EXPECT_EQ(mnPadEvRegisteredCount(), 1);
    mnPadEvClearActive();
    ASSERT_TRUE(c9MenuScreenOpen());
}

}  // namespace
