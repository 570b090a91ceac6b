// Mode five's step record and the screens pushed onto it from the match.
#pragma once
#include <cstdint>

struct M5StepRecord {
    uint32_t step;
    uint32_t pushedScreen;
    uint32_t pushes;
};
M5StepRecord* m5StepRecord();
void m5PushScreen(M5StepRecord* record, uint32_t screen);
void m5ScreensInterimReset();  // tests
