// Least bodies until the carrier's turn and ball-ahead tests are settled: he
// neither wants a turn nor sees the ball run ahead. Answers built from the
// pad's steer (an eighth off his facing) and the ball's point 4 frames on
// (in front, past 256) left a standing holder beside a still ball for good
// and gave a 23 s dead ball in a seeded match.
#include "match/teamai/runcalls.h"

int plCarrierWantsTurn(int) { return 0; }
int plCarrierBallAhead(int) { return 0; }
