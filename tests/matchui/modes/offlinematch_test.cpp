// Mode 8 from the end of a match: the tear-down, the automatic save and the
// way out by game mode and match variant; its first states; and the
// background loader's stadium skip.
#include "matchui/modes/offlinematch.h"

#include <gtest/gtest.h>

#include "matchui/pauseflags.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/core/camreads.h"
#include "match/camera/scenecams.h"
#include "match/camera/director.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultshots.h"

#include <cstring>
#include <vector>

#include "match/camera/modefivecamera.h"
#include "match/camera/highlights/hlshow.h"
#include "database/database.h"
#include "match/core/frame.h"
#include "sound/sound.h"
#include "match/camera/recordwords.h"
#include "runtime/view.h"
#include "runtime/objmodel.h"
#include "render/scenefx.h"
#include "platform/win32/present.h"
#include "match/setpiece/restart.h"
#include "match/core/hud.h"
#include "match/core/entrybytes.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/restartsteps.h"
#include "match/core/situation.h"
#include "match/core/seqstate.h"
#include "matchui/matchflow.h"
#include "matchui/modes/matchentry.h"
#include "match/core/scene.h"
#include "match/core/person.h"
#include "match/core/teamblock.h"
#include "modes/teamsetup/screen.h"
#include "runtime/modestack.h"
#include "save/save.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/kit.h"
#include "runtime/trail.h"
#include "support/archive.h"
#include "support/nowloadingscreen.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "support/overlayfonts.h"
#include "support/reset.h"

namespace {

std::vector<uint32_t> gSet;
void noteMode(uint32_t mode) { gSet.push_back(mode); }

class OfflineMatchEnd : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        gSet.clear();
        sysModeObserver = noteMode;
    }
    void TearDown() override { sysModeObserver = nullptr; }
    // From a match loop whose match has just been ended: the states each
    // frame leaves mode 8 in, until it hands over (at most 80 frames), the
    // screen fade stepping each frame as the display frame steps it.
    std::vector<uint32_t> endMatch() {
        std::vector<uint32_t> states;
        OfflineMatchState = 6;
        MatchExitFlag = 1;
        for (int f = 0; f < 80 && gSet.empty() && !EmbeddedMatchDoneFlag; f++) {
            sysFadeStep();
            mmOfflineMatchMode();
            states.push_back(OfflineMatchState);
        }
        return states;
    }
};

struct ExitCase {
    uint32_t gameMode, variant;
    uint8_t quit;
    std::vector<uint32_t> modes;  // the top-level modes set, none for a driving handler's match
};

TEST_F(OfflineMatchEnd, LeavesByGameModeQuitFlagAndVariant) {
    const ExitCase cases[] = {
        {1, 0, 0, {SYS_MODE_7_MENU}},  {2, 0, 0, {SYS_MODE_7_MENU}},  {4, 0, 0, {SYS_MODE_7_MENU}},
        {13, 0, 0, {SYS_MODE_7_MENU}}, {14, 0, 0, {SYS_MODE_7_MENU}}, {0, 0, 0, {SYS_MODE_4_MAIN_MENU}},
        {7, 0, 0, {SYS_MODE_4_MAIN_MENU}}, {3, 0, 0, {SYS_MODE_4_MAIN_MENU}},
        {1, 0, 1, {SYS_MODE_4_MAIN_MENU}},  // quit to the main menu from a competition match
        {0, MM_VARIANT_EMBEDDED, 0, {}},
    };
    for (const ExitCase& c : cases) {
        SetUp();
        mtGameModeWord = c.gameMode;
        mtSetMatchVariant(c.variant);
        QuitToMainMenuFlag = c.quit;
        const std::vector<uint32_t> states = endMatch();
        EXPECT_EQ(gSet, c.modes) << "game mode " << c.gameMode << " variant " << c.variant << " quit " << int(c.quit);
        EXPECT_EQ(OfflineMatchState, 1u) << "left ready for the next match";
        EXPECT_EQ(QuitToMainMenuFlag, 0) << "the quit is consumed";
        EXPECT_EQ(EmbeddedMatchDoneFlag, c.variant == MM_VARIANT_EMBEDDED ? 1 : 0);
        ASSERT_FALSE(states.empty());
        // 6 -> 7 on the frame the flag is seen, the tear-down from the next.
        EXPECT_EQ(states[0], 7u);
        std::vector<uint32_t> runs;  // the states in order, each once
        int tearDownFrames = 0;
        for (size_t i = 1; i < states.size(); i++) {
            if (states[i] == 8) tearDownFrames++;
            if (runs.empty() || runs.back() != states[i]) runs.push_back(states[i]);
        }
        const std::vector<uint32_t> want = c.variant == MM_VARIANT_EMBEDDED
                                               ? std::vector<uint32_t>{8, 12, 13, 1}        // no save
                                               : std::vector<uint32_t>{8, 9, 12, 13, 1};  // no save due
        EXPECT_EQ(runs, want) << "game mode " << c.gameMode << " variant " << c.variant;
        // The tear-down covers the screen first: the now-loading screen (open
        // at once headless), or for this variant a plain fade to black.
        if (c.variant == MM_VARIANT_EMBEDDED) EXPECT_GT(tearDownFrames, 8) << "the plain fade runs its frames";
        else EXPECT_EQ(tearDownFrames, 4) << "cover, clean-up and sound, releases, the last steps";
    }
}

