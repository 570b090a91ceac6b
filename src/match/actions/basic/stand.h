// Action state 0: standing, with or without the ball; shielding it against
// an opponent head-on, stepping round it, walking up to it.
#pragma once

void actStandState(int person);

constexpr int STAND_STEP_NO_BALL = 1;
constexpr int STAND_STEP_ON_BALL = 2;
constexpr int STAND_STEP_SHIELD = 3;
constexpr int STAND_STEP_SIDE = 5;
constexpr int STAND_STEP_WALK_UP = 6;
// Puts the person into the stand state's shield against the opponent coming
// for the ball (motion 111, held at least 16 frames); after it he stands.
void actStartShield(int person, int opponent);
