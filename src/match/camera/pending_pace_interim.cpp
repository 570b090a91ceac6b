// Least bodies until the records step predicts the lines: the line is
// where it stands now, nobody has a clear run and the
// strategy codes move nothing.
#include "match/camera/pending_pace.h"

int16_t SideHoldLineX[2] = {-13465, 13465};
uint8_t SideHoldWeight[2];

void recHoldLineReset() {
    SideHoldLineX[0] = -13465;
    SideHoldLineX[1] = 13465;
    SideHoldWeight[0] = SideHoldWeight[1] = 0;
}

float recPredictRearLine(int side, int) { return TeamLines[side & 1].rearLine2; }
bool recHasClearRun(int) { return false; }
void recStrategyShapeAdjust(int) {}
