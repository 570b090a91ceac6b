// The shot's aim correction for a curled ball, which the cross launch calls.
#pragma once
#include <cstdint>

// The direction that lands a curled ball of this speed and lift on the target
// maxDistSq away.
uint32_t actCurveAimCorrect(int person, uint32_t dir, int32_t speed, int32_t lift, int32_t maxDistSq);
