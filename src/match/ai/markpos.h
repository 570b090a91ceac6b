// Where a marker stands: the mark point of a defender against its target in
// open play and at restarts, the gap it keeps and the pull to the line.
#pragma once
#include <cstdint>

extern float MarkPointX, MarkPointZ;  // the latest aiMarkPosition answer

void aiUpdateMarkPoint(int marker, int target);
// target A, marker D, the gap D keeps and D's field zone byte.
void aiMarkPosition(int target, int marker, int gap, int zc);
uint16_t aiRestartMarkGap(int person);
void aiLinePull(int target, int marker);
bool aiIsTargetOfKicker(int person);
