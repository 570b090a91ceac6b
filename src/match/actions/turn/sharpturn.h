// The sharp turns of the turn-with-ball chooser: a pad turn of 80/256 of a
// turn or more (the step-in turn 737, the flick turns 740 and 738, the touch
// 53 and the quick turns 54 and 55).
#pragma once

struct TurnCtx;

// The chooser's continuation after the wide turn; its result is the chooser's.
int actSharpTurnStage(TurnCtx& t);
