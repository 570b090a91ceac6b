// The game as a player starts it, headless, with the default data folder:
// after the logos and the title the preset pairing (standing in for the
// title's press and the menu screens) is played as a whole match through the
// match modes, and the game comes back to the main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/camera/highlights/hlshow.h"
#include "match/camera/records/clock.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replaydirector.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/control/padcontrol.h"
#include "match/core/openplay.h"
#include "match/core/reads.h"
#include "match/core/restartsteps.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/matchflow.h"
#include "matchui/menus/logotitle.h"
#include "matchui/menus/mainmenu.h"
#include "matchui/menus/menures.h"
#include "matchui/menus/screens.h"
#include "matchui/menus/titlemenu.h"
#include "matchui/modes/matchentry.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/pauseflags.h"
#include "matchui/preset.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "matchui/result/teamchange.h"
#include "ui/resultflow.h"
#include "match/camera/records/teamrecords.h"
#include "modes/teamsetup/screen.h"
#include "platform/host/gfx/device.h"
#include "platform/host/input.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "ui/teamselect.h"
#include "render/scenefx.h"
#include "runtime/modestack.h"
#include "runtime/objmodel.h"
#include "support/keyboardmatch.h"
#include "support/longclaim.h"
#include "support/paths.h"
#include "support/reset.h"

namespace {

std::vector<uint32_t> gModes;
uint32_t gLogicStepsAtEnd;
uint8_t gExitFlagAtEnd;

void noteMode(uint32_t mode) {
    gModes.push_back(mode);
    if (mode == SYS_MODE_4_MAIN_MENU && gModes.size() >= 2 && gModes[gModes.size() - 2] == SYS_MODE_8_OFFLINE_MATCH) {
        gLogicStepsAtEnd = mtFrameCounter;
        gExitFlagAtEnd = MatchExitFlag;
        pcPlatform.leaveLoop = 1;  // the match is over: nothing more to watch
    }
}

HostScriptDevice* gKeyboard;

// The player presses the keyboard's Cross (X) once the match is entered.
void pressCrossInMatch(uint32_t mode) {
    if (mode == SYS_MODE_8_OFFLINE_MATCH && gKeyboard) gKeyboard->keys[0x2d] = 0x80;
}

constexpr uint8_t kKeyStart = 0x39;
int pressStartInTheViewersReplay(uint32_t frame) { return c9PressStartInTheViewersReplay(frame, gKeyboard); }

}  // namespace

// Every frame of the match is drawn as a headless run draws it: each draw
// checked by the device, no pixels (nobody sees them), for the 23000 frames
// of the shortest match.
TEST(GameMatch, PresetPairingPlaysAWholeMatchThroughModesFiveEightFour) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;  // headless, as the program sets it
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};  // the shortest match, the computer on both sides
    // At most the boot, the title and four times the frames a match takes.
    pcLaunch.frameLimit = 120000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 1, 0};  // a second on each result screen: the second half, then End
    gModes.clear();
    gLogicStepsAtEnd = 0;
    sysModeObserver = noteMode;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "") << "a clean standard error";

    // The title hands over to the main menu, which starts the pairing.
    std::vector<uint32_t> fromMenu;
    for (size_t i = 0; i < gModes.size(); i++)
        if (gModes[i] == SYS_MODE_4_MAIN_MENU) {
            fromMenu.assign(gModes.begin() + long(i), gModes.end());
            break;
        }
    const std::vector<uint32_t> road = {SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH,
                                        SYS_MODE_4_MAIN_MENU};
    EXPECT_EQ(fromMenu, road);
    EXPECT_EQ(mmPresetMatchesStarted, 1u);
    EXPECT_EQ(mtMatchSetup.teamId[0], 3);
    EXPECT_EQ(mtMatchSetup.teamId[1], 7);
    EXPECT_EQ(tsScreenInterimRuns(), 1) << "mode 5 showed the team set-up screen";
    EXPECT_EQ(StadiumLoadedFlag, 1) << "mode 5 loaded the stadium behind it";
    // Both halves were played to their whistles: half-time showed its
    // result screen and led on to the second half, full time showed its own
    // and ended the match.
    EXPECT_EQ(mnResult.code, 1) << "after full time the result flow ended with result code 1";
    EXPECT_EQ(hudResultView.timesBuilt, 2u) << "half-time and full time showed the result screen";
    EXPECT_EQ(hudResultView.board.heading, 0xb000du);
    EXPECT_EQ(hudResultView.board.score[0], recGetTeamScore(0, 0));
    EXPECT_EQ(hudResultView.board.score[1], recGetTeamScore(1, 0));
    hudMenuAuto = PostMatchAuto{};
    EXPECT_EQ(gExitFlagAtEnd, 1);
    EXPECT_GT(gLogicStepsAtEnd, 2 * recGetPeriodTicks(0)) << "two halves of play";
    EXPECT_EQ(OfflineMatchState, 1u) << "mode 8 leaves itself ready for the next match";
    EXPECT_EQ(resIsRunning(), 0) << "the tear-down stopped the result task";
}

