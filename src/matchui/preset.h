// The preset pairing the game plays after the title until the main menu's
// screens pick the teams: two teams of the default data, the keyboard (pad 0)
// on the first side. The program switches it on; without it the title hands
// back to the attract loop.
#pragma once
#include <cstdint>

struct MmPresetPairing {
    uint8_t enabled;      // 1: the title hands over to the main menu, which plays the pairing
    uint16_t home, away;  // database team ids
    uint8_t length;       // the match-length setting; 0 the shortest
    uint8_t keyboardSide; // 1: pad 0 plays for the first side; 0: the computer plays both
};
extern MmPresetPairing mmPreset;
extern uint32_t mmPresetMatchesStarted;

// Sets the pairing up and enters mode 5.
void mmPresetPairingStart();
void mmPresetReset();  // tests
