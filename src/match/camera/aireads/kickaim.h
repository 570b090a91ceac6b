// The records' answers the pass aim reads: whether the pad aims with its
// analog stick, the open lane beside a point, the curve allowance of an aim
// and the pass gauge.
#pragma once
#include <cstdint>

// The pad's analog aim: slot byte 2 set and, with the stick byte 4 set, the
// primary stick pushed, else command bit 0x2 held.
int recIsUserControlled(int person);
// A user aiming the kick himself (the stick-aim command accepted, or the
// analog aim): the kick mode becomes the free aim, 4; 1 when it did.
int recMarkUserCommand(int person);
// Of z - 1024 .. z + 1024 in steps of 512 inside the touch lines, the one
// whose nearest opponent is farthest but within 2048; z when none is.
int32_t recBestShootingZ(int person, int32_t x, int32_t z);
// With a ball curve amount c: dir moved by (mtRandom(64) + 896) x k / c
// against the curve side.
uint32_t recBallSpinAngle(uint32_t dir, int32_t k);
// Raises the gauge by 8 (to 128) while the kick button is held or a free
// stick aim is on (then kickMode 4); 1 when it charged.
int actChargePassPower(int person);
