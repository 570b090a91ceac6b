// Team AI calls the database makes.
#pragma once
#include <cstdint>

void taiPadSettingsDefault(uint8_t* record54);  // one controller-settings record

// Each pitch group's active pair: two person indexes, 255 none.
extern uint8_t taiSideActivePair[2][2];
// Takes the 7-byte match-environment record and a value; limits it.
void taiSetEnvironment(const uint8_t* settings, uint32_t arg);
// Applies the environment taken last to the match.
void taiUpdateEnvironment();
extern uint8_t taiEnvironment[7];
extern uint32_t taiEnvironmentArg;
