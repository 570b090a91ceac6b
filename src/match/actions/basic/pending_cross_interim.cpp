// Least body: the aim is kept.
#include "match/actions/basic/pending_cross.h"

uint32_t actCurveAimCorrect(int, uint32_t dir, int32_t, int32_t, int32_t) { return dir & 0xFFFFu; }
