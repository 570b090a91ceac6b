// The deciding tests the team AI runs before a person plays the ball: here
// whether a team-mate should take the ball over from the person.
#pragma once
#include <cstdint>

// 1 when mate M should take the ball over from P. dP, dM, dO are the squared
// distances of P, M and the opponent O to their meet points, rP and rM the
// frames P and M need; limit is the frame count both are measured against
// (1 when P needs more and M less).
int taiShouldHandOver(int32_t limit, int person, int mate, int opponent, float meetX, int64_t dP, int64_t dM,
                      int64_t dO, int32_t rP, int32_t rM);
