// Least bodies until the online match records are built: no pauses counted
// for anyone, the local node is player 0, the online overlay's state only
// kept, and the network is busy only when a test says so. The online pause's
// shared bytes are plain records; the countdown is a record that exists only
// in an online match; the pause request is kept as what would go to the peer.
#include "net/online/online.h"
#include "net/online/pauselink.h"
#include "net/transport/transport.h"

uint8_t onlPauseCountLeft[ONL_PLAYERS];
uint8_t reserve[ONL_RESERVE_BYTES];
uint8_t reserveFlip[ONL_RESERVE_BYTES];
uint32_t onlStatusWord;
uint8_t pauseUsed;
OnlPauseCalls onlPauseCalls;

namespace {
int gOverlayState;
int gNetBusy;

// The countdown panel of the online overlay.
struct Countdown {
    int value, mode, style, layout;
};
Countdown gCountdown;
int gTagLayout[2];

// Countdown seconds of rules 5, 6 and 7 at the first time setting.
constexpr int kRuleFirst = 5;
constexpr int kRuleSeconds[3] = {30, 15, 15};

bool overlayExists() { return onlIsOnlineMode() != 0 || netIsActive() != 0; }
}  // namespace

int onlLocalPlayerNumber() { return 0; }
void onlOverlaySetState(int state) { gOverlayState = state; }
int onlOverlayState() { return gOverlayState; }
int onlNetBusy() { return gNetBusy; }
void onlInterimSetNetBusy(int busy) { gNetBusy = busy ? 1 : 0; }

int onlCountdownSet(int value) {
    if (!overlayExists()) return 0;
    gCountdown.value = value < 0 ? 0 : value;
    return 1;
}
int onlCountdownGet() { return overlayExists() ? gCountdown.value : 0; }
int onlCountdownMode(int mode) {
    if (!overlayExists()) return 0;
    gCountdown.mode = mode;
    return 1;
}
int onlCountdownModeGet() { return gCountdown.mode; }
int onlCountdownStyle(int style) {
    if (!overlayExists()) return 0;
    gCountdown.style = style;
    return 1;
}
int onlCountdownVisible() { return overlayExists() && gCountdown.mode != 0 ? 1 : 0; }
int onlOverlayLayout(int preset) {
    if (!overlayExists() || preset < 0 || preset > 3) return 0;
    gCountdown.layout = preset;
    return 1;
}
// Seconds shown while the countdown is up: the in-match menus read it.
uint32_t onlTimerRemaining() { return onlCountdownVisible() ? uint32_t(gCountdown.value) : 0; }

int onlNameTag1SetLayout(int preset) {
    if (!overlayExists()) return 0;
    gTagLayout[0] = preset;
    return 1;
}
int onlNameTag2SetLayout(int preset) {
    if (!overlayExists()) return 0;
    gTagLayout[1] = preset;
    return 1;
}
int onlNameTag1Layout() { return overlayExists() ? gTagLayout[0] : 0; }
int onlNameTag2Layout() { return overlayExists() ? gTagLayout[1] : 0; }

int onlCountdownRule(int rule) {
    const int k = rule - kRuleFirst;
    return k >= 0 && k < 3 ? kRuleSeconds[k] : 0;
}

void onlPauseEndA() { onlPauseCalls.endA++; }
void onlPauseEndB() { onlPauseCalls.endB++; }

// The request holds the own pause: the peer learns it as the pause-wanted
// bit of its status word and the own pause-used bit.
int onlSendPauseRequest() {
    if (!netIsActive()) return 0;
    const int pid = netOwnPlayerId();
    onlStatusWord |= ONL_STATUS_PAUSE_PEER;
    pauseUsed = uint8_t(pauseUsed | 1u << (pid - 1));
    onlPauseCalls.pauseRequests++;
    onlInterimPauseRequestSent();
    return 1;
}

const char* onlPlayerName1() { return onlGetHostPlayerName(); }
const char* onlPlayerName2() { return onlGetGuestPlayerName(); }

void onlInterimPauseReset() {
    for (int i = 0; i < ONL_RESERVE_BYTES; i++) reserve[i] = reserveFlip[i] = 0;
    onlStatusWord = 0;
    pauseUsed = 0;
    onlPauseCalls = OnlPauseCalls{};
    gCountdown = Countdown{};
    gTagLayout[0] = gTagLayout[1] = 0;
}
