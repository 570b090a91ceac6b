// The tackle starter the chase tackle hands over to (the tackle state's own
// starter, not on main yet).
#pragma once

// Nonzero when it started a challenge of the kind (0 to 5) on the ball or its
// holder: action state 12 with the kind's motion and entry step.
int actStartTackleKind(int person, int kind);

// The stand-in's answer and what it was asked (tests).
extern int actInterimTackleKindAnswer;
extern int actInterimTackleKindCalls, actInterimTackleKindLast;
