// The multiplier of x when two points are compared along the pitch (only its
// sign matters).
#pragma once

extern float PitchAxisSign;
