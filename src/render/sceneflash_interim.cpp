// Least body until the flag parts are built: it
// keeps what the match scene asks of it.
#include "render/sceneflash.h"

FxSwitchState fxSwitches;

void fxFlagsSetHold(int half, uint8_t on) {
    if (half == 0 || half == 1) fxSwitches.flagHold[half] = on;
}
void fxSwitchesInterimReset() { fxSwitches = FxSwitchState{}; }