// After the whistle the period-end scene hands the match to the highlight
// show while the result screen stands over it: the show is played behind the
// screen, at half-time and at full time, by the match's own frames (the
// result screen's pause holds live play only). Each result screen here stands
// for 25 seconds: long enough for the first scene's showing to end.
namespace {
struct ShowSeen {
    uint32_t steps;        // the show's steps seen, one bit each
    uint32_t playFrames;   // frames in the play step with the ring's cursor moved
    uint32_t scenesKept;   // the match's highlight scenes when its show began
    bool afterFirst;       // a second showing or the next scene came
    uint16_t lastCursor;
};
ShowSeen gShow[2];  // half-time, full time
void watchShowBehindResult(uint32_t) {
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH || !PauseFlags.resultActive) return;
    if (mtGetSeqState(SEQ_0_STAGE) != STAGE_4_IN_PLAY || mtGetSeqState(SEQ_1_SITUATION) != SIT_14_HIGHLIGHTS) return;
    ShowSeen& s = gShow[resMatchEnds() ? 1 : 0];
    const uint8_t step = mtGetSeqState(SEQ_2_STEP);
    if (!s.steps) s.scenesKept = uint32_t(hlSlotCount());
    s.steps |= 1u << step;
    if (step == HL_STEP_8_PLAY && rpCursor.frame != s.lastCursor) s.playFrames++;
    s.lastCursor = rpCursor.frame;
    if (hlPass > 0 || hlSceneIndex > 0) s.afterFirst = true;
}
}  // namespace

TEST(GameMatch, TheHighlightShowPlaysBehindTheResultScreens) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    // Team 3 against 8: a pairing whose halves both keep highlight scenes
    // (3 against 15's first half no longer does since a free kick's players
    // keep their own places); when a change of play has a half keep none,
    // take the first away team from 7 up whose halves both keep some.
    mmPreset = MmPresetPairing{1, 3, 8, 0, 0};  // the shortest match, the computer on both sides
    pcLaunch.frameLimit = 120000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{1500, 1, 0};  // 25 seconds on each result screen: the second half, then End
    gModes.clear();
    gLogicStepsAtEnd = 0;
    gShow[0] = gShow[1] = ShowSeen{};
    sysModeObserver = noteMode;
    pcFrameObserver = watchShowBehindResult;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    const char* names[2] = {"half-time", "full time"};
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(names[i]);
        const ShowSeen& s = gShow[i];
        ASSERT_GT(s.scenesKept, 0u) << "the half kept highlight scenes";
        // Begin, the camera's file, a showing started, the redress, the fade-in, play.
        for (int step : {HL_STEP_0_BEGIN, HL_STEP_6_WAIT_REDRESS, HL_STEP_7_FADE_IN, HL_STEP_8_PLAY})
            EXPECT_TRUE(s.steps & (1u << step)) << "step " << step << " ran; steps seen 0x" << std::hex << s.steps;
        EXPECT_GT(s.playFrames, 200u) << "the ring's cursor ran through the scene";
        EXPECT_TRUE(s.afterFirst) << "the first showing ended and the show went on";
    }
    // The screens closed over a playing show: it gave the period back and the
    // match went on to its second half, then ended.
    EXPECT_EQ(hudResultView.timesBuilt, 2u);
    EXPECT_EQ(mnResult.code, 1);
    EXPECT_EQ(gExitFlagAtEnd, 1);
    EXPECT_GT(gLogicStepsAtEnd, 2 * recGetPeriodTicks(0)) << "two halves of play";
    EXPECT_EQ(hlIsShowing(), 0) << "the full-time screen's close ended the show";
}

// A player who finishes a match is back at the main menu, and the game goes
// on from there: through the attract loop and the title back to the main
// menu, which starts the pairing again. The second match is played to its
// end as the first was, through the same modes, on a clean heap. The main
// menu sets up only once stream player 1, the match music's, is idle: music
// the first match left playing would hold the second in the menu's set-up.
namespace {
uint32_t gMatchesEnded;
uint32_t gStepsOfMatch[2];
void noteTwoMatches(uint32_t mode) {
    gModes.push_back(mode);
    if (mode == SYS_MODE_4_MAIN_MENU && gModes.size() >= 2 && gModes[gModes.size() - 2] == SYS_MODE_8_OFFLINE_MATCH) {
        if (gMatchesEnded < 2) gStepsOfMatch[gMatchesEnded] = mtFrameCounter;
        if (++gMatchesEnded == 2) pcPlatform.leaveLoop = 1;
    }
}
}  // namespace

