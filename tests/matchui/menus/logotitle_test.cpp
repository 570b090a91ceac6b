// The logo sequence and the title screen, frame by frame: each logo's time at
// 60 and 50 Hz, presses that do not cut a logo short, the title's blinking
// prompt, its time-out and which presses start the game.
#include "matchui/menus/logotitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win32/pad.h"
#include "runtime/fade.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "support/reset.h"
#include "ui/sprite.h"
#include "ui/ui.h"

namespace {

class LogoTitle : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        spr2DEnableAll();
    }
    void TearDown() override { sysSetVideoMode(0, 0); }
    // One frame of the logos: pad 0 with `pressed` newly down, then the
    // sequence, its overlay and the screen fade as the draw list runs it.
    static void logoFrame(uint32_t pressed) {
        padRecords[0].pressed = pressed;
        mmLogoSequenceStep();
        mmLogoFadeStep();
        sysFadeStep();
    }
    static int titleFrame(uint32_t pressed) {
        padRecords[0].pressed = pressed;
        const int done = mmTitleScreenStep();
        sysFadeStep();
        return done;
    }
    // Frames each logo shows (its counter running) until the sequence ends.
    static std::vector<uint32_t> logoTimes(uint32_t pressed) {
        mmLogoRecord = LogoRecord{};
        mmLogoFade = FadeOverlay{};
        mmLogoFade.group = sprGroupCreate();
        mmLogoFade.quad = sprGroupAddSprite(mmLogoFade.group);
        mmLogoFade.speed = MM_FADE_SPEED;
        std::vector<uint32_t> times(MM_LOGOS, 0);
        for (int f = 0; f < 5000 && mmLogoRecord.step != 4; f++) {
            const uint32_t index = mmLogoRecord.index;
            if (mmLogoRecord.step == 2 && index < uint32_t(MM_LOGOS)) times[index]++;
            logoFrame(pressed);
        }
        EXPECT_EQ(mmLogoRecord.step, 4u) << "the sequence ends";
        return times;
    }
};

TEST_F(LogoTitle, EachLogoHoldsItsFramesAtSixtyAndFiftyHertzWhateverIsPressed) {
    struct Case {
        uint32_t rate;  // sysSetVideoMode's rate: 1 is 50 Hz
        uint32_t pressed;
        uint32_t frames;
    };
    const Case cases[] = {{0, 0, 180}, {0, MM_PAD_CONFIRM, 180}, {0, 0xffff, 180}, {1, 0, 150}, {1, MM_PAD_CONFIRM, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " pressed " << c.pressed);
        sysSetVideoMode(c.rate, 0);
        EXPECT_EQ(mmLogoDuration(0), c.frames);
        const std::vector<uint32_t> times = logoTimes(c.pressed);
        for (int i = 0; i < MM_LOGOS; i++) EXPECT_EQ(times[i], c.frames) << "logo " << i;
    }
}

TEST_F(LogoTitle, LogoTableAndTitlePromptStripsByLanguage) {
    for (const LogoRow& r : LogoTable) {
        EXPECT_EQ(r.duration, 180u);
        EXPECT_EQ(r.flags, 0u) << "no logo may be cut short";
    }
    // The prompt's source row by language: English for 0, 5 and 6.
    const uint16_t u[MM_TITLE_LANGUAGES] = {0, 0, 0, 256, 256, 0, 0};
    const uint16_t v[MM_TITLE_LANGUAGES] = {449, 470, 491, 449, 470, 449, 449};
    for (int l = 0; l < MM_TITLE_LANGUAGES; l++) {
        const LogoQuad& p = TitleTable[l][1];
        EXPECT_EQ(p.u, u[l]) << "language " << l;
        EXPECT_EQ(p.v, v[l]) << "language " << l;
        EXPECT_EQ(p.uw, 256);
        EXPECT_EQ(p.vh, 21);
        EXPECT_EQ(p.x, 128.0f);
        EXPECT_EQ(p.y, 383.0f);
    }
}

TEST_F(LogoTitle, TitleTimesOutAfter1800FramesAndOnlyANonDirectionPressStarts) {
    struct Case {
        const char* what;
        uint32_t press;      // pressed on every frame once the prompt blinks
        uint32_t rate;
        uint32_t pressed;    // the result
        uint32_t promptFrames;  // frames in the blinking step
    };
    const Case cases[] = {
        {"nothing pressed", 0, 0, 0, 1801},
        {"nothing pressed at 50 Hz: not scaled", 0, 1, 0, 1801},
        {"only directions", 0xf0, 0, 0, 1801},
        {"the confirm button", MM_PAD_CONFIRM, 0, 1, 1},
        {"start", 0x0008, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sysSetVideoMode(c.rate, 0);
        mmTitleRecord = TitleRecord{};
        uint32_t blinking = 0;
        int done = 0;
        int32_t lowest = 255, highest = 0;
        for (int f = 0; f < 4000 && !done; f++) {
            const bool prompt = mmTitleRecord.step == 2;
            if (prompt) {
                blinking++;
                // The low end counts once the prompt has been fully shown.
                if (highest == MM_BLINK_HIGH) lowest = std::min(lowest, mmTitleRecord.blinkAlpha);
                highest = std::max(highest, mmTitleRecord.blinkAlpha);
            }
            done = titleFrame(prompt ? c.press : 0);
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(mmTitleRecord.pressed, c.pressed);
        EXPECT_EQ(blinking, c.promptFrames);
        if (!c.pressed) {
            // The prompt blinks between 32 and 255 at 4 a frame.
            EXPECT_EQ(highest, MM_BLINK_HIGH);
            EXPECT_EQ(lowest, int32_t(MM_BLINK_LOW));
        }
    }
}

}  // namespace
