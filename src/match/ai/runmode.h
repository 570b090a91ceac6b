// How a computer player's pace level reaches his legs: the sprint tests of
// the AI move steps and the run mode the move-to-position state asks for.
#pragma once
#include <cstdint>

// Run mode 0..4 for the move-to-position state (0 watch the ball, 4 sprint);
// mode 1 from its shuffle step, 3 from its main steps. faceDiff is the gap
// between facing and the run direction; the other two angles go unused.
uint8_t aiRunModeChoice(int person, uint32_t dir, uint32_t lookDiff, uint32_t faceDiff, uint32_t destDist2,
                        uint32_t ballDist2, uint8_t mode);
// True while the person keeps watching the ball (d a squared ball distance).
int aiRunModeTest0(int person, uint32_t d, uint8_t mode);
// True for the straight jog (run mode 1).
bool aiRunModeTest1(int person, uint32_t dA, uint32_t dB, uint8_t mode);
// True for the turned run (run mode 2).
bool aiRunModeTest2(int person, uint32_t angleDiff, uint32_t dA, uint32_t dB, uint8_t mode);

// Sprint tests of the open-play, run and restart move steps (d2 the squared
// distance to the destination): the move step sets the sprint bit when they hold.
bool aiSprintCheck(int person, uint32_t d2);
bool aiRunSprintCheck(int person, uint32_t d2);
uint8_t aiRestartSprintCheck(int person, uint32_t d2);
