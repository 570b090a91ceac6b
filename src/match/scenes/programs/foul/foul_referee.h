// The referee at a foul (action state 225): the card scene of the staged
// cut-scene, the free kick's pointing signal, the walk to the offender and
// the walk to his place for the restart.
#pragma once
#include <cstdint>

struct SceneContext;

// The state's hook.
void scrRefereeProgram(int person);
// The signal choice of step 13 and the end of a signal (steps 16, 18, 20).
void scrRefereeSignalChoice(SceneContext* c);
void scrRefereeEnd(SceneContext* c);
// The referee's place beside the victim for a free kick, into targetX/Z and
// wantDir.
void scrRefereeVictimPlace(SceneContext* c);
// Step 0's turn choice once the card is away: the scene motion to turn with
// (kinds 1 and 7); wantDir keeps what the choice made of it.
uint32_t scrRefereeTurnChoice(SceneContext* c, int onlyFollowOn);
