// The easy-help ticker: the bar and text fade in, a text too long for the
// bar scrolls after 64 frames at up to 1.2 a frame with a copy behind, a
// text that fits (at once or with tighter letters) stays, the same text set
// again restarts nothing.
#include "ui/easyhelp.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/reset.h"
#include "ui/drawpair.h"
#include "ui/layout.h"
#include "ui/layoutdef.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "uilayout.h"

namespace {

// Runs the help ticker's task frame by frame and checks the shared mnEasyHelp state after known
// frame counts. Setup registers the ticker's layout and starts the task; a test then sets a text,
// and the next frame builds the bar, the clip and one or two text objects. Fades, the waiting
// delay and the scroll speed advance by a step per frame, so the expected values follow from how
// many frames have run. Teardown ends the ticker before it counts the live texts, since the ticker
// holds them until then.
class EasyHelp : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        for (const UiLayout& l : uiLayouts()) {
            if (l.fileId != MN_EASYHELP_DEF) continue;
            const PackBytes b = uiLayoutFile(l);
            auto* p = static_cast<uint8_t*>(memAlloc(b.size()));
            std::memcpy(p, b.data(), b.size());
            ASSERT_NE(sprLayoutDefRegister(l.fileId, p, uint32_t(b.size())), nullptr);
        }
        mnEasyHelpInitMain();
        frames(1);  // the task's start
    }
    void TearDown() override {
        mnEasyHelpEnd();
        EXPECT_EQ(sprTextLiveCount(), 0);
        sprLayoutReset();
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    // Left edge of text copy i; the copy must exist, so tests check texts[1] before they ask for
    // x(1).
    static float x(int i) {
        float r[4];
        sprTextGetRect(mnEasyHelp.texts[i], r);
        return r[0];
    }
};

TEST_F(EasyHelp, ABarAndAShortTextFadeInAndNeverScroll) {
    mnEasyHelpSetString("AB");
    EXPECT_EQ(mnEasyHelpIsOn(), 1) << "setting a text switches the help on";
    frames(1);
    ASSERT_NE(mnEasyHelp.layouts[0], nullptr);
    ASSERT_NE(mnEasyHelp.layouts[1], nullptr);
    EXPECT_NE(mnEasyHelp.clip, nullptr);
    ASSERT_NE(mnEasyHelp.texts[0], nullptr);
    EXPECT_EQ(mnEasyHelp.texts[1], nullptr) << "a text that fits has no copy";
    EXPECT_EQ(x(0), 18.0f - 256.0f);
    // The bar gains 64 a frame: 64 after the first, then capped at 255 on the fourth, where the
    // sum would be 256.
    EXPECT_EQ(mnEasyHelp.fade, 64);
    frames(3);
    EXPECT_EQ(mnEasyHelp.fade, 255);
    // Far longer than the 64 frames a scrolling text waits, so a wrongly started scroll would
    // show.
    frames(200);
    EXPECT_EQ(x(0), 18.0f - 256.0f) << "it never moves";
    EXPECT_EQ(mnEasyHelp.speed, 0.0f);
    EXPECT_EQ(mnEasyHelp.textAlpha, 255);
    uint8_t c[4];
    sprTextGetColour(mnEasyHelp.texts[0], c);
    EXPECT_EQ(c[0], 190);
    EXPECT_EQ(c[3], 255);
}

TEST_F(EasyHelp, ALongTextScrolls64FramesLaterReaching1Point2In8Frames) {
    const std::string longText(120, 'A');
    mnEasyHelpSetString(longText.c_str());
    frames(1);
    ASSERT_NE(mnEasyHelp.texts[1], nullptr) << "a second copy follows";
    const float w = sprTextGetWidth(mnEasyHelp.texts[0]);
    EXPECT_GT(w, 476.0f);
    // The copy trails by the text's width plus a gap of 82.
    EXPECT_EQ(x(1), x(0) + w + 82.0f);
    float sp[2];
    sprTextGetSpacing(mnEasyHelp.texts[0], sp);
    EXPECT_EQ(sp[0], 0.0f) << "still too wide with tighter letters: the spacing goes back";
    const float x0 = x(0);
    frames(63);
    EXPECT_EQ(x(0), x0) << "63 frames after the text it still waits";
    frames(1);
    // The speed grows by 0.15 a frame, and the text moves by the new speed in the same frame;
    // eight steps make 8 x 0.15 = 1.2.
    EXPECT_FLOAT_EQ(mnEasyHelp.speed, 0.15f);
    EXPECT_FLOAT_EQ(x(0), x0 - 0.15f);
    frames(7);
    EXPECT_FLOAT_EQ(mnEasyHelp.speed, 1.2f) << "eight frames of scrolling";
    frames(5);
    EXPECT_FLOAT_EQ(mnEasyHelp.speed, 1.2f) << "and no faster";
    // Far enough on, the first copy has left the bar and comes back behind the second.
    frames(int((w + 18.0f) / 1.2f) + 10);
    // The text starts at 18 - 256, so its right edge passes -256 after w + 18 units, which the
    // frame count above covers at 1.2 a frame with ten to spare.
    EXPECT_GT(x(0), x(1)) << "the first re-entered behind the second";
    EXPECT_NEAR(x(0), x(1) + w + 82.0f, 1.5f);
}