TEST(GameMatch, SecondMatchFollowsTheFirstFromTheMainMenu) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};
    pcLaunch.frameLimit = 240000;  // twice the first claim's bound
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 1, 0};  // each result screen a second: the second half, then End
    gModes.clear();
    gMatchesEnded = 0;
    gStepsOfMatch[0] = gStepsOfMatch[1] = 0;
    sysModeObserver = noteTwoMatches;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    std::string road;
    for (uint32_t m : gModes) road += std::to_string(m) + " ";
    ASSERT_EQ(gMatchesEnded, 2u) << "the second match came back to the main menu; modes " << road << "; mode 8 state "
                                 << OfflineMatchState << ", stage " << int(mtGetSeqState(SEQ_0_STAGE)) << ", situation "
                                 << int(mtGetSeqState(SEQ_1_SITUATION)) << ", frames " << mtFrameCounter;
    EXPECT_EQ(mmPresetMatchesStarted, 2u);
    // Each match goes main menu, shell, match, main menu; between them the
    // attract loop leads back to the main menu.
    std::vector<uint32_t> matchModes;
    for (size_t i = 0; i < gModes.size(); i++)
        if (gModes[i] == SYS_MODE_5_MATCH_SHELL || gModes[i] == SYS_MODE_8_OFFLINE_MATCH) matchModes.push_back(gModes[i]);
    const std::vector<uint32_t> twice = {SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH, SYS_MODE_5_MATCH_SHELL,
                                         SYS_MODE_8_OFFLINE_MATCH};
    EXPECT_EQ(matchModes, twice);
    EXPECT_EQ(tsScreenInterimRuns(), 2);
    EXPECT_EQ(StadiumLoadedFlag, 1);
    // The second match, too, was played through both halves.
    EXPECT_EQ(hudResultView.timesBuilt, 4u);
    EXPECT_EQ(MatchExitFlag, 1);
    EXPECT_GT(gStepsOfMatch[0], 2 * recGetPeriodTicks(0));
    EXPECT_GT(gStepsOfMatch[1], 2 * recGetPeriodTicks(0));
    EXPECT_EQ(OfflineMatchState, 1u);
    EXPECT_EQ(resIsRunning(), 0);
}

namespace {
// The boot and the logos wait on the file loads, which take more frames on a
// busy machine; the claim counts its frames from the match's start.
uint32_t gMatchStartFrame;
bool gPressInMatch;
constexpr uint32_t kKickOffClaimFrames = 600;  // the set-up, then well past a computer kicker's wait
void noteMatchStart(uint32_t mode) {
    if (mode != SYS_MODE_8_OFFLINE_MATCH || gMatchStartFrame) return;
    gMatchStartFrame = pcGameFramesRun() + 1;
    if (gPressInMatch) pressCrossInMatch(mode);
}
void stopAfterKickOffClaim(uint32_t frame) {
    if (gMatchStartFrame && frame >= gMatchStartFrame + kKickOffClaimFrames) pcPlatform.leaveLoop = 1;
}
}  // namespace

