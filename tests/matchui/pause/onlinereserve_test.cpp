// The online pause: a press in open play only reserves the pause; the next
// stoppage stops the match on both peers once the online services allow it,
// counts down and runs the small menu whose choices go to the peer as match
// events 3 and 4; the match resumes when both are done. The transport is a
// least body, so each peer is played in turn: the words one side sends (its
// raised events and the pause bits its request sets) are fed into the other.
#include <gtest/gtest.h>

#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "matchui/overlay/lineup.h"
#include "matchui/pause/onlinereserve.h"
#include "matchui/pause/pause.h"
#include "net/online/online.h"
#include "net/transport/pauseclock.h"
#include "net/transport/transport.h"
#include "platform/host/system.h"
#include "platform/win32/pad.h"
#include "render/fade.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/archive.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layoutdef.h"
#include "ui/padev.h"
#include "ui/pausemenu.h"
#include "ui/resultflow.h"
#include "ui/ui.h"

namespace {

constexpr int kStageMatch = 4;
constexpr uint32_t kEvMenu = 3, kEvChoice = 4;

int callsOf(uint32_t id) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id;
    return n;
}

// What one peer's side sends the other: its raised events and its pause bits.
struct SentWords {
    uint32_t events;
    uint8_t pauseUsed;
    uint32_t status;
};

struct OnlinePauseTest : ::testing::Test {
    void SetUp() override {}
    // One peer: 1 the host, 2 the client, with pauses left on both sides.
    void startPeer(int role) {
        leavePeer();
        c9Reset();
        memInit();
        mnCoreInit();
        hostFakeClock.on = true;
        hostFakeClock.nowNs = 1000000000ull;
        mtFramesPerSecond = 60;
        grFadeSetLevel(128.0f);  // the match's picture fully shown
        netInterimSetRole(role);
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = uint8_t(role - 1);
        for (PadPortRecord& p : padPorts) p.state = 6;
        ASSERT_TRUE(c9MenuLayoutsRegister({MP_PAUSE_LAYOUT}));
        pauseLoadResources();
        c9RunQueue();
        pauseSetupStart();
        PauseFlags.allowed = 1;
        reserve[1] = reserve[2] = 3;
        at(SIT_1_OPEN_PLAY, 0);
        frame();
        sndInterimReset();
    }
    void TearDown() override {
        leavePeer();
        hostFakeClock.on = false;
        netInterimReset();
    }
    // What a peer left open goes with its heap: the full menu and the waiting dialog.
    static void leavePeer() {
        mnPauseClose(-1);
        for (int i = 0; i < 4 && (mnWaitWork || mnWaitStatus); i++) mnWaitClose();
        pauseStop();
        sprLayoutReset();
    }
    static void at(int situation, int step) {
        mtSetSeqState(SEQ_0_STAGE, kStageMatch);
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(situation));
        mtSetSeqState(SEQ_2_STEP, uint8_t(step));
    }
    static void frame() { taskListRun(mnTaskListA()); }
    static void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
    static void press(int button, int kind = PADEV_PRESS) {
        mnPadEvInject(0, kind, button);
        frame();
    }
    static SentWords sent() {
        const int own = netOwnPlayerId() - 1;
        return {netEvents.toSend[own], pauseUsed, onlStatusWord};
    }
    // The peer's words arrive: its events raised for its player, its pause
    // bits and its pause-wanted bit as the online services keep them.
    static void receive(const SentWords& w) {
        const int peer = 2 - netOwnPlayerId();
        netEvents.raised[peer] |= w.events;
        pauseUsed = uint8_t(pauseUsed | w.pauseUsed);
        onlStatusWord |= w.status & (ONL_STATUS_PAUSE_PEER | ONL_STATUS_PAUSE_OWN);
    }
    static uint32_t indicatorWord() { return mtHud.w[51]; }
};

