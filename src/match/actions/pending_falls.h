// Calls of the fall and stagger code into action-state routines that are
// being built alongside: the joint point, the command interpreter and the
// buffered kick.
#pragma once
#include <cstdint>

// Stores the joint's world position in BodyPoint; nothing when the display
// object is not posed.
void actBoneWorldPos(int person, int joint);
// 1 when the interpreter took the frame.
uint8_t actDispatchCommand(int person, uint8_t mode);
// 1 when the buffered kick (or its turn) was started.
int actPrepareBufferedKick(int person);