// Besides open play, a set piece that waits for its taker permits a pause
// (a free kick or a penalty while its taker holds his kick): there the
// pause menu offers the taker menu. So does a kick-off once it is
// set and waits for its kick. Other stops do not, nor a set piece whose kick
// has started, nor a kick-off still being set up, nor a stage out of play.
TEST_F(OfflineMatchEnd, APauseIsPermittedInOpenPlayAndWhileASetPieceOrAKickOffWaitsForItsKick) {
    struct Case {
        uint8_t stage, situation, restartPending, kickerTeam;
        uint32_t allowed;
        uint8_t step = 0, hold = 0;
    };
    const Case cases[] = {
        {4, SIT_1_OPEN_PLAY, 0, 0, 1},   {4, SIT_3_THROW_IN, 1, 0, 1},    {4, SIT_3_THROW_IN, 1, 1, 1},
        {4, SIT_4_CORNER, 1, 1, 1},      {4, SIT_2_FREE_KICK, 1, 0, 1},   {4, SIT_24_PENALTY, 1, 0, 1},
        {4, SIT_3_THROW_IN, 0, 0, 0},    {4, SIT_9_GOAL_KICK, 1, 0, 0},   {4, SIT_5_INTERRUPTION, 1, 0, 0},
        {4, SIT_0_KICKOFF, 1, 0, 0},     {3, SIT_3_THROW_IN, 1, 0, 0},    {3, SIT_1_OPEN_PLAY, 0, 0, 0},
        {4, SIT_0_KICKOFF, 0, 0, 1, KO_16_PLAY},  {4, SIT_0_KICKOFF, 0, 1, 1, KO_16_PLAY},
        {4, SIT_0_KICKOFF, 0, 0, 0, KO_15_RUN},   {4, SIT_0_KICKOFF, 0, 0, 0, KO_14_START},
        {3, SIT_0_KICKOFF, 0, 0, 0, KO_16_PLAY},  {4, SIT_5_INTERRUPTION, 0, 0, 0, KO_16_PLAY},
        // A free kick's or a penalty's taker holding his kick in the restart run.
        {4, SIT_2_FREE_KICK, 0, 0, 1, FK_1_RUN, 1}, {4, SIT_24_PENALTY, 0, 1, 1, PENALTY_8_TAKEN, 1},
        {4, SIT_2_FREE_KICK, 0, 0, 0, FK_1_RUN, 0}, {3, SIT_2_FREE_KICK, 0, 0, 0, FK_1_RUN, 1},
    };
    mtMatchStateReset();
    mtFrameReset();
    OfflineMatchState = OMS_6_MATCH_LOOP;
    MatchExitFlag = 0;
    for (const Case& c : cases) {
        mtSetSeqState(SEQ_0_STAGE, c.stage);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, c.step);
        mtRestartByte = c.restartPending;
        mtPlayHoldByte = c.hold;
        SetPieceKicker = 5;
        mtPersons[5].team = c.kickerTeam;
        PauseFlags.state = 1;  // held: no logic step moves the situation on
        mmOfflineMatchMode();
        EXPECT_EQ(PauseFlags.allowed, c.allowed) << "stage " << int(c.stage) << " situation " << int(c.situation)
                                                 << " step " << int(c.step) << " pending " << int(c.restartPending)
                                                 << " kicker's team " << int(c.kickerTeam) << " hold " << int(c.hold);
    }
    PauseFlags.state = 0;
    mtRestartByte = 0;
    mtPlayHoldByte = 0;
    SetPieceKicker = 255;
    mmOfflineMatchMode();
}

TEST_F(OfflineMatchEnd, MatchLoopStopsOnTheFrameTheFlagIsSeen) {
    OfflineMatchState = 6;
    MatchExitFlag = 1;
    const uint32_t steps = mtFrameCounter;
    mmOfflineMatchMode();
    EXPECT_EQ(OfflineMatchState, 7u);
    EXPECT_EQ(mtFrameCounter, steps) << "no logic step ran";
    EXPECT_EQ(mtGetSeqState(SEQ_1_SITUATION), 0) << "the end's sub-steps start at 0";
}

struct StepCase {
    uint8_t doubleStep, paused;
    int logicSteps, cameraSteps;
};

// The camera director takes as many steps as the logic did, and none while
// the match is paused. Mode five's camera (mode 27) stands for the
// director: its steps are counted.
// A pause holds the logic step from the frame it is asked for until the
// match runs again; only open play permits one.
TEST_F(OfflineMatchEnd, ThePauseHoldsTheLogicUntilTheMatchRunsAgain) {
    mtMatchStateReset();
    mtFrameReset();
    mtSetSeqState(SEQ_0_STAGE, 4);
    mtSetSeqState(SEQ_1_SITUATION, SIT_1_OPEN_PLAY);
    OfflineMatchState = OMS_6_MATCH_LOOP;
    MatchExitFlag = 0;
    const uint8_t states[] = {1, 2, 3, 0};
    const int steps[] = {0, 0, 0, 1};
    for (int i = 0; i < 4; i++) {
        PauseFlags.state = states[i];
        const uint32_t before = mtFrameCounter;
        mmOfflineMatchMode();
        EXPECT_EQ(int(mtFrameCounter - before), steps[i]) << "pause state " << int(states[i]);
    }
    EXPECT_EQ(PauseFlags.allowed, 1) << "open play permits a pause";
    mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);
    mmOfflineMatchMode();
    EXPECT_EQ(PauseFlags.allowed, 0);
    PauseFlags.allowed = 1;
}

