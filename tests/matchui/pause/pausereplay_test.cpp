// The pause's replay item: refused without a replay; otherwise the menu is
// hidden while the replay situation plays, recording stops, the replay kind
// reads 7, and once playback has handed play back (and the files are in)
// the match is paused again with the menu and the old replay kind back.
#include "matchui/pause/pausereplay.h"

#include <gtest/gtest.h>

#include <vector>

#include "match/camera/replay/replaydirector.h"
#include "match/core/frame.h"
#include "match/camera/replay/playcapture.h"
#include "match/camera/replay/replay.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/menupages.h"
#include "matchui/modes/hudrecord.h"
#include "matchui/pause/pausedialog.h"
#include "matchui/pause/pauselists.h"
#include "matchui/pauseflags.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/objmodel.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

constexpr int kDown = 1;
// The two sounds tell the outcomes apart: an accepted press plays the first and a refused one the
// second.
constexpr uint32_t kDecideSound = 0x84008400, kRefusal = 0x8c008005;
constexpr int kItemsLayout = 5;  // the pause menu's rows

// Each test starts with the pause menu open over open play and drives it frame by frame.
class PauseReplay : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        // A fatal failure here or in the next step skips the test body, which would otherwise work
        // on a menu without its text or layouts.
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        mpMenuPagesReset();
        mnPageReset();
        hudPauseDialogReset();
        hudPauseScreenWork = nullptr;
        mnPauseWork = nullptr;
        PauseFlags = PauseFlagsRecord{1, 1, 0, 0};
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        MatchFrameRate = 60;
        rpDisplayInterimReset();
        mtReplayFromPause = 0;
        // Any kind other than PAUSE_REPLAY_KIND would serve: with 3 here, a test can see the old
        // kind saved, replaced and put back.
        rpKind = 3;
        mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
        sndInterimReset();
        ASSERT_EQ(mnPauseOpen(), 1);
        // The menu's tasks get a few frames to run before a test presses anything.
        frames(6);
    }
    void TearDown() override {
        // Some tests end with the menu already closed by the item they press, and a failed set-up
        // may never have opened it, so the close depends on the work pointer.
        if (mnPauseWork) mnPauseClose(-1);
        frames(2);
    }
    static void frames(int n) {
        // One run of the task list counts as one frame. File requests are not served by this; a
        // test that needs them served steps the file queue itself.
        for (int i = 0; i < n; i++) taskRunUpdateList();
    }
    static bool played(uint32_t id) {
        // The search covers the requests logged since the last sndInterimReset, so tests reset the
        // log just before the press they check.
        for (int i = 0; i < sndInterimRequestCount; i++)
            if (sndInterimRequests[i].soundId == id) return true;
        return false;
    }
    // Recording on and the newest frame written.
    static void recorded() {
        mtReplayRecording = 1;
        // The cursor names the frame to be written next. With the cursor at 5 the newest frame is
        // 4, and a ballX other than RP_EMPTY_X marks that frame as filled.
        rpCursor.frame = 5;
        rpRing.frames[4].ballX = 120;
    }
    // Reads through mnPauseWork, so the pause menu must be open when this is called.
    static int rowsShown() { return sprLayoutIsVisible(mnPageLayout(&mnPauseWork->page, kItemsLayout)); }
    // The shared pointer is untyped. The cast is right only while the replay item's screen is the
    // one running, and the result is null when no screen is.
    static ReplayScreenWork* work() { return static_cast<ReplayScreenWork*>(hudPauseScreenWork); }
};

