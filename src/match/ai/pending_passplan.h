// Player AI routines the pass planning needs before they land.
#pragma once
#include <cstdint>

#include "match/ai/services.h"  // plTeammateAffinity
