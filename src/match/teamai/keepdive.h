// The goalkeeper's sideways dive (action state 138: wait, aim, launch,
// deflect, land) and his block or smother (state 159), with the dive's side
// test and its late-reach motion picker.
#pragma once
#include <cstdint>

// Per-frame handlers of states 138 and 159.
void gkDiveState(int keeper);
void gkBlockState(int keeper);
// 1 when the keeper's own-goal direction lies within 32 of direction - 8192
// (side 0) or direction + 8192 (side 1): the dive already faces the goal side.
int gkFacesSide(int person, uint32_t direction, int side);
// The late-reach dive (621, 620, 627, 624, 625) nearest the height, a contact
// above the target counting 7/10; sets turnRate.
int gkPickDiveMotionC(int keeper, int32_t height);
