// Team AI calls the database makes.
#pragma once
#include <cstdint>

void taiPadSettingsDefault(uint8_t* record54);  // one controller-settings record