// Host: the pause button in open play sends the request and shows the
// reservation; the match does not stop until a stoppage where the online
// services allow the pause (bit 0x400 alone is not enough).
TEST_F(OnlinePauseTest, APressInOpenPlayReservesAndTheStoppageStops) {
    startPeer(1);
    ASSERT_NE(PauseSetup.onlineWatchTask, nullptr) << "online the watcher runs in place of the pad-loss check";
    press(14);
    EXPECT_EQ(onlPauseCalls.pauseRequests, 1u);
    EXPECT_EQ(PauseFlags.state, 0) << "open play goes on";
    frame();
    EXPECT_EQ(indicatorWord() & 1u, 1u) << "the host's reservation indicator (the kick-off side's, 0) is up";
    at(SIT_3_THROW_IN, 1);
    frames(3);
    EXPECT_EQ(PauseFlags.state, 0) << "0x400 alone: nothing happens at the stoppage";
    EXPECT_EQ(OnlinePauseWork.pauseTask, nullptr);
    onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    frame();
    EXPECT_EQ(PauseFlags.state, 1) << "the match stops";
    ASSERT_NE(OnlinePauseWork.pauseTask, nullptr);
    EXPECT_EQ(OnlinePauseWork.onlineLimited, 0);
    frame();  // init and the countdown's first frame
    EXPECT_EQ(onlCountdownGet(), 30) << "rule 5's seconds";
    EXPECT_EQ(onlCountdownVisible(), 1);
    frame();
    EXPECT_EQ(netSyncModeByte, 2);
    EXPECT_EQ(reserve[0], 2) << "an online pause runs";
    EXPECT_EQ(callsOf(0x82000000), 1) << "the match's sound held";
    frame();
    EXPECT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_3_MENU)) << "the player who asked gets the full menu";
    EXPECT_EQ(PauseSetup.onlineMenuFlag, 1);
    EXPECT_TRUE(sent().events & (1u << kEvMenu)) << "event 3 goes to the peer";
}

// A stoppage reached on the black a restart's scene leaves (its fade-out
// ended, its motions loading) waits for the picture: the menu would stand
// under the cover for as long as the pause lasts.
TEST_F(OnlinePauseTest, TheStoppageWaitsForThePictureToShow) {
    startPeer(1);
    press(14);
    at(SIT_3_THROW_IN, 1);
    onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    grFadeSetLevel(0.0f);
    frames(3);
    EXPECT_EQ(PauseFlags.state, 0) << "the screen is black";
    EXPECT_EQ(OnlinePauseWork.pauseTask, nullptr);
    grFadeSetLevel(128.0f);
    frame();
    EXPECT_EQ(PauseFlags.state, 1) << "shown again, the match stops";
}

// Client: fed the host's request words it stops at the same stoppage, asks
// whether to open the full menu, and a "no" goes out as event 4; a host fed
// that word finds the client's choice as player 2's event 4.
TEST_F(OnlinePauseTest, ThePeerStopsTooAndItsChoiceArrivesAsItsEvent) {
    startPeer(1);
    press(14);
    const SentWords host = sent();
    ASSERT_TRUE(host.status & ONL_STATUS_PAUSE_PEER);
    ASSERT_EQ(host.pauseUsed, 1u);

    startPeer(2);
    receive(host);
    at(SIT_1_OPEN_PLAY, 0);
    frame();
    EXPECT_EQ(indicatorWord() & 1u, 1u) << "the host's used pause shows on the client too";
    at(SIT_3_THROW_IN, 1);
    onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    frames(4);
    EXPECT_EQ(PauseFlags.state, 1) << "the client stops at the same stoppage";
    EXPECT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_1_ASK)) << "a player with pauses left is asked";
    frames(2);
    ASSERT_EQ(OnlinePauseWork.rec.subState, uint32_t(OP_SUB_1_STEP));
    press(5);  // decide on the first-offered "no"
    frames(3);
    EXPECT_EQ(OnlinePauseWork.rec.wantsMenu, 0);
    EXPECT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_2_WAIT));
    const SentWords client = sent();
    EXPECT_TRUE(client.events & (1u << kEvChoice)) << "event 4 goes to the host";
    EXPECT_FALSE(client.events & (1u << kEvMenu));

    startPeer(1);
    EXPECT_EQ(netCheckEvent(&netEvents, 0, 2, kEvChoice, 0), 0u);
    receive(client);
    EXPECT_EQ(netCheckEvent(&netEvents, 0, 2, kEvChoice, 0), 1u) << "the client's choice as its match event";
}

