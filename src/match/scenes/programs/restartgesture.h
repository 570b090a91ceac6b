// The short restart reaction of action state 226: one of six gestures by
// the player's speed and his facing against the restart toucher's attacking
// direction, then the stand of state 224.
#pragma once
#include <cstdint>

struct SceneContext;

// The routine of the state's hook word, once per frame.
void scrRestartReactionProgram(int person);
// Step 0: role 0..5 (and the wanted direction or the mirror byte).
void scrRestartChooseReaction(SceneContext* c);
// Step 1: the role's motion.
void scrRestartPlayReaction(SceneContext* c);
// Step 2: plays it out, then state 224.
void scrRestartReactionFinish(SceneContext* c);
