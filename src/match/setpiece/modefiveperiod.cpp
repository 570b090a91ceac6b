#include "match/setpiece/modefiveperiod.h"

// The whistle takes it as 0: mode five never ends a period through it (its
// attempt clock ends each attempt).
uint8_t taiMode5PeriodOverAnswer = 0;

int taiMode5PeriodOver() { return taiMode5PeriodOverAnswer; }