// The pairing the game plays when started with no options puts the keyboard
// on the first side, which kicks off. A kicker a pad steers never kicks by
// himself: without a key the match holds at the kick-off, with the clock
// stopped, long after a computer kicker would have kicked (one and a half
// seconds); the keyboard's Cross kicks off and the clock starts.
TEST(GameMatch, DefaultPairingKicksOffOnlyWhenTheKeyboardPresses) {
    C9_LONG_CLAIM();  // two boots of the whole game, like the match above
    struct Case { const char* what; bool press; };
    const Case cases[] = {{"no key", false}, {"Cross pressed in the match", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c9Reset();
        hlShowForget();
    hlShowForget();  // a show the last run left playing went with its memory
        pcLaunch.dataDir = c9BuildPath("/dat");
        pcPictureSeen = false;
        hostGfxSetDiscardPixels(true);  // headless, as the program sets it
        mmPreset = MmPresetPairing{1, 0, 1, 0, 1};  // as the program sets it
        gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
        pcLaunch.frameLimit = 60000;  // a bound only: the match's start ends the run
        gMatchStartFrame = 0;
        gPressInMatch = c.press;
        sysModeObserver = noteMatchStart;
        pcFrameObserver = stopAfterKickOffClaim;
        testing::internal::CaptureStderr();
        const int code = WinMain(nullptr, nullptr, "", 10);
        const std::string err = testing::internal::GetCapturedStderr();
        sysModeObserver = nullptr;
        pcFrameObserver = nullptr;
        gKeyboard = nullptr;
        ASSERT_EQ(code, 0);
        EXPECT_EQ(err, "");
        ASSERT_EQ(sysModeGet(0), SYS_MODE_8_OFFLINE_MATCH);
        ASSERT_EQ(mtGetSeqState(SEQ_0_STAGE), STAGE_4_IN_PLAY);
        if (!c.press) {
            EXPECT_EQ(mtSituationNow(), SIT_0_KICKOFF);
            EXPECT_EQ(mtSituationStepNow(), KO_16_PLAY);
            EXPECT_GT(mtSituationTimer, 2u * 90u) << "twice the computer kicker's wait";
            EXPECT_EQ(mtClockRunning, 0);
            EXPECT_EQ(mtBall->state, 0);
            EXPECT_TRUE(mtBall->pos[0] == 0.0f && mtBall->pos[2] == 0.0f) << "the ball still on the centre spot";
        } else {
            EXPECT_EQ(mtClockRunning, 1) << "the kick started the clock";
            EXPECT_TRUE(mtBall->pos[0] != 0.0f || mtBall->pos[2] != 0.0f) << "the ball played off the centre spot";
        }
    }
}

// With the keyboard on the first side and Cross pressed every two seconds,
// the match goes on to its end: every throw-in of the keyboard's side is
// thrown, also one its pad does not hold the thrower for (the pad switches
// only by its button, so the thrower has to be handed to it). Without that
// the thrower waits with the ball in his hands while the clock runs out.
namespace {
uint32_t gPrevMode, gThrowSince, gLongestThrowWait;
bool gMatchEnded;
void noteEndOfMatch(uint32_t mode) {
    if (mode == SYS_MODE_4_MAIN_MENU && gPrevMode == SYS_MODE_8_OFFLINE_MATCH) {
        gMatchEnded = true;
        pcPlatform.leaveLoop = 1;
    }
    gPrevMode = mode;
}
// What a stalled restart's taker and the pad records hold, for the message.
std::string takerState() {
    std::string s = "taker " + std::to_string(int(SetPieceKicker));
    if (mtIsValidPerson(SetPieceKicker)) {
        const PersonRecord* t = mtPersonAt(SetPieceKicker);
        s += " state " + std::to_string(int(t->actionState)) + "/" + std::to_string(int(t->actionStep)) + " control " +
             std::to_string(int(t->controlByte)) + " held " + std::to_string(t->heldWord);
    }
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot != PAD_SLOT_FREE)
            s += "; record slot " + std::to_string(int(r.padSlot)) + " team " + std::to_string(int(r.team)) + " person " +
                 std::to_string(int(r.person)) + " mode " + std::to_string(int(r.controlMode));
    return s;
}

void pressCrossEveryTwoSeconds(uint32_t frame) {
    if (!gKeyboard) return;
    // The keys play only the match: the result screens' menus are the
    // automatic player's (a Cross there would take Play Again).
    const bool inMatch = sysModeGet(0) == SYS_MODE_8_OFFLINE_MATCH && !PauseFlags.resultActive;
    gKeyboard->keys[0x2d] = inMatch && frame % 120 < 6 ? 0x80 : 0;
    gKeyboard->keys[kKeyStart] = 0;
    pressStartInTheViewersReplay(frame);
    const bool waiting = inMatch && mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY &&
                         mtSituationNow() == SIT_3_THROW_IN && mtSituationStepNow() == THROW_13_RUN;
    if (!waiting) {
        gThrowSince = frame;
        return;
    }
    if (frame - gThrowSince > gLongestThrowWait) gLongestThrowWait = frame - gThrowSince;
}
}  // namespace

TEST(GameMatch, DefaultPairingWithCrossPressedPlaysToTheEnd) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 0, 1, 0, 1};  // as the program sets it
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    // The boot and a match of about 20000 frames; a held throw-in runs on
    // to this bound.
    pcLaunch.frameLimit = 60000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 1, 0};
    gPrevMode = 0;
    gThrowSince = gLongestThrowWait = 0;
    gMatchEnded = false;
    sysModeObserver = noteEndOfMatch;
    pcFrameObserver = pressCrossEveryTwoSeconds;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    gKeyboard = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    EXPECT_TRUE(gMatchEnded) << "stopped in situation " << int(mtSituationNow()) << " step " << int(mtSituationStepNow())
                             << " after " << mtSituationTimer << " frames of it; " << takerState();
    EXPECT_LT(gLongestThrowWait, 20u * 60u) << "no throw-in waits 20 seconds with Cross pressed every two";
}

// Play again at full time: the result task rebuilds the match world and
// hands over to the match-flow shell, which shows the team set-up screen and
// starts a second match of the same teams without the main menu; the
// stadium stays loaded (the conditions did not change) and the second match
// kicks off and its clock runs.
namespace {
uint32_t gRematchModes8;
bool gSecondKickedOff;
void noteRematch(uint32_t mode) {
    gModes.push_back(mode);
    if (mode == SYS_MODE_8_OFFLINE_MATCH) gRematchModes8++;
}
void watchSecondMatch(uint32_t) {
    if (gRematchModes8 < 2 || sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtClockRunning) {
        gSecondKickedOff = true;
        pcPlatform.leaveLoop = 1;
    }
}
}  // namespace

