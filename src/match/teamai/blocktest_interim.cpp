// Least body until the team AI's block test is built: nothing is in the way.
#include "match/teamai/blocktest.h"

int plBlockTest() { return 0; }
