/*
 * Runs the screen on which both sides arrange the order of their penalty kickers. kickOrderFrame
 * reads request bits from a HUD word, opens or closes the screen and, while it runs, steps both
 * sides through browse, choose partner, confirm and done. A place in the list leads through
 * mtKickOrder to a roster position, and through the team's roster to a squad slot, so a swap
 * changes either the order or the roster itself. Online, the own side is played from pad 0, the
 * other side's cursor comes from messages, and the end is read from the peer status word.
 * kickOrderReset must run before opening, since it sets the default order and the list mode.
 */
#include "matchui/result/kickorder.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "match/control/padcontrol.h"
#include "match/core/hud.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/result/kickorderview.h"
#include "net/online/online.h"
#include "net/transport/netstate.h"
#include "net/transport/peerpacket.h"
#include "net/transport/transport.h"
#include "platform/win32/pad.h"
#include "runtime/task.h"
#include "runtime/view.h"
#include "sound/sound.h"

KickOrderSide kickOrderSides[2];
KickOrderRow kickOrderRows[2][KICK_ROWS];
// Kicking places per side, the same for both. Places from this number on are in the list but
// outside the kicking block.
uint8_t kickerCount;
uint8_t kickOrderScreenOpen;
uint8_t kickOrderLongList;

// The footers start with a button glyph: escape 0x11, kb the cancel button,
// ka the decide button.
const KickOrderLabels kKickOrderLabels[KICK_LABELS] = {
    {"P.K.", "\x11kb Exit", "\x11kb Reconfigure", "\x11ka Begin PK"},
    {"PEN.", "\x11kb Sortie", "\x11kb Reconfigurer", "\x11ka Commencer P\xC3\xA9n."},
    {"EMS", "\x11kb Ende", "\x11kb Rekonfigurieren", "\x11ka 11m starten."},
    {"Rigori", "\x11kb Esci.", "\x11kb Riconfigura", "\x11ka Inizia Rigori"},
    {"LP", "\x11kb Salir", "\x11kb Reconfigurar", "\x11ka Inicio Penal"},
    {"PK", "\x11kb 設定終了", "お待ちください(\x11kb:再設定)", "\x11ka PK開始"},
    {"P.K.", "\x11kb 종료", "\x11kb 재구성", "\x11ka 승부차기 시작"},
};
const KickOrderLabels* kickOrderLabels = &kKickOrderLabels[0];

namespace {

constexpr uint32_t SND_MOVE = 0x8400F802, SND_DECIDE = 0x84008400, SND_CANCEL = 0x84008401, SND_REFUSED = 0x8C008005;
constexpr uint32_t BTN_UP = 0x10, BTN_DOWN = 0x40, BTN_DECIDE = 0x4000, BTN_CANCEL = 0x1000;
constexpr int REPEAT_UP = 18, REPEAT_DOWN = 19;  // the further repeat directions
constexpr int kRequestWord = 49;
constexpr uint32_t REQ_PENDING = 1u << 0, REQ_OPEN = 1u << 1, REQ_RUNNING = 1u << 2, REQ_CLOSE = 1u << 3;
constexpr uint32_t kGameModeLongList = 7;
constexpr uint8_t kKeeperRoster = 0;  // roster position 0 is the goalkeeper's
constexpr uint8_t MSG_STATE = 2, MSG_CONFIRMED = 3;
constexpr uint32_t kPeerConfirmed = 0x8003;
constexpr uint32_t kSendEvery = 10;  // frames between the state messages
constexpr int kToHost = 9;
constexpr int kAllPeers = -1;

bool online() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }
int sideOf(int side) { return side & 1; }
// Gives a roster position, not a squad slot. The mask keeps the index inside the 32 entries of a
// side.
uint8_t& orderAt(int side, int p) { return mtKickOrder[sideOf(side)][p & 31]; }
uint8_t slotAt(int side, int p) { return mtTeamBlock[sideOf(side)].roster[orderAt(side, p) & 31]; }
bool usableAt(int side, int p) {
    const uint8_t slot = slotAt(side, p);
    // The slot is checked first because a roster entry can lie outside the squad, and would then
    // read past the side's records.
    return slot < MT_SQUAD_SLOTS && mtSquad[sideOf(side) * MT_SQUAD_SLOTS + slot].usable;
}
bool keeperAt(int side, int p) { return orderAt(side, p) == kKeeperRoster; }