TEST_F(EasyHelp, ATextThatFitsWithTighterLettersKeepsThemAndStays) {
    // 96 letters overflow the 476 units at normal spacing but fit at -1, while the 120 letters of
    // the scrolling tests do not.
    const std::string text(96, 'A');
    mnEasyHelpSetString(text.c_str());
    frames(1);
    float sp[2];
    sprTextGetSpacing(mnEasyHelp.texts[0], sp);
    EXPECT_EQ(sp[0], -1.0f);
    EXPECT_LE(sprTextGetWidth(mnEasyHelp.texts[0]), 476.0f);
    EXPECT_EQ(mnEasyHelp.texts[1], nullptr);
}

TEST_F(EasyHelp, TheSameTextTwiceRestartsNothing) {
    const std::string longText(120, 'A');
    mnEasyHelpSetString(longText.c_str());
    // One frame builds the text, 63 wait and the last six scroll, so a restart would drop the
    // speed, the position and the alpha together.
    frames(70);
    const float speed = mnEasyHelp.speed, at = x(0);
    const int alpha = mnEasyHelp.textAlpha;
    Text2D* first = mnEasyHelp.texts[0];
    mnEasyHelpSetString(longText.c_str());
    frames(1);
    EXPECT_EQ(mnEasyHelp.texts[0], first) << "the texts were not rebuilt";
    EXPECT_GE(mnEasyHelp.speed, speed);
    EXPECT_LT(x(0), at);
    EXPECT_EQ(mnEasyHelp.textAlpha, alpha);
    mnEasyHelpSetString("AB");
    frames(1);
    EXPECT_EQ(mnEasyHelp.textAlpha, 32) << "a new text fades in afresh";
    EXPECT_EQ(mnEasyHelp.delay, 63);
    mnEasyHelpSetString("B");
    // Three frames bring the alpha to 3 x 32 = 96. The frame after the repeated call must give
    // 128; a restart would give 32.
    frames(3);
    Text2D* one = mnEasyHelp.texts[0];
    mnEasyHelpSetString("B");
    frames(1);
    EXPECT_EQ(mnEasyHelp.texts[0], one) << "a one-letter text set again stays too";
    EXPECT_EQ(mnEasyHelp.textAlpha, 128);
}

TEST_F(EasyHelp, HidingFadesTheTextAndSwitchingOffTakesTheBar) {
    mnEasyHelpSetString("AB");
    frames(10);
    mnEasyHelpHideText();
    frames(1);
    EXPECT_EQ(mnEasyHelp.textAlpha, 255 - 32);
    // Seven steps of 32 take 223 down to -1, so the alpha has to stop at 0.
    frames(8);
    EXPECT_EQ(mnEasyHelp.textAlpha, 0);
    mnEasyHelpUnhideText();
    frames(8);
    EXPECT_EQ(mnEasyHelp.textAlpha, 255);
    EXPECT_EQ(mnEasyHelpShow(0), 1) << "it was on";
    EXPECT_EQ(mnEasyHelp.text[0], 0) << "switching off frees the text";
    // 255 - 3 x 64 = 63 is still visible; the fourth frame reaches 0, and only then are the
    // layouts, the clip and the text released.
    frames(3);
    EXPECT_NE(mnEasyHelp.layouts[0], nullptr) << "still fading out";
    frames(1);
    EXPECT_EQ(mnEasyHelp.fade, 0);
    EXPECT_EQ(mnEasyHelp.layouts[0], nullptr);
    EXPECT_EQ(mnEasyHelp.clip, nullptr);
    EXPECT_EQ(mnEasyHelp.texts[0], nullptr);
    EXPECT_EQ(mnEasyHelpShow(1), 0);
    EXPECT_EQ(mnEasyHelpShow(1), 1);
}

TEST_F(EasyHelp, ABarAlphaColoursTheLayoutsAndGoesBack) {
    mnEasyHelpSetString("AB");
    frames(4);
    mnEasyHelpSetBarAlpha(128);
    frames(1);
    EXPECT_EQ(mnEasyHelp.layouts[0]->colourMode, 2);
    // -1 takes the alpha override away, and the next frame puts the layout's colour mode back to
    // 0.
    mnEasyHelpSetBarAlpha(-1);
    frames(1);
    EXPECT_EQ(mnEasyHelp.layouts[0]->colourMode, 0);
    mnEasyHelpSetString(nullptr);
    frames(1);
    EXPECT_EQ(mnEasyHelp.texts[0], nullptr) << "a null string clears the text";
}

}  // namespace