// A "yes" opens the full pause menu; when it is over the side waits, and
// once both line-ups are through and the services report the resume
// hand-shake, the pause ends and play goes on.
TEST_F(OnlinePauseTest, BothDoneTheMatchResumes) {
    startPeer(2);
    receive({0, 1, ONL_STATUS_PAUSE_PEER});
    at(SIT_3_THROW_IN, 1);
    onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    frames(6);
    ASSERT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_1_ASK));
    press(0, PADEV_REPEAT);  // up to "yes"
    press(5);
    frames(3);
    EXPECT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_3_MENU));
    EXPECT_EQ(PauseSetup.onlineMenuFlag, 1) << "the full pause sequence may run";
    EXPECT_TRUE(sent().events & (1u << kEvMenu));
    PauseSetup.onlineMenuFlag = 0;  // the full menu's resume
    frames(4);
    EXPECT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_2_WAIT));
    onlinePeerReady0Clear();
    onlinePeerReady1Clear();
    frames(2);
    EXPECT_EQ(OnlinePauseWork.phase, OP_PHASE_1_MENU) << "the peer's line-up is not in yet";
    lineupSetSent();
    frames(2);
    EXPECT_EQ(OnlinePauseWork.phase, OP_PHASE_2_END);
    frames(3);
    EXPECT_EQ(PauseFlags.state, 1) << "waiting for the resume hand-shake";
    onlStatusWord |= ONL_STATUS_RESUMED;
    sndInterimReset();
    frames(6);
    EXPECT_EQ(PauseFlags.state, 0) << "play goes on";
    EXPECT_EQ(OnlinePauseWork.pauseTask, nullptr);
    EXPECT_EQ(reserve[0], 0);
    EXPECT_EQ(onlStatusWord & (ONL_STATUS_PAUSE_PEER | ONL_STATUS_PAUSE_OWN), 0u);
    EXPECT_EQ(pauseUsed, 0);
    EXPECT_EQ(onlPauseCalls.endA, 1u);
    EXPECT_EQ(onlPauseCalls.endB, 1u);
    EXPECT_EQ(callsOf(0x82000001), 1) << "the match's sound released";
    EXPECT_EQ(netSyncPending, 1);
}

// A countdown that runs out closes the menu without a choice.
TEST_F(OnlinePauseTest, TheCountdownRunningOutClosesTheMenuWithoutAChoice) {
    startPeer(2);
    receive({0, 1, ONL_STATUS_PAUSE_PEER});
    at(SIT_3_THROW_IN, 1);
    onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    frames(6);
    ASSERT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_1_ASK));
    hostFakeClock.nowNs += 12ull * 1000000000ull;
    frame();
    EXPECT_EQ(onlCountdownGet(), 18) << "30 less the 12 seconds gone";
    hostFakeClock.nowNs += 19ull * 1000000000ull;
    frames(4);
    EXPECT_EQ(onlCountdownVisible(), 0) << "the pieces hidden";
    EXPECT_EQ(OnlinePauseWork.rec.state, uint32_t(OP_STATE_2_WAIT)) << "no full menu";
    EXPECT_EQ(OnlinePauseWork.rec.wantsMenu, 0);
    EXPECT_TRUE(sent().events & (1u << kEvChoice));
    const uint32_t state = OnlinePauseWork.rec.state;
    press(5);
    EXPECT_EQ(OnlinePauseWork.rec.state, state) << "the keys are dead";
}