// Clearing stateEntered makes the next kickOrderSideStep run the new state's entry work.
void enter(KickOrderSide& s, uint8_t state) {
    s.state = state;
    s.stateEntered = 0;
}

void sendState(int side, uint8_t kind) {
    KickOrderMessage m{};
    m.type = KICK_MESSAGE_TYPE;
    m.sender = uint16_t(netGetLocalNode()->playerId & 0xFFFF);
    m.kind = kind;
    m.cursor = kickOrderSides[sideOf(side)].cursor;
    m.swapFrom = kickOrderSides[sideOf(side)].swapFrom;
    for (int p = 0; p < KICK_ROWS; p++) m.order[p] = orderAt(side, p);
    // The host sends to all peers, any other player only to the host.
    netSend(netIsHost() ? kAllPeers : kToHost, 0, &m, sizeof m);
}

// The long list stops at its ends, the short one wraps round. The sum is made in an int because
// one step up from 0 would turn into 255 in the byte-sized cursor.
void moveCursor(KickOrderSide& s, int step) {
    const int last = s.count ? s.count - 1 : 0;
    int c = s.cursor + step;
    if (kickOrderLongList)
        c = std::clamp(c, 0, last);
    else if (c > last)
        c = 0;
    else if (c < 0)
        c = last;
    s.cursor = uint8_t(c);
    // Scrolls just far enough to keep the cursor in view. Moving from the last visible row to
    // place KICK_ROWS turns scroll 0 into 1, and the cursor stays on the bottom row.
    if (s.cursor < s.scroll) s.scroll = s.cursor;
    if (s.cursor > s.scroll + KICK_ROWS - 1) s.scroll = uint8_t(s.cursor - (KICK_ROWS - 1));
    s.cursorY = int16_t((s.cursor - s.scroll) * KICK_ROW_HEIGHT + 1);
    SD_call(SND_MOVE);
}

void kickOrderSideInput(int side, KickOrderSide& s, bool decide, bool cancel);

}  // namespace

// Online the other side gets KICK_NO_PAD, as does an offline side that no pad controls. Such a
// side counts as done as soon as it is stepped.
uint8_t kickOrderSidePad(int side) {
    if (online()) return sideOf(side) == netOwnSide() ? 0 : KICK_NO_PAD;
    for (const PadControlRecord& r : PadControlRecords)
        if (r.padSlot < KICK_NO_PAD && r.team == sideOf(side)) return r.padSlot;
    return KICK_NO_PAD;
}

void kickOrderInitSide(int side) {
    KickOrderSide& s = kickOrderSides[sideOf(side)];
    s = KickOrderSide{};
    s.pad = kickOrderSidePad(side);
    s.state = KICK_0_BROWSE;
    s.swapFrom = KICK_NO_SWAP;
    // Skipped when every place kicks, as in the long list. kickerCount must therefore be final
    // before this is called.
    if (kickerCount < KICK_ROWS) {
        // Unusable players go behind the usable ones, each group keeping its order.
        int end = KICK_ROWS - 1;
        // Works from the back, and end marks the last place not yet taken by an unusable player.
        // With b and d unusable, A b C d keeps d at the end, then moves b behind C, giving A C b
        // d.
        for (int p = KICK_ROWS - 1; p >= 0; p--) {
            if (usableAt(side, p)) continue;
            for (int k = p; k < end; k++) std::swap(orderAt(side, k), orderAt(side, k + 1));
            end--;
        }
        // A goalkeeper outside the kicking block kicks last of it.
        if (kickerCount > 0)
            for (int p = kickerCount; p < KICK_ROWS; p++) {
                if (!keeperAt(side, p)) continue;
                // Moves him up one place at a time, so the players he passes each drop by one.
                // With 5 kickers and the goalkeeper at place 7 he ends at place 4, and the old 4,
                // 5 and 6 become 5, 6 and 7.
                for (int k = p; k > kickerCount - 1; k--) std::swap(orderAt(side, k), orderAt(side, k - 1));
            }
    }
    s.count = KICK_ROWS;
    if (kickOrderLongList) {
        // The long list shows the whole squad, so its length is the number of slots that aren't
        // empty.
        int absent = 0;
        for (int slot = 0; slot < MT_SQUAD_SLOTS; slot++) absent += mtSquad[sideOf(side) * MT_SQUAD_SLOTS + slot].empty ? 1 : 0;
        s.count = uint8_t(MT_SQUAD_SLOTS - absent);
    }
    s.cursorY = 1;
}

