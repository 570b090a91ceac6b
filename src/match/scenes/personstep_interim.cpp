// Least body until the scene driver is built: no scene motion to step, the
// bank motion already advanced this frame.
#include "match/scenes/personstep.h"

uint32_t scrMotionAdvanceCalls;

void scrMotionAdvance(int) { ++scrMotionAdvanceCalls; }
