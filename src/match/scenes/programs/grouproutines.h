// The group routines of the players' period-end reactions: two or three
// players meet and play a routine together, started by a roaming player or
// by the manager on a team's behalf.
#pragma once

struct SceneContext;

// Run for person 1 every frame of the reactions.
void scrPeriodEndRoutineManager();
// A roaming player's attempt (steps 21 and 50 of the reactions).
void scrPeriodEndTryRoutine(SceneContext* c);
// The two- and three-participant step groups (0x50, 0x60).
void scrPeriodEndPairRun(SceneContext* c);
void scrPeriodEndTrioRun(SceneContext* c);
// The first free slot 1..4, 0 when all are taken.
int scrRoutineFreeSlot();
