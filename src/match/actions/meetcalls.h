// Action-state services the meet point, the run to it and the touch of the
// ball ask for: the ability class of the goal check, the time to a motion's
// event frame and the sprint's playback step.
#pragma once
#include <cstdint>

// The class 5, 2, 1, 0 or -1 of the person's ability rescaled from 20.
int actAbilityClass24(int person);
// Time in 1/256 frames from start (half frames) to the motion's next event
// frame at the pace (frame step); n is the prediction frame aimed at.
int32_t actFramesToMotionEvent(int person, int motion, float start, int n, float pace);
// The sprint's playback step from the sprint abilities, never below minStep.
void actSetRunFrameStep(int person, float minStep);
