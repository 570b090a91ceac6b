// Least body until the demonstration's switch bytes are kept: nothing in a
// match reads them yet, so the value is only kept.
#include "matchui/demoswitches.h"

namespace {
uint8_t gSwitches[2];
}  // namespace

void mtSetDemoSwitches(uint8_t value) { gSwitches[0] = gSwitches[1] = value; }
