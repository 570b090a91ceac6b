// The penalty kicker-order screen: the kickers per side, the order the
// screen starts from, the swaps a side may make, the pad-driven states with
// their sounds, the request word that opens and closes it, the rows' colours
// and the online state message.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/result/kickorder.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "runtime/task.h"
#include "platform/win32/pad.h"
#include "runtime/view.h"
#include "sound/sound.h"
#include "support/reset.h"

namespace {

int callsOf(uint32_t id) {
    int n = 0;
    for (int i = 0; i < sndInterimRequestCount; i++)
        n += sndInterimRequests[i].kind == SND_REQ_CALL && sndInterimRequests[i].soundId == id;
    return n;
}

constexpr uint32_t kMove = 0x8400F802, kDecide = 0x84008400, kCancel = 0x84008401, kRefused = 0x8C008005;

struct KickOrder : ::testing::Test {
    void SetUp() override {
        c9Reset();
        clean();
    }
    void TearDown() override {
        clean();
        c9Reset();
    }
    static void clean() {
        mtTeamBlockReset();
        std::memset(mtSquad, 0, sizeof mtSquad);
        for (SquadParamRecord& r : mtSquad) r.usable = 1;
        plPadControlReset();
        std::memset(padRecords, 0, sizeof padRecords);
        mtGameModeWord = 0;
        mtHud.w[49] = 0;
        kickOrderReset();
    }
    static void unusable(int side, int rosterPos) {
        mtSquad[side * MT_SQUAD_SLOTS + mtTeamBlock[side].roster[rosterPos]].usable = 0;
    }
    static std::array<uint8_t, 11> order(int side) {
        std::array<uint8_t, 11> o{};
        for (int p = 0; p < 11; p++) o[p] = mtKickOrder[side][p];
        return o;
    }
    // One frame of the side's pad: the buttons pressed and repeated.
    static void press(int pad, uint32_t trig, uint32_t repeat = 0) {
        padRecords[pad].pressed = trig;
        padRecords[pad].repeat = repeat;
    }
    static void humanOnSide0() {
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
    }
};

TEST_F(KickOrder, ResetOrdersTheElevenBackwardsAndPicksLabels) {
    const std::array<uint8_t, 11> backwards = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    EXPECT_EQ(order(0), backwards);
    EXPECT_EQ(order(1), backwards);
    for (int p = 11; p < 32; p++) EXPECT_EQ(mtKickOrder[1][p], p);
    EXPECT_EQ(kickOrderScreenOpen, 0);
    sysSetLanguage(SYS_LANG_TEXT, 5);
    kickOrderReset();
    EXPECT_STREQ(kickOrderLabels->title, "PK");
    EXPECT_STREQ(kickOrderLabels->waiting, "お待ちください(\x11kb:再設定)");
    sysSetLanguage(SYS_LANG_TEXT, 7);
    kickOrderReset();
    EXPECT_STREQ(kickOrderLabels->title, "PK") << "a language past the table keeps the labels";
    sysSetLanguage(SYS_LANG_TEXT, 6);
    kickOrderReset();
    EXPECT_STREQ(kickOrderLabels->begin, "\x11ka 승부차기 시작");
    sysSetLanguage(SYS_LANG_TEXT, 1);
    kickOrderReset();
    EXPECT_STREQ(kickOrderLabels->begin, "\x11ka Commencer Pén.");
    sysSetLanguage(SYS_LANG_TEXT, 0);
    EXPECT_EQ(kickOrderLongList, 0);
    mtGameModeWord = 7;
    kickOrderReset();
    EXPECT_EQ(kickOrderLongList, 1);
}

// 9 usable players on one side and 11 on the other: 9 kickers a side; the
// unusable ones go last keeping their order, and the goalkeeper, outside the
// first 9, kicks ninth on both sides.
TEST_F(KickOrder, NineUsablePlayersPutTheGoalkeeperNinth) {
    unusable(0, 3);
    unusable(0, 6);
    kickOrderOpen();
    EXPECT_EQ(kickerCount, 9);
    EXPECT_EQ(kickOrderScreenOpen, 1);
    const std::array<uint8_t, 11> side0 = {10, 9, 8, 7, 5, 4, 2, 1, 0, 6, 3};
    const std::array<uint8_t, 11> side1 = {10, 9, 8, 7, 6, 5, 4, 3, 0, 2, 1};
    EXPECT_EQ(order(0), side0);
    EXPECT_EQ(order(1), side1);
    for (int s = 0; s < 2; s++) {
        EXPECT_EQ(kickOrderSides[s].count, 11);
        EXPECT_EQ(kickOrderSides[s].swapFrom, 255);
        EXPECT_EQ(kickOrderSides[s].state, KICK_0_BROWSE);
    }
    kickOrderClose();
    EXPECT_EQ(kickOrderScreenOpen, 0);
    EXPECT_EQ(kickerCount, 0);
}

TEST_F(KickOrder, AllElevenUsableLeaveTheOrderAsItIs) {
    kickOrderOpen();
    EXPECT_EQ(kickerCount, 11);
    EXPECT_EQ(order(1), (std::array<uint8_t, 11>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    mtGameModeWord = 7;
    kickOrderReset();
    mtSquad[5].empty = mtSquad[6].empty = 1;
    unusable(0, 3);
    kickOrderOpen();
    EXPECT_EQ(kickerCount, 11) << "the long list counts no usable players";
    EXPECT_EQ(kickOrderSides[0].count, 30) << "the whole squad but its absent members";
    EXPECT_EQ(kickOrderSides[1].count, 32);
}

// Swaps within the eleven keep the goalkeeper in the kicking block; a bench
// player of the long list comes into the eleven.
TEST_F(KickOrder, SwapsKeepTheGoalkeeperInTheKickingBlock) {
    unusable(0, 4);
    unusable(0, 5);
    unusable(1, 6);
    kickOrderOpen();  // 9 kickers; side 1's keeper at 8, one unusable player last, one usable at 9
    KickOrderSide& s = kickOrderSides[1];
    ASSERT_EQ(kickerCount, 9);
    struct Case {
        uint8_t a, b;
        int ok;
        const char* what;
    };
    const Case kCases[] = {
        {8, 9, 0, "the goalkeeper out of the block"},
        {9, 8, 0, "the goalkeeper picked second, out of the block"},
        {10, 3, 0, "an unusable player"},
        {3, 10, 0, "an unusable partner"},
        {8, 2, 1, "the goalkeeper within the block"},
        {0, 9, 1, "a kicker and the player after the block"},
    };
    for (const Case& c : kCases) {
        const auto before = order(1);
        s.cursor = c.a;
        s.swapFrom = c.b;
        EXPECT_EQ(kickOrderSwap(1), c.ok) << c.what;
        auto expect = before;
        if (c.ok) std::swap(expect[c.a], expect[c.b]);
        EXPECT_EQ(order(1), expect) << c.what;
    }
    EXPECT_EQ(mtTeamChanged, 0);

    mtGameModeWord = 7;
    kickOrderReset();
    kickOrderOpen();
    kickOrderSides[0].cursor = 2;    // order position 2: roster position 8
    kickOrderSides[0].swapFrom = 20;  // a bench player
    EXPECT_EQ(kickOrderSwap(0), 1);
    EXPECT_EQ(mtTeamBlock[0].roster[8], 20);
    EXPECT_EQ(mtTeamBlock[0].roster[20], 8);
    EXPECT_EQ(mtTeamChanged, 1);
}

TEST_F(KickOrder, SidePadsComeFromTheControllerSlots) {
    EXPECT_EQ(kickOrderSidePad(0), KICK_NO_PAD);
    PadControlRecords[3].padSlot = 2;
    PadControlRecords[3].team = 1;
    PadControlRecords[4].padSlot = 8;  // run by the computer
    PadControlRecords[4].team = 0;
    EXPECT_EQ(kickOrderSidePad(1), 2);
    EXPECT_EQ(kickOrderSidePad(0), KICK_NO_PAD);
    netInterimSetRole(2);
    EXPECT_EQ(kickOrderSidePad(1), 0) << "online: the own side";
    EXPECT_EQ(kickOrderSidePad(0), KICK_NO_PAD);
    netInterimSetRole(0);
}

// The match opens the screen; the computer's side is done at once, the
// screen ends when the human side confirms; the close request clears it all.
TEST_F(KickOrder, TheHumanSidesConfirmationEndsTheScreen) {
    humanOnSide0();
    mtHudShootoutIntro(1);
    kickOrderFrame();
    EXPECT_EQ(kickOrderScreenOpen, 1);
    EXPECT_EQ(mtHud.w[49] & 0xF, 0x5u) << "pending and running";
    EXPECT_EQ(kickOrderSides[1].state, KICK_3_DONE) << "no pad: done at once";
    EXPECT_EQ(kickOrderSides[0].state, KICK_0_BROWSE);
    EXPECT_EQ(kickOrderSides[0].cursorShown, 1u);
    press(0, 0, 0x40);
    kickOrderFrame();
    ASSERT_EQ(kickOrderSides[0].cursor, 1);
    press(0, 0x1000);  // cancel: to the confirmation
    kickOrderFrame();
    EXPECT_EQ(kickOrderSides[0].cursor, 0) << "back to the top";
    EXPECT_EQ(kickOrderSides[0].cursorY, 1);
    EXPECT_EQ(kickOrderSides[0].state, KICK_2_CONFIRM);
    EXPECT_EQ(kickOrderSides[0].cursorShown, 0u);
    EXPECT_STREQ(kickOrderFooterText(0), "\x11ka Begin PK");
    press(0, 0x4000);  // decide: done
    kickOrderFrame();
    EXPECT_EQ(kickOrderSides[0].state, KICK_3_DONE);
    EXPECT_EQ(mtHud.w[49] & 0xF, 0x1u) << "no longer running";
    EXPECT_STREQ(kickOrderFooterText(0), "") << "both done: no waiting text";
    EXPECT_EQ(callsOf(kCancel), 1);
    EXPECT_EQ(callsOf(kDecide), 1);
    press(0, 0);
    EXPECT_EQ(kickOrderDone(), 1);
    mtHudShootoutIntro(0);
    kickOrderFrame();
    EXPECT_EQ(kickOrderScreenOpen, 0);
    EXPECT_EQ(mtHud.w[49] & 0xF, 0u);
}

// Browse, pick a partner, swap; a refused swap buzzes and stays; a done side
// takes its confirmation back with cancel.
TEST_F(KickOrder, PadStatesPickAPartnerAndSwap) {
    humanOnSide0();
    kickOrderOpen();
    KickOrderSide& s = kickOrderSides[0];
    kickOrderSideStep(0);  // the first frame shows the cursor
    press(0, 0, 0x40);     // down
    kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 1);
    EXPECT_EQ(s.cursorY, 23);
    press(0, 0x4000);
    kickOrderSideStep(0);
    EXPECT_EQ(s.state, KICK_1_PARTNER);
    press(0, 0);
    kickOrderSideStep(0);
    EXPECT_EQ(s.swapFrom, 1) << "the partner's state marks the first pick";
    EXPECT_EQ(kickOrderRows[0][1].rgb[0], 0xF0) << "the cursor on the picked row: bright yellow";
    press(0, 0, 0x10);  // up
    kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 0);
    EXPECT_EQ(kickOrderRows[0][1].rgb[0], 0xA0) << "the picked row: yellow";
    EXPECT_EQ(kickOrderRows[0][0].rgb[0], 255) << "the cursor row: white";
    press(0, 0x4000);
    kickOrderSideStep(0);
    EXPECT_EQ(s.state, KICK_0_BROWSE);
    EXPECT_EQ(s.swapFrom, 255);
    EXPECT_EQ(mtKickOrder[0][0], 9);
    EXPECT_EQ(mtKickOrder[0][1], 10);
    EXPECT_EQ(callsOf(kMove), 2);
    EXPECT_EQ(callsOf(kDecide), 2);

    // The goalkeeper (order position 10, all eleven kick) with a player: allowed;
    // an unusable partner: refused.
    unusable(0, 4);
    press(0, 0);
    kickOrderSideStep(0);
    press(0, 0x4000);
    kickOrderSideStep(0);  // partner state, cursor 0
    press(0, 0);
    kickOrderSideStep(0);
    s.cursor = 6;  // order position 6: roster position 4
    press(0, 0x4000);
    kickOrderSideStep(0);
    EXPECT_EQ(s.state, KICK_1_PARTNER);
    EXPECT_EQ(callsOf(kRefused), 1);
    press(0, 0x1000);
    kickOrderSideStep(0);
    EXPECT_EQ(s.state, KICK_0_BROWSE);
    EXPECT_EQ(s.swapFrom, 255);

    // Confirmed, then taken back.
    press(0, 0x1000);
    kickOrderSideStep(0);
    press(0, 0x4000);
    kickOrderSideStep(0);
    EXPECT_EQ(s.state, KICK_3_DONE);
    EXPECT_STREQ(kickOrderFooterText(1), "\x11kb Exit");
    kickOrderSides[1].state = KICK_0_BROWSE;
    EXPECT_STREQ(kickOrderFooterText(0), "\x11kb Reconfigure") << "waiting for the other side";
    press(0, 0x1000);
    kickOrderSideStep(0);
    EXPECT_EQ(s.state, KICK_0_BROWSE);
}

// The short list wraps at both ends; the long list stops and scrolls so the
// cursor stays among the 11 rows.
TEST_F(KickOrder, CursorWrapsOrStopsAndScrolls) {
    humanOnSide0();
    kickOrderOpen();
    KickOrderSide& s = kickOrderSides[0];
    kickOrderSideStep(0);
    press(0, 0, 0x10);
    kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 10) << "up from the first wraps to the last";
    press(0, 0, 0x40);
    kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 0) << "down from the last wraps to the first";
    padRecords[0].repeat = 0;
    padRecords[0].repeatX = 1u << 18;  // the further repeat direction acting as up
    kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 10);
    padRecords[0].repeatX = 0;

    mtGameModeWord = 7;
    kickOrderReset();
    kickOrderOpen();
    kickOrderSideStep(0);
    press(0, 0, 0x10);
    kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 0) << "the long list stops at its first";
    EXPECT_FLOAT_EQ(kickOrderScrollFraction(0), 0.0f);
    press(0, 0, 0x40);
    for (int i = 0; i < 40; i++) kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 31) << "and at its last";
    EXPECT_EQ(s.scroll, 21);
    EXPECT_EQ(s.cursorY, 10 * 22 + 1);
    EXPECT_FLOAT_EQ(kickOrderScrollFraction(0), 1.0f);
    EXPECT_EQ(kickOrderRows[0][10].slot, mtTeamBlock[0].roster[31]);
    press(0, 0, 0x10);
    for (int i = 0; i < 11; i++) kickOrderSideStep(0);
    EXPECT_EQ(s.cursor, 20);
    EXPECT_EQ(s.scroll, 20);
    EXPECT_FLOAT_EQ(kickOrderScrollFraction(1), 0.0f);
}

