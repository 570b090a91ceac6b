// Save-service calls made by the boot and the frame.
#pragma once

void svBootInit();      // memory-card library start
void mcStep();          // memory-card command step, once per frame
int svBootCheckStep();  // 1 once the save folders have been examined
#include <cstdint>

// The edit mode's (game mode 10) plain-kit setting: 1 asks for plain kits.
extern uint8_t svPlainKitSetting;
int svPlainKitsWanted();  // 1 in game mode 10 when its plain-kit setting is 1