void kickOrderOpen() {
    kickerCount = KICK_ROWS;
    if (!kickOrderLongList)
        for (int side = 0; side < 2; side++) {
            int usable = 0;
            for (int pos = 0; pos < KICK_ROWS; pos++) {
                const uint8_t slot = mtTeamBlock[side].roster[pos];
                usable += slot < MT_SQUAD_SLOTS && mtSquad[side * MT_SQUAD_SLOTS + slot].usable ? 1 : 0;
            }
            // The smaller number of usable players counts for both sides: with 11 against 9, each
            // side has 9 kicking places.
            kickerCount = uint8_t(std::min<int>(kickerCount, usable));
        }
    kickOrderInitSide(0);
    kickOrderInitSide(1);
    kickOrderDrawRows(0);
    kickOrderDrawRows(1);
    kickOrderScreenOpen = 1;
    kickOrderViewBuild();
}

// mtKickOrder is left alone, so the arranged order outlives the screen.
void kickOrderClose() {
    kickOrderViewDestroy();
    kickOrderScreenOpen = 0;
    kickerCount = 0;
    kickOrderSides[0] = kickOrderSides[1] = KickOrderSide{};
}

void kickOrderReset() {
    // Fills the first KICK_ROWS places in reverse, which puts roster position 0, the goalkeeper,
    // last among them. Places behind them map to themselves.
    for (int side = 0; side < 2; side++)
        for (int p = 0; p < 32; p++) mtKickOrder[side][p] = uint8_t(p < KICK_ROWS ? KICK_ROWS - 1 - p : p);
    kickOrderClose();
    const uint32_t language = sysGetLanguage(SYS_LANG_TEXT);
    // An unknown language keeps the labels that were set before.
    if (language < uint32_t(KICK_LABELS)) kickOrderLabels = &kKickOrderLabels[language];
    kickOrderLongList = mtGameModeWord == kGameModeLongList ? 1 : 0;
}

void kickOrderCloseAndClear() { kickOrderClose(); }

// Answers 0 and changes nothing when the swap is refused. Choosing the same usable row twice
// normally counts as a swap that changes nothing, which takes the player back to browsing.
int kickOrderSwap(int side) {
    KickOrderSide& s = kickOrderSides[sideOf(side)];
    const int a = s.cursor, b = s.swapFrom;
    if (a >= 32 || b >= 32 || !usableAt(side, a) || !usableAt(side, b)) return 0;
    if (a < KICK_ROWS && b < KICK_ROWS) {
        // Between two listed places the goalkeeper may move only within the kicking block; a swap
        // that would take him out of it is refused.
        if ((keeperAt(side, a) && b >= kickerCount) || (keeperAt(side, b) && a >= kickerCount)) return 0;
        std::swap(orderAt(side, a), orderAt(side, b));
    } else {
        // A bench player comes into the eleven.
        uint8_t* roster = mtTeamBlock[sideOf(side)].roster;
        // Swaps the roster entries and leaves the order as it is, so the incoming player takes
        // over the kicking place too. If place 2 holds position 8 and place 20 holds position 20,
        // roster entries 8 and 20 change places and the newcomer kicks at place 2.
        std::swap(roster[orderAt(side, a) & 31], roster[orderAt(side, b) & 31]);
        mtTeamChanged = 1;
    }
    kickOrderDrawRows(side);
    return 1;
}

