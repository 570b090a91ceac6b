// Least bodies until the ball-trail ribbon is built.
#include "runtime/trail.h"

void fxTrailBoot() {}
void fxTrailBuildEntry() {}
void fxTrailDrawEntry() {}
