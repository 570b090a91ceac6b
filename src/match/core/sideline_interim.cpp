// Least value until the match keeps its lines: both on the halfway line.
#include "match/core/sideline.h"

float SideLineX[2];
