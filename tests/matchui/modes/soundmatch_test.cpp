// A computer-against-computer match as the game plays it, headless, heard
// through its sound requests: set up through the full load, the whistles,
// the crowd's reactions and the supporters' chants sound; the keyboard
// pauses it and resumes it; half time shows its result and the second half
// is played; the tear-down leaves behind nothing the match made.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "match/camera/records/clock.h"
#include "match/core/frame.h"
#include "match/core/reads.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pause/pause.h"
#include "matchui/pauseflags.h"
#include "matchui/preset.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"
#include "sound/sound.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/resultflow.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/widget.h"

namespace {

struct Heard {
    uint8_t kind;
    uint32_t id;
    int32_t arg;
    uint32_t period;  // the match period it was asked in
};
std::vector<Heard> gHeard;
uint32_t gMatchesEntered;
std::set<uint32_t> gCrowdReactions;  // the crowd set's reaction ids, as the engine held them

void hear(uint8_t kind, uint32_t id, int32_t arg) {
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH || gMatchesEntered != 1) return;
    gHeard.push_back(Heard{kind, id, arg, mtPeriod});
}

// What the match leaves behind, counted as it starts and after it ended.
struct Leftovers {
    std::vector<uint32_t> heapBlocks;
    int sprites, widgets, layouts, texts;
};
Leftovers count() {
    Leftovers l{{}, sprGroupLiveCount(), sprWidgetLiveCount(), sprLayoutLiveCount(), sprTextLiveCount()};
    for (int h = 0; h < memHeapCount(); h++) l.heapBlocks.push_back(memGetHeapLiveCount(h));
    return l;
}
Leftovers gBefore, gAfter;
bool gCounted;

void noteMode(uint32_t mode) {
    if (mode == SYS_MODE_8_OFFLINE_MATCH) gMatchesEntered++;
    if (mode == SYS_MODE_4_MAIN_MENU && sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH) {
        gAfter = count();
        pcPlatform.leaveLoop = 1;
    }
}

// The keyboard's Space is the pad's Start: once the first half has played
// for a while it pauses the match; two seconds later it resumes it.
constexpr uint8_t kKeyStart = 0x39;
constexpr uint32_t kPlayBeforePause = 900, kPausedFrames = 120, kPressFrames = 6;
HostScriptDevice* gKeyboard;
enum Step { WAIT_PLAY, PAUSING, PAUSED, RESUMING, DONE };
Step gStep;
uint32_t gStepFrame, gPlayFrames, gStepsAtPause, gStepsAfterPausedWait, gPauseState, gResumedStep;
uint8_t gPausedPad;

bool inOpenPlay() {
    return sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY &&
           mtSituationNow() == SIT_1_OPEN_PLAY && mtPeriod == 0 && PauseFlags.allowed && PauseFlags.state == 0;
}

void frame(uint32_t f) {
    // Counted before the full load's first step runs.
    if (!gCounted && sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && OfflineMatchState == OMS_2_FULL_LOAD) {
        gBefore = count();
        gCounted = true;
    }
    if (CrowdWork* w = crowdWork(); w && w->installed)
        for (uint32_t id : w->reactions)
            if (id) gCrowdReactions.insert(id);
    if (!gKeyboard) return;
    switch (gStep) {
    case WAIT_PLAY:
        gPlayFrames = inOpenPlay() ? gPlayFrames + 1 : gPlayFrames;
        if (gPlayFrames >= kPlayBeforePause && inOpenPlay()) {
            gKeyboard->keys[kKeyStart] = 0x80;
            gStepFrame = f;
            gStepsAtPause = mtFrameCounter;
            gStep = PAUSING;
        }
        break;
    case PAUSING:
        if (f - gStepFrame >= kPressFrames) gKeyboard->keys[kKeyStart] = 0;
        if (PauseFlags.state == 1 && gKeyboard->keys[kKeyStart] == 0) {
            gPausedPad = PauseFlags.pad;
            gStepFrame = f;
            gStepsAtPause = mtFrameCounter;
            gStep = PAUSED;
        } else if (f - gStepFrame > 600) {
            gStep = DONE;  // never paused: the claims below say so
        }
        break;
    case PAUSED:
        if (f - gStepFrame >= kPausedFrames) {
            gStepsAfterPausedWait = mtFrameCounter;
            gPauseState = PauseFlags.state;
            gKeyboard->keys[kKeyStart] = 0x80;
            gStepFrame = f;
            gStep = RESUMING;
        }
        break;
    case RESUMING:
        if (f - gStepFrame >= kPressFrames) gKeyboard->keys[kKeyStart] = 0;
        if (PauseFlags.state == 0 && mtFrameCounter > gStepsAfterPausedWait) {
            gResumedStep = mtFrameCounter;
            gKeyboard->keys[kKeyStart] = 0;
            gStep = DONE;
        } else if (f - gStepFrame > 600) {
            gStep = DONE;
        }
        break;
    case DONE: break;
    }
}

