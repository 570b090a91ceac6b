// Keyboard matches, headless: the player kicks off and runs about until
// open play after a restart has been recorded for a while, pauses with Start, moves the pause menu's cursor onto
// Replay and decides. The last seconds play again through the replay camera
// while the ring's cursor moves on; Start ends the replay, the pause menu is
// back, Start resumes, and play goes on from where it stopped. The keys are
// timed from the first match's first frame, so every run plays the same
// matches (timed from the boot, some runs met no recorded restart at all).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/replay.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "matchui/preset.h"
#include "matchui/result/resultview.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/pausemenu.h"

namespace {

constexpr uint8_t kKeyStart = 0x39, kKeyCross = 0x2d, kKeyDown = 0xd0;
constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
constexpr uint32_t kGap = 20;          // frames between two presses: every fade is over by then
constexpr uint32_t kPlayFirst = 300;   // frames of open play before the pause
constexpr int kFilled = 80;           // recorded steps in the ring at the pause (a restart turns recording on)
constexpr uint32_t kWatch = 150;       // frames of the replay watched before Start ends it
constexpr uint8_t kReplayCamera = 12;
constexpr uint32_t kReplayLabel = 0xc001d;

enum Phase : int { PH_PLAYING, PH_PAUSING, PH_TO_REPLAY, PH_DECIDING, PH_WATCHING, PH_BACK, PH_RESUMING, PH_DONE };

HostScriptDevice* gKeyboard;
Phase gPhase;
uint32_t gPhaseFrame, gOpenPlayFrames, gLogicAtClose;
int gReplayItem;
uint8_t gSituationBefore, gStepBefore, gSituationAfter, gStepAfter;
uint8_t gCameraDuring, gShowingDuring, gRecordingDuring, gRecordingAfter;
std::set<uint16_t> gFramesShown;
bool gReplayMenuSeen, gResumedIntoPlay;
int gMostFilled;

void to(Phase p, uint32_t frame) {
    gPhase = p;
    gPhaseFrame = frame;
}
void hold(uint8_t key) { gKeyboard->keys[key] = 0x80; }
int filledFrames() {
    int n = 0;
    for (const ReplayFrame& f : rpRing.frames) n += f.ballX != RP_EMPTY_X;
    return n;
}
bool pressNow(uint32_t frame) { return (frame - gPhaseFrame) % kGap == 0 && frame != gPhaseFrame; }

void play(uint32_t) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    // Timed from the first match's first frame: the same keys on the same match frames every run.
    const uint32_t frame = c9MatchFrame;
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    switch (gPhase) {
    case PH_PLAYING:
        if (sit == SIT_1_OPEN_PLAY) gOpenPlayFrames++;
        gMostFilled = std::max(gMostFilled, filledFrames());
        if (gOpenPlayFrames > kPlayFirst && sit == SIT_1_OPEN_PLAY && PauseFlags.allowed == 1 && rpHasPreviousFrame() &&
            filledFrames() >= kFilled) {
            hold(kKeyStart);
            to(PH_PAUSING, frame);
            return;
        }
        // The keys play only the match: the full-time menus are the automatic player's.
        if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || PauseFlags.resultActive) return;
        hold(kArrows[(frame / 90) % 4]);
        if (frame % 37 < 2) hold(kKeyCross);  // the kick-off, then passes and shots
        return;
    case PH_PAUSING:
        if (frame - gPhaseFrame < 2) hold(kKeyStart);
        if (mnPauseWork && mnPauseWork->ready && PauseFlags.state == 1) {
            gReplayItem = mnPauseFindItem(kReplayLabel);
            gSituationBefore = mtGetSeqState(SEQ_1_SITUATION);
            gStepBefore = mtGetSeqState(SEQ_2_STEP);
            to(PH_TO_REPLAY, frame);
        }
        return;
    case PH_TO_REPLAY:
        if (!mnPauseWork || gReplayItem < 0) return;
        if (mnPauseWork->cursor == gReplayItem) {
            gReplayMenuSeen = true;
            to(PH_DECIDING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyDown);
        return;
    case PH_DECIDING:
        if (sit == SIT_11_REPLAY && rpRunning) {
            to(PH_WATCHING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyCross);
        return;
    case PH_WATCHING:
        if (frame - gPhaseFrame == 30) {
            gCameraDuring = CameraModeByte;
            gShowingDuring = rpShowing;
            gRecordingDuring = mtReplayRecording;
        }
        if (rpShowing) gFramesShown.insert(rpCursor.frame);
        if (frame - gPhaseFrame >= kWatch && frame - gPhaseFrame < kWatch + 2) hold(kKeyStart);
        if (!hudPauseScreenWork && frame - gPhaseFrame > kWatch) {
            gSituationAfter = mtGetSeqState(SEQ_1_SITUATION);
            gStepAfter = mtGetSeqState(SEQ_2_STEP);
            gRecordingAfter = mtReplayRecording;
            to(PH_BACK, frame);
        }
        return;
    case PH_BACK:
        if (!mnPauseWork) {
            gLogicAtClose = mtFrameCounter;
            to(PH_RESUMING, frame);
            return;
        }
        if (pressNow(frame)) hold(kKeyStart);
        return;
    case PH_RESUMING:
        if (PauseFlags.state == 0 && mtFrameCounter > gLogicAtClose + 30 && sit != SIT_11_REPLAY) {
            gResumedIntoPlay = true;
            to(PH_DONE, frame);
            pcPlatform.leaveLoop = 1;
        }
        return;
    case PH_DONE:
        return;
    }
}

const char* phaseName(Phase p) {
    static const char* const kNames[] = {"playing", "pausing", "to replay", "deciding",
                                         "watching", "back in the pause menu", "resuming", "done"};
    return kNames[p];
}

}  // namespace

TEST(ReplayScene, ThePauseReplayPlaysTheLastSecondsAndPlayGoesOnFromWhereItStopped) {
    C9_LONG_CLAIM();
    gPhase = PH_PLAYING;
    gPhaseFrame = gOpenPlayFrames = gLogicAtClose = 0;
    gReplayItem = -1;
    gCameraDuring = gShowingDuring = gRecordingDuring = gRecordingAfter = 255;
    gFramesShown.clear();
    gMostFilled = 0;
    gReplayMenuSeen = gResumedIntoPlay = false;
    std::string err;
    // Recording starts with a placed restart's kick (a corner, a free kick, a
    // goal kick) and stops at the next stoppage: the matches run on, one
    // after another, until open play after one has been recorded long enough.
    const int code = c9KeyboardMatch(gKeyboard, play, 400000, err, 0);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(gPhase, PH_DONE) << "stopped at: " << phaseName(gPhase) << ", most steps in the ring " << gMostFilled;
    EXPECT_GE(gReplayItem, 0) << "the pause menu offers Replay once play was recorded";
    EXPECT_TRUE(gReplayMenuSeen);
    EXPECT_EQ(gCameraDuring, kReplayCamera) << "the replay camera films it";
    EXPECT_EQ(gShowingDuring, 1) << "the persons and the ball show the ring";
    EXPECT_EQ(gRecordingDuring, 0) << "nothing is recorded while it plays";
    EXPECT_GT(gFramesShown.size(), 30u) << "the cursor moves through the recorded steps";
    EXPECT_EQ(gSituationAfter, gSituationBefore) << "the match is back in its situation";
    EXPECT_EQ(gStepAfter, gStepBefore);
    EXPECT_EQ(gRecordingAfter, 1) << "recording goes on on the kept ring";
    EXPECT_TRUE(gResumedIntoPlay) << "Start resumed and the match ran on";
}
