// Pressure tests about one person: is an opponent tackling it, does it have
// room to run, is the ball heading into a goal.
#pragma once
#include <cstdint>

int plMarkerTackling(int person);
int plMarkerInState33(int person);
// 0 no tackle on the holder, 1 one, 3 one he faces, 2 both nearest opponents.
int plTacklesOnHolder();
int plHasRunningRoom(int person);
int plFewOppsAhead(int person);
int plBallFlyingAtGoal(int person);
int plBallOverGoalLineAhead(uint8_t index, int person);
int ballHeadsIntoGoal();
