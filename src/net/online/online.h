// Online-service calls made by the runtime.
#pragma once

void onlNetBoot();      // last step of the boot
void onlModeFrame();    // top-level mode 15
int onlIsOnlineMode();
void onlInterimSetOnlineMode(int on);  // interim test hook: online mode on (1) or off
#include <cstdint>

// Roster slot byte of squad slot i (0..31) for the local and the remote side
// of an online match; 0 outside 0..31.
uint8_t onlGetSentSlot(uint32_t i);
uint8_t onlGetRecvSlot(uint32_t i);
// The sender's network match word of peer packets, and the situation the peer announced last.
uint16_t onlMatchWord();
uint8_t onlPeerSituation();

// The online connection kind: 9 without a lobby client.
uint32_t lbcConnectionKind();
uint32_t onlGetConnectionKind();  // the same, as the match modes ask it
// The online overlay, name tags and chat while no online match runs: idle.
int onlInputBlocked();            // 1 while the online layer owns the pads
int onlNetBusy();                 // 1 while the online network busy flag is set
void onlInterimSetNetBusy(int busy);  // tests
int onlChatIsInputActive();
uint32_t onlTimerRemaining();     // seconds; 0 while the overlay is off
void onlTimeOverlayShow(int on);
void onlNameTag1Show(int on);
void onlNameTag2Show(int on);
int onlNameTagShown(int tag);  // 1 or 2: as last shown or hidden
// The online pause: the pauses each player of the match has left (a byte per
// player, by the local node's player number) and the online overlay's state
// (2 as a pause ends).
constexpr int ONL_PLAYERS = 4;
extern uint8_t onlPauseCountLeft[ONL_PLAYERS];
int onlLocalPlayerNumber();
void onlOverlaySetState(int state);
int onlOverlayState();
// The online overlay's count-down, name tags and chat as the in-match menus
// drive them (each idle, answering 0, while the overlay is not active).
int onlTimerShow(int on);
int onlTimerSetCount(int seconds);
int onlTimerGetCount();
int onlTimerSetLayout(int preset);
int onlTimerSetStyle(int style);
int onlTimeLimit(int kind);
int onlNameTag1SetText(const char* text);
int onlNameTag2SetText(const char* text);
int onlNameTag1Blink(int on);
int onlNameTag2Blink(int on);
int onlNameTag1SetLayout(int preset);
int onlNameTag2SetLayout(int preset);
int onlNameTag1SetStyle(int style);
int onlNameTag2SetStyle(int style);
int onlNameTag1SetOffset(float offset);
int onlNameTag2SetOffset(float offset);
const char* onlGetHostPlayerName();
const char* onlGetGuestPlayerName();
int onlGetResultValue1();
int onlGetResultValue2();
void onlChatSetMode(int mode);
void onlChatOpen();
void onlChatClose();
void onlChatSetInput(int on);
int onlChatInputActive();
void onlChatSetVisible(int on);
void onlChatSetDepth(float z);
int onlChatHandOver();
int onlChatHandOverDone();
int onlChatOwnsGuide();  // the chat window shows its own keys in the button guide
void onlInterimSetChatOwnsGuide(int on);
int onlResultStepByKind();
int onlSessionSideByte();   // bit 0: the side of this peer
int onlSessionLeaveByte();  // negative once a peer has left
uint32_t onlPeerStatusWord(int player);
// The lobby's reads for the points panel, by the host's side: the own or the
// opponent's name (null when empty) and that player's old and new rank.
struct OnlPointsInfo {
    const char* name;
    int32_t oldRank, newRank;
};
void onlLobbyPointsInfo(int side, OnlPointsInfo* out);
void onlInterimSetPointsInfo(int side, const OnlPointsInfo* info);  // interim test hook
// The online pause's shared bytes: the reservation count of each player
// (index = player id 1 or 2, 0..9) with index 0 the pause's shared state (0
// idle, 2 an online pause runs), a toggling byte per player beside them, the
// online status word and the pause-used bits (bit player id - 1).
constexpr int ONL_RESERVE_BYTES = 3;
extern uint8_t reserve[ONL_RESERVE_BYTES];
extern uint8_t reserveFlip[ONL_RESERVE_BYTES];
enum : uint32_t {
    ONL_STATUS_RESUMED = 0x80,       ///< the peers' resume hand-shake is complete
    ONL_STATUS_MAY_PAUSE = 0x200,    ///< with 0x800: the pause may start now
    ONL_STATUS_PAUSE_PEER = 0x400,   ///< a pause is wanted, one bit per origin
    ONL_STATUS_PAUSE_OWN = 0x800,
};
extern uint32_t onlStatusWord;
extern uint8_t pauseUsed;
// The online overlay's countdown: each answers 0 and does nothing while the
// overlay does not exist (no online match).
int onlCountdownSet(int value);  // below 0 clears it
int onlCountdownGet();
int onlCountdownMode(int mode);  // 0 hides, else shows in that mode
int onlCountdownStyle(int style);
int onlCountdownVisible();
int onlOverlayLayout(int preset);  // 0..3
int onlNameTag1Layout();
int onlNameTag2Layout();
int onlCountdownModeGet();  // tests: the mode last set
// Countdown seconds of the current online mode for rules 5, 6 and 7.
int onlCountdownRule(int rule);
void onlPauseEndA();
void onlPauseEndB();
int onlSendPauseRequest();  // 1 when sent
// Sends the own side's line-up packet to the peer; -1 when refused (a
// packet of 0 or more than ONL_LINEUP_PACKET_MAX bytes, a link that failed).
constexpr int ONL_LINEUP_PACKET_MAX = 64;
int onlSendLineup(const uint8_t* packet, int bytes);
const char* onlPlayerName1();
const char* onlPlayerName2();
// What the least bodies were asked (tests).
struct OnlPauseCalls {
    uint32_t pauseRequests, endA, endB;
};
extern OnlPauseCalls onlPauseCalls;
void onlInterimPauseReset();  // tests: the shared bytes, the countdown and the calls cleared
