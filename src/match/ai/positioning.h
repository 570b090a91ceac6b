// The player AI's stoppage routines the positioning state (action state 253)
// calls every frame: the spot, the way there and when to leave.
#pragma once
#include <cstdint>

// The person's target point for the current play situation; force 0 may keep it.
void aiStoppageTarget(int person, int force);
// The facing correction of the positioning state's motion step along the own goal line.
void aiStoppageFaceAcross(int person);
// Frame closing: a blocked person stops (or, running fast in open play, goes to state 71).
void aiStoppageStopAtObstacle(int person);
// In situation 6, attends to a taker he faces within 1280.
void aiStoppageGiveWay(int person);
// wantDir, or a detour when the way to the target is obstructed.
uint16_t aiStoppageWalkAngle(int person);
// wantDir, or straight along the pitch in or beside a goal mouth.
uint16_t aiStoppageFacing(int person);
// 1 after moving the person out of the positioning state.
int aiStoppageLeave(int person);
