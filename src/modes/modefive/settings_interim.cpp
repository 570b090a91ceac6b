// Least bodies until mode five keeps its own state: the settings record is
// plain storage, a prepare only pushes its step and a pop takes it off.
#include "modes/modefive/settings.h"

#include "database/database.h"

namespace {
M5SettingsRecord gRecord{0, 0, 0, M5_SETTINGS_TIME_DEFAULT, {}, 0, 0, 0, {}, 0};
M5StepStack gStack;
}  // namespace

M5SettingsRecord* m5SettingsRecord() { return &gRecord; }
void m5SettingsSetTime(uint16_t frames) { gRecord.timeFrames = frames ? frames : M5_SETTINGS_TIME_DEFAULT; }

uint8_t m5SettingsByte(int offset) {
    const uint8_t* s = dbGetMatchSettingsRecord();
    return s ? s[offset] : 0;
}
void m5SettingsSetByte(int offset, uint8_t value) {
    if (uint8_t* s = dbGetMatchSettingsRecord()) s[offset] = value;
}
uint8_t m5OptionsByte(int offset) {
    const uint8_t* o = dbGetGameOptions();
    return o ? o[offset] : 0;
}
void m5OptionsSetByte(int offset, uint8_t value) {
    if (uint8_t* o = dbGetGameOptions()) o[offset] = value;
}

M5StepStack* m5StepStack() { return &gStack; }
int m5Prepare(uint32_t kind, uint32_t argument, uint32_t, uint32_t flag) {
    if (gStack.depth >= M5_STEP_DEPTH) return 0;
    gStack.steps[gStack.depth++] = M5Step{kind, argument, flag};
    return 1;
}
void m5StepStackPop(M5StepStack* stack) {
    if (stack && stack->depth > 0) stack->steps[--stack->depth] = M5Step{};
}

void m5SettingsInterimReset() {
    gRecord = M5SettingsRecord{0, 0, 0, M5_SETTINGS_TIME_DEFAULT, {}, 0, 0, 0, {}, 0};
    gStack = M5StepStack{};
}
