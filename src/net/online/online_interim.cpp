// Least bodies until the online services are built: the sockets start; online play hands back to the main menu;
// no lobby client, so the connection kind is 9; the online overlay, name tags, chat and timer stay idle.
#include "net/online/online.h"
#include "platform/host/system.h"
#include "runtime/modestack.h"

void onlNetBoot() { hostSocketsStartup(); }
void onlModeFrame() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }
int onlIsOnlineMode() { return 0; }

// No online match: no slot bytes have been exchanged.
uint8_t onlGetSentSlot(uint32_t) { return 0; }
uint8_t onlGetRecvSlot(uint32_t) { return 0; }
uint16_t onlMatchWord() { return 0; }
uint8_t onlPeerSituation() { return 0; }

uint32_t lbcConnectionKind() { return 9; }

uint32_t onlGetConnectionKind() { return lbcConnectionKind(); }
int onlInputBlocked() { return 0; }
int onlChatIsInputActive() { return 0; }
uint32_t onlTimerRemaining() { return 0; }
void onlTimeOverlayShow(int) {}
void onlNameTag1Show(int) {}
void onlNameTag2Show(int) {}
