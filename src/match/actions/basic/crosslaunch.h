// The contact of a cross: direction, speed, lift, curve and spin from the
// target point and the crosser's abilities, the launch, and the hand-over
// that wakes the receivers of both sides where the ball comes down.
#pragma once
#include <cstdint>

// The cross kinds of kickMode: 0 aimed, 1 driven, 2 and above the automatic
// cross to the far side (launched as 2).
constexpr uint8_t CROSS_AIMED = 0;
constexpr uint8_t CROSS_DRIVEN = 1;
constexpr uint8_t CROSS_AUTO = 2;

void actCrossLaunch(int person);
// The cross direction with the crosser's error.
uint32_t actCrossDirError(int person, uint32_t dir);
// Wakes the receivers after a cross aimed at (x, z).
void actCrossHandOver(int person, float x, float z);
