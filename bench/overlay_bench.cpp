// The match overlay's frame against its 1 ms share: the overlay task with
// the scoreboard, the score pop-up, both notices, the message window and the
// shoot-out tally all on screen, updated with the 2D library's per-frame
// step (no drawing); the baseline is an empty task on the same list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/message.h"
#include "matchui/overlay/notices.h"
#include "matchui/overlay/scorepopup.h"
#include "runtime/memory.h"
#include "runtime/task.h"
#include "support/nowloadingscreen.h"
#include "support/reset.h"
#include "ui/drawlayer.h"
#include "ui/ui.h"
#include "ui/text.h"
#include "ui/textpack.h"

namespace {

std::vector<PackBytes> gPacks;

const char* setUp(std::string& why) {
    sprLayoutReset();
    sprResPackReset();
    c9Reset();
    memInit();
    sprTextSystemReset(0);
    mnCoreInit();
    spr2DEnableAll();
    if (!c9NowloadingDataLoad(why)) return why.c_str();
    if (!c9MenuLayoutsRegister({0x101F5})) return "the style layout was refused";
    gPacks.clear();
    gPacks.reserve(2);
    for (int row : {1, 11}) {
        gPacks.push_back(uiTextPack(row, 0));
        if (!sprResPackRegister(mnLangFileId(row), gPacks.back().data(), uint32_t(gPacks.back().size()),
                                memGetCurrentHeap()))
            return "a text pack was refused";
    }
    hudDigitListsCreate();
    mtHudClearAll();
    mtFramesPerSecond = 60;
    DisplayOptionsWord = DISPLAY_CLOCK | DISPLAY_SCORE;
    mtSetPeriod(0);
    recStartPeriod(0);
    return nullptr;
}

// Every 150 frames the timed pieces are asked for again before their
// 180-frame holds run out: both notices, the other message, a new kick.
constexpr int kRenew = 150;
void renew(int n) {
    hudNoticeAShow(2 + n % 3);
    hudNoticeBShow(5 + n % 3);
    hudMessageShow(n & 1);
    mtHud.w[48] = 1u << 0 | 1u << 1 | 1u << 3 | uint32_t(n & 1) << 4;
}

void run(benchmark::State& state, bool elements) {
    int frame = 0, renewals = 0;
    for (auto _ : state) {
        if (elements && ++frame == kRenew) frame = 0, renew(++renewals);
        taskRunUpdateList();
        sprUpdateAll();
    }
    state.counters["budget_ms"] = 1.0;
}

int32_t idle(void*) { return 0; }

void EmptyTaskFrame(benchmark::State& state) {
    std::string why;
    if (const char* err = setUp(why)) return state.SkipWithError(err);
    TaskRecord* t = taskCreate(nullptr, idle, nullptr, 0, 0, "idle");
    taskAddUpdate(t);
    run(state, false);
    taskKill(t);
}
BENCHMARK(EmptyTaskFrame)->Unit(benchmark::kMicrosecond);

void OverlayEveryElementFrame(benchmark::State& state) {
    std::string why;
    if (const char* err = setUp(why)) return state.SkipWithError(err);
    hudTaskStart();
    mtHudRequest00SetAll();
    for (int i = 0; i < 20; i++) taskRunUpdateList(), sprUpdateAll();
    mtHudSceneCaptionA();  // the pop-up after a goal
    renew(0);
    for (int i = 0; i < 30; i++) taskRunUpdateList(), sprUpdateAll();
    run(state, true);
    // What was on screen when it stopped: the pop-up held (step 4), notice B up, a message.
    state.counters["popup_step"] = hudScorePopupStep();
    state.counters["notice_b_up"] = hudNoticeBIsUp();
    state.counters["message"] = hudMessageApplied();
    hudExit();
}
BENCHMARK(OverlayEveryElementFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
