// Match start set-up of persons from the two sides' squads.
#pragma once
#include <cstdint>

struct PersonRecord;
struct SquadParamRecord;

// Persons 1..22 for the current period: team, roster slot, direction, facing,
// movement constants and, in the normal match variants, who is shown.
void mtSetupPersons();
// The movement words and bytes of one person from its squad record.
void mtSetupPersonMovement(PersonRecord& p, const SquadParamRecord& sq);
void mtResetTiredness();  // both tiredness bytes back to fresh: 0 and 129
void mtSetupStamina();    // tiredness bytes and speed cap from current stamina
// mode 0: v + 50, 1: v, 2: v - 50, kept within 0..99.
int32_t mtBiasPercent(int32_t v, int mode);
