// The game-mode-5 period-end test of the restart logic, until it lands.
#pragma once

int taiMode5PeriodOver();  // 1 when mode five's own rule ends the period
extern int taiInterimMode5PeriodOver;  // tests: what it answers
