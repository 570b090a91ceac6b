// The records' turn of a clearance away from the own goal.
#pragma once
#include <cstdint>

// Within 4096 of the own goal, with angle or the facing within 48/256 of the
// own goal's direction: the facing turned by at most 8192 toward 16384
// (facing below 32768) or 49152; otherwise angle.
uint32_t recEvadeAngle(int person, uint32_t angle);
