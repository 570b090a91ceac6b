// Small routines the scene programs share: turn rates, whether a role suits
// a person's facing, the stride cues of the roles, and motion tests.
#pragma once
#include <cstdint>

struct SceneContext;

// turnRate = |facing - target| / steps (steps 0 counts as 1), truncated.
void scrSetTurnStep(SceneContext* c, uint16_t target, float steps);
// 1 when the role suits the person's turn from facing to wantDir in the
// current situation.
int scrRoleAvailable(const SceneContext* c, int role);
// 1 when the person's motion passes its role's cue position in this step.
int scrRunCueReached(const SceneContext* c, int role);
// Situations 7 and 8: the shot motion has reached the frame its scene takes
// over at; situation 9: the goal kick's motion has.
int scrMotionCuePassed(int person);
int scrIsStandMotion(int person);
int scrIsBallHoldMotion(int person);
