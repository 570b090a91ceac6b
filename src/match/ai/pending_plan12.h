// The pass path test toward a team-mate the pass plans call.
#pragma once
#include "match/ai/passsearch.h"  // aiPassLaneState
