// The pace level (aiStanceLevel, 1 slowest .. 6 flat-out) a computer player
// runs to his destination at, set by each AI move step before its sprint test.
#pragma once
#include <cstdint>

struct PersonRecord;

// The open-play move step's pace: by behaviour, mostly stepping the level.
void aiSetMovePace(int person, uint32_t d2);
// The restart move step's pace.
void aiSetRestartPace(int person, uint32_t d2);
// The pace of the action layer's runs.
void aiSetRunPace(int person, uint32_t d2);
// The run state's phase: 0 while stopping or turning, 2 in its sprint steps, else 1.
uint8_t aiRunStepPhase(int person);
// Stamina figure 0..99 of the player: his stamina ability, 10 more in his
// team's bonus slot.
int aiStaminaFigure(const PersonRecord* p);