// At a period end the result task holds the pause flags while its screen
// stands (state 1, the result sequence on) and the period-end scene has put
// the match in the highlight show: the show is match logic, so its steps run
// behind the screen, and the camera films them. Live play stays held: a quit
// from an in-match menu raises the same flags in open play; a player's
// pause holds whatever the situation.
TEST_F(OfflineMatchEnd, TheResultScreenHoldsLivePlayButNotTheHighlightShowBehindIt) {
    struct Case {
        const char* what;
        uint8_t stage, situation, state;
        uint32_t resultActive;
        int logicSteps;
    };
    const Case cases[] = {
        {"the show behind the result screen", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 1, 1, 1},
        {"the show behind a held result screen", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 3, 1, 1},
        {"a quit from open play", STAGE_4_IN_PLAY, SIT_1_OPEN_PLAY, 1, 1, 0},
        {"a player's pause in the show", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 1, 0, 0},
        {"the next period's set-up under a held screen", STAGE_2_PERIOD, SIT_14_HIGHLIGHTS, 1, 1, 0},
        {"the show with nothing held", STAGE_4_IN_PLAY, SIT_14_HIGHLIGHTS, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mtMatchStateReset();
        mtFrameReset();
        hlShowReset();
        mtSetSeqState(SEQ_0_STAGE, c.stage);
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, HL_STEP_0_BEGIN);
        CameraModeByte = 27;  // mode five's camera stands for the director: its steps are counted
        uint8_t context[4] = {};
        m5InterimSetCameraContext(context);
        PauseFlags.state = c.state;
        PauseFlags.resultActive = c.resultActive;
        hudResultShots = HUD_SHOTS_2_PLAYED;  // the stadium's shots behind the board have played
        OfflineMatchState = OMS_6_MATCH_LOOP;
        MatchExitFlag = 0;
        const uint32_t before = mtFrameCounter;
        mmOfflineMatchMode();
        EXPECT_EQ(int(mtFrameCounter - before), c.logicSteps);
        EXPECT_EQ(m5InterimCameraSteps(), c.logicSteps) << "the camera steps as the logic did";
        EXPECT_EQ(mtPauseByte, c.logicSteps ? 0 : 1);
        if (c.stage == STAGE_4_IN_PLAY && c.situation == SIT_14_HIGHLIGHTS) {
            EXPECT_EQ(hlIsShowing(), c.logicSteps) << "the show's first step begins it";
        }
        m5InterimSetCameraContext(nullptr);
        PauseFlags.state = 0;
        PauseFlags.resultActive = 0;
        mmOfflineMatchMode();  // the match runs again: the pause byte goes
        EXPECT_EQ(mtPauseByte, 0);
        CameraModeByte = 0;
        hlShowReset();
    }
}

namespace {
// The stadium's clip player of the camera's mode 24: its list played through
// on its third frame.
constexpr int kListFrames = 3;
int gClipResets, gClipPlays;
void clipReset() { gClipResets++; }
int clipPlayOnce() { return ++gClipPlays >= kListFrames ? 1 : 0; }
int clipPlayLoop() { return 0; }
const CamSceneServices kClipPlayer = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      clipReset, clipPlayOnce, clipPlayLoop};
}  // namespace

