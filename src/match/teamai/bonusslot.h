// The team's favoured player: the squad slot whose player gets 10 more in the
// run chances (his pace and stamina figures).
#pragma once
#include <cstdint>

constexpr uint8_t TAI_NO_BONUS_SLOT = 255;
extern uint8_t teamBonusSlot[2];  // per team, TAI_NO_BONUS_SLOT none
void taiBonusSlotReset();         // no favoured player (a match starts so)
