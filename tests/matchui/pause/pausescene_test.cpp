// A keyboard match, headless, as a player pauses it: Start in open play
// shows the pause menu over the stopped match (its list over the darkened
// picture, the picture the same frame after frame and exactly the golden
// one, the logic step held); Start resumes; paused again, Cross on Resume
// resumes; paused a third time, Quit opens its three-choice dialog with the
// cursor on cancel, cancel keeps the match, and Quit confirmed leaves the
// match for the main menu. The keys are timed from the match's first kick-off,
// so every run pauses on the same frame. (The pause menu's Replay has its
// own scene test.) C9_WRITE_GOLDEN=1 writes the picture anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pauseflags.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "runtime/modestack.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"
#include "support/golden.h"
#include "ui/pausemenu.h"
#include "ui/sprite.h"

namespace {

constexpr uint8_t kKeyStart = 0x39, kKeyCross = 0x2d, kKeyUp = 0xc8, kKeyDown = 0xd0;
constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
constexpr uint32_t kGap = 20;        // frames between two presses: every fade is over by then
constexpr uint32_t kPlayFirst = 200;  // frames of open play before each pause
constexpr uint32_t kHeld = 50;       // frames the first pause is watched before Start
constexpr uint32_t kPictureAt = 30;  // the picture's frame, counted from the menu's readiness
constexpr uint32_t kPlainAt = 42;    // the darkening sprite hidden for one picture from here
constexpr uint32_t kResume = 0xc000d, kQuit = 0xc000f;

enum Phase : int {
    PH_PLAYING,
    PH_PAUSING,     // Start held, waiting for the menu
    PH_HELD,        // the menu up: the match stopped under it
    PH_START_BACK,  // Start pressed to resume
    PH_RESUME_ITEM, // Cross on Resume
    PH_TO_QUIT,     // the cursor going down to Quit
    PH_CANCEL,      // the dialog answered cancel
    PH_CONFIRM,     // the dialog's cursor taken up to quit and decided
    PH_DONE
};

HostScriptDevice* gKeyboard;
Phase gPhase;
int gPause;  // which pause: 0 Start back, 1 Resume, 2 Quit
uint32_t gPhaseFrame;
uint32_t gOpenPlay, gLogicAtPause, gLogicAtFirstPause, gLogicAfterHold;
std::vector<uint32_t> gPicture, gLaterPicture, gPlainPicture;
uint32_t gPictureW, gPictureH;
bool gResumedByStart, gResumedByItem, gCursorOnResume, gCursorReachedQuit;
int gDialogStyle = -1, gDialogCursor = -1, gQuitItem = -1;
bool gCancelKeptTheMatch, gLeftForMainMenu;
uint32_t gPrevMode;

void to(Phase p, uint32_t frame) {
    gPhase = p;
    gPhaseFrame = frame;
}
void hold(uint8_t key) { gKeyboard->keys[key] = 0x80; }
bool pressNow(uint32_t frame) { return (frame - gPhaseFrame) % kGap == 0 && frame != gPhaseFrame; }
bool menuUp() { return mnPauseWork && mnPauseWork->ready && PauseFlags.state == 1; }
bool resumed() { return !mnPauseWork && PauseFlags.state == 0 && mtFrameCounter > gLogicAtPause; }

std::vector<uint32_t> framePicture() {
    std::vector<uint32_t> px;
    const HgSurface s = hostGfxBackBuffer();
    if (!hostGfxSurfaceSize(s, &gPictureW, &gPictureH)) return px;
    px.assign(size_t(gPictureW) * gPictureH, 0);
    if (!hostGfxReadSurface(s, px.data(), px.size())) px.clear();
    for (uint32_t& p : px) p |= 0xff000000u;
    return px;
}

void noteMode(uint32_t mode) {
    if (mode == SYS_MODE_4_MAIN_MENU && gPrevMode == SYS_MODE_8_OFFLINE_MATCH && gPhase == PH_CONFIRM) {
        gLeftForMainMenu = true;
        to(PH_DONE, 0);
        pcPlatform.leaveLoop = 1;
    }
    gPrevMode = mode;
}

void play(uint32_t) {
    if (!gKeyboard) return;
    sysModeObserver = noteMode;  // the run's own reset clears it
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    // Timed from the first kick-off: the same keys on the same frames of play every run.
    const uint32_t frame = c9PlayFrame;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    switch (gPhase) {
    case PH_PLAYING:
        if (sit == SIT_1_OPEN_PLAY) gOpenPlay++;
        if (gOpenPlay > kPlayFirst && sit == SIT_1_OPEN_PLAY && PauseFlags.allowed == 1) {
            // The picture is only wanted of the first pause; its frames are drawn with pixels from here.
            if (gPause == 0) {
                hostGfxSetDiscardPixels(false);
                pcPictureSeen = true;
            }
            hold(kKeyStart);
            to(PH_PAUSING, frame);
            return;
        }
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || PauseFlags.resultActive) return;
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kKeyCross);  // the kick-off, then passes and shots
        return;
    case PH_PAUSING:
        if (frame - gPhaseFrame < 2) hold(kKeyStart);
        if (!menuUp()) return;
        gLogicAtPause = mtFrameCounter;
        if (gPause == 0) {
            gLogicAtFirstPause = mtFrameCounter;
            to(PH_HELD, frame);
        } else if (gPause == 1) {
            gCursorOnResume = mnPauseWork->cursor == mnPauseFindItem(kResume);
            to(PH_RESUME_ITEM, frame);
        } else {
            gQuitItem = mnPauseFindItem(kQuit);
            to(PH_TO_QUIT, frame);
        }
        return;
    case PH_HELD:
        if (frame - gPhaseFrame == kPictureAt) gPicture = framePicture();
        if (frame - gPhaseFrame == kPictureAt + 8) gLaterPicture = framePicture();
        // The same frame once more without the menu's darkening sprite, then the sprite back.
        if (frame - gPhaseFrame == kPlainAt) sprSetVisible(mnPauseWork->backSprite, 0);
        if (frame - gPhaseFrame == kPlainAt + 2) {
            gPlainPicture = framePicture();
            sprSetVisible(mnPauseWork->backSprite, 1);
        }
        if (frame - gPhaseFrame < kHeld) return;
        hostGfxSetDiscardPixels(true);
        pcPictureSeen = false;
        gLogicAfterHold = mtFrameCounter;
        hold(kKeyStart);
        to(PH_START_BACK, frame);
        return;
    case PH_START_BACK:
    case PH_RESUME_ITEM:
        if (resumed()) {
            (gPhase == PH_START_BACK ? gResumedByStart : gResumedByItem) = true;
            gPause++;
            gOpenPlay = 0;
            to(PH_PLAYING, frame);
            return;
        }
        if (pressNow(frame) && mnPauseWork) hold(gPhase == PH_START_BACK ? kKeyStart : kKeyCross);
        return;
    case PH_TO_QUIT:
        if (!mnPauseWork || gQuitItem < 0) return;
        if (mnPauseWork->cursor == gQuitItem && !hudPauseDialog) {
            gCursorReachedQuit = true;
            if (pressNow(frame)) hold(kKeyCross);
            return;
        }
        if (hudPauseDialog) {
            gDialogStyle = hudPauseDialog->style;
            gDialogCursor = hudPauseDialog->cursor;
            to(PH_CANCEL, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyDown);
        return;
    case PH_CANCEL:
        // Decided on cancel: the dialog goes, the menu and the match stay.
        if (!hudPauseDialog) {
            gCancelKeptTheMatch = menuUp() && !MatchExitFlag && !QuitToMainMenuFlag;
            if (gCancelKeptTheMatch) to(PH_CONFIRM, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyCross);
        return;
    case PH_CONFIRM:
        if (frame - gPhaseFrame > 900) pcPlatform.leaveLoop = 1;  // the quit never came: no need to play on
        if (!hudPauseDialog) {
            if (pressNow(frame) && menuUp()) hold(kKeyCross);  // Quit again
            return;
        }
        if (!pressNow(frame)) return;
        hold(hudPauseDialog->cursor == 0 ? kKeyCross : kKeyUp);
        return;
    case PH_DONE:
        return;
    }
}

const char* phaseName(Phase p) {
    static const char* const kNames[] = {"playing",          "pausing",           "held",
                                         "Start back",       "Resume item",       "to Quit",
                                         "cancel",           "confirm",           "done"};
    return kNames[p];
}

// The whole run on the device selected; "" or what failed.
std::string runScene() {
    gPhase = PH_PLAYING;
    gPause = 0;
    gPhaseFrame = gOpenPlay = gLogicAtPause = gLogicAtFirstPause = gLogicAfterHold = 0;
    gPicture.clear();
    gLaterPicture.clear();
    gPlainPicture.clear();
    gResumedByStart = gResumedByItem = gCursorOnResume = gCursorReachedQuit = false;
    gDialogStyle = gDialogCursor = gQuitItem = -1;
    gCancelKeptTheMatch = gLeftForMainMenu = false;
    gPrevMode = 0;
    std::string err;
    const int code = c9KeyboardMatch(gKeyboard, play, 60000, err);
    sysModeObserver = nullptr;
    hostGfxSetDiscardPixels(true);
    pcPictureSeen = false;
    if (code != 0) return "exit code " + std::to_string(code);
    return err;
}

uint32_t luma(uint32_t p) { return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255); }