TEST(GameMatch, PlayAgainStartsASecondMatchOfTheSameTeams) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};
    pcLaunch.frameLimit = 120000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 0, 0};  // the second half, then Play Again
    gModes.clear();
    gRematchModes8 = 0;
    gSecondKickedOff = false;
    sysModeObserver = noteRematch;
    pcFrameObserver = watchSecondMatch;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    std::string road;
    for (uint32_t m : gModes) road += std::to_string(m) + " ";
    ASSERT_TRUE(gSecondKickedOff) << "modes " << road << "; mode 8 state " << OfflineMatchState << ", stage "
                                  << int(mtGetSeqState(SEQ_0_STAGE)) << ", frames " << mtFrameCounter;
    std::vector<uint32_t> fromMenu;
    for (size_t i = 0; i < gModes.size(); i++)
        if (gModes[i] == SYS_MODE_4_MAIN_MENU) {
            fromMenu.assign(gModes.begin() + long(i), gModes.end());
            break;
        }
    const std::vector<uint32_t> again = {SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH,
                                         SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH};
    EXPECT_EQ(fromMenu, again) << "the second match does not pass the main menu";
    EXPECT_EQ(mnResult.code, 2) << "the full-time screen ended with play again";
    EXPECT_EQ(hudResultView.timesBuilt, 2u) << "half-time and full time of the first match";
    EXPECT_EQ(mmPresetMatchesStarted, 1u) << "the menus started one match";
    EXPECT_EQ(mtMatchSetup.teamId[0], 3);
    EXPECT_EQ(mtMatchSetup.teamId[1], 7);
    EXPECT_EQ(tsScreenInterimRuns(), 2) << "the shell showed the team set-up screen again";
    EXPECT_EQ(StadiumLoadedFlag, 1);
    EXPECT_EQ(ResultState.conditionsKept, 1) << "the same stadium and conditions";
    EXPECT_EQ(recGetTeamScore(0, 0) + recGetTeamScore(1, 0), 0) << "the second match starts at 0-0";
    EXPECT_EQ(mtPeriod, 0);
    EXPECT_EQ(resIsRunning(), 1) << "the second match has its own result task";
}

// Change teams at full time: the result screen opens its own team
// selection, the teams just played under the two cursors, while the match's
// stadium stays for the next match.
namespace {
bool gTeamScreenOpen;
uint32_t gCursorCodes[2];
void noteChangeTeams(uint32_t mode) {
    gModes.push_back(mode);
    // The preset stood in for the menus once; the menus run from now on.
    if (mode == SYS_MODE_8_OFFLINE_MATCH) mmPreset.enabled = 0;
}
// The result screen's own team selection, both grids up and taking the pad.
void watchTeamScreen(uint32_t) {
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH || !hudTeamSelect) return;
    if (hudTeamSelect->step != TSEL_STEP_2_UPDATE || !hudTeamSelect->side[0].grid || !hudTeamSelect->side[1].grid)
        return;
    gTeamScreenOpen = true;
    gCursorCodes[0] = hudTeamSelect->side[0].shown;
    gCursorCodes[1] = hudTeamSelect->side[1].shown;
    pcPlatform.leaveLoop = 1;
}
}  // namespace

TEST(GameMatch, ChangeTeamsOpensTheTeamSelectionWithThePlayedTeams) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};
    pcLaunch.frameLimit = 120000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 2, 0};  // the second half, then Change Teams
    gModes.clear();
    gTeamScreenOpen = false;
    gCursorCodes[0] = gCursorCodes[1] = 0;
    sysModeObserver = noteChangeTeams;
    pcFrameObserver = watchTeamScreen;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    std::string road;
    for (uint32_t m : gModes) road += std::to_string(m) + " ";
    std::vector<uint32_t> fromMenu;
    for (size_t i = 0; i < gModes.size(); i++)
        if (gModes[i] == SYS_MODE_4_MAIN_MENU) {
            fromMenu.assign(gModes.begin() + long(i), gModes.end());
            break;
        }
    const std::vector<uint32_t> stays = {SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH};
    EXPECT_EQ(fromMenu, stays) << "the result screen chooses the teams itself";
    EXPECT_EQ(resIsRunning(), 1) << "the result screen runs the team selection";
    EXPECT_EQ(StadiumLoadedFlag, 1) << "the stadium stays for the next match";
    ASSERT_TRUE(gTeamScreenOpen) << "modes " << road << "; main menu step " << int(mmMainMenuSubState)
                                 << ", pre-match state " << PreMatchState << ", frames " << mtFrameCounter;
    EXPECT_EQ(gCursorCodes[0], 3u);
    EXPECT_EQ(gCursorCodes[1], 7u);
    EXPECT_EQ(mtGameModeWord, 0u);
}