// At full time the result board films the stadium's full-time list (the
// fireworks) behind it, and the highlight show behind the board waits until
// it has played through: from the period end's hand-over, through the
// board's load, the match holds (the show, not begun, would take the camera
// and stop the effects); while the list plays the camera films it each
// frame and the picture fades in on it; the frame after its end the show
// begins. When the result sequence ends the next board waits again. A board
// built outside a waiting show (a quit from open play) neither holds nor
// fades.
TEST_F(OfflineMatchEnd, TheShowBehindTheBoardBeginsOnceTheStadiumsShotsHavePlayed) {
    mtMatchStateReset();
    mtFrameReset();
    hlShowReset();
    mtSetCameraModeHandler(camModeHandler);
    camSetSceneServices(&kClipPlayer);
    gClipResets = gClipPlays = 0;
    mtRequestCameraMode(0);  // the period end's scene left no camera routine
    mtSetSeqState(SEQ_0_STAGE, STAGE_4_IN_PLAY);
    mtSetSeqState(SEQ_1_SITUATION, SIT_14_HIGHLIGHTS);
    mtSetSeqState(SEQ_2_STEP, HL_STEP_0_BEGIN);
    PeriodEndOutcome = RES_OUTCOME_NONE;  // the match is over
    PauseFlags.state = 1;
    PauseFlags.resultActive = 1;
    hudResultShots = HUD_SHOTS_0_WAITING;
    OfflineMatchState = OMS_6_MATCH_LOOP;
    MatchExitFlag = 0;
    const uint32_t before = mtFrameCounter;
    for (int f = 0; f < 2; f++) mmOfflineMatchMode();
    EXPECT_EQ(mtFrameCounter, before) << "the board loading: the match holds";
    EXPECT_EQ(hlIsShowing(), 0);
    EXPECT_EQ(mtGetCameraMode(), 0) << "and the camera is left alone";

    sysFadeCover(128);  // the result screens' half cover
    hudResultShotsStart();  // the board's build
    EXPECT_EQ(mtGetCameraMode(), 24);
    EXPECT_EQ(mtStadiumClipLoaded(), 2) << "the full-time list";
    EXPECT_EQ(gClipResets, 1);
    EXPECT_EQ(hudResultShots, HUD_SHOTS_1_PLAYING);
    EXPECT_EQ(sysFadeState.mode, 0u) << "the picture fades in on the stadium";
    EXPECT_EQ(sysFadeState.state, 1u);
    EXPECT_EQ(sysFadeState.speed, 16) << "at the show's own speed";
    for (int f = 1; f <= kListFrames; f++) {
        mmOfflineMatchMode();
        EXPECT_EQ(gClipPlays, f) << "the camera films the list, frame " << f;
        EXPECT_EQ(mtFrameCounter, before) << "the show waits, frame " << f;
        EXPECT_EQ(hlIsShowing(), 0) << "frame " << f;
        EXPECT_EQ(mtPauseByte, 1) << "frame " << f;
    }
    EXPECT_EQ(camClipSetDone, 1) << "played through";
    mmOfflineMatchMode();
    EXPECT_EQ(hudResultShots, HUD_SHOTS_2_PLAYED);
    EXPECT_EQ(int(mtFrameCounter - before), 1) << "the match runs behind the board again";
    EXPECT_EQ(hlIsShowing(), 1) << "and the show begins";
    EXPECT_EQ(gClipPlays, kListFrames + 1) << "the camera stepped once, with the logic";
    mmOfflineMatchMode();
    EXPECT_EQ(mtPauseByte, 0) << "it runs on";

    PauseFlags.state = 0;
    PauseFlags.resultActive = 0;
    mmOfflineMatchMode();
    EXPECT_EQ(hudResultShots, HUD_SHOTS_0_WAITING) << "the sequence over, the next board waits again";

    // A quit from open play raises the sequence and builds its board in open
    // play, and a show may have begun before its board (a match that does
    // not hold it): nothing waits for the board, and its build leaves the
    // fade as it is.
    struct Case {
        const char* what;
        uint8_t situation, showRunning;
    } cases[] = {
        {"a quit's board in open play", SIT_1_OPEN_PLAY, 0},
        {"a board over a show begun", SIT_14_HIGHLIGHTS, 1},
    };
    for (const Case& c : cases) {
        hlShowReset();
        hlShowRunning = c.showRunning;
        mtSetSeqState(SEQ_1_SITUATION, c.situation);
        mtSetSeqState(SEQ_2_STEP, HL_STEP_0_BEGIN);
        PauseFlags.resultActive = 1;
        hudResultShots = HUD_SHOTS_0_WAITING;
        EXPECT_FALSE(hudResultShotsHold()) << c.what << ": before the board";
        sysFadeCover(128);
        hudResultShotsStart();
        EXPECT_EQ(hudResultShots, HUD_SHOTS_2_PLAYED) << c.what;
        EXPECT_EQ(sysFadeState.state, 0u) << c.what << ": the cover is left as it is";
        EXPECT_FALSE(hudResultShotsHold()) << c.what << ": after it";
    }

    PauseFlags.resultActive = 0;
    hlShowReset();
    camSetSceneServices(nullptr);
    mtRequestCameraMode(0);
    mtSetCameraModeHandler(nullptr);
    PeriodEndOutcome = RES_OUTCOME_NONE;
}

TEST_F(OfflineMatchEnd, CameraStepsAsOftenAsTheLogicUnlessPaused) {
    const StepCase cases[] = {{1, 0, 2, 2}, {0, 0, 1, 1}, {1, 1, 0, 0}, {0, 1, 0, 0}};
    uint8_t context[4] = {};
    for (const StepCase& c : cases) {
        SetUp();
        mtMatchStateReset();
        mtFrameReset();
        mtSetSeqState(SEQ_0_STAGE, 4);
        mtSetSeqState(SEQ_1_SITUATION, SIT_5_INTERRUPTION);  // in play: the second step is allowed
        CameraModeByte = 27;
        m5InterimSetCameraContext(context);
        mtDoubleStepByte = c.doubleStep;
        mtPauseByte = c.paused;
        OfflineMatchState = OMS_6_MATCH_LOOP;
        MatchExitFlag = 0;
        const uint32_t before = mtFrameCounter;
        mmOfflineMatchMode();
        EXPECT_EQ(OfflineMatchState, OMS_6_MATCH_LOOP);
        EXPECT_EQ(int(mtFrameCounter - before), c.logicSteps) << "double " << int(c.doubleStep) << " paused " << int(c.paused);
        EXPECT_EQ(m5InterimCameraSteps(), c.cameraSteps) << "double " << int(c.doubleStep) << " paused " << int(c.paused);
        m5InterimSetCameraContext(nullptr);
        mtPauseByte = 0;
        mtDoubleStepByte = 0;
        CameraModeByte = 0;
    }
}