void kickOrderSideStep(int side) {
    KickOrderSide& s = kickOrderSides[sideOf(side)];
    if (s.pad >= KICK_NO_PAD) {
        // Set on every step, so a side without a pad never holds up the other.
        s.state = KICK_3_DONE;
        return;
    }
    const int pad = s.pad;
    const uint32_t repeat = padGetRepeat(pad), trig = padGetTrig(pad);
    const bool up = (repeat & BTN_UP) || padRepeatBitX(pad, REPEAT_UP);
    const bool down = (repeat & BTN_DOWN) || padRepeatBitX(pad, REPEAT_DOWN);
    const bool decide = trig & BTN_DECIDE, cancel = trig & BTN_CANCEL;
    const uint8_t before = s.state, cursorBefore = s.cursor, swapBefore = s.swapFrom;
    const uint32_t shownBefore = s.cursorShown;
    // Entry work comes before the cursor moves: in the partner state swapFrom has to take the row
    // that was decided on, not the one moved to in the same frame.
    if (!s.stateEntered) {
        if (s.state == KICK_0_BROWSE) s.cursorShown = 1;
        if (s.state == KICK_1_PARTNER) s.swapFrom = s.cursor;
        s.stateEntered = 1;
    }
    if (s.state == KICK_0_BROWSE || s.state == KICK_1_PARTNER) {
        if (down) moveCursor(s, 1);
        else if (up) moveCursor(s, -1);
    }
    kickOrderSideInput(side, s, decide, cancel);
    // Rows are redrawn only when something visible has changed. A successful swap also redraws
    // them itself.
    if (s.state != before || s.cursor != cursorBefore || s.swapFrom != swapBefore || s.cursorShown != shownBefore)
        kickOrderDrawRows(side);
}

namespace {
void kickOrderSideInput(int side, KickOrderSide& s, bool decide, bool cancel) {
    switch (s.state) {
    case KICK_0_BROWSE:
        if (decide) {
            SD_call(SND_DECIDE);
            enter(s, KICK_1_PARTNER);
        } else if (cancel) {
            SD_call(SND_CANCEL);
            // Cancel while browsing means the arranging is finished. The list goes back to its top
            // with the cursor hidden, and the cursor returns when browsing is entered again.
            s.cursor = s.scroll = 0;
            s.cursorY = 1;
            s.cursorShown = 0;
            enter(s, KICK_2_CONFIRM);
        }
        return;
    case KICK_1_PARTNER:
        if (decide) {
            if (kickOrderSwap(side)) {
                SD_call(SND_DECIDE);
                s.swapFrom = KICK_NO_SWAP;
                enter(s, KICK_0_BROWSE);
            } else {
                // The state and swapFrom stay as they are, so another partner can be tried at
                // once.
                SD_call(SND_REFUSED);
            }
        } else if (cancel) {
            SD_call(SND_CANCEL);
            s.swapFrom = KICK_NO_SWAP;
            enter(s, KICK_0_BROWSE);
        }
        return;
    case KICK_2_CONFIRM:
        if (decide) {
            if (online() && sideOf(side) == netOwnSide()) sendState(side, MSG_CONFIRMED);
            SD_call(SND_DECIDE);
            enter(s, KICK_3_DONE);
        } else if (cancel) {
            SD_call(SND_CANCEL);
            enter(s, KICK_0_BROWSE);
        }
        return;
    default:
        // A side that is done can still go back to browsing, as long as the screen is being
        // stepped.
        if (cancel) {
            SD_call(SND_CANCEL);
            enter(s, KICK_0_BROWSE);
        }
        return;
    }
}
}  // namespace

// Not a mere query: it reads the pads and advances both sides, so it has to be called once per
// frame.
int kickOrderDone() {
    kickOrderSideStep(0);
    kickOrderSideStep(1);
    if (!online()) return kickOrderSides[0].state == KICK_3_DONE && kickOrderSides[1].state == KICK_3_DONE ? 1 : 0;
    const bool confirmed = onlPeerStatusWord(netOwnPlayerId()) == kPeerConfirmed;
    // The state goes out every tenth frame, and also in a frame that finds the confirmation, so a
    // last update is sent before the screen stops running.
    if (confirmed || taskFrameCountGet() % kSendEvery == 0) sendState(netOwnSide(), MSG_STATE);
    return confirmed ? 1 : 0;
}

