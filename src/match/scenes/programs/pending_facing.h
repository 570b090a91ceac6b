// The facing test the foul and player-down scenes share with the reactions.
#pragma once
#include "match/scenes/programs/react71.h"  // scrFacingNearWant