TEST_F(OfflineMatchEnd, OverlayToggleIsWrittenBackIntoTheOptions) {
    OverlayToggleCopy = 1;
    mtGameModeWord = 0;
    endMatch();
    // Without the database's options nothing is written, and the mode still leaves.
    EXPECT_EQ(gSet, std::vector<uint32_t>{SYS_MODE_4_MAIN_MENU});
    // With them, the entry takes bit 1 of the flag word (+12) and the end
    // writes the copy back into that bit alone.
    static uint8_t block0[1024];
    uint8_t* const flags = block0 + 792 + 12;  // the game options' flag word in system block 0
    struct Case {
        uint8_t word[4], toggleAfterEntry, turnedTo;
        uint8_t after[4];
    };
    const Case cases[] = {
        {{0xf5, 0x81, 0x42, 0x24}, 0, 1, {0xf7, 0x81, 0x42, 0x24}},
        {{0xff, 0xff, 0xff, 0xff}, 1, 0, {0xfd, 0xff, 0xff, 0xff}},
    };
    for (const Case& c : cases) {
        SetUp();
        memInit();
        dbBlocks.block[0] = block0;
        ASSERT_EQ(dbGetGameOptions() + 12, flags);
        std::memcpy(flags, c.word, 4);
        mmMatchEntrySetup();
        EXPECT_EQ(OverlayToggleCopy, c.toggleAfterEntry);
        OverlayToggleCopy = c.turnedTo;  // flipped during play
        endMatch();
        EXPECT_EQ(std::memcmp(flags, c.after, 4), 0)
            << int(flags[0]) << " " << int(flags[1]) << " " << int(flags[2]) << " " << int(flags[3]);
        dbBlocks.block[0] = nullptr;
    }
}

struct StartCase {
    uint32_t gameMode;
    uint8_t presentation;
    uint32_t state;
};

// The ball trail lives in the match heap, which every match entry empties:
// the second match's entry makes a fresh trail instead of keeping a record
// in memory the heap hands on.
TEST_F(OfflineMatchEnd, EveryMatchEntryMakesAFreshBallTrail) {
    memInit();
    mmMatchEntrySetup();
    ASSERT_NE(fxTrailRecord, nullptr);
    fxTrailRecord->count = 7;
    fxTrailRecord->emitting = 1;
    mmMatchEntrySetup();
    ASSERT_NE(fxTrailRecord, nullptr);
    EXPECT_EQ(fxTrailRecord->count, 0u);
    EXPECT_EQ(fxTrailRecord->emitting, 0);
}

TEST_F(OfflineMatchEnd, FirstCallResetsAndChoosesTheFullOrTheShortLoad) {
    const StartCase cases[] = {{0, 0, 2}, {0, 1, 3}, {7, 1, 2}, {10, 1, 2}, {1, 1, 3}};
    for (const StartCase& c : cases) {
        SetUp();
        mtGameModeWord = c.gameMode;
        PresentationFlag = c.presentation;
        QuitToMainMenuFlag = 1;
        OfflineMatchState = 20;  // a value past 14 counts as 0
        mtSetSeqState(SEQ_0_STAGE, 3);
        mmOfflineMatchMode();
        EXPECT_EQ(OfflineMatchState, c.state) << "game mode " << c.gameMode << " presentation " << int(c.presentation);
        EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), 0) << "the sequence state cleared";
        EXPECT_EQ(QuitToMainMenuFlag, 0);
        EXPECT_EQ(MatchFrameRate, 60);
        EXPECT_TRUE(gSet.empty());
    }
}

