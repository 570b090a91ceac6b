// Least bodies: the two bytes start clear.
#include "match/core/pending_notes.h"

uint8_t LastTouchSide;
uint8_t PeriodEndFlag;
