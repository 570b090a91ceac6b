// The playback speed of the person's motion as a factor of the bank's step.
#pragma once

void actSetMotionSpeedFactor(int person, float factor);
