// Least bodies until the demonstration caption is built: each keeps what it
// was told. The online elements note their calls in the same log.
#include "matchui/overlay/elementcalls.h"

HudElementCalls hudElementCalls;

void hudElementCallNote(int op, int a, int b, int c) {
    if (op < 0 || op >= HUD_CALLS) return;
    hudElementCalls.count[op]++;
    hudElementCalls.args[op][0] = a;
    hudElementCalls.args[op][1] = b;
    hudElementCalls.args[op][2] = c;
    if (hudElementCalls.logged < HUD_CALL_LOG) hudElementCalls.order[hudElementCalls.logged++] = uint8_t(op);
}

void hudElementCallsReset() { hudElementCalls = HudElementCalls{}; }

void mmDemoCaptionStart() { hudElementCallNote(HUD_CALL_DEMO_START); }
void mmDemoCaptionStop() { hudElementCallNote(HUD_CALL_DEMO_STOP); }
void mmDemoCaptionSetFlag(int flags) { hudElementCallNote(HUD_CALL_DEMO_FLAG, flags); }
