// The record-keeping checks the movement states ask about a person's AI
// behaviour and restart flags.
#pragma once
#include <cstdint>

// False for the behaviours that tie a person to his run (8, 24, 25, 36, 42, 46).
int recIsBehaviourFree(int person);
// 1 when a person this far (squared) from his target should set off again.
int recHasChallengeFlags(int person, int32_t dist2);

// 255 when a is the referee (0); else 1 when a and b play in different
// groups (persons 1-11 against 12-22), 0 when in the same.
int recSidesDiffer(int a, int b);
// 1 in action state 5 at its step 129 or 130.
int recIsInState5Step129(int person);
// The group's eleven persons whose AI behaviour is behaviour.
int recCountBehaviour(int side, int behaviour);
// The first of the group's eleven in behaviour, 0 when none.
int recFindBehaviour(int side, int behaviour);
// 2 for the running behaviours (1, 2, 6, 13, 15-26, 28, 32), 1 for 9-11, else 0.
int recBehaviourClass(int person);
// The person's group's active persons of behaviour class code & 15; with
// code 16 or more only those at or beyond the group's midLine.
int recCountBehaviourClass(int person, int code);
