// Least body until the menu framework is built: there is no now-loading
// screen to respect yet, so the runtime fade answers.
#include "ui/screenfade.h"

#include "runtime/fade.h"

int sprScreenFade(uint32_t kind, uint8_t speed) { return sysFade(kind, speed); }
