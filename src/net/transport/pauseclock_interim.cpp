// Least bodies until the transport is built: the bytes are plain records
// that nothing counts; tests set them as the transport would.
#include "net/transport/pauseclock.h"

uint8_t netRestartCounter;
uint16_t netEventClock;
uint32_t netIndicatorOff;
uint8_t netSyncPending;

void netPauseClockReset() {
    netRestartCounter = 0;
    netEventClock = 0;
    netIndicatorOff = 0;
    netSyncPending = 0;
}