void kickOrderReceive(const uint8_t* message, uint32_t size) {
    // Short messages are dropped before the copy. Copying into a local also avoids reading the
    // struct from an unaligned buffer.
    if (!message || size < sizeof(KickOrderMessage)) return;
    KickOrderMessage m;
    std::memcpy(&m, message, sizeof m);
    // Confirmations are passed over here; the end is taken from the peer status word in
    // kickOrderDone.
    if (m.type != KICK_MESSAGE_TYPE || m.kind != MSG_STATE) return;
    const int peer = netOwnSide() ^ 1;
    KickOrderSide& s = kickOrderSides[peer];
    // A peer's cursor past the list is kept at its end.
    s.cursor = s.count ? std::min<uint8_t>(m.cursor, uint8_t(s.count - 1)) : 0;
    s.swapFrom = m.swapFrom < s.count ? m.swapFrom : KICK_NO_SWAP;
    kickOrderDrawRows(peer);
}

void kickOrderFrame() {
    uint32_t& w = mtHud.w[kRequestWord];
    if (!(w & REQ_PENDING)) return;
    // Close is tested first, so it wins over an open request in the same frame, and it clears all
    // four bits.
    if (w & REQ_CLOSE) {
        if (kickOrderScreenOpen) kickOrderClose();
        w &= ~(REQ_PENDING | REQ_OPEN | REQ_RUNNING | REQ_CLOSE);
        return;
    }
    if (w & REQ_OPEN) {
        if (!kickOrderScreenOpen) kickOrderOpen();
        // Turns the open request into the running state, so the sides are stepped already in this
        // frame.
        w = (w & ~(REQ_OPEN | REQ_CLOSE)) | REQ_RUNNING;
    }
    // Only the running bit is cleared. The pending bit stays and the screen remains open, without
    // input, until a close request comes.
    if ((w & (REQ_OPEN | REQ_RUNNING)) && kickOrderDone()) w &= ~REQ_RUNNING;
}

void kickOrderDrawRows(int side) {
    static constexpr uint8_t kUsable[3] = {0, 0, 0}, kUnusable[3] = {128, 128, 128};
    static constexpr uint8_t kSwap[3] = {0xA0, 0xA0, 0x00}, kCursor[3] = {255, 255, 255}, kCursorOnSwap[3] = {0xF0, 0xF0, 0x00};
    const KickOrderSide& s = kickOrderSides[sideOf(side)];
    for (int row = 0; row < KICK_ROWS; row++) {
        KickOrderRow& r = kickOrderRows[sideOf(side)][row];
        const int p = s.scroll + row;
        // Rows past the end of the list are blanked with slot 255, and 32 is the size of a side's
        // order table.
        if (p >= s.count || p >= 32) {
            r = KickOrderRow{255, {0, 0, 0}};
            continue;
        }
        r.slot = slotAt(side, p);
        const bool onSwap = p == s.swapFrom, onCursor = s.cursorShown && p == s.cursor;
        // The cursor outranks the swap mark, and the mark outranks usability. A row that has both
        // cursor and mark gets a colour of its own.
        const uint8_t* c = onCursor ? (onSwap ? kCursorOnSwap : kCursor) : onSwap ? kSwap : usableAt(side, p) ? kUsable : kUnusable;
        std::memcpy(r.rgb, c, 3);
    }
    kickOrderViewSide(side);
}

float kickOrderScrollFraction(int side) {
    const KickOrderSide& s = kickOrderSides[sideOf(side)];
    // A list that fits the rows never scrolls.
    if (!kickOrderLongList || s.count <= KICK_ROWS) return 0.0f;
    // Runs from 0 at the top to 1 at the end. With four places more than there are rows, scroll 1
    // gives 0.25. The early return also keeps the divisor from being zero.
    return float(s.scroll * KICK_ROW_HEIGHT) / float((s.count - KICK_ROWS) * KICK_ROW_HEIGHT);
}

const char* kickOrderFooterText(int side) {
    const KickOrderSide& s = kickOrderSides[sideOf(side)];
    switch (s.state) {
    case KICK_0_BROWSE:
    case KICK_1_PARTNER: return kickOrderLabels->browse;
    case KICK_2_CONFIRM: return kickOrderLabels->begin;
    // The waiting text is shown only while the other side is still arranging.
    default: return kickOrderSides[sideOf(side) ^ 1].state == KICK_3_DONE ? "" : kickOrderLabels->waiting;
    }
}

// Unlike kickOrderReset, this leaves mtKickOrder untouched and sets labels and list mode to fixed
// values, whatever the language or game mode.
void kickOrderTestReset() {
    kickOrderClose();
    kickOrderLabels = &kKickOrderLabels[0];
    kickOrderLongList = 0;
}
