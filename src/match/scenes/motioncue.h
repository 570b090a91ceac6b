// Scene cues read by the action states.
#pragma once
#include "match/scenes/framework/personroutines.h"