TEST_F(KickOrder, UnusablePlayersAreGreyAndRowsPastTheListEmpty) {
    unusable(0, 8);  // order position 2
    humanOnSide0();
    kickOrderOpen();
    const KickOrderRow* rows = kickOrderRows[0];
    // 10 kickers: the unusable one goes last.
    EXPECT_EQ(mtKickOrder[0][10], 8);
    EXPECT_EQ(rows[10].slot, mtTeamBlock[0].roster[8]);
    EXPECT_EQ(rows[10].rgb[0], 128);
    EXPECT_EQ(rows[3].rgb[0], 0);
    EXPECT_EQ(kickOrderScrollFraction(0), 0.0f) << "a list that fits never scrolls";
}

// Online: the state message carries the sender's cursor, pick and order;
// the peer's arrives on the other side's panel.
TEST_F(KickOrder, OnlineStateMessageLayoutAndReceive) {
    netInterimSetRole(1);
    kickOrderOpen();
    KickOrderMessage m{};
    m.type = KICK_MESSAGE_TYPE;
    m.kind = 2;
    m.cursor = 4;
    m.swapFrom = 7;
    uint8_t bytes[sizeof m];
    std::memcpy(bytes, &m, sizeof m);
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(bytes[5], 4);
    EXPECT_EQ(bytes[6], 7);
    kickOrderReceive(bytes, sizeof bytes);
    EXPECT_EQ(kickOrderSides[1].cursor, 4) << "the host's peer plays side 1";
    EXPECT_EQ(kickOrderSides[1].swapFrom, 7);
    EXPECT_EQ(kickOrderSides[0].cursor, 0);
    bytes[5] = 200;
    bytes[6] = 200;
    kickOrderReceive(bytes, sizeof bytes);
    EXPECT_EQ(kickOrderSides[1].cursor, 10) << "a cursor past the list is kept at its end";
    EXPECT_EQ(kickOrderSides[1].swapFrom, 255);
    bytes[4] = 3;
    bytes[5] = 2;
    kickOrderReceive(bytes, sizeof bytes);
    EXPECT_EQ(kickOrderSides[1].cursor, 10) << "only state messages move the panel";
    bytes[4] = 2;
    kickOrderReceive(bytes, sizeof bytes - 1);
    EXPECT_EQ(kickOrderSides[1].cursor, 10) << "a short message is refused";
    EXPECT_EQ(kickOrderDone(), 0) << "the peer has not confirmed";
    netInterimSetRole(0);
}

