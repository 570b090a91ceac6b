// Plan 10, the pass to the target person: its handler aiPlan10 is declared
// with the other plans in planhandlers.h; the callers set it through aiSetPassPlan.
#pragma once
#include "match/ai/plans/planhandlers.h"
