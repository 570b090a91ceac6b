// Player AI routines the pass planning needs before they land.
#pragma once
#include <cstdint>

// The understanding byte of person a for his team-mate b; 0 for himself or another team.
int plTeammateAffinity(int a, int b);
