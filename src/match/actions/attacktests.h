// The play tests the commentary asks of the player actions: a person who has
// just shot and what became of his shot, a side that threatens, and the ball
// holder's carrier move.
#pragma once
#include <cstdint>

enum : int {
    PL_SHOT_PENDING = 0,
    PL_SHOT_ON_TARGET = 1,
    PL_SHOT_OTHER = 3,   ///< the ball did not go at the goal
    PL_SHOT_NONE = 255,  ///< someone else has the ball now
};

int plIsShooting(int person);
int plShotOutcome(int person, uint32_t* detail);
int plSideThreat(int side);
int plCarrierMove();  // as a dribble move starts: 0 none, 1 on past a man, 2 turned across, 3 pulled back
