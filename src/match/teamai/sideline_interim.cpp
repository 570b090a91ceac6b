// Least value until the team AI keeps its lines: both on the halfway line.
#include "match/teamai/sideline.h"

float SideLineX[2];
