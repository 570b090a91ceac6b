// Least body: nothing sets the step-up mode yet, so the backs of the side
// with the ball keep to their capped shape points.
#include "match/ai/shaperoles.h"

uint8_t ShapeModeFlag;
