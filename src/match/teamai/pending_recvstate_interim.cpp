// Least body until the team AI's view of a ball along the run is built.
#include "match/teamai/pending_recvstate.h"

int taiBallComesStraight(int) { return 0; }