// The next state once the list has closed, by the conditions of state 0 and
// the player's wish in states 1 and 4.
TEST_F(OnlinePauseTest, TheNextStateOfEachState) {
    startPeer(2);
    struct Case {
        const char* what;
        uint32_t state;
        uint8_t used, limited, reserveLeft, wantsMenu;
        uint32_t next;
        int menuEvent, choiceEvent, sendPending;
    };
    const Case cases[] = {
        {"0: own pause used", 0, 1, 0, 3, 0, OP_STATE_3_MENU, 1, 0, 0},
        {"0: limited", 0, 0, 1, 3, 0, OP_STATE_5_LIMITED, 0, 1, 1},
        {"0: no pauses left", 0, 0, 0, 0, 0, OP_STATE_2_WAIT, 0, 1, 1},
        {"0: otherwise asks", 0, 0, 0, 3, 0, OP_STATE_1_ASK, 0, 0, 0},
        {"1: no", 1, 0, 0, 3, 0, OP_STATE_2_WAIT, 0, 1, 1},
        {"1: yes", 1, 0, 0, 3, 1, OP_STATE_3_MENU, 1, 0, 0},
        {"3: menu over", 3, 0, 0, 3, 0, OP_STATE_2_WAIT, 0, 0, 1},
        {"4: no", 4, 0, 0, 3, 0, OP_STATE_4_INFO, 0, 0, 0},
        {"4: yes", 4, 0, 0, 3, 1, OP_STATE_3_MENU, 1, 0, 0},
        {"2 stays", 2, 0, 0, 3, 0, OP_STATE_2_WAIT, 0, 0, 0},
        {"5 stays", 5, 0, 0, 3, 0, OP_STATE_5_LIMITED, 0, 0, 0},
    };
    for (const Case& c : cases) {
        netEvents.raised[1] = netEvents.toSend[1] = 0;
        pauseUsed = uint8_t(c.used ? 2 : 0);
        OnlinePauseWork.onlineLimited = c.limited;
        reserve[2] = c.reserveLeft;
        PauseSetup.onlineMenuFlag = 0;
        OnlinePauseRecord r{};
        r.state = c.state;
        r.subState = OP_SUB_4_NEXT;
        r.wantsMenu = c.wantsMenu;
        EXPECT_EQ(onlinePauseNextState(&r), c.next) << c.what;
        EXPECT_EQ(r.subState, uint32_t(OP_SUB_0_OPEN)) << c.what << ": every change opens the state's page";
        EXPECT_EQ((netEvents.toSend[1] >> kEvMenu) & 1u, uint32_t(c.menuEvent)) << c.what;
        EXPECT_EQ((netEvents.toSend[1] >> kEvChoice) & 1u, uint32_t(c.choiceEvent)) << c.what;
        EXPECT_EQ(r.sendPending, c.sendPending) << c.what;
        EXPECT_EQ(PauseSetup.onlineMenuFlag, c.menuEvent) << c.what;
    }
    OnlinePauseRecord r{};
    r.state = 9;
    EXPECT_EQ(onlinePauseNextState(&r), uint32_t(OP_STATE_0_CHOOSE)) << "a state past the table starts over";
    EXPECT_EQ(r.subState, uint32_t(OP_SUB_4_NEXT));
}

// The list's routines by state: every state but 0 opens, steps and closes;
// only the asking and the information states take input.
TEST_F(OnlinePauseTest, ListRoutinesByState) {
    for (uint32_t state = 0; state < OP_STATES; state++) {
        const bool any = state != 0;
        EXPECT_EQ(onlinePauseListEntry(state, OP_SUB_0_OPEN).routine != nullptr, any) << state;
        EXPECT_EQ(onlinePauseListEntry(state, OP_SUB_1_STEP).routine != nullptr, any) << state;
        EXPECT_EQ(onlinePauseListEntry(state, OP_SUB_3_CLOSE).routine != nullptr, any) << state;
        EXPECT_EQ(onlinePauseListEntry(state, OP_SUB_2_INPUT).routine != nullptr, state == 1 || state == 4) << state;
        EXPECT_EQ(onlinePauseListEntry(state, OP_SUB_4_NEXT).routine, nullptr) << state;
        if (any) {
            EXPECT_EQ(onlinePauseListEntry(state, OP_SUB_1_STEP).argument, 2) << state;
        }
    }
    EXPECT_EQ(onlinePauseListEntry(OP_STATES, OP_SUB_0_OPEN).routine, nullptr);
    EXPECT_EQ(onlinePauseListEntry(1, OP_SUBS).routine, nullptr);
}

