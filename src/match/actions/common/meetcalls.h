// Action-state services the meet point, the run to it and the touch of the
// ball ask for: the ability class of the goal check, the time to a motion's
// event frame and the sprint's playback step.
#pragma once
#include <cstdint>

#include "match/actions/actions.h"  // actFramesToMotionEvent, actSetRunFrameStep
#include "match/actions/common/meetaim.h"  // actAbilityClass24
