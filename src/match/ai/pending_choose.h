// Player AI services the choosers read.
#pragma once

#include "match/ai/defpick.h"  // aiCoverTest