// Online the own state goes to the peers every tenth frame, with the order.
TEST_F(KickOrder, OnlineStateIsSentEveryTenthFrame) {
    netInterimSetRole(1);
    kickOrderOpen();
    netPeerPacketReset();
    for (int f = 0; f < 25; f++) {
        taskFrameCountStep();
        kickOrderDone();
    }
    EXPECT_EQ(netPacketTrace.sends, 2u);
    EXPECT_EQ(netPacketTrace.lastSize, 18u);
    KickOrderMessage m;
    std::memcpy(&m, netPacketTrace.last, sizeof m);
    EXPECT_EQ(m.type, KICK_MESSAGE_TYPE);
    EXPECT_EQ(m.kind, 2);
    EXPECT_EQ(m.swapFrom, 255);
    for (int p = 0; p < 11; p++) EXPECT_EQ(m.order[p], mtKickOrder[0][p]) << p;
    netInterimSetRole(0);
}

// A side with nobody usable gives no kickers; nothing is moved out of its list.
TEST_F(KickOrder, NoUsablePlayerGivesNoKickers) {
    for (int pos = 0; pos < 11; pos++) unusable(0, pos);
    kickOrderOpen();
    EXPECT_EQ(kickerCount, 0);
    EXPECT_EQ(order(1), (std::array<uint8_t, 11>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}))
        << "the goalkeeper has no block to move into";
    for (int p = 11; p < 32; p++) EXPECT_EQ(mtKickOrder[1][p], p);
}

}  // namespace
