// Least body until the transport is built: no network match runs unless a
// test says so; a test's loopback peer stands in player 1's list entry, its
// pad commands written as pad 1's.
#include "net/transport/transport.h"

#include <cstring>

#include "net/transport/padlink.h"

namespace {
// The match flag and the role are separate state, and the host and client answers need both, so
// the own player's id and side depend on the pair.
int gActive;
int gLoopbackPeer;  // the loopback peer is there (player 1 in the list)
int gRole;  // 1 host, 2 client
uint8_t gReady[2];  // the host's record and the client's
int32_t gLastJobId;
NetExitJob gJobs[8];
// Runs parallel to gJobs. An id of 0 marks the slot as free, whatever gJobs holds there.
int32_t gJobIds[8];
}
uint32_t NetSharedSeed;
uint8_t netPadExchangeOn;
uint8_t netSyncModeByte;
NetEventBlock netEvents;
uint32_t netKickValue;
uint16_t netKickDirWord;
uint32_t netInterimRaises[32];

namespace {
// The own player's events and the few of the other player's that are seen.
void initEventMasks() {
    const int own = netOwnPlayerId() - 1;
    netEvents.enabled[own] = 0x1E03FFFFu;
    // The xor flips index 0 to 1 and 1 to 0. The mask 0x401A lets events 1, 3, 4 and 14 of the
    // other player be seen.
    netEvents.enabled[own ^ 1] = 0x401Au;
}
}
int netIsActive() { return gActive; }
// Activity without a role is possible: then neither the host nor the client answers 1, and the own
// player counts as 1.
void netInterimSetActive(int on) { gActive = on; }
void netInterimSetRole(int role) {
    gRole = role == 1 || role == 2 ? role : 0;
    gActive = gRole != 0;
    initEventMasks();
}

uint8_t netLinkState;
uint8_t netClientFrozen;
uint16_t netPeerFrame;
uint16_t netResendTimer;
float netLinkDelay;

int netIsHost() { return gActive && gRole == 1; }
int netIsClient() { return gActive && gRole == 2; }
void netChangeSituation(uint8_t) {}
int netMatchFrameGate() { return 0; }
void netTrackAgreement() {}
void netClientWaitStep() {}
void netResetFrameCounters() {}
void netMatchSendStep() {}
void netSyncFrameHost() {}
void netSyncFrame() {}
void netLinkTimerStep() {}
void netStateExchangeStep(int) {}
float netFrameScale(int) { return 1.0f; }
float netGetBallTimeFactor(int object) { return netFrameScale(object); }
uint8_t netSyncByte;
void netQueuePacketBuilder(NetPacketBuilder, NetPacketReady, int) {}
void netFillBlock32(uint8_t*) {}
void netStoreSeedPair(uint16_t, uint16_t) {}
void netOnSituationStart() {}

int netAllPeersReady() { return gReady[0] && gReady[1]; }
void netResetPeerReady() {
    gReady[0] = gReady[1] = 0;
    // Only the host's record comes back by itself, so readiness of both stays 0 until
    // netInterimSetPeerReady marks the client's.
    if (netIsHost()) gReady[0] = 1;
}
void netInterimSetPeerReady(int ready) { gReady[0] = gReady[1] = uint8_t(ready ? 1 : 0); }

int32_t netAddExitJob(NetExitJob routine) {
    // Ids stay positive: after 0x7FFFFFFF the count starts again at 1, because 0 means both a free
    // slot and a failed add.
    gLastJobId = gLastJobId <= 0 || gLastJobId == 0x7FFFFFFF ? 1 : gLastJobId + 1;
    for (int i = 0; i < 8; i++)
        if (!gJobIds[i]) {
            gJobs[i] = routine;
            gJobIds[i] = gLastJobId;
            return gLastJobId;
        }
    // All eight slots are taken; the routine is not kept.
    return 0;
}
int netCancelExitJob(int32_t id) {
    for (int i = 0; i < 8; i++)
        if (id && gJobIds[i] == id) {
            gJobs[i] = nullptr;
            gJobIds[i] = 0;
            return 1;
        }
    return 0;
}

int netInterimRunExitJobs() {
    int n = 0;
    for (int i = 0; i < 8; i++) {
        if (!gJobIds[i]) continue;
        const NetExitJob job = gJobs[i];
        // The slot is emptied before the call, so a job cannot run twice and may add another. One
        // added by the job in slot 0 lands in slot 0 again, already passed, and waits for the next
        // run.
        gJobs[i] = nullptr;
        gJobIds[i] = 0;
        if (job) job();
        n++;
    }
    return n;
}

