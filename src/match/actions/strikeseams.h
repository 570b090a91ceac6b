// What the strike states ask of the goalkeeper family and the other action
// states that are not built yet: the contact point's gap to the ball, the aim
// at the goal line and the reaction to the nearest opponent.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchcontact.h"

// Direction from the ball's prediction entry toward the attacked goal line.
uint32_t actGoalAim(int person, int index, int mode);
// A person who is not the ball's owner may react to the nearest opponent; 1 when it acted.
int actEvadeNearestOpp(int person);

// Tests: what the least bodies answer.
extern int actInterimEvadeAnswer;
