// Least bodies until the flash, flag, rain and snow parts are built: they
// keep what the match scene asks of them.
#include "render/sceneflash.h"

FxSwitchState fxSwitches;

void fxFlashSetForced(uint32_t period) {
    fxSwitches.forced = 1;
    fxSwitches.forcedPeriod = period ? period : 1;
}
void fxFlashClearForced() { fxSwitches.forced = 0; }
void fxFlagsSetHold(int half, uint8_t on) {
    if (half == 0 || half == 1) fxSwitches.flagHold[half] = on;
}
void fxRainLimit7() { fxSwitches.rainLimits++; }
void fxSnowSetReduced(uint8_t on) { fxSwitches.snowReduced = on; }
void fxSwitchesInterimReset() { fxSwitches = FxSwitchState{}; }
