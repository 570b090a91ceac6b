// Least body: the run angle as given.
#include "match/control/pending_hplan.h"

uint16_t aiRefineRunAngle(int, uint16_t angle) { return angle; }
