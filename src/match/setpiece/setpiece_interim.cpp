// Least bodies of the restart handlers' set-piece steps that no set-piece
// routine stands for: the corner's taker check and the goal kick's
// condition (both let the step go on), the restart step and the set-piece
// hand-over of the placed restarts (nothing to do).
#include "match/setpiece/setpiece.h"

void spSetPieceHandover() {}
void spRestartStep() {}
int spTakerCheck() { return 1; }
int spSetPieceCondition() { return 1; }
