// The close turns that end the turn-with-ball chooser: the cut, the sole
// drag, the big turns, the side touches, the stop and reverse turns, the
// touch turns and the last turns.
#pragma once

struct TurnCtx;

int actCloseTurnStage(TurnCtx& t);
