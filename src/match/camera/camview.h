// The camera director's answers that the stadium part step reads.
#pragma once
#include <cstdint>

uint32_t camGetFlags();        // 0x400 preset view, 0x800 camera path running, 0x1000
uint32_t camGetGroupNumber();  // the preset view shown, 0..28
// 1 while a camera path still moves toward its end (run state 2); a path or
// preset holding its last position (run state 1) has no moves left.
int camPathMoving();
// The pitch's border lines that run across the picture outside its sides:
// 0x1 the line at z = 9753, 0x2 at z = -9753, 0x4 at x = -14489, 0x8 at x = 14489.
uint32_t camCornerMask();
uint8_t camStandState();       // set while the view setting is 6 or 7
