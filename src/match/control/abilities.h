// The effective ability words of a roster player: condition, injury and the
// further cuts, and the percentage rescale the whole match uses on abilities.
#pragma once
#include <cstdint>

constexpr int ABILITY_WORDS = 7;   // param[0]..param[6]
constexpr int ABILITY_FIELDS = 24; // 7-bit fields in them

void plApplyAbilityModifiers(uint32_t* block, int conditionLevel, int injuryLevel, int minorCut, int scaledCut,
                             int raiseTwo);
void plApplyConditionLevel(uint32_t* block, int level);
void plApplyInjuryCut(int level, int ignored, uint32_t* block);
void plApplyMinorCut(uint32_t* block);
void plApplyScaledCut(uint32_t* block);
// 0 at or below the floor, else (value - floor) x 100 / (100 - floor).
uint32_t plRescalePercent(uint32_t value, uint32_t floor);
uint32_t* plSquadBaseAbilities(int team, int slot);  // null for a slot outside the squads
// From the third period on: true in every game mode but 0, 1, 2, 4, 8 and
// 14, and in those only with the extra-period option set.
bool mtExtraTimeRuleOn();
