// Least bodies until the records step measures the team lines: the lines
// stay where a test or the harness puts them, nobody has a clear run and the
// strategy codes move nothing.
#include "match/camera/pending_pace.h"

TeamLinesRecord TeamLines[2];
uint8_t aiHoldTime;
uint8_t aiCaseCountdown;
int16_t SideHoldLineX[2] = {-13465, 13465};
uint8_t SideHoldWeight[2];

float recPredictRearLine(int side, int) { return TeamLines[side & 1].rearLine2; }
bool recHasClearRun(int) { return false; }
void recStrategyShapeAdjust(int) {}