TEST_F(PauseReplay, RefusedWithoutAReplay) {
    struct Case {
        uint8_t recording;
        uint16_t frame;
        int16_t newestX;
        const char* what;
    } const kCases[] = {
        {0, 5, 120, "recording off"},
        {1, 5, RP_EMPTY_X, "the newest frame empty"},
        {1, 0, RP_EMPTY_X, "the newest frame wraps to 299, empty"},
    };
    for (const Case& c : kCases) {
        rpDisplayInterimReset();
        mtReplayRecording = c.recording;
        rpCursor.frame = c.frame;
        // Adding the ring size before subtracting keeps the index from going negative: cursor 5
        // gives slot 4, and cursor 0 gives 299.
        rpRing.frames[(c.frame + RP_RING_FRAMES - 1) % RP_RING_FRAMES].ballX = c.newestX;
        rpRing.frames[c.frame].ballX = 0;  // the frame to write next does not count
        sndInterimReset();
        // A refused press is still consumed. What shows the refusal is the sound and the untouched
        // state: no screen work, the same replay kind and situation, and the match still paused.
        EXPECT_EQ(hudPauseItemReplay(0, 5, PADEV_PRESS, -1), PADEV_CONSUMED) << c.what;
        EXPECT_TRUE(played(kRefusal)) << c.what;
        EXPECT_FALSE(played(kDecideSound)) << c.what;
        EXPECT_EQ(hudPauseScreenWork, nullptr) << c.what;
        EXPECT_EQ(rpKind, 3) << c.what;
        EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_1_OPEN_PLAY) << c.what;
        EXPECT_EQ(PauseFlags.state, 1) << c.what;
    }
    // The newest frame at the wrap holds a ball: available.
    rpDisplayInterimReset();
    mtReplayRecording = 1;
    // The cursor stands at 0 here, so the ring's last slot is the newest frame. The negative value
    // shows that a ball left of zero is not taken for an empty frame.
    rpRing.frames[RP_RING_FRAMES - 1].ballX = -4;
    EXPECT_EQ(hudReplayAvailable(), 1);
}

TEST_F(PauseReplay, PlaysAndComesBackToTheMenu) {
    recorded();
    ASSERT_EQ(rowsShown(), 1);
    // The overlay starts out shown, so that its hiding and its return can both be seen later.
    mmHudSetShown(1);
    sndInterimReset();
    // The whole hand-over happens inside this call: the checks up to the hidden menu hold before a
    // single frame has run.
    EXPECT_EQ(hudPauseItemReplay(0, 5, PADEV_PRESS, -1), PADEV_CONSUMED);
    EXPECT_TRUE(played(kDecideSound));
    ASSERT_NE(work(), nullptr);
    // The old kind is kept in the screen's work, from which the finish can put it back after
    // playback.
    EXPECT_EQ(work()->savedKind, 3u);
    EXPECT_EQ(rpKind, PAUSE_REPLAY_KIND);
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), SIT_11_REPLAY);
    EXPECT_EQ(PauseFlags.state, 0) << "the match runs the replay";
    EXPECT_EQ(mtMatchRunning, 0) << "play is handed to the replay";
    EXPECT_EQ(mtGetSeqState(SEQ_2_STEP), 0) << "the replay starts from its first step";
    EXPECT_EQ(rpPausePad, PauseFlags.pad) << "the pausing pad drives the replay";
    EXPECT_EQ(mtReplayFromPause, 1u);
    EXPECT_EQ(mtReplayRecording, 0) << "nothing new is recorded while the ring plays";
    EXPECT_EQ(rowsShown(), 0) << "the menu is hidden";

    // While the replay plays the screen waits.
    frames(30);
    EXPECT_EQ(work()->step, 1u);
    EXPECT_EQ(PauseFlags.state, 0);
    EXPECT_EQ(mmHudGetShown(), 0) << "the overlay is hidden from the first frame";
    // Kept to compare twice: the same key press must leave the cursor alone now and move it once
    // the menu is back.
    const int cursor = mnPauseWork->cursor;
    mnPadEvSend(0, kDown, PADEV_REPEAT);
    taskRunUpdateList();
    EXPECT_EQ(mnPauseWork->cursor, cursor) << "the menu's keys are held";

    // Playback hands play back: paused again, then the menu two frames on.
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    frames(1);
    EXPECT_EQ(work()->step, 2u);
    EXPECT_EQ(PauseFlags.state, 1);
    EXPECT_EQ(mmHudGetShown(), 0);
    // Switched on by hand so that the 0 read two frames later must have been written by the
    // screen.
    objSetSceneUpdate(1);
    frames(2);
    EXPECT_EQ(mmHudGetShown(), 1) << "the overlay is back two frames after the pause";
    EXPECT_EQ(objGetSceneUpdate(), 0) << "and the scene holds still";
    // Reaching step 5 and finishing are separate frames: here the work still exists and the replay
    // kind is not yet restored.
    frames(1);
    ASSERT_NE(work(), nullptr) << "the finish waits for step 5";
    EXPECT_EQ(work()->step, 5u);
    EXPECT_EQ(rpKind, PAUSE_REPLAY_KIND);
    // Switched on once more, to show that the finish stops the update itself and doesn't rely on
    // the earlier stop.
    objSetSceneUpdate(1);
    // This frame undoes the hand-over: the work goes away, and the replay kind, the recording and
    // the running match return while the pause flag stays at 1.
    frames(1);
    EXPECT_EQ(objGetSceneUpdate(), 0) << "the finish stops the scene's update";
    EXPECT_EQ(hudPauseScreenWork, nullptr);
    EXPECT_EQ(rpKind, 3) << "the replay kind as before";
    EXPECT_EQ(mtReplayRecording, 1) << "recording on again";
    EXPECT_EQ(mtMatchRunning, 1) << "and the match runs again under the pause";
    EXPECT_EQ(mtReplayFromPause, 0u);
    EXPECT_EQ(PauseFlags.state, 1);
    EXPECT_EQ(rowsShown(), 1) << "the menu is back";
    frames(1);  // the resumed handlers take effect on the next frame
    mnPadEvSend(0, kDown, PADEV_REPEAT);
    taskRunUpdateList();
    EXPECT_NE(mnPauseWork->cursor, cursor) << "its keys work again";
}

