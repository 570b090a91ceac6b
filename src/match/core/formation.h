// Formation slot codes (1..40), position kinds (0..12) and team lines, and how
// well a player's ability words suit a position.
#pragma once
#include <cstdint>

int mtSlotToPositionKind(int slot);
int mtSlotToSidedKind(int slot);
int mtSlotToLine(int slot);
int mtPositionKindToLine(int kind);
int mtPlayerCanPlayPosition(const uint32_t* abilityWords, int kind);
int mtPositionSuitability(const uint32_t* abilityWords, int kind);
int mtSlotSuitability(const uint32_t* abilityWords, int slot);