// A due automatic save runs after the tear-down (operation 44) and only
// then does the mode leave; the demonstration's match never saves.
TEST_F(OfflineMatchEnd, ADueAutoSaveRunsBeforeTheModeLeavesExceptForADrivingHandler) {
    struct Case {
        uint32_t variant;
        std::vector<uint32_t> runs, modes;
        uint32_t operation;
    };
    const Case cases[] = {
        {0, {8, 9, 11, 13, 1}, {SYS_MODE_4_MAIN_MENU}, 44},  // the save falls through into the release
        {MM_VARIANT_EMBEDDED, {8, 12, 13, 1}, {}, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        mtGameModeWord = 0;
        mtSetMatchVariant(c.variant);
        svInterimSetAutoSaveDue(1);
        const std::vector<uint32_t> states = endMatch();
        std::vector<uint32_t> runs;
        for (size_t i = 1; i < states.size(); i++)
            if (runs.empty() || runs.back() != states[i]) runs.push_back(states[i]);
        EXPECT_EQ(runs, c.runs) << "variant " << c.variant;
        EXPECT_EQ(gSet, c.modes) << "variant " << c.variant;
        EXPECT_EQ(svInterimLastOperation(), c.operation) << "variant " << c.variant;
        svInterimSetAutoSaveDue(0);
    }
}

// The per-match resets of the start: the frame rate by the video rate, the
// replay recording off, the quit flag cleared, the absence and restart bytes.
TEST_F(OfflineMatchEnd, StartResetSetsTheFrameRateAndTheMatchStartBytes) {
    struct Case {
        uint32_t videoRate;
        uint8_t frameRate;
    };
    for (const Case& c : {Case{0, 60}, Case{1, 50}}) {
        SetUp();
        sysSetVideoMode(c.videoRate, 0);
        MatchFrameRate = 7;
        mtReplayRecordByte = 1;
        QuitToMainMenuFlag = 1;
        mtAbsenceWordA = mtAbsenceWordB = 9;
        mtRestartByteA = mtRestartByteB = 9;
        EXPECT_EQ(mmMatchStartReset(), 1u);
        EXPECT_EQ(MatchFrameRate, c.frameRate) << "video rate " << c.videoRate;
        EXPECT_EQ(mtReplayRecordByte, 0);
        EXPECT_EQ(QuitToMainMenuFlag, 0);
        EXPECT_EQ(mtAbsenceWordA, 0u);
        EXPECT_EQ(mtAbsenceWordB, 1u);
        EXPECT_EQ(mtRestartByteA, 0);
        EXPECT_EQ(mtRestartByteB, 1);
    }
    sysSetVideoMode(0, 0);
}

// The entry set-up readies the match core for its first frame: the exit flag
// cleared, no set-piece bank, the sequence at its first phase, the frame
// step kept, and the break that shows team set-up installed without arguments.
TEST_F(OfflineMatchEnd, EntrySetUpClearsTheExitFlagAndInstallsTheTeamSetUpBreak) {
    memInit();
    MatchExitFlag = 1;
    SetPieceBankByte = 3;
    mtSetSeqState(SEQ_0_STAGE, 3);
    BreakHook = nullptr;
    BreakHookArgs[0] = BreakHookArgs[1] = BreakHookArgs[2] = 7;
    mtFrameStepCopy = 0;
    mtFrameStepCopyValid = 0;
    EXPECT_EQ(mmMatchEntrySetup(), 1u);
    EXPECT_EQ(MatchExitFlag, 0);
    EXPECT_EQ(SetPieceBankByte, 160) << "no set-piece bank loaded";
    EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), 0);
    EXPECT_EQ(BreakHook, &mmBreakTeamSetupHook);
    for (uint32_t a : BreakHookArgs) EXPECT_EQ(a, 0u);
    EXPECT_EQ(mtFrameStepCopy, pcGetFrameStep());
    EXPECT_EQ(mtFrameStepCopyValid, 1);
}

// The break in play shows the team set-up screen over a stopped scene: the
// scene, its effects and the overlay go off, the screen runs until the
// players leave it, and everything comes back on as the break ends.
TEST_F(OfflineMatchEnd, TheBreakShowsTeamSetUpWithTheSceneOffThenPutsItBack) {
    objSetSceneActive(1);
    fxSetEnabled(1);
    mtHudClearAll();
    BreakSetupStep = 0;
    const int runs = tsScreenInterimRuns();
    EXPECT_EQ(mmBreakTeamSetupHook(), 0u);
    EXPECT_EQ(objGetSceneActive(), 0);
    EXPECT_EQ(fxIsEnabled(), 0);
    EXPECT_EQ(mtHudGetBit(0, 0), 1) << "an overlay request is posted";
    EXPECT_EQ(mtHudGetBit(0, 1), 0) << "to hide it";
    EXPECT_EQ(tsScreenInterimRuns(), runs + 1) << "the files idle: the screen starts in the same call";
    EXPECT_EQ(BreakSetupStep, 2);
    EXPECT_EQ(mmBreakTeamSetupHook(), 0u) << "the screen is still up";
    EXPECT_EQ(objGetSceneActive(), 0);
    EXPECT_EQ(mmBreakTeamSetupHook(), 1u) << "the players left it";
    EXPECT_EQ(BreakSetupStep, 0);
    EXPECT_EQ(objGetSceneActive(), 1);
    EXPECT_EQ(fxIsEnabled(), 1);
    EXPECT_EQ(mtHudGetBit(0, 1), 1) << "the overlay is shown again";
    EXPECT_EQ(tsScreenInterimRuns(), runs + 1);
}

// Modes 10 and 11, once their files are in, hand over to mode 8 with their
// match variant, the match-start sound asked for and their state back at 0;
// mode 11 also sets its sound scene.
TEST_F(OfflineMatchEnd, ModesTenAndElevenLoadThenStartTheMatchWithTheirVariant) {
    struct Case {
        void (*handler)();
        uint32_t* state;
        uint32_t waitFiles, variant;
        uint8_t soundScene;
    };
    const Case cases[] = {{mmMode10Entry, &Mode10State, 3, 2, 0}, {mmMode11Entry, &Mode11State, 1, 3, 12}};
    for (const Case& c : cases) {
        SetUp();
        recSoundSceneByte = 0;
        mtSetSeqState(SEQ_0_STAGE, 3);
        *c.state = c.waitFiles;
        sndInterimReset();
        std::vector<uint32_t> states;
        for (int f = 0; f < 10 && gSet.empty(); f++) {
            c.handler();
            states.push_back(*c.state);
        }
        const std::vector<uint32_t> want = {c.waitFiles + 1, c.waitFiles + 2, 0};
        EXPECT_EQ(states, want) << "a frame each: the files idle, a frame more, the start";
        EXPECT_EQ(gSet, std::vector<uint32_t>{SYS_MODE_8_OFFLINE_MATCH}) << "variant " << c.variant;
        EXPECT_EQ(mtGetMatchVariant(), c.variant);
        EXPECT_EQ(*c.state, 0u) << "left at 0 for the next time";
        EXPECT_EQ(mtGetSeqState(SEQ_0_STAGE), 0);
        EXPECT_EQ(recSoundSceneByte, c.soundScene) << "variant " << c.variant;
        bool startSound = false;
        for (int i = 0; i < sndInterimRequestCount; i++)
            startSound |= sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == 0x82000010u;
        EXPECT_TRUE(startSound) << "variant " << c.variant;
    }
}

