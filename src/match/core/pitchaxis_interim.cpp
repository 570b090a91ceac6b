// Least value until the match core's end set-up is built: x as it stands.
#include "match/core/pitchaxis.h"

float PitchAxisSign = 1.0f;
