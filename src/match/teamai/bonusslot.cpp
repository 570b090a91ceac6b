#include "match/teamai/bonusslot.h"

// No squad slot reaches 255, so nobody is favoured until a team names one.
uint8_t teamBonusSlot[2] = {TAI_NO_BONUS_SLOT, TAI_NO_BONUS_SLOT};

void taiBonusSlotReset() { teamBonusSlot[0] = teamBonusSlot[1] = TAI_NO_BONUS_SLOT; }
