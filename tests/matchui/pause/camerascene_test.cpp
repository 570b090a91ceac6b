// A keyboard match, headless, as a player changes the camera in the pause:
// Start in open play, down the pause menu to its camera item, Cross opens
// the camera options, Right takes the next kind, which the match's camera
// takes while the match stays stopped; Triangle (back) puts back the camera the
// game options keep, and Start resumes the match.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "match/camera/director.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pause/camoptions.h"
#include "matchui/pause/pause.h"
#include "matchui/pauseflags.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "runtime/modestack.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"
#include "support/png.h"
#include "ui/layout.h"
#include "ui/pausemenu.h"
#include "ui/text.h"

namespace {

// Plays a match through scripted key presses and steps through the pause as a chain of phases. The
// callback play releases the keys, looks at the game's state and, depending on gPhase, presses a
// key or moves on by calling to. It makes no checks itself: what it sees goes into the globals,
// and the test compares them once the run has ended. The phases must come in order, because later
// ones use values recorded earlier, such as the camera kind before the change and the logic
// counter at the pause.
constexpr uint8_t kKeyStart = 0x39, kKeyCross = 0x2d, kKeyTriangle = 0x11, kKeyDown = 0xd0, kKeyRight = 0xcd;
constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
constexpr uint32_t kGap = 20;         // frames between two presses: every fade is over by then
constexpr uint32_t kPlayFirst = 200;  // frames of open play before the pause
constexpr uint32_t kCameraItem = 0xc0021;
constexpr uint32_t kGiveUp = 600;     // frames a phase may take before the run stops

// Phases only move forward, so the one a run stopped in names the step that did not happen.
enum Phase : int { PH_PLAYING, PH_PAUSING, PH_TO_CAMERA, PH_OPEN, PH_CHANGED, PH_CANCELLED, PH_RESUMING, PH_DONE };

HostScriptDevice* gKeyboard;
Phase gPhase;
uint32_t gPhaseFrame, gOpenPlay;
uint32_t gLogicAtPause, gLogicAtCancel;
int gKindBefore, gKindExpected, gKindAfter, gKindSaved, gKindAfterCancel, gKindKept;
bool gReachedItem, gOpened, gClosed, gResumed;
std::string gKindText, gZoomLabel;

// Needs the options page to be up, since hudOptWork() is used unchecked. A missing part or string
// gives an empty text, which the test takes as a name that was not loaded.
std::string itemText(int item) {
    const MatchMenuItem& it = hudOptWork()->items[item];
    Text2D* t = it.part ? sprLayoutPartText(it.part) : nullptr;
    return t && sprTextGetString(t) ? sprTextGetString(t) : "";
}

// The frame kept here is the zero point for both the press rhythm and the give-up limit of the new
// phase.
void to(Phase p, uint32_t frame) {
    gPhase = p;
    gPhaseFrame = frame;
}
// The key is down for this call only, because play clears the whole keyboard at its next one.
void hold(uint8_t key) { gKeyboard->keys[key] = 0x80; }
// For a phase entered at frame 1000 this holds at 1020, 1040 and so on, but not at 1000 itself.
// The frames between leave the key up, so the next press is a new one.
bool pressNow(uint32_t frame) { return (frame - gPhaseFrame) % kGap == 0 && frame != gPhaseFrame; }
bool menuUp() { return mnPauseWork && mnPauseWork->ready && PauseFlags.state == 1; }

void play(uint32_t) {
    if (!gKeyboard) return;
    // Done before the mode check, so no key stays down when the game leaves the match.
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    const uint32_t frame = c9MatchFrame;
    // The phase is left as it is, so the test's check for PH_DONE reports where the run got stuck.
    // Open play has no such limit, as its 200 frames may take far longer to gather.
    if (gPhase != PH_PLAYING && gPhase != PH_DONE && frame - gPhaseFrame > kGiveUp) pcPlatform.leaveLoop = 1;
    switch (gPhase) {
    case PH_PLAYING:
        // Adds up over the whole match: a stoppage interrupts the count but does not restart it.
        // Start is pressed at the 201st such frame at the earliest, and only if pausing is allowed
        // then.
        if (mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY) gOpenPlay++;
        if (gOpenPlay > kPlayFirst && mtGetSeqState(SEQ_1_SITUATION) == SIT_1_OPEN_PLAY && PauseFlags.allowed == 1) {
            hold(kKeyStart);
            to(PH_PAUSING, frame);
            return;
        }
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || PauseFlags.resultActive) return;
        // The direction changes every 90 frames: frame 200 gives 200 / 90 = 2, the third arrow,
        // and frame 400 is back at the first.
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kKeyCross);  // the kick-off, then passes and shots
        return;
    case PH_PAUSING:
        // Start went down on the frame that entered this phase and is held for one more, then
        // released.
        if (frame - gPhaseFrame < 2) hold(kKeyStart);
        if (!menuUp()) return;
        gLogicAtPause = mtFrameCounter;
        to(PH_TO_CAMERA, frame);
        return;
    case PH_TO_CAMERA:
        if (!menuUp() || !pressNow(frame)) return;
        // The item is found by its id and not by a number of Down presses, so its place in the
        // menu does not matter. At 20 frames a step the limit allows 30 presses.
        if (mnPauseWork->cursor == mnPauseFindItem(kCameraItem)) {
            gReachedItem = true;
            gKindBefore = CameraTypeOption;
            hold(kKeyCross);
            to(PH_OPEN, frame);
            return;
        }
        hold(kKeyDown);
        return;
    case PH_OPEN:
        // C9_CAMERA_PICTURE names a PNG of the options over the stopped match, to look at.
        if (hudOptWork() && std::getenv("C9_CAMERA_PICTURE") && frame - gPhaseFrame == 1) {
            hostGfxSetDiscardPixels(false);
            pcPictureSeen = true;
        }
        // Taken one frame before the first possible Right press, so the picture shows the kind the
        // match was paused with.
        if (hudOptWork() && std::getenv("C9_CAMERA_PICTURE") && frame - gPhaseFrame == kGap - 1) {
            uint32_t w = 0, h = 0;
            const HgSurface b = hostGfxBackBuffer();
            std::vector<uint32_t> px;
            if (hostGfxSurfaceSize(b, &w, &h)) {
                px.assign(size_t(w) * h, 0);
                if (hostGfxReadSurface(b, px.data(), px.size())) {
                    for (uint32_t& p : px) p |= 0xff000000u;
                    std::ofstream(std::getenv("C9_CAMERA_PICTURE"), std::ios::binary) << c9PngEncode(px, w, h);
                }
            }
            hostGfxSetDiscardPixels(true);
            pcPictureSeen = false;
        }
        // If the page is not up at frame 20, the next try is at frame 40.
        if (!hudOptWork() || !pressNow(frame)) return;
        gOpened = true;
        gKindText = itemText(CAMOPT_ITEM_KIND);
        gZoomLabel = itemText(CAMOPT_ITEM_ZOOM_LABEL);
        // Worked out before the key is pressed, from the current kind and the page's own noPerson
        // value, so the test need not know the order of the kinds.
        gKindExpected = hudOptStepKind(uint8_t(CameraTypeOption), 1, hudOptWork()->noPerson);
        hold(kKeyRight);
        to(PH_CHANGED, frame);
        return;
    case PH_CHANGED:
        // Waits for the change itself as well as the gap. If Right does nothing, the phase runs
        // into the give-up limit and gKindAfter stays -1.
        if (CameraTypeOption == gKindBefore || !pressNow(frame)) return;
        gKindAfter = CameraTypeOption;
        gKindSaved = PauseSetup.savedCamera[0];
        hold(kKeyTriangle);
        to(PH_CANCELLED, frame);
        return;
    case PH_CANCELLED:
        if (hudOptWork()) return;
        gClosed = true;
        gKindAfterCancel = CameraTypeOption;
        // This byte is in the game options' numbering, so the test passes it through
        // camTypeFromOption before comparing it with CameraTypeOption.
        gKindKept = dbGetGameOptions() ? dbGetGameOptions()[5] : -1;
        gLogicAtCancel = mtFrameCounter;
        to(PH_RESUMING, frame);
        return;
    case PH_RESUMING:
        // A closed menu is not enough: the logic counter must also have moved past its value at
        // the cancel, which shows the match running again.
        if (PauseFlags.state == 0 && !mnPauseWork && mtFrameCounter > gLogicAtCancel) {
            gResumed = true;
            to(PH_DONE, frame);
            pcPlatform.leaveLoop = 1;
            return;
        }
        // Start is pressed only while the menu is up; once the match runs, another press could
        // pause it again.
        if (pressNow(frame) && menuUp()) hold(kKeyStart);
        return;
    case PH_DONE:
        return;
    }
}

}  // namespace

