// The pitch's x sign: x as it stands at the start.
#include "match/core/pitchaxis.h"

float PitchAxisSign = 1.0f;
