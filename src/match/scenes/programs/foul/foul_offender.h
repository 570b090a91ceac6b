// The offender at a foul (action state 50): he reacts to the whistle, walks
// off, and in the cut-scene plays the part the staging gave him (the victim
// too in the fall and face-off scenes).
#pragma once

struct SceneContext;

void scrOffenderState(int person);
void scrOffenderRoleStep(SceneContext* c);
void scrOffenderAfterMotion(SceneContext* c);
void scrOffenderGuard(SceneContext* c);
void scrOffenderAttention(SceneContext* c);
// Step 0's reaction choice.
void scrOffenderChoose(SceneContext* c);
