// Action-state services the meet point, the run to it and the touch of the
// ball ask for: the ability class of the goal check, the time to a motion's
// event frame and the sprint's playback step.
#pragma once
#include <cstdint>

#include "match/actions/actions.h"  // actFramesToMotionEvent
#include "match/actions/meetaim.h"  // actAbilityClass24

// The sprint's playback step from the sprint abilities, never below minStep.
void actSetRunFrameStep(int person, float minStep);
