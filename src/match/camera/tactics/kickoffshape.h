// The shape each side kicked the match off with, kept for the computer
// manager: it compares its working shape's lines with it.
#pragma once
#include <cstdint>

extern uint8_t recKickoffCodes[2][11];  // position codes of shape positions 0..10
// Position codes of shape positions 0..10 as the side kicked off.
const uint8_t* recKickoffShape(int side);
// At the match's kick-off: both sides' active strategy slot codes.
void recWriteKickoffShapes();
