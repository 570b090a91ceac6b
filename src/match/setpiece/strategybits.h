// A side's strategy buttons: the pad toggles, the codes in force and the
// formation slot they select.
#pragma once
#include <cstdint>

// By team, the code of each switched-on button (0 for a button that is off);
// rebuilt from teamOrderFlags and the team's four button codes.
extern uint8_t ActiveStrategyCodes[2][4];
// By team, 1 while a pad holds the single strategy button down (button mode 1).
extern uint8_t StrategyButtonArmed[2];

// Both teams' buttons, once per team step: the pads toggle button bits (not
// while the strategy lock is set, and not on an online client), then each
// team's codes in force, its formation slot (B for code 11, C for code 12)
// and its persons' formation bytes are brought up to date.
void taiStrategyButtonStep();

// Sets button bit 1, 2, 4 or 8 (16, 32 and 64 name buttons 2, 3 and 4) of the
// team: most strategies stop a timed order; the offside trap (code 10), a
// timed order, starts its timer in a live or restart situation and sends the
// outfield players of a team without the ball up to spring it.
void taiActivateStrategy(int team, int bit);

// The codes in force from the team's button bits and its four button codes.
void taiRebuildStrategyCodes(int team);

// Match start: no single strategy button is held.
void taiStrategyButtonsReset();
