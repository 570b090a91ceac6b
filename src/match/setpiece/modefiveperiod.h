// Mode five's own period-end test, which the end-of-period whistle returns in
// game mode 5 instead of its own rule.
#pragma once
#include <cstdint>

int taiMode5PeriodOver();              // 1 when mode five's rule ends the period
extern uint8_t taiMode5PeriodOverAnswer;  // what it answers; nothing in the match writes it
