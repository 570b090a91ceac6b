// Mode 9 as the game plays it, headless with the default data folder: the
// preset pairing's match shell is told that a presentation comes first, and
// the sequence plays its script, hands everything back and starts the match
// in mode 8.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "commentary/lifecycle.h"
#include "commentary/phrasegroup.h"
#include "commentary/phrases.h"
#include "match/core/motionctl.h"
#include "match/core/person.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/preset.h"
#include "matchui/presentation/flow.h"
#include "matchui/presentation/sequence.h"
#include "matchui/result/restask.h"
#include "platform/host/gfx/device.h"
#include "platform/win32/present.h"
#include "platform/win32/winmain.h"
#include "runtime/modestack.h"
#include "runtime/object.h"
#include "support/paths.h"
#include "support/reset.h"
#include "ui/resultflow.h"

namespace {

std::vector<uint32_t> gModes;
// What mode 9 did, one row per change: its state, the sequencer's step and the event playing.
using TraceRow = std::tuple<uint32_t, int, int>;
std::vector<TraceRow> gTrace;
uint32_t gScript = 99;
std::vector<std::pair<int, float>> gDressed;  // players 1..22: height in cm, hip bone scale
// The commentary's groups asked while mode 9 runs.
std::vector<uint32_t> gIntroGroups;
void noteGroup(uint32_t group, int) {
    if (sysModeGet(0) == SYS_MODE_9_MATCH_SHELL) gIntroGroups.push_back(group);
}

void noteMode(uint32_t mode) {
    gModes.push_back(mode);
    if (mode == SYS_MODE_5_MATCH_SHELL) PresentationFlag = 1;
    if (mode == SYS_MODE_8_OFFLINE_MATCH) pcPlatform.leaveLoop = 1;
}

void noteFrame(uint32_t) {
    if (sysModeGet(0) != SYS_MODE_9_MATCH_SHELL) return;
    const TraceRow row{sysModeGet(1), FlowStep, mmFlowCurrentEvent()};
    if (gTrace.empty() || gTrace.back() != row) gTrace.push_back(row);
    if (FlowStep == FLOW_STEP_2_RUN) gScript = MatchFlow.scriptUsed;
    // The players as the presentation first shows them: dressed, with the
    // body their appearance gives (bone scales from their height).
    if (FlowStep == FLOW_STEP_2_RUN && gDressed.empty())
        for (int i = 1; i <= 22; i++) {
            const EngineObject* o = mtMotionCtrlObject(mtPerson(uint32_t(i))->motion);
            gDressed.push_back(o ? std::make_pair(int(o->params[OBJP_HEIGHT]), o->boneScales[0][3]) : std::make_pair(0, 0.0f));
        }
}

}  // namespace

TEST(ModeNine, PresentationPlaysItsScriptThenTheMatchStarts) {
    c9Reset();
    pcLaunch.dataDir = c9BuildPath("/dat");
    hostGfxSetDiscardPixels(true);
    mmPreset = MmPresetPairing{1, 3, 7, 0, 0};  // the computer on both sides
    pcLaunch.frameLimit = 30000;
    hudResultReset();
    gModes.clear();
    gTrace.clear();
    gDressed.clear();
    sysModeObserver = noteMode;
    pcFrameObserver = noteFrame;
    gIntroGroups.clear();
    cmtRequestTrace = noteGroup;
    // A game just started: no commentary left running (with its speech hook)
    // and the data folder's phrase file read afresh, whatever ran before.
    cmtStop();
    cmtPhraseFileUnload();
    testing::internal::CaptureStderr();
    const int code = WinMain(nullptr, nullptr, "", 10);
    const std::string err = testing::internal::GetCapturedStderr();
    sysModeObserver = nullptr;
    pcFrameObserver = nullptr;
    cmtRequestTrace = nullptr;
    ASSERT_EQ(code, 0);
    EXPECT_EQ(err, "");

    std::vector<uint32_t> fromMenu;
    for (size_t i = 0; i < gModes.size(); i++)
        if (gModes[i] == SYS_MODE_4_MAIN_MENU) {
            fromMenu.assign(gModes.begin() + long(i), gModes.end());
            break;
        }
    EXPECT_EQ(fromMenu, (std::vector<uint32_t>{SYS_MODE_4_MAIN_MENU, SYS_MODE_5_MATCH_SHELL, SYS_MODE_9_MATCH_SHELL,
                                               SYS_MODE_8_OFFLINE_MATCH}));
    // The sequencer's steps in order, and the script's events as they played.
    std::vector<int> steps, events;
    for (const TraceRow& r : gTrace) {
        if (steps.empty() || steps.back() != std::get<1>(r)) steps.push_back(std::get<1>(r));
        const int e = std::get<2>(r);
        if (e && (events.empty() || events.back() != e)) events.push_back(e);
    }
    // Step 6 is cleared by the host in the frame it is reached.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    // The pairing's ground is stadium 0: the short script 5, stadium view,
    // group C and the kick-off set-ups.
    EXPECT_EQ(gScript, 5u);
    EXPECT_EQ(events, (std::vector<int>{3, 6, 26, 27, 28}));
    ASSERT_FALSE(gTrace.empty());
    EXPECT_EQ(std::get<0>(gTrace.front()), M9_0_ENTER);
    EXPECT_EQ(std::get<0>(gTrace.back()), M9_7_DONE);
    EXPECT_EQ(FlowStep, 0) << "the host clears the sequencer for the next presentation";
    EXPECT_EQ(PresentationFlag, 1) << "mode 8 takes its short load";
    ASSERT_EQ(gDressed.size(), 22u);
    for (size_t i = 0; i < gDressed.size(); i++) {
        EXPECT_GE(gDressed[i].first, 148) << "player " << i + 1 << " is dressed";
        EXPECT_GT(gDressed[i].second, 0.0f) << "player " << i + 1;
    }
    // The presentation opens the introduction: its opening is the first
    // group asked, before the match starts.
    ASSERT_FALSE(gIntroGroups.empty());
    EXPECT_EQ(gIntroGroups[0], 87u);
}
