// The first-time kick plan of a prepared kick: a kicking motion that meets
// the ball on its path, picked by the turn T from the run-on direction to the
// kick direction (s the side of that turn). A fit puts the person in state 5.
#pragma once
#include <cstdint>

void actPlanFirstTimeKick(int person, uint32_t dir, int32_t dist, uint32_t runDir, uint32_t T, int s, int32_t carry,
                          float fs);
