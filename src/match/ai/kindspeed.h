// The nominal run speeds of the extra motions, by their motion kind.
#pragma once

#include "match/ai/services.h"  // motBaseSpeedOfKind
