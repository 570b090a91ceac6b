// The operations of the overlay elements the request dispatch drives whose
// elements are built apart: the controller label, the demonstration caption
// and the online indicators and banner (matchui/overlay/onlineelems.h).
#pragma once
#include <cstdint>

void mmDemoCaptionStart();
void mmDemoCaptionStop();
void mmDemoCaptionSetFlag(int flags);
#include "matchui/overlay/onlineelems.h"

// What the operations were told (tests): one call count per operation, in
// the order above, the last call's index and arguments.
enum : int {
    HUD_CALL_LABEL_SET,
    HUD_CALL_DEMO_START,
    HUD_CALL_DEMO_STOP,
    HUD_CALL_DEMO_FLAG,
    HUD_CALL_PEER_INDICATOR,
    HUD_CALL_BANNER_SET,
    HUD_CALL_BANNER_REFRESH,
    HUD_CALLS
};
constexpr int HUD_CALL_LOG = 32;
struct HudElementCalls {
    uint32_t count[HUD_CALLS];
    int32_t args[HUD_CALLS][3];  // each operation's last arguments
    uint8_t order[HUD_CALL_LOG];  // the operations called, in order (the first 32)
    int32_t logged;
};
extern HudElementCalls hudElementCalls;
void hudElementCallNote(int op, int a = 0, int b = 0, int c = 0);
void hudElementCallsReset();
