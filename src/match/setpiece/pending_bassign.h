// The nearest-pair search the ball-action assignment asks for, until the
// set pieces' searches land.
#pragma once

// The person's side under the filter and metric of mode 0..5.
void spPickNearestPairToPoint(int person, float x, float z, int keeper, int mode);
