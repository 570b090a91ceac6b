// The restart move step and the strategy codes: one stand-in serves both users.
#pragma once
#include "match/teamai/pending_behav1.h"
