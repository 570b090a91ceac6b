// The tackle state's longer steps and its small starters, shared by the
// handler's files.
#pragma once
#include <cstdint>

// Stand challenge closing down on the target; true when the frame ends early.
bool actTackleStep8(int person, uint32_t ballAngle);
// Hold-off after the stand challenge.
void actTackleStep17(int person);
// The reaction and recovery steps; true when the frame ends early.
bool actTackleReactionStep(int person);

// Turn after a sliding challenge (motion 751, step 198); 1 when started.
int actTryTurnChallenge751(int person);
// Fall into the target after a sliding challenge (motion 358); 1 when started.
int actTryFallChallenge358(int person);
// The sliding tackle asked for by the pad or the computer; 1 when it started.
int actTryCommandState13(int person);