TEST_F(PauseReplay, WaitsForTheFilesAfterPlayback) {
    recorded();
    ASSERT_EQ(hudPauseItemReplay(0, 5, PADEV_PRESS, -1), PADEV_CONSUMED);
    ASSERT_NE(work(), nullptr);
    // Brings the screen to its wait before the file request is made.
    frames(2);
    // Static storage keeps the buffer valid for as long as the request is queued, since it is
    // served later and not in the call.
    static uint8_t buffer[16];
    ASSERT_GT(fileRequestSimple(0x10fff0, nullptr, buffer, sizeof buffer), 0);
    // If the queue were idle already, the wait tested below would prove nothing.
    ASSERT_EQ(fileQueuesIdle(), 0);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    // Playback is over at this point, so the busy queue is the one thing still holding the screen
    // at step 1.
    frames(10);
    EXPECT_EQ(work()->step, 1u) << "still waiting while the queue is busy";
    EXPECT_EQ(PauseFlags.state, 0);
    // The bound turns a queue that never drains into a failed check instead of an endless loop.
    for (int i = 0; i < 1000 && !fileQueuesIdle(); i++) fileQueueStep();
    ASSERT_EQ(fileQueuesIdle(), 1);
    frames(1);
    EXPECT_EQ(work()->step, 2u);
    EXPECT_EQ(PauseFlags.state, 1);
}

TEST(PauseReplayRows, TheItemsOpenWhatTheyName) {
    struct Case {
        uint32_t label;
        PauseItemRoutine routine;
    } const kCases[] = {{PAUSE_T_REPLAY, hudPauseItemReplay},
                        {PAUSE_T_RECORD, hudPauseItemRecord},
                        {PAUSE_T_PLAYBACK, hudPauseItemPlayback}};
    for (const Case& c : kCases) {
        // Counts the matches over the 24 lists. Without the final check, a label that no list
        // holds would pass with nothing compared.
        int found = 0;
        for (int list = 0; list < PAUSE_LISTS; list++)
            for (int r = 0; r < PauseItemListIndex[list].count; r++)
                if (PauseItemListIndex[list].rows[r].label == c.label) {
                    EXPECT_EQ(PauseItemListIndex[list].rows[r].routine, c.routine) << list;
                    found++;
                }
        EXPECT_GT(found, 0) << std::hex << c.label;
    }
}

}  // namespace

