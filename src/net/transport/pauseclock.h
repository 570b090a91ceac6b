// What the online pause reads of the transport beside the match event
// block: the restart counter of the online match state, the shared u16
// clock both peers count and the indicator-off word.
#pragma once
#include <cstdint>

// 10 when situation 2 starts online, one lower at each later restart step;
// the controller label shows online only while it is non-zero.
extern uint8_t netRestartCounter;
extern uint16_t netEventClock;      // frames, shared by both peers
extern uint32_t netIndicatorOff;    // non-zero: the reservation indicator stays hidden
extern uint8_t netSyncPending;      // set as an online pause ends: the peers sync again
void netPauseClockReset();  // tests
