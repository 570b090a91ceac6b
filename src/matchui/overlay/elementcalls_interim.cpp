// Least bodies until the controller label, the demonstration caption and the
// online indicators and banner are built: each keeps what it was told.
#include "matchui/overlay/elementcalls.h"

HudElementCalls hudElementCalls;

namespace {
void note(int op, int a = 0, int b = 0, int c = 0) {
    hudElementCalls.count[op]++;
    hudElementCalls.args[op][0] = a;
    hudElementCalls.args[op][1] = b;
    hudElementCalls.args[op][2] = c;
    if (hudElementCalls.logged < HUD_CALL_LOG) hudElementCalls.order[hudElementCalls.logged++] = uint8_t(op);
}
}  // namespace

void hudElementCallsReset() { hudElementCalls = HudElementCalls{}; }

void hudControllerLabelSet(int shown, int value) { note(HUD_CALL_LABEL_SET, shown, value); }
void mmDemoCaptionStart() { note(HUD_CALL_DEMO_START); }
void mmDemoCaptionStop() { note(HUD_CALL_DEMO_STOP); }
void mmDemoCaptionSetFlag(int flags) { note(HUD_CALL_DEMO_FLAG, flags); }
void hudPeerIndicatorSet(int peer, int on) { note(HUD_CALL_PEER_INDICATOR, peer, on); }
void hudReserveBannerSet(int shown, int mode, uint32_t value) { note(HUD_CALL_BANNER_SET, shown, mode, int(value)); }
void hudReserveBannerRefresh() { note(HUD_CALL_BANNER_REFRESH); }