// A player on the keyboard runs about and presses the play buttons all match
// long. Whatever the restarts do with the picture while they place the
// players (the scene off, the screen faded), open play is always drawn: the
// scene and the stadium's effects, the pitch among them, are on in every
// frame of it. A restart that left either off kept the pitch black for the
// rest of the match, the overlay still showing over it.
namespace {
uint32_t gOpenPlayFrames, gOpenPlayDark, gFirstDarkFrame;
int gFirstDarkAfter, gSituationBefore;
void runAboutAndPress(uint32_t frame) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    // Up, down, left, right a second and a half each, now and then two at
    // once; Cross, A, D and W in turn every 37 frames.
    static constexpr uint8_t kArrows[4] = {0xc8, 0xd0, 0xcb, 0xcd};
    static constexpr uint8_t kButtons[4] = {0x2d, 0x1e, 0x20, 0x11};
    gKeyboard->keys[kArrows[(frame / 90) % 4]] = 0x80;
    if ((frame / 90) % 3 == 0) gKeyboard->keys[kArrows[(frame / 45 + 1) % 4]] = 0x80;
    if (frame % 37 < 2) gKeyboard->keys[kButtons[(frame / 37) % 4]] = 0x80;
    pressStartInTheViewersReplay(frame);
    const int situation = mtSituationNow();
    // Only while the match runs: its tear-down and automatic save count their
    // own steps on the situation's level, the stage still in play.
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && situation == SIT_1_OPEN_PLAY &&
        OfflineMatchState == OMS_6_MATCH_LOOP) {
        gOpenPlayFrames++;
        if (!objGetSceneActive() || !fxIsEnabled()) {
            if (!gOpenPlayDark++) {
                gFirstDarkFrame = frame;
                gFirstDarkAfter = gSituationBefore;
            }
        }
    } else {
        gSituationBefore = situation;
    }
}
}  // namespace

TEST(GameMatch, OpenPlayIsDrawnAfterEveryRestartOfAKeyboardMatch) {
    C9_LONG_CLAIM();
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 0, 1, 0, 1};  // as the program sets it: the keyboard on the first side
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    pcLaunch.frameLimit = 60000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, 1, 0};
    gPrevMode = 0;
    gMatchEnded = false;
    gOpenPlayFrames = gOpenPlayDark = gFirstDarkFrame = 0;
    gFirstDarkAfter = gSituationBefore = -1;
    sysModeObserver = noteEndOfMatch;
    pcFrameObserver = runAboutAndPress;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    gKeyboard = nullptr;
    hudMenuAuto = PostMatchAuto{};
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");
    ASSERT_TRUE(gMatchEnded) << "stopped in situation " << int(mtSituationNow()) << " step "
                             << int(mtSituationStepNow());
    EXPECT_GT(gOpenPlayFrames, recGetPeriodTicks(0)) << "open play for longer than a half";
    EXPECT_EQ(gOpenPlayDark, 0u) << "first dark frame " << gFirstDarkFrame << ", after situation " << gFirstDarkAfter;
}

