// Whom a pass goes to, who stands best toward a point, and whether the man
// on the ball is pressed.
#pragma once
#include <cstdint>

// The receiver's index, 255 none; also sets kickAimDir and kickDirWord.
uint8_t actChoosePassReceiver(int person);
// The side's person nearest (x, z) and the one best placed along dir from it,
// into SideNearestPair[side].
void actPickPairToward(int side, float x, float z, uint32_t dir, uint32_t maxAngle, uint32_t maxDistSq);
// 1 when a challenger presses the person and he cannot shield the ball.
int actIsChallenged(int person);
