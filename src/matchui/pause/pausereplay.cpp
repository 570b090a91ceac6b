/*
 * Shows the recent play again from inside the pause, and starts the record and playback requests
 * of mode five's practice. The replay item allocates a work record, hides the menu and switches
 * the match into the replay situation; a task then steps through hiding the overlay, waiting for
 * the playback, and bringing the overlay back. The finish routine undoes what the start changed:
 * pad events, pause state, recording, replay kind and menu. Record and playback need no task: they
 * leave a request and close the menu.
 */
#include "matchui/pause/pausereplay.h"

#include "match/camera/camera.h"
#include "match/camera/replay/replaydirector.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/playcapture.h"
#include "match/camera/replay/replay.h"
#include "match/core/frame.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/menupages.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/pause/pause.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"

namespace {

constexpr uint32_t SND_DECIDE = 0x84008400, SND_REFUSED = 0x8c008005;
constexpr uint8_t kPaused = 1, kRunning = 0;
// Values must stay consecutive, because hudReplayFrame leaves STEP_SHOW and STEP_SHOWN by adding
// one. STEP_DONE has no case of its own and ends the task through the default.
enum : uint32_t { STEP_HIDE = 0, STEP_PLAYING = 1, STEP_SETTLE = 2, STEP_SHOW = 3, STEP_SHOWN = 4, STEP_DONE = 5 };

ReplayScreenWork* work() { return static_cast<ReplayScreenWork*>(hudPauseScreenWork); }

}  // namespace

// The ring's newest frame holds a ball position while recording is on.
int hudReplayAvailable() { return rpHasPreviousFrame(); }

int32_t hudPauseItemReplay(int, int, int, int32_t) {
    // Both refusals come before anything is changed, so there is nothing to undo. The first keeps
    // a second sub-screen from overwriting the record of an open one.
    if (hudPauseScreenWork || !hudReplayAvailable()) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    auto* w = static_cast<ReplayScreenWork*>(memCalloc(1, sizeof(ReplayScreenWork)));
    if (!w) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    SD_call(SND_DECIDE);
    mnPadEvSuspendAll();
    // Stored before the task is started, since the frame and finish routines reach their record
    // only through this pointer.
    hudPauseScreenWork = w;
    mnPauseShow(0);
    w->task = pauseEvSetStart(hudReplayFrame, hudReplayFinish, 0);
    w->step = STEP_HIDE;
    hudReplayStart(w);
    return PADEV_CONSUMED;
}

void hudReplayStart(ReplayScreenWork* w) {
    // The match runs the replay situation; nothing new is recorded meanwhile.
    PauseFlags.state = kRunning;
    mtMatchRunning = 0;
    mtReplayRecording = 0;
    mtReplayFromPause = 1;
    // The old kind has to be saved before the next line replaces it; hudReplayFinish puts it back.
    w->savedKind = rpKind;
    rpKind = PAUSE_REPLAY_KIND;
    rpPausePad = PauseFlags.pad;
    // The situation is entered at step 0, so the replay starts from its beginning whatever step
    // the match was paused in. hudReplayFrame watches this same situation to learn that the
    // playback is over.
    mtSetSeqState(SEQ_1_SITUATION, SIT_11_REPLAY);
    mtSetSeqState(SEQ_2_STEP, 0);
}

int32_t hudReplayFrame(uint32_t) {
    ReplayScreenWork* w = work();
    if (!w) return 1;
    switch (w->step) {
    case STEP_HIDE:
        hudOverlayHide(1);
        w->step = STEP_PLAYING;
        return 0;
    case STEP_PLAYING:
        // The playback has ended and handed play back, and its files are in.
        if (fileQueuesIdle() && mtGetSeqState(SEQ_1_SITUATION) != SIT_11_REPLAY) {
            PauseFlags.state = kPaused;
            camRestorePlayView();
            w->step = STEP_SETTLE;
        }
        return 0;
    case STEP_SETTLE:
        w->step = STEP_SHOW;
        return 0;
    case STEP_SHOW:
    // Two steps share this body, so the overlay is shown on two frames running. From the frame
    // that sees the playback end, the step goes 2, 3, 4, 5 on successive calls, and the call after
    // that returns 1.
    case STEP_SHOWN:
        w->step++;
        hudOverlayHide(0);
        return 0;
    default:
        return 1;
    }
}

int32_t hudReplayFinish(uint32_t) {
    objSetSceneUpdate(0);
    mnPadEvResumeAll();
    // Set again although the frame routine does it too, so the game is paused here even if the
    // task ends before the playback step was passed.
    PauseFlags.state = kPaused;
    mtMatchRunning = 1;
    mtReplayRecording = 1;  // recording goes on over the ring the replay showed
    mtReplayFromPause = 0;
    mnPauseShow(1);
    // The saved kind lives in the record, so it is copied back before the record is freed. Without
    // a record the other flags are still restored.
    if (ReplayScreenWork* w = work()) {
        rpKind = uint8_t(w->savedKind);
        memFree(w);
    }
    hudPauseScreenWork = nullptr;
    return 1;
}

// --- the item tests of mode five's practice ---

int hudPauseCanRecord() { return mtPracticeRecording.offered && hudReplayAvailable() && mtMode5SubKind() == 0 ? 1 : 0; }

// Everything recording needs is needed here too, and in addition at least one non-zero entry in
// firstWord, which means that something has been recorded.
int hudPauseCanPlayback() {
    if (!hudPauseCanRecord()) return 0;
    for (uint32_t first : mtPracticeRecording.firstWord)
        if (first) return 1;
    return 0;
}

// In kind 8 (a drill of the practice) the options wait for the drill's end.
int hudPauseCanPracticeOptions() { return pauseGetKind() != 8 || mtMode5SubKind() == 0 ? 1 : 0; }

// --- record and playback ---

int32_t hudPauseItemRecord(int, int, int, int32_t handle) {
    if (!hudPauseCanRecord()) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    SD_call(SND_DECIDE);
    // Only a request is left here; the menu then closes, and the return value removes the key
    // whose routine is running.
    mtPracticeRecording.request = 1;
    mnPauseClose(handle);
    return PADEV_REMOVE_STOP;
}

int32_t hudPauseItemPlayback(int, int, int, int32_t handle) {
    if (!hudPauseCanPlayback()) {
        SD_call(SND_REFUSED);
        return PADEV_CONSUMED;
    }
    SD_call(SND_DECIDE);
    mode5SetValue(1);  // the practice playback request
    mnPauseClose(handle);
    // Written after the menu is closed, so the flag is 0 on return whatever the close did with it.
    mtMatchRunning = 0;
    return PADEV_REMOVE_STOP;
}
