// Least bodies until mode five's screens are built: the step record only
// keeps the step and the last screen pushed.
#include "modes/modefive/screens.h"

namespace {
M5StepRecord gRecord;
}

M5StepRecord* m5StepRecord() { return &gRecord; }
void m5PushScreen(M5StepRecord* record, uint32_t screen) {
    if (!record) return;
    record->pushedScreen = screen;
    record->pushes++;
}
void m5ScreensInterimReset() { gRecord = M5StepRecord{}; }
