// The match's step rate, set when a match is prepared.
#pragma once
#include "match/scenes/framework/playback.h"