// Game mode 10 holds a blank screen from the entry until its fade has
// finished and plays the season stream from the entry to the release; other
// game modes go straight into play with neither.
TEST_F(OfflineMatchEnd, GameModeTenHoldsABlankScreenUntilItsFadeAndPlaysTheSeasonStream) {
    for (uint32_t gameMode : {10u, 0u}) {
        SetUp();
        memInit();
        mtGameModeWord = gameMode;
        sndInterimReset();
        OfflineMatchState = OMS_4_ENTRY_SETUP;
        bool blank = false;
        for (int f = 0; f < 600 && OfflineMatchState != OMS_6_MATCH_LOOP; f++) {
            sysFadeStep();
            mmOfflineMatchMode();
            if (OfflineMatchState != OMS_6_MATCH_LOOP) blank |= mnScreenBlackoutGroup() != nullptr;
        }
        ASSERT_EQ(OfflineMatchState, OMS_6_MATCH_LOOP) << "game mode " << gameMode;
        EXPECT_EQ(blank, gameMode == 10) << "game mode " << gameMode;
        EXPECT_EQ(mnScreenBlackoutGroup(), nullptr) << "the blank screen is gone once play runs";
        auto asked = [](uint8_t kind) {
            for (int i = 0; i < sndInterimRequestCount; i++)
                if (sndInterimRequests[i].kind == kind && sndInterimRequests[i].soundId == MM_SEASON_STREAM) return true;
            return false;
        };
        EXPECT_EQ(asked(SND_REQ_CALL), gameMode == 10) << "game mode " << gameMode;
        EXPECT_FALSE(asked(SND_REQ_STOP));
        endMatch();
        EXPECT_EQ(asked(SND_REQ_STOP), gameMode == 10) << "the release stops it";
    }
}

TEST(MatchLoadStep, LoadedStadiumSkipsToThePauseResources) {
    c9Reset();
    MatchLoadStep = 1;
    StadiumLoadedFlag = 1;
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 3u);
    c9Reset();
    MatchLoadStep = 1;
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 2u) << "without it the stadium is loaded";
}

TEST(MatchLoadStep, StepwiseWaitsItsDelayThenOneStepACall) {
    c9Reset();
    MatchLoadStep = 3;
    MatchLoadDelay = 2;
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 3u) << "two frames of delay";
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 4u);
    // The pause's files are asked for there: the loader waits for them, then its delay.
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 4u);
    c9RunQueue();
    for (uint32_t i = 0; i < MM_LOAD_DELAY_FRAMES; i++) EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 4u);
    EXPECT_FALSE(mmMatchLoadStep(1));
    EXPECT_EQ(MatchLoadStep, 5u);
    // All at once: steps 3 and 4 run on into step 5, which stops the call;
    // it answers done once past 4.
    MatchLoadStep = 3;
    EXPECT_TRUE(mmMatchLoadStep(0));
    EXPECT_EQ(MatchLoadStep, 6u);
}

// Every match and every demonstration loads its stadium afresh: its blocks
// must land in the stadium heap the load empties first, or each load leaves
// its stadium behind in the default heap until a later one finds no room.
TEST(StadiumLoad, EachLoadKeepsTheStadiumInItsOwnHeap) {
    c9ResetWithData();
    std::vector<PackBytes> vol(11420);
    for (uint32_t f = 9000; f < vol.size(); f++) vol[f] = c9SceneFile(0x10000 + f);
    c9WriteData("0_text.afs", packAfs(vol));
    fileQueueInit(5);
    ASSERT_EQ(fileMountLangArchive(0, 0, 1), 1);
    ASSERT_EQ(fileMountWait(), 1);
    uint32_t defaultLive = 0;
    for (int load = 0; load < 3; load++) {
        StadiumLoadedFlag = 0;
        mmStadiumLoadReset();
        for (int calls = 0; !mmStadiumLoadStep(1) && calls < 200; calls++) c9RunQueue();
        ASSERT_EQ(StadiumLoadedFlag, 1) << "load " << load;
        ASSERT_NE(mtSceneSlots[SCENE_SLOT_MAIN], nullptr) << "load " << load;
        for (int s = 0; s < SCENE_SLOTS; s++) {
            if (!mtSceneSlots[s]) continue;
            EXPECT_EQ(memFindHeap(mtSceneSlots[s]), 5) << "load " << load << " slot " << s;
        }
        if (load == 0) defaultLive = memGetHeapLiveCount(1);
        else EXPECT_EQ(memGetHeapLiveCount(1), defaultLive) << "load " << load << " left blocks in the default heap";
    }
}

}  // namespace