namespace {

// Mode five's practice: the record and playback items and the tests that grey them.
class PracticeItems : public PauseReplay {
protected:
    void SetUp() override {
        // The base goes first because it resets the shared state and opens the menu; mode five's
        // words are set after that, with the menu already open.
        PauseReplay::SetUp();
        mtPracticeRecording = PracticeRecordingStore{};
        mtGameModeWord = 5;
        mtMode5.subMode = 0;
        mtMode5.subKind = 0;
    }
    void TearDown() override {
        // The menu is closed while mode five is still set. Its words are cleared afterwards so
        // that the next test doesn't start in this mode.
        PauseReplay::TearDown();
        mtGameModeWord = 0;
        mtMode5 = Mode5Words{};
    }
};

TEST_F(PracticeItems, RecordAndPlaybackTests) {
    // Each refused case changes one condition from the first. Recording needs the offer, a replay
    // to show and drill 0; playback needs the same and a recording whose first word is not 0.
    struct Case {
        uint8_t offered;
        bool replay;
        uint32_t drill, firstWord;
        int record, playback;
    } const kCases[] = {
        {1, true, 0, 7, 1, 1},  {1, true, 0, 0, 1, 0},  {0, true, 0, 7, 0, 0},
        {1, false, 0, 7, 0, 0}, {1, true, 1, 7, 0, 0},  {1, true, 4, 7, 0, 0},
    };
    for (const Case& c : kCases) {
        rpDisplayInterimReset();
        // The reset above has removed the previous case's replay, so a case without one really has
        // none.
        if (c.replay) recorded();
        mtPracticeRecording = PracticeRecordingStore{};
        mtPracticeRecording.offered = c.offered;
        mtPracticeRecording.firstWord[MT_PRACTICE_RECORDINGS - 1] = c.firstWord;  // the last recording counts too
        mtMode5.subKind = c.drill;
        EXPECT_EQ(hudPauseCanRecord(), c.record) << int(c.offered) << c.replay << c.drill;
        EXPECT_EQ(hudPauseCanPlayback(), c.playback) << int(c.offered) << c.replay << c.drill << " " << c.firstWord;
    }
}

TEST_F(PracticeItems, PracticeOptionsWaitForTheDrillsEndInKindEight) {
    struct Case {
        uint32_t drill;
        int allowed;
    } const kCases[] = {{0, 1}, {2, 1}, {1, 0}};  // drill 1 is kind 8, the others kind 5
    for (const Case& c : kCases) {
        mtMode5.subKind = c.drill;
        EXPECT_EQ(hudPauseCanPracticeOptions(), c.allowed) << c.drill;
    }
    // The drill word still holds 1 from the last case, which was refused. Changing the game mode
    // alone allows the item, so the drill counts only in mode five.
    mtGameModeWord = 0;
    EXPECT_EQ(hudPauseCanPracticeOptions(), 1) << "an ordinary match";
}

TEST_F(PracticeItems, RecordAsksForARecordingAndLeavesThePause) {
    // Refused: the press stays in the menu.
    sndInterimReset();
    // Nothing has been recorded or offered yet, so the press is refused: no request is made, and
    // the menu is still there two frames later.
    EXPECT_EQ(hudPauseItemRecord(0, 5, PADEV_PRESS, -1), PADEV_CONSUMED);
    EXPECT_TRUE(played(kRefusal));
    EXPECT_EQ(mtPracticeRecording.request, 0);
    frames(2);
    ASSERT_NE(mnPauseWork, nullptr);

    recorded();
    mtPracticeRecording.offered = 1;
    sndInterimReset();
    // The return value differs from the refusal's: PADEV_REMOVE_STOP goes with leaving the menu,
    // PADEV_CONSUMED with staying in it.
    EXPECT_EQ(hudPauseItemRecord(0, 5, PADEV_PRESS, -1), PADEV_REMOVE_STOP);
    EXPECT_TRUE(played(kDecideSound));
    EXPECT_EQ(mtPracticeRecording.request, 1);
    // The menu is not checked right after the press but after these frames, by which time its work
    // must be gone.
    frames(3);
    EXPECT_EQ(mnPauseWork, nullptr) << "the pause menu closed";
}

TEST_F(PracticeItems, PlaybackAsksForTheRecordingAndLeavesThePause) {
    recorded();
    mtPracticeRecording.offered = 1;
    sndInterimReset();
    // Both of the recording item's conditions are met here, so what refuses the press is the lack
    // of recorded data.
    EXPECT_EQ(hudPauseItemPlayback(0, 5, PADEV_PRESS, -1), PADEV_CONSUMED) << "no recording holds data";
    EXPECT_TRUE(played(kRefusal));
    EXPECT_EQ(mode5GetValue(), 0u);
    EXPECT_EQ(mtMatchRunning, 1) << "a refused playback leaves the match running";
    // One recording with a first word other than 0 is enough; the others stay empty.
    mtPracticeRecording.firstWord[0] = 1;
    sndInterimReset();
    EXPECT_EQ(hudPauseItemPlayback(0, 5, PADEV_PRESS, -1), PADEV_REMOVE_STOP);
    EXPECT_TRUE(played(kDecideSound));
    // The request goes through mode five's value, unlike the recording item, which sets the
    // request field of the practice store.
    EXPECT_EQ(mode5GetValue(), 1u) << "mode five's value asks for the playback";
    EXPECT_EQ(mtMatchRunning, 0) << "the recording's playback takes over from play";
    frames(3);
    EXPECT_EQ(mnPauseWork, nullptr) << "the pause menu closed";
}


}  // namespace
