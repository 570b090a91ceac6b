// Least bodies until the dribble-move state is built: no gesture is
// recognised and no move starts.
#include "match/actions/moves.h"

int actInterimMoveAnswer = 0;
int actInterimMoveScans = 0;

void actScanMoveInput(int) { actInterimMoveScans++; }

int actStartRequestedMove(int) { return actInterimMoveAnswer; }