// A match the player starts through the menus (no preset): Start on the
// title, the match kind and its first entry, the keyboard moved off both
// sides (the computer plays both), side 0 the second team of the first
// region, side 1 the third, the kits, the settings. At full time the
// post-match menu takes play again or change teams, and the game goes on
// from there as it does after a preset match.
namespace {
constexpr uint8_t kKeySpace = 0x39, kKeyCross = 0x2d, kKeyRight = 0xcd;
constexpr uint32_t kKeyGap = 24;  // frames between two presses: every screen waits by then
const std::vector<uint8_t> kMenuRoad = {kKeySpace, kKeyCross, kKeyCross, kKeyRight, kKeyCross, kKeyCross, kKeyRight,
                                        kKeyCross, kKeyCross, kKeyRight, kKeyRight, kKeyCross, kKeyCross, kKeyCross};
uint32_t gRoadTitleFrame, gRoadMenuFrame;
size_t gRoadPressed;
uint32_t gMenuMatchModes8;
bool gSecondMatchKickedOff;

// Once the title waits for a press, key i of the road is held for two
// frames kKeyGap x i frames later; the title menu's keys wait for its input.
void pressTheMenuRoad(uint32_t n) {
    if (!gKeyboard) return;
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (!gRoadTitleFrame && sysModeGet(0) == SYS_MODE_3_ATTRACT && mmTitleRecord.step == 2) gRoadTitleFrame = n;
    if (!gRoadTitleFrame) return;
    if (!gRoadMenuFrame && sysModeGet(0) == SYS_MODE_4_MAIN_MENU && mmTitleState == TM_2_INPUT) gRoadMenuFrame = n;
    const uint32_t since = gRoadMenuFrame ? n - gRoadMenuFrame + kKeyGap : n - gRoadTitleFrame;
    const size_t i = since / kKeyGap;
    if (!gRoadMenuFrame && i > 0) return;
    if (i < kMenuRoad.size() && since % kKeyGap < 2) {
        gKeyboard->keys[kMenuRoad[i]] = 0x80;
        gRoadPressed = i + 1;
    }
}

void noteMenuMatch(uint32_t mode) {
    gModes.push_back(mode);
    if (mode == SYS_MODE_8_OFFLINE_MATCH) gMenuMatchModes8++;
}

// On the team selection change teams opened: both teams as they stand, the
// kits, the settings; then the next match kicks off.
const std::vector<uint8_t> kAgainRoad = {kKeyCross, kKeyCross, kKeyCross, kKeyCross};
uint32_t gTeamScreenFrame;
size_t gAgainPressed;
uint16_t gTeamsOfNextMatch[2];

void watchChangedTeamsMatch(uint32_t n) {
    pressTheMenuRoad(n);
    if (!gTeamScreenOpen) {
        if (gMenuMatchModes8 == 0) return;  // the first road passes the team selection too
        watchTeamScreen(n);
        pcPlatform.leaveLoop = 0;  // the team selection goes on to the next match
        if (gTeamScreenOpen) gTeamScreenFrame = n;
        return;
    }
    const uint32_t since = n - gTeamScreenFrame;
    const size_t i = since / kKeyGap;
    if (i >= 1 && i <= kAgainRoad.size() && since % kKeyGap < 2) {
        gKeyboard->keys[kAgainRoad[i - 1]] = 0x80;
        gAgainPressed = i;
    }
    if (gMenuMatchModes8 < 2 || sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    // The menus put the keyboard back on the first side, whose kick-off it takes.
    if (n % kKeyGap < 2) gKeyboard->keys[kKeyCross] = 0x80;
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtClockRunning) {
        gSecondMatchKickedOff = true;
        gTeamsOfNextMatch[0] = mtMatchSetup.teamId[0];
        gTeamsOfNextMatch[1] = mtMatchSetup.teamId[1];
        pcPlatform.leaveLoop = 1;
    }
}

// The next match after change teams played on, the keyboard pressing Cross
// every two seconds: the half-time whistle, the second half and the final
// whistle come as in the first match.
int gNextMatchMinuteShown = -1, gNextMatchSecondShown = -1;
bool gNextMatchSecondHalf, gNextMatchEnded;
void noteMenuMatchAndItsEnd(uint32_t mode) {
    noteMenuMatch(mode);
    if (!gSecondMatchKickedOff || mode == SYS_MODE_8_OFFLINE_MATCH) return;
    gNextMatchEnded = true;
    pcPlatform.leaveLoop = 1;
}
void playTheChangedTeamsMatch(uint32_t n) {
    if (!gSecondMatchKickedOff) {
        watchChangedTeamsMatch(n);
        pcPlatform.leaveLoop = 0;
        // From here on the menus at half time and full time take the
        // keyboard's Cross as a player gives it.
        if (gSecondMatchKickedOff) hudMenuAuto = PostMatchAuto{};
        return;
    }
    for (uint8_t& k : gKeyboard->keys) k = 0;
    if (sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    if (n % 120 < 6) gKeyboard->keys[kKeyCross] = 0x80;
    pressStartInTheViewersReplay(n);
    if (mtPeriod == 1) gNextMatchSecondHalf = true;
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && !gNextMatchSecondHalf)
        recGetClockDisplay(&gNextMatchMinuteShown, &gNextMatchSecondShown);
}

void watchMenuSecondMatch(uint32_t n) {
    pressTheMenuRoad(n);
    if (gMenuMatchModes8 < 2 || sysModeGet(0) != SYS_MODE_8_OFFLINE_MATCH) return;
    if (mtGetSeqState(SEQ_0_STAGE) == STAGE_4_IN_PLAY && mtClockRunning) {
        gSecondMatchKickedOff = true;
        pcPlatform.leaveLoop = 1;
    }
}

// Boots the game with the keyboard and plays the menu road's match; the
// full-time menu takes item.
int playFromTheMenus(int32_t item, void (*frames)(uint32_t), std::string* err) {
    c9Reset();
    hlShowForget();  // a show the last run left playing went with its memory
    pcLaunch.dataDir = c9BuildPath("/dat");
    pcPictureSeen = false;
    hostGfxSetDiscardPixels(true);
    gKeyboard = hostScriptAddKeyboard(hostSysKeyboardGuid);
    pcLaunch.frameLimit = 120000;
    hudResultReset();
    hudMenuAuto = PostMatchAuto{60, item, 0};
    gModes.clear();
    gRoadTitleFrame = gRoadMenuFrame = 0;
    gRoadPressed = 0;
    gMenuMatchModes8 = 0;
    gSecondMatchKickedOff = false;
    gTeamScreenOpen = false;
    gCursorCodes[0] = gCursorCodes[1] = 0;
    gTeamScreenFrame = 0;
    gAgainPressed = 0;
    gTeamsOfNextMatch[0] = gTeamsOfNextMatch[1] = 0;
    gNextMatchEnded = false;
    gNextMatchMinuteShown = gNextMatchSecondShown = -1;
    gNextMatchSecondHalf = false;
    sysModeObserver = frames == playTheChangedTeamsMatch ? noteMenuMatchAndItsEnd : noteMenuMatch;
    pcFrameObserver = frames;
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    *err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    gKeyboard = nullptr;
    hudMenuAuto = PostMatchAuto{};
    return code;
}

std::string modeRoad() {
    std::string road;
    for (uint32_t m : gModes) road += std::to_string(m) + " ";
    return road;
}
}  // namespace

