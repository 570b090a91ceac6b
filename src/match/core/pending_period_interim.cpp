// Least values: no tie, no favoured side; injuries off, so that
// a match whose set-up does not ask for them has none.
#include "match/core/pending_period.h"

uint8_t TieFlag;
uint8_t InjurySetting;
uint8_t mtSpecialSide;
