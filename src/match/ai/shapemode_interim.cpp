// Least body: nothing counts the shape's frames yet, so it stands as long
// run and the back line's limits always apply.
#include "match/ai/shaperoles.h"

uint16_t ShapeRunFrames = 0xFFFF;
