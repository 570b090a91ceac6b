// Mode five's practice options as the pause's practice options screen reads
// and writes them: the practice level (kept in the match settings and in
// the match's computer level), two switches, two choices and the time value.
#pragma once
#include <cstdint>

constexpr uint16_t M5_TIME_MOST = 600;     ///< frames
constexpr uint16_t M5_TIME_DEFAULT = 60;   ///< what storing 0 stores

uint32_t m5GetLevel();
void m5SetLevel(uint32_t level);
uint32_t m5GetSwitch1();
void m5SetSwitch1(uint32_t on);
uint32_t m5GetSwitch2();
void m5SetSwitch2(uint32_t on);
uint32_t m5GetChoice1();
void m5SetChoice1(uint32_t value);
uint32_t m5GetChoice2();
void m5SetChoice2(uint32_t value);
uint16_t m5GetTimeValue();
void m5SetTimeValue(uint16_t frames);

void m5OptionsInterimReset();  // tests
