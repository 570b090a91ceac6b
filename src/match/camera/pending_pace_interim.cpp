// Least bodies until the records step predicts the lines: the predicted
// line is where it stands now, nobody has a clear run, the strategy codes
// move nothing.
#include "match/camera/pending_pace.h"

float recPredictRearLine(int side, int) { return TeamLines[side & 1].rearLine2; }
bool recHasClearRun(int) { return false; }
void recStrategyShapeAdjust(int) {}