void netSetPadExchange(int on) { netPadExchangeOn = uint8_t(on ? 1 : 0); }
uint32_t netSetSyncMode(uint8_t mode) {
    netSyncModeByte = mode;
    const int pid = netOwnPlayerId();
    // Raises the own player's event 6 with value 0, then consumes event 1. The answer is 1 only if
    // event 1 was up, and a repeat call gets 0 until it is raised again.
    netRaiseEvent(&netEvents, 0, pid, 6, 0, 0);
    return netCheckEvent(&netEvents, 0, pid, 1, 1);
}

int netOwnPlayerId() { return netIsClient() ? 2 : 1; }
int netOwnSide() { return netIsClient() ? 1 : 0; }

uint32_t netRaiseEvent(NetEventBlock* b, int maskMode, int pid, uint32_t bit, int force, uint8_t value) {
    if (!b || bit > 31 || pid < 1 || pid > 2) return 0;
    const int k = pid - 1;
    const bool own = pid == netOwnPlayerId();
    if (!force) {
        const uint32_t up = b->raised[k] & b->enabled[k];
        const bool isUp = maskMode ? (up & bit & 0xFFu) != 0 : (up >> bit) & 1u;
        // An event already up is refused, except that the own player may change its value: event 3
        // up with value 5 refuses another 5, but takes 6 and returns 1.
        if (isUp && (!own || maskMode || b->value[bit] == value)) return 0;
    }
    // In mask mode the argument is the mask itself: 3 covers events 0 and 1, while in plain mode 3
    // gives 0x08.
    const uint32_t m = maskMode ? (bit & 0xFFu) : (1u << bit);
    b->raised[k] |= m;
    if (own && !maskMode) b->value[bit] = value;
    b->toSend[k] |= m;
    if (!maskMode) netInterimRaises[bit]++;
    return 1;
}
uint32_t netCheckEvent(NetEventBlock* b, int maskMode, int pid, uint32_t bit, int consume) {
    if (!b || pid < 1 || pid > 2) return 0;
    const int k = pid - 1;
    if (maskMode) {
        // With enabled 0x1A, raised 0x0A and an asked mask of 0x03, the answer is 0x02. Consuming
        // it leaves 0x08 raised.
        const uint32_t m = b->enabled[k] & b->raised[k] & bit;
        if (consume) b->raised[k] &= ~m;
        return m;
    }
    if (bit > 31 || !((b->enabled[k] & b->raised[k]) >> bit & 1u)) return 0;
    if (consume) {
        b->raised[k] &= ~(1u << bit);
        b->value[bit] = 0;
    }
    return 1;
}

uint32_t netSyncRandom(uint32_t n) {
    // The product needs 64 bits before it is cut to 32. From state 0 the next state is 932059691 %
    // 100057459 = 31542560, and n = 100 then answers 60.
    NetSharedSeed = uint32_t((uint64_t(NetSharedSeed) * 248747959u + 932059691u) & 0xFFFFFFFFu) % 100057459u;
    // A zero n answers 0 but has still advanced the state, so such a call counts as a draw in the
    // shared order.
    return n ? NetSharedSeed % n : 0;
}

uint32_t netAutoCommand(int) { return 0; }
int netSendMemberList() { return 0; }
void netSendReady() {}

void netInterimReset() {
    gActive = gRole = 0;
    gReady[0] = gReady[1] = 0;
    gLastJobId = 0;
    std::memset(gJobs, 0, sizeof gJobs);
    std::memset(gJobIds, 0, sizeof gJobIds);
    NetSharedSeed = 0;
    netPadExchangeOn = netSyncModeByte = 0;
    netEvents = NetEventBlock{};
    std::memset(netInterimRaises, 0, sizeof netInterimRaises);
    // Must follow the clearing of the role and of netEvents: it sets the masks for player 1 as the
    // own player, and clearing the block afterwards would wipe them.
    initEventMasks();
    netKickValue = 0;
    netKickDirWord = 0;
    netClientFrozen = 0;
    netResendTimer = 0;
    netSideFlagsReset();
    gLoopbackPeer = 0;
}

// The loopback peer: a test's second player, present in the local side's
// player list as entry 1, whose pad commands it writes as pad 1's.
void netInterimSetLoopbackPeer(int on) { gLoopbackPeer = on ? 1 : 0; }
int netPlayerLookup(int player) { return player == 1 && gLoopbackPeer ? 1 : -1; }
