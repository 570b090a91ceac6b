// The match presentation's pieces the in-match menus call that its own
// screens give no routine for: the chat screen, the result page's per-frame
// hooks and clean-up calls, the waiting dialog's polls and starts, the pause
// owners and the overlay element's visibility. Offline they have nothing to
// do; each keeps the state its callers read back.
#include "matchui/menupages.h"

#include "matchui/result/resultview.h"
#include "net/transport/transport.h"

uint8_t mpWaitByte;

namespace {
constexpr uint16_t kNoOwner = 65535;
constexpr uint8_t kElementShown = 1u << 5, kElementSuppressed = 1u << 4;
uint16_t gPauseOwners[3];
uint8_t gElementBits;
int gPanels;
}  // namespace

// The chat screen runs only online; offline it is never there.
int mpChatScreenIdle() { return 1; }
void mpChatScreenStart(int) {}
void mpDisplayEnd() {}
int mpHandOverStep() { return 1; }
void mpPauseOwnersClear() {
    for (uint16_t& o : gPauseOwners) o = kNoOwner;
}
int mpResultChatOpen() { return 0; }
void mpResultChatStepA(int) {}
void mpResultChatStepB(int* a, int* b) {
    if (a) *a = 0;
    if (b) *b = 0;
}
void mpResultChatStepC(int, int) {}
void mpResultCleanup() {}
void mpResultRelease() {}
void mpResultDataFree() {}
void mpResultCommonStep() { hudResultViewUpdate(); }
void mpResultOverlayStep() {}
void mpResultGuideSet() {}
int mpResultHookWanted() { return 0; }
void mpResultHook() {}
int mpResultPageRoutine() { return 1; }
void mpResultPageSetup() {}
void mpResultPanelsSet(int value) { gPanels = value; }
int mpResultSecondaryTest() { return 0; }
int mpWaitPollMode1() { return 0; }
int mpWaitPollMode3() { return mpWaitByte == 0 ? 1 : 0; }
void mpWaitModeStart1() {}
void mpWaitModeStart2() {}
void mpWaitModeStart3() {}
void mpWaitModeStart4() {}
void mpWaitSideIndicators() {}
void mpOverlayElementShow() { gElementBits |= kElementShown; }
void mpOverlayElementHide() { gElementBits &= uint8_t(~kElementShown); }
void mpOverlayElementSuppress() { gElementBits |= kElementSuppressed; }