TEST(CameraScene, TheCameraChangesWhilePausedAndBackPutsTheKeptOneBack) {
    C9_LONG_CLAIM();
    gPhase = PH_PLAYING;
    gPhaseFrame = gOpenPlay = gLogicAtPause = gLogicAtCancel = 0;
    // A step that was not reached leaves -1 in its values, and two of those compare equal, so the
    // kind checks mean something only together with the phase check.
    gKindBefore = gKindExpected = gKindAfter = gKindSaved = gKindAfterCancel = gKindKept = -1;
    gReachedItem = gOpened = gClosed = gResumed = false;
    gKindText.clear();
    gZoomLabel.clear();
    std::string err;
    const int code = c9KeyboardMatch(gKeyboard, play, 60000, err);
    ASSERT_EQ(code, 0) << err;
    ASSERT_EQ(err, "");
    EXPECT_EQ(gPhase, PH_DONE) << "stopped at phase " << int(gPhase);
    EXPECT_TRUE(gReachedItem) << "the pause menu has its camera item";
    EXPECT_TRUE(gOpened) << "Cross on it opens the camera options";
    EXPECT_FALSE(gKindText.empty()) << "the kinds' names are loaded in a match";
    EXPECT_EQ(gZoomLabel, "Zoom") << "the rows' labels are the page's own texts";
    EXPECT_EQ(gKindAfter, gKindSaved) << "the match films with the kind chosen";
    EXPECT_EQ(gKindAfter, gKindExpected) << "Right took the next kind";
    EXPECT_TRUE(gClosed) << "the back key closed the options";
    EXPECT_EQ(gKindAfterCancel, camTypeFromOption(uint8_t(gKindKept))) << "back to the kind the game options keep";
    // The counter was read when the menu came up and again when the options had closed, so
    // equality covers the whole stretch, the change of kind included.
    EXPECT_EQ(gLogicAtCancel, gLogicAtPause) << "no logic step while the options were up";
    EXPECT_TRUE(gResumed) << "Start resumed the match";
}
