// Least bodies until the online services are built: the sockets start; online play hands back to the main menu;
// no lobby client, so the connection kind is 9; the online overlay, name tags, chat and timer stay idle.
#include "net/online/online.h"
#include "platform/host/system.h"
#include "runtime/modestack.h"

void onlNetBoot() { hostSocketsStartup(); }
void onlModeFrame() { sysModeSet(0, SYS_MODE_4_MAIN_MENU); }
namespace {
int gOnlineMode;
}  // namespace
int onlIsOnlineMode() { return gOnlineMode; }
void onlInterimSetOnlineMode(int on) { gOnlineMode = on; }

// No online match: no slot bytes have been exchanged.
uint8_t onlGetSentSlot(uint32_t) { return 0; }
uint8_t onlGetRecvSlot(uint32_t) { return 0; }
uint16_t onlMatchWord() { return 0; }
uint8_t onlPeerSituation() { return 0; }

uint32_t lbcConnectionKind() { return 9; }

uint32_t onlGetConnectionKind() { return lbcConnectionKind(); }
int onlInputBlocked() { return 0; }
int onlChatIsInputActive() { return 0; }
void onlTimeOverlayShow(int) {}
// The name tags draw nothing yet; whether they were asked to show is kept.
namespace {
uint8_t gNameTagShown[2];
}  // namespace
void onlNameTag1Show(int on) { gNameTagShown[0] = uint8_t(on ? 1 : 0); }
void onlNameTag2Show(int on) { gNameTagShown[1] = uint8_t(on ? 1 : 0); }
int onlNameTagShown(int tag) { return tag == 1 || tag == 2 ? gNameTagShown[tag - 1] : 0; }

int onlTimerShow(int) { return 0; }
int onlTimerSetCount(int) { return 0; }
int onlTimerGetCount() { return 0; }
int onlTimerSetLayout(int) { return 0; }
int onlTimerSetStyle(int) { return 0; }
int onlTimeLimit(int) { return 0; }
int onlNameTag1SetText(const char*) { return 0; }
int onlNameTag2SetText(const char*) { return 0; }
int onlNameTag1Blink(int) { return 0; }
int onlNameTag2Blink(int) { return 0; }
int onlNameTag1SetStyle(int) { return 0; }
int onlNameTag2SetStyle(int) { return 0; }
int onlNameTag1SetOffset(float) { return 0; }
int onlNameTag2SetOffset(float) { return 0; }
const char* onlGetHostPlayerName() { return nullptr; }
const char* onlGetGuestPlayerName() { return nullptr; }
int onlGetResultValue1() { return 0; }
int onlGetResultValue2() { return 0; }
void onlChatSetMode(int) {}
void onlChatOpen() {}
void onlChatClose() {}
void onlChatSetInput(int) {}
int onlChatInputActive() { return 0; }
void onlChatSetVisible(int) {}
void onlChatSetDepth(float) {}
int onlChatHandOver() { return 1; }
int onlChatHandOverDone() { return 0; }
namespace {
int gChatOwnsGuide;
}  // namespace
int onlChatOwnsGuide() { return gChatOwnsGuide; }
void onlInterimSetChatOwnsGuide(int on) { gChatOwnsGuide = on; }
int onlResultStepByKind() { return 1; }
int onlSessionSideByte() { return 0; }
int onlSessionLeaveByte() { return 0; }
uint32_t onlPeerStatusWord(int) { return 0; }
namespace {
OnlPointsInfo gPointsInfo[2];
}  // namespace
void onlLobbyPointsInfo(int side, OnlPointsInfo* out) {
    if (out) *out = gPointsInfo[side & 1];
}
void onlInterimSetPointsInfo(int side, const OnlPointsInfo* info) { gPointsInfo[side & 1] = info ? *info : OnlPointsInfo{}; }
