// A player's and a team's counts of match events: the statistic queries.
#pragma once
#include "match/camera/records/queries.h"