// No pause wanted at a stoppage the own side restarts: the reservation task
// shows the banner; a refused press flashes; the banner goes with the stoppage.
TEST_F(OnlinePauseTest, TheReservationTaskAtTheOwnSidesRestart) {
    startPeer(2);
    mtPersons[14].team = 1;
    SetPieceKicker = 14;
    at(SIT_3_THROW_IN, 8);
    frame();
    ASSERT_NE(OnlinePauseWork.reserveTask, nullptr) << "the client takes the throw-in at step 8";
    frame();
    const uint32_t w52 = mtHud.w[52];
    EXPECT_EQ(w52 & 1u, 1u) << "the banner's request is pending";
    EXPECT_EQ((w52 >> 2) & 1u, 1u) << "shown";
    EXPECT_EQ((w52 >> 3) & 1u, 1u) << "the client is not the kick-off side";
    EXPECT_EQ(mtHud.w[53], 0u) << "value 0: a reservation is left at a throw-in";
    reserve[2] = 0;
    frame();
    EXPECT_EQ(mtHud.w[53], 2u) << "the reservation used up: value + 2";
    mtHud.w[51] = 0;
    press(14);
    EXPECT_EQ(mtHud.w[51] & (1u << 3), 1u << 3) << "no reservation left: indicator 3 flashes";
    at(SIT_1_OPEN_PLAY, 0);
    frames(2);
    EXPECT_EQ(OnlinePauseWork.reserveTask, nullptr) << "the stoppage is over";
    EXPECT_EQ((mtHud.w[52] >> 2) & 1u, 0u) << "the banner hidden";
}

TEST_F(OnlinePauseTest, AGoalKickReservesOnlyAtItsSecondStep) {
    startPeer(1);
    mtPersons[1].team = 0;
    SetPieceKicker = 1;
    struct Case {
        int situation, step;
        bool task;
    };
    const Case cases[] = {{SIT_9_GOAL_KICK, 1, false}, {SIT_9_GOAL_KICK, 2, true}, {SIT_4_CORNER, 13, true},
                          {SIT_4_CORNER, 2, false},   {SIT_2_FREE_KICK, 14, true}};
    for (const Case& c : cases) {
        at(c.situation, c.step);
        frame();
        EXPECT_EQ(OnlinePauseWork.reserveTask != nullptr, c.task) << c.situation << " step " << c.step;
        at(SIT_1_OPEN_PLAY, 0);
        frames(2);
    }
}

// The button is heard only in open play of the match stage, with no pause
// or result running; a player with no pause left gets the refusal flash on
// his side of the screen (the host's: indicator 1).
TEST_F(OnlinePauseTest, TheButtonOnlyInOpenPlayAndARefusalFlashes) {
    startPeer(1);
    struct Case {
        const char* what;
        int stage, situation, paused, result;
        uint32_t requests;
    };
    const Case cases[] = {
        {"open play", kStageMatch, SIT_1_OPEN_PLAY, 0, 0, 1},
        {"a throw-in", kStageMatch, SIT_3_THROW_IN, 0, 0, 0},
        {"before the match stage", 3, SIT_1_OPEN_PLAY, 0, 0, 0},
        {"paused", kStageMatch, SIT_1_OPEN_PLAY, 1, 0, 0},
        {"a result runs", kStageMatch, SIT_1_OPEN_PLAY, 0, 1, 0},
    };
    for (const Case& c : cases) {
        onlPauseCalls = OnlPauseCalls{};
        mtSetSeqState(SEQ_0_STAGE, uint8_t(c.stage));
        mtSetSeqState(SEQ_1_SITUATION, uint8_t(c.situation));
        PauseFlags.state = uint8_t(c.paused);
        PauseFlags.resultActive = uint8_t(c.result);
        onlinePauseRequest(0, 14, 0, 0);
        EXPECT_EQ(onlPauseCalls.pauseRequests, c.requests) << c.what;
        PauseFlags.state = PauseFlags.resultActive = 0;
        pauseUsed = 0;
    }
    onlPauseCalls = OnlPauseCalls{};
    at(SIT_1_OPEN_PLAY, 0);
    onlinePauseRequest(1, 14, 0, 0);
    EXPECT_EQ(onlPauseCalls.pauseRequests, 0u) << "the host hears pad 0 only";
    reserve[1] = 0;
    mtHud.w[51] = 0;
    onlinePauseRequest(0, 14, 0, 0);
    EXPECT_EQ(onlPauseCalls.pauseRequests, 0u) << "no pause left";
    EXPECT_EQ(mtHud.w[51] & 0xFu, 1u << 1) << "the kick-off side's flash, indicator 1";
}

