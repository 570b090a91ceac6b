// Team-management services the absence rules call, until their owners land.
#pragma once

int tmSubsAvailable(int side);     // substitutions the side can still make
void tmReplaceGoalkeeper(int team);  // puts a usable player in goal
void tmCaptainUpdate(int side);    // chooses the side's captain again

extern int tmInterimSubsAvailable;      // what tmSubsAvailable answers
extern int tmInterimKeeperReplaced[2];  // calls of tmReplaceGoalkeeper by team
extern int tmInterimCaptainUpdates[2];  // calls of tmCaptainUpdate by side
void tmPeriodInterimReset();
