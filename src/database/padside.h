// The pad side settings of the system data: per pad its level, option flag,
// configuration number and slot on side, in this order.
#pragma once
#include <cstdint>

constexpr int DB_PAD_SIDE_SETTING_BYTES = 4;
uint8_t* dbGetPadSideSettings(uint32_t n);  // null for a pad past 7
void dbPadSideSettingsReset();              // tests