constexpr const char* kGolden = "pause_menu_in_keyboard_match.png";

}  // namespace

TEST(PauseScene, StartPausesOverTheStoppedMatchResumesAndQuitLeavesForTheMainMenu) {
    C9_LONG_CLAIM();
    ASSERT_EQ(runScene(), "");
    EXPECT_EQ(gPhase, PH_DONE) << "stopped at: " << phaseName(gPhase) << " of pause " << gPause;

    // The first pause: the logic step held, the picture still.
    EXPECT_EQ(gLogicAfterHold, gLogicAtFirstPause) << "no logic step while the menu is up";
    ASSERT_FALSE(gPicture.empty());
    EXPECT_EQ(gPicture, gLaterPicture) << "the stopped match and the menu stand still";
    int colours = 0;
    for (uint32_t p : gPicture) colours += p != gPicture[0];
    EXPECT_GT(colours, int(gPicture.size() / 4)) << "the match is drawn under the menu";
    // The menu's list box, light behind its dark labels, stands over the
    // middle of the picture.
    ASSERT_EQ(gPictureW, 800u);
    int light = 0, inBox = 0;
    for (uint32_t y = 100; y < 400; y++)
        for (uint32_t x = 190; x < 610; x++, inBox++) light += luma(gPicture[size_t(y) * gPictureW + x]) > 600;
    EXPECT_GT(light, inBox / 2) << "the pause menu's list is drawn over the match";
    // Beside the menu's frame the pitch is the plain frame's darkened by the
    // menu's sprite: black at 30 in 100 of the page's full alpha.
    ASSERT_EQ(gPlainPicture.size(), gPicture.size());
    uint64_t shaded = 0, plain = 0;
    for (uint32_t y = 100; y < 500; y++)
        for (uint32_t x = 20; x < 150; x++) {
            shaded += luma(gPicture[size_t(y) * gPictureW + x]);
            plain += luma(gPlainPicture[size_t(y) * gPictureW + x]);
        }
    ASSERT_GT(plain, 0u);
    EXPECT_NEAR(double(shaded) / double(plain), 0.70, 0.03) << "the pitch beside the menu darkened by 30 in 100";
    c9ExpectGolden(gPicture, gPictureW, gPictureH, kGolden);

    EXPECT_TRUE(gResumedByStart) << "Start resumed the match";
    EXPECT_TRUE(gCursorOnResume) << "the menu opens on Resume";
    EXPECT_TRUE(gResumedByItem) << "Cross on Resume resumed the match";
    EXPECT_GE(gQuitItem, 0);
    EXPECT_TRUE(gCursorReachedQuit);
    EXPECT_EQ(gDialogStyle, PAUSE_DLG_THREE) << "quit, restart, cancel";
    EXPECT_EQ(gDialogCursor, 2) << "the dialog opens on cancel";
    EXPECT_TRUE(gCancelKeptTheMatch) << "cancel closes the dialog and keeps the match";
    EXPECT_TRUE(gLeftForMainMenu) << "Quit confirmed leaves the match for the main menu";
}

// The same match on the OpenGL device: its pause picture within the
// tolerance of the software device's golden one.
TEST(PauseScene, OpenGlPausePictureIsWithinTheToleranceOfTheGoldenPicture) {
    C9_LONG_CLAIM();
    if (hostGfxSelectBackend(HG_BACKEND_OPENGL) != HG_BACKEND_OPENGL) {
        GTEST_SKIP() << "no OpenGL context";
    }
    const std::string why = runScene();
    hostGfxSelectBackend(HG_BACKEND_SOFTWARE);
    ASSERT_EQ(why, "");
    ASSERT_FALSE(gPicture.empty()) << "stopped at: " << phaseName(gPhase);
    c9ExpectNearGolden(gPicture, gPictureW, gPictureH, kGolden, C9_GL_OFF_PER_MILLE);
}
