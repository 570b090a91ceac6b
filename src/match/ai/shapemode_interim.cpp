// Least bodies: nothing sets the step-up mode yet, so the backs of the side
// with the ball keep to their capped shape points; nothing counts the shape's
// frames yet either, so it stands as long run and the back line's limits
// always apply.
#include "match/ai/shaperoles.h"

uint8_t ShapeModeFlag;
uint16_t ShapeRunFrames = 0xFFFF;
