// Least body: the runner list is empty.
#include "match/camera/pending_lanes.h"

int recIsMarkedTrio(int) { return 0; }
