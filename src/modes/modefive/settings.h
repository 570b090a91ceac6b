// Mode five's settings record, which its settings screen edits before the
// mode's matches, and its step stack: each sub-mode the menus start is a
// step pushed on it, and a back out of a screen pops it again.
#pragma once
#include <cstdint>

struct M5SettingsRecord {
    uint32_t switch0;      ///< +0: on/off
    uint32_t switch1;      ///< +4: on/off
    uint32_t choice0;      ///< +8: one of two
    uint16_t timeFrames;   ///< +12: 1..600 frames; storing 0 stores 60
    uint8_t pad14[2];
    uint32_t choice1;      ///< +16: one of two
    uint8_t pad20;
    uint8_t stadium;       ///< +21: stadium record number
    uint8_t pad22[22];
    uint32_t condition;    ///< +44: 0..5
};
static_assert(sizeof(M5SettingsRecord) == 48);
constexpr uint16_t M5_SETTINGS_TIME_DEFAULT = 60;  ///< one second at 60 Hz

// The record (always there while mode five's menus run).
M5SettingsRecord* m5SettingsRecord();
void m5SettingsSetTime(uint16_t frames);  // 0 stores 60

// Bytes 1, 8, 9, 10 of the match settings record and 1, 2, 3 of the game
// options, as the record's getters read them (0 without the system data).
uint8_t m5SettingsByte(int offset);
void m5SettingsSetByte(int offset, uint8_t value);
uint8_t m5OptionsByte(int offset);
void m5OptionsSetByte(int offset, uint8_t value);

// The step stack: kind, argument and flag of each step pushed.
struct M5Step {
    uint32_t kind, argument, flag;
};
constexpr int M5_STEP_DEPTH = 8;
struct M5StepStack {
    uint32_t depth;
    M5Step steps[M5_STEP_DEPTH];
};
M5StepStack* m5StepStack();
// Prepares mode five's state for a sub-mode and pushes its step; a full
// stack refuses the push (0), else 1.
int m5Prepare(uint32_t kind, uint32_t argument, uint32_t unused, uint32_t flag);
void m5StepStackPop(M5StepStack* stack);  // an empty stack stays empty

void m5SettingsInterimReset();  // tests