// The watcher keeps running through a pause, and a banner the overlay lost
// while shown is asked for again; a hidden one is not.
TEST_F(OnlinePauseTest, TheWatcherOutlivesAPauseAndTheBannerIsAskedAgain) {
    startPeer(2);
    mtPersons[14].team = 1;
    SetPieceKicker = 14;
    at(SIT_3_THROW_IN, 8);
    frames(2);
    ASSERT_NE(OnlinePauseWork.reserveTask, nullptr);
    mtHud.w[52] = 0;
    frame();
    EXPECT_EQ(mtHud.w[52] & 5u, 5u) << "the overlay has no banner: shown again";
    onlineReserveHide();
    mtHud.w[52] = 0;
    frame();
    EXPECT_EQ(mtHud.w[52], 0u) << "a hidden banner is not asked for";
    PauseFlags.state = 1;
    frames(2);
    PauseFlags.state = 0;
    at(SIT_1_OPEN_PLAY, 0);
    pauseUsed = 2;
    mtHud.w[51] = 0;
    frame();
    EXPECT_EQ(mtHud.w[51] & (1u << 2), 1u << 2) << "after the pause the watcher still shows the client's used pause";
    netEvents.enabled[1] |= 0x06000000u;
    netEvents.raised[1] |= 0x06000000u;
    frame();
    EXPECT_EQ(PauseSetup.onlineForcedMenu, 1) << "both quit events up: the full menu is forced";
}

// While the pause is over (event 7) the countdown shows the shared clock's
// seconds in the first half of each second only.
TEST_F(OnlinePauseTest, TheSharedClockShowsInTheFirstHalfOfEachSecond) {
    startPeer(1);
    onlCountdownMode(1);
    netRaiseEvent(&netEvents, 0, 1, 7, 0, 1);
    struct Case {
        uint16_t clock;
        int shown;
    };
    const Case cases[] = {{85, 1}, {95, 1}, {125, 2}, {140, 2}};
    onlCountdownSet(99);
    for (const Case& c : cases) {
        netEventClock = c.clock;
        onlineReserveIndicators(SIT_3_THROW_IN);
        EXPECT_EQ(onlCountdownGet(), c.shown) << c.clock;
    }
    onlCountdownSet(99);
    netEventClock = 90;  // the second half of second 1
    onlineReserveIndicators(SIT_3_THROW_IN);
    EXPECT_EQ(onlCountdownGet(), 99) << "not in the second half";
    netEventClock = 30;
    onlineReserveIndicators(SIT_8_SHOOTOUT);
    EXPECT_EQ(onlCountdownModeGet(), 3) << "the shoot-out's countdown mode";
}

// The connection ending runs the exit jobs: the online pause's menu ends at
// once (its countdown and name tags hidden) and the match runs again; the
// reservation finishes and its exit does not cancel the job that ran.
TEST_F(OnlinePauseTest, TheConnectionEndingEndsThePauseAndTheReservation) {
    startPeer(2);
    receive({0, 1, ONL_STATUS_PAUSE_PEER});
    at(SIT_3_THROW_IN, 1);
    onlStatusWord |= ONL_STATUS_MAY_PAUSE;
    frames(6);
    ASSERT_NE(OnlinePauseWork.pauseTask, nullptr);
    ASSERT_EQ(onlCountdownVisible(), 1);
    EXPECT_EQ(netInterimRunExitJobs(), 1) << "the pause's job";
    netInterimSetActive(0);  // the connection is gone
    EXPECT_EQ(onlinePauseIsExiting(), 1);
    frames(6);
    EXPECT_EQ(onlCountdownVisible(), 0);
    EXPECT_EQ(OnlinePauseWork.pauseTask, nullptr) << "the menu ended at once";
    EXPECT_EQ(PauseFlags.state, 0);

    startPeer(2);
    mtPersons[14].team = 1;
    SetPieceKicker = 14;
    at(SIT_3_THROW_IN, 8);
    frames(2);
    ASSERT_NE(OnlinePauseWork.reserveTask, nullptr);
    EXPECT_EQ(netInterimRunExitJobs(), 1) << "the reservation's job";
    netInterimSetActive(0);
    EXPECT_EQ(OnlinePauseWork.reserveRec.flags & (RESERVE_FINISHED | RESERVE_EXIT_RAN), RESERVE_FINISHED | RESERVE_EXIT_RAN);
    frames(2);
    EXPECT_EQ(OnlinePauseWork.reserveTask, nullptr) << "it ends with the connection";
}

}  // namespace
