// The keeper with the ball in his hands (state 129): the holding pose, the
// turn to face out and the choice of how the ball leaves him. The handler is
// declared with the family's other save and holding handlers.
#pragma once
#include "match/actions/keeper/family_saves.h"  // gkState129HoldBall
