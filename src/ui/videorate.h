// The switch between the 60 Hz and 50 Hz video rates, in three steps over
// successive frames with the audio kit's threads stopped around the change,
// and the loan of work heap 12 to general allocation while a menu needs it.
#pragma once
#include <cstdint>

constexpr int MN_WORK_HEAP = 12;
extern uint32_t mnVideoRateStep;  ///< 0, 1 or 2
extern uint32_t mnWorkHeapLent;   ///< 1: heap 12 was already open to general allocation

int mnVideoRateSwitchStep(uint32_t rate);  // 1 when done or not needed; call once a frame until then
void mnWorkHeapLend();
int mnWorkHeapTakeBack();
int mnWorkHeapReserveWhenFree();