constexpr uint32_t kWhistleFirst = 0x8405001E, kWhistleLast = 0x84050026;
constexpr uint32_t kKickOffWhistle = 0x8405001E, kPeriodEndOpen = 0x84050025, kPeriodEndDecided = 0x84050026;
constexpr uint32_t kPauseJingle = 0x8C008004, kPauseHold = 0x82000000;
constexpr int kChantPlayer = 3;

}  // namespace

TEST(SoundMatch, ComputerMatchSoundsPausesFromTheKeyboardAndLeavesNothing) {
    C9_LONG_CLAIM();
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};  // the shortest match, the computer on both sides
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    pcLaunch.frameLimit = 120000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 1, 0};  // a second on each result screen: the second half, then End
    gHeard.clear();
    gCrowdReactions.clear();
    gCounted = false;
    gMatchesEntered = 0;
    gStep = WAIT_PLAY;
    gPlayFrames = gStepsAtPause = gStepsAfterPausedWait = gResumedStep = 0;
    gPauseState = 255;
    sysModeObserver = noteMode;
    pcFrameObserver = frame;
    sndRequestObserver = hear;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sndRequestObserver = nullptr;
    pcFrameObserver = nullptr;
    sysModeObserver = nullptr;
    gKeyboard = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    ASSERT_TRUE(gCounted) << "the match was set up through the full load";

    // The whistles: a kick-off for each half, each period's end; full time's
    // is the decided one (the match is over), half time's the open one.
    std::vector<uint32_t> whistles[2];
    for (const Heard& h : gHeard)
        if (h.kind == SND_REQ_CALL && h.id >= kWhistleFirst && h.id <= kWhistleLast && h.period < 2)
            whistles[h.period].push_back(h.id);
    for (int p = 0; p < 2; p++) {
        ASSERT_FALSE(whistles[p].empty()) << "period " << p;
        EXPECT_EQ(whistles[p].front(), kKickOffWhistle) << "period " << p << " starts with the kick-off whistle";
    }
    EXPECT_EQ(whistles[0].back(), kPeriodEndOpen) << "half time";
    EXPECT_EQ(whistles[1].back(), kPeriodEndDecided) << "full time";

    // The crowd reacted to the play (beyond its steady bed and its silence)
    // and the supporters sang on the chant player.
    ASSERT_FALSE(gCrowdReactions.empty());
    int reactions = 0, chants = 0;
    for (const Heard& h : gHeard) {
        if (h.kind == SND_REQ_CALL && gCrowdReactions.count(h.id)) reactions++;
        if (h.kind == SND_REQ_START_STREAM && (h.arg >> 8) == kChantPlayer) chants++;
    }
    EXPECT_GT(reactions, 2) << "crowd reactions heard";
    EXPECT_GT(chants, 0) << "chants started";

    // The keyboard paused the match: the pause jingle and the driver's hold,
    // the match's logic held while the menu stood, and the second press
    // resumed it.
    EXPECT_EQ(gPauseState, 1u) << "still paused two seconds on";
    EXPECT_EQ(gStepsAfterPausedWait, gStepsAtPause) << "no match step ran while paused";
    EXPECT_GT(gResumedStep, gStepsAfterPausedWait) << "the match went on after the resume";
    bool jingle = false, hold = false;
    for (const Heard& h : gHeard) {
        jingle = jingle || (h.kind == SND_REQ_CALL && h.id == kPauseJingle);
        hold = hold || (h.kind == SND_REQ_CALL && h.id == kPauseHold);
    }
    EXPECT_TRUE(jingle);
    EXPECT_TRUE(hold);

    // Half time showed its result and led on to the second half; full time
    // ended the match and the tear-down stopped its tasks.
    EXPECT_EQ(hudResultView.timesBuilt, 2u);
    EXPECT_EQ(mnResult.code, 1);
    EXPECT_EQ(MatchExitFlag, 1);
    EXPECT_EQ(resIsRunning(), 0);
    EXPECT_EQ(PauseSetup.setupTask, nullptr) << "the pause tasks stopped";
    EXPECT_EQ(PauseSetup.padLossTask, nullptr);
    EXPECT_EQ(PauseSetup.layoutDef, nullptr) << "the pause data released";

    // Nothing the match made is left once it is torn down: no heap holds
    // more blocks than before the set-up (the shell's own blocks go with the
    // match's end), and every picture, widget, layout and text the overlay,
    // the pause and the result screens made is gone.
    ASSERT_EQ(gMatchesEntered, 1u);
    ASSERT_EQ(gAfter.heapBlocks.size(), gBefore.heapBlocks.size());
    for (size_t h = 0; h < gBefore.heapBlocks.size(); h++)
        EXPECT_LE(gAfter.heapBlocks[h], gBefore.heapBlocks[h]) << "heap " << h;
    EXPECT_EQ(gAfter.sprites, gBefore.sprites);
    EXPECT_EQ(gAfter.widgets, gBefore.widgets);
    EXPECT_EQ(gAfter.layouts, gBefore.layouts);
    EXPECT_EQ(gAfter.texts, gBefore.texts);
}
