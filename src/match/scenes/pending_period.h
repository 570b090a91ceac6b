// The period-end question the team logic asks.
#pragma once

#include "match/scenes/framework/winner.h"
