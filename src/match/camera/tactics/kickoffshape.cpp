/*
 * Copies eleven position codes per side from the active strategy slot, so later slot changes leave
 * them untouched.
 */
#include "match/camera/tactics/kickoffshape.h"

#include <cstring>

#include "match/setpiece/manager/lineup.h"

uint8_t recKickoffCodes[2][11];

const uint8_t* recKickoffShape(int side) { return recKickoffCodes[side & 1]; }

void recWriteKickoffShapes() {
    for (int side = 0; side < 2; side++) std::memcpy(recKickoffCodes[side], tmActiveStrategySlot(side) + TM_SLOT_CODE, 11);
}
