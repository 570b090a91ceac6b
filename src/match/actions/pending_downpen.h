// The dribble trick and the tackle-or-shield of the ball carrier.
#pragma once
#include "match/actions/reactions.h"  // plTryDribbleTrick, actTryTackleOrShield
