// The scene programs of the play situations the match core hands to the
// scene registry, and the registry's filling of the hook table.
#pragma once

#include "match/scenes/framework/registry.h"  // scrRegisterScenes
// Situation 6: the stoppage after a punished foul, ending in its restart.
void scrFoulScene();
// 1 when the foul's restart is a penalty kick: no held restart is stored and
// the foul lies in the penalty area the offender defends.
int scrFoulIsPenalty();
// Situation 7: the scene after a goal, ending in the replay (programs/goal.h).
void scrGoalScene();