namespace {

// The now-loading screen the menu services start: the pre-match set-up opens
// it over the load and waits for it. Its task runs with the frame's lists.
void startNowloading() {
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    std::string why;
    ASSERT_TRUE(c9NowloadingDataLoad(why)) << why;
    ASSERT_TRUE(fixture::overlayFontsAndPack());
    sysFadeInit();
    grFadeSetLevel(128.0f);
    mnNowloadingMainInit();
}
// A frame of the game loop's file service and 2D lists: the screen's own
// reads end (there is no data folder) and the queue moves on.
void nowloadingFrame() {
    sndKitServer();
    fileQueueStep();
    c9NowloadingFrame(false);
}

TEST(PreMatchSetup, TeamSetupThenTheLoadUnderTheCoverThenTheMatch) {
    for (const uint8_t presentation : {uint8_t(0), uint8_t(1)}) {
        c9Reset();
        startNowloading();
        StadiumLoadedFlag = 1;  // kept from a match before: its steps are skipped
        PresentationFlag = presentation;
        std::vector<uint32_t> states;
        uint32_t answer = 0;
        for (int f = 0; f < 400 && answer == 0; f++) {
            if (states.empty() || states.back() != PreMatchSetupState) states.push_back(PreMatchSetupState);
            answer = mmPreMatchSetupStep();
            nowloadingFrame();
        }
        EXPECT_EQ(answer, presentation ? 2u : 1u) << "the match, or the presentation first";
        // The hand-over waits a frame for the pause's requests, the last asked for, to end.
        EXPECT_EQ(states, (std::vector<uint32_t>{0, 1, 2, 4, 5, 6})) << int(presentation);
        EXPECT_EQ(MatchExitFlag, 1) << "left set until the match entry clears it";
        EXPECT_EQ(tsScreenInterimRuns(), 1) << "the team set-up screen ran once";
        EXPECT_GT(MatchLoadStep, 4u);
        EXPECT_EQ(OfflineMatchState, 0u) << "mode 8 restarts from its first state";
        EXPECT_EQ(StadiumLoadStep, 0u) << "a kept stadium is not reset";
    }
}

TEST(PreMatchSetup, ModeFiveHandsOverToTheOfflineMatch) {
    c9Reset();
    startNowloading();
    StadiumLoadedFlag = 1;
    std::vector<uint32_t> set;
    static std::vector<uint32_t>* seen;
    seen = &set;
    sysModeObserver = [](uint32_t m) { seen->push_back(m); };
    sysModeSet(0, SYS_MODE_5_MATCH_SHELL);
    mtSetMatchVariant(3);
    for (int f = 0; f < 400 && sysModeGet(0) == SYS_MODE_5_MATCH_SHELL; f++) mmMode5Handler(), nowloadingFrame();
    sysModeObserver = nullptr;
    EXPECT_EQ(set, (std::vector<uint32_t>{SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH}));
    EXPECT_EQ(mtGetMatchVariant(), 0u);
}

TEST(PreMatchSetup, RebindsWaitOutsideTheMainMenuForTheirLastTwoPasses) {
    c9Reset();
    sysModeSet(0, SYS_MODE_4_MAIN_MENU);
    EXPECT_EQ(mmRebindPersonAssets(), 0u);
    EXPECT_EQ(RebindPass, 2) << "passes 0 and 1 done in the main menu";
    EXPECT_EQ(RebindPerson, 1);
    EXPECT_EQ(mmRebindPersonAssets(), 0u);
    EXPECT_EQ(RebindPass, 2) << "no further";
    sysModeSet(0, SYS_MODE_5_MATCH_SHELL);
    EXPECT_EQ(mmRebindPersonAssets(), 1u) << "the 88th rebind ends it";
    EXPECT_EQ(RebindPass, 0);
    EXPECT_EQ(mmRebindPersonAssets(), 1u);
}

TEST(PreMatchSetup, DressingPutsEachPersonOnHisSideAndRosterPlace) {
    c9Reset();
    for (int s = 0; s < 2; s++)
        for (int k = 0; k < 11; k++) mtTeamBlock[s].roster[k] = uint8_t(20 + k + s);
    mmDressPersons();
    EXPECT_EQ(mtPersons[1].side, 0);
    EXPECT_EQ(mtPersons[11].side, 0);
    EXPECT_EQ(mtPersons[12].side, 1);
    EXPECT_EQ(mtPersons[22].side, 1);
    EXPECT_EQ(mtPersons[1].squadSlot, 20);
    EXPECT_EQ(mtPersons[11].squadSlot, 30);
    EXPECT_EQ(mtPersons[12].squadSlot, 21);
    EXPECT_EQ(mtPersons[22].squadSlot, 31);
    EXPECT_EQ(mtPersons[0].squadSlot, 0) << "the referee is no player";
    EXPECT_EQ(RebindPerson, 1);
    EXPECT_EQ(RebindPass, 0);
}

}  // namespace