TEST(GameMatch, ChangeTeamsAfterAMatchStartedFromTheMenusLeadsToTheNextMatch) {
    C9_LONG_CLAIM();
    std::string err;
    ASSERT_EQ(playFromTheMenus(2, watchChangedTeamsMatch, &err), 0);
    EXPECT_EQ(err, "");
    ASSERT_EQ(gRoadPressed, kMenuRoad.size()) << "modes " << modeRoad();
    EXPECT_EQ(mnResult.code, 2) << "the full-time screen ended with change teams";
    ASSERT_TRUE(gTeamScreenOpen) << "modes " << modeRoad() << "; main menu state " << int(mmMainMenuState)
                                 << ", step " << int(mmMainMenuSubState) << ", pre-match state " << PreMatchState
                                 << ", frames " << mtFrameCounter;
    EXPECT_EQ(gCursorCodes[0], 1u) << "the home team just played";
    EXPECT_EQ(gCursorCodes[1], 2u) << "the away team just played";
    ASSERT_TRUE(gSecondMatchKickedOff) << "modes " << modeRoad() << "; presses " << gAgainPressed << "; main menu state "
                                       << int(mmMainMenuState) << ", step " << int(mmMainMenuSubState)
                                       << ", pre-match state " << PreMatchState << ", mode 8 state "
                                       << OfflineMatchState << ", stage " << int(mtGetSeqState(SEQ_0_STAGE))
                                       << ", frames " << mtFrameCounter;
    const std::vector<uint32_t> twice = {SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH,
                                         SYS_MODE_5_MATCH_SHELL, SYS_MODE_8_OFFLINE_MATCH};
    std::vector<uint32_t> fromMenu;
    for (size_t i = 0; i < gModes.size(); i++)
        if (gModes[i] == SYS_MODE_4_MAIN_MENU) {
            fromMenu.assign(gModes.begin() + long(i), gModes.end());
            break;
        }
    EXPECT_EQ(fromMenu, twice) << "from the result screen's team selection through the shell to the next match";
    EXPECT_EQ(gTeamsOfNextMatch[0], 1);
    EXPECT_EQ(gTeamsOfNextMatch[1], 2);
    EXPECT_EQ(StadiumLoadedFlag, 1) << "the shell loaded the stadium again";
    EXPECT_EQ(recGetTeamScore(0, 0) + recGetTeamScore(1, 0), 0) << "the next match starts at 0-0";
}

TEST(GameMatch, PlayAgainAfterAMatchStartedFromTheMenusKicksOffTheSecondMatch) {
    C9_LONG_CLAIM();
    std::string err;
    ASSERT_EQ(playFromTheMenus(0, watchMenuSecondMatch, &err), 0);
    EXPECT_EQ(err, "");
    ASSERT_EQ(gRoadPressed, kMenuRoad.size()) << "modes " << modeRoad();
    ASSERT_TRUE(gSecondMatchKickedOff) << "modes " << modeRoad() << "; mode 8 state " << OfflineMatchState
                                       << ", stage " << int(mtGetSeqState(SEQ_0_STAGE)) << ", frames "
                                       << mtFrameCounter;
    EXPECT_EQ(mnResult.code, 2) << "the full-time screen ended with play again";
    EXPECT_EQ(mtMatchSetup.teamId[0], 1);
    EXPECT_EQ(mtMatchSetup.teamId[1], 2);
    EXPECT_EQ(recGetTeamScore(0, 0) + recGetTeamScore(1, 0), 0) << "the second match starts at 0-0";
}

TEST(GameMatch, AKeyboardMatchAfterChangeTeamsPlaysItsBothHalvesToFullTime) {
    C9_LONG_CLAIM();
    std::string err;
    ASSERT_EQ(playFromTheMenus(2, playTheChangedTeamsMatch, &err), 0);
    EXPECT_EQ(err, "");
    ASSERT_TRUE(gSecondMatchKickedOff) << "modes " << modeRoad() << "; presses " << gAgainPressed;
    EXPECT_TRUE(gNextMatchSecondHalf) << "the first half ended: the clock showed " << gNextMatchMinuteShown << ":"
                                      << gNextMatchSecondShown << ", situation " << int(mtSituationNow())
                                      << " step " << int(mtSituationStepNow()) << ", frames " << mtFrameCounter
                                      << "; result task " << resIsRunning() << " step " << ResultState.step
                                      << ", flow state " << int(mnResult.state) << ", menu state " << hudMenu.state
                                      << " step " << hudMenu.subStep << " items " << hudMenu.count;
    EXPECT_TRUE(gNextMatchEnded) << "the next match's full time left the match; modes " << modeRoad() << ", period "
                                 << int(mtPeriod) << ", situation " << int(mtSituationNow()) << " step "
                                 << int(mtSituationStepNow());
}
