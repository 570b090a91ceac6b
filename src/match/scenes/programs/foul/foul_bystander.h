// The players around a foul (action state 72): they react, walk off to
// their restart places, or walk into the cut-scene for a part.
#pragma once

struct SceneContext;

void scrBystanderState(int person);
void scrBystanderRoleStep(SceneContext* c);
void scrBystanderAfterMotion(SceneContext* c);
void scrBystanderAttention(SceneContext* c);
// Step 0's reaction choice.
void scrBystanderChoose(SceneContext* c);
