// Least body: the attempt words as plain storage until the mode's own flow
// reads them; the attempt controls only keep the code for the running
// sub-mode, and the practice sounds are not played yet, so there is nothing
// to stop.
#include "modes/modefive/attempt.h"

#include "modes/modefive/modefive.h"

Mode5AttemptWords m5Attempt = {0, {255, 255}, 255, 0, 0};
uint8_t m5AttemptCode;

namespace {
void handTo(uint32_t first, uint32_t last, uint8_t code) {
    const uint32_t sub = m5GetSubMode();
    if (sub >= first && sub <= last) m5AttemptCode = code;
}
}  // namespace

void m5AttemptSub12(uint8_t code) { handTo(1, 2, code); }
void m5AttemptSub5(uint8_t code) { handTo(5, 5, code); }
void m5StopPracticeSounds() {}
