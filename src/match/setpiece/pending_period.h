// The goalkeeper replacement the absence rules call, until its owner lands.
#pragma once

void tmReplaceGoalkeeper(int team);  // puts a usable player in goal

extern int tmInterimKeeperReplaced[2];  // calls of tmReplaceGoalkeeper by team
void tmPeriodInterimReset();
