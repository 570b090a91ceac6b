// Least body until the player AI marks: nobody marks anybody yet.
#include "match/ai/markers.h"

void aiReleaseMarkersOf(int) {}
