// What the strike states ask of the other action states: the contact
// point's gap to the ball and the reaction to the nearest opponent.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchaim.h"  // actGoalAim
#include "match/actions/aerial/onetouchcontact.h"

#include "match/actions/common/reactions.h"  // actEvadeNearestOpp
