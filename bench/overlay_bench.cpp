// The match overlay's frame against its 1 ms share: the overlay task with
// the scoreboard, the score pop-up, both notices, the message window, the
// shoot-out tally, the radar, both side gauges, the distance read-out, both
// person captions, the player card, the side icons and the controlled
// players' plates all on screen, updated with the 2D library's per-frame
// step (no drawing); the baseline is an empty task on the same list.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "match/camera/records/clock.h"
#include "match/camera/records/teamrecords.h"
#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/squad.h"
#include "matchui/overlay/gauges.h"
#include "matchui/overlay/hudres.h"
#include "matchui/overlay/hudtask.h"
#include "matchui/overlay/message.h"
#include "matchui/overlay/notices.h"
#include "matchui/overlay/onlineelems.h"
#include "matchui/overlay/personcaptions.h"
#include "matchui/overlay/plates.h"
#include "matchui/overlay/playercard.h"
#include "matchui/overlay/radar.h"
#include "matchui/overlay/scorepopup.h"
#include "matchui/overlay/sideicons.h"
#include "net/transport/pauseclock.h"
#include "net/transport/transport.h"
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
    if (!c9MenuLayoutsRegister({0x101F5, 0x10201})) return "the style layouts were refused";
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

// The elements of open play: the radar, the gauges at a half and a quarter,
// the distance read-out, a player's value caption and the selected-player
// caption, the card of a booked player, the side icons and the keyboard
// player's plate over him.
void openPlayElements() {
    for (int side = 0; side < 2; side++) {
        SquadParamRecord& r = mtSquad[32 * side + 4];
        std::snprintf(r.name, sizeof r.name, "%s", side ? "FOSTER" : "HALE");
        r.yellowCards = 1;
    }
    mtPersons[5].squadSlot = 4;
    mtPersons[16].team = 1;
    mtPersons[16].squadSlot = 4;
    plPadControlReset();
    PadControlRecords[0].padSlot = 0;
    PadControlRecords[0].team = 0;
    PadControlRecords[0].person = 5;
    DisplayOptionsWord |= DISPLAY_RADAR;
    hudRadarShow(1);
    hudGaugeSetValue(0, 0.5f);
    hudGaugeSetValue(1, 0.25f);
    hudDistanceShow(1);
    hudDistanceSetValue(1234);
    hudValueCaptionShow(1);
    hudValueCaptionPerson(5);
    hudValueCaptionValue(42, 0);
    hudMarkerCaptionShow(16);
    hudCardFill(16, 0);
    hudCardShow(1);
    hudSideIconsShow(1);
    hudNamePlatesEnable(1);
    hudNamePlatesRequest();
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
    openPlayElements();
    for (int i = 0; i < 30; i++) taskRunUpdateList(), sprUpdateAll();
    run(state, true);
    // What was on screen when it stopped: the pop-up held (step 4), notice B up, a message.
    state.counters["popup_step"] = hudScorePopupStep();
    state.counters["notice_b_up"] = hudNoticeBIsUp();
    state.counters["message"] = hudMessageApplied();
    state.counters["card_state"] = hudCardView().state;
    state.counters["radar_shown"] = hudRadar.flags & 1u;
    hudExit();
}
BENCHMARK(OverlayEveryElementFrame)->Unit(benchmark::kMicrosecond);

// The same frame in an online match: the reservation banner pulsing, the
// two count indicators and a flash up, the controller label shown.
void OverlayEveryElementOnlineFrame(benchmark::State& state) {
    std::string why;
    if (const char* err = setUp(why)) return state.SkipWithError(err);
    netInterimSetRole(1);
    netRestartCounter = 10;
    hudTaskStart();
    mtHudRequest00SetAll();
    for (int i = 0; i < 20; i++) taskRunUpdateList(), sprUpdateAll();
    openPlayElements();
    hudReserveBannerSet(1, 0, 0);
    hudPeerIndicatorSet(0, 1);
    hudPeerIndicatorSet(2, 1);
    hudPeerIndicatorSet(1, 1);
    hudControllerLabelSet(1, 0);
    for (int i = 0; i < 30; i++) taskRunUpdateList(), sprUpdateAll();
    run(state, true);
    state.counters["banner_shown"] = hudOnlineIndicatorState();
    state.counters["count_on"] = hudPeerIndicators.on[0];
    hudExit();
    netInterimReset();
    netPauseClockReset();
}
BENCHMARK(OverlayEveryElementOnlineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
