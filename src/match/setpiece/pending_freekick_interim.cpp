// Least body: only the persons a test names are rejected by the lane test.
#include "match/setpiece/pending_freekick.h"

uint8_t spInterimLaneRejected[23];
int mtPersonLaneRejected(int person) { return person >= 0 && person < 23 ? spInterimLaneRejected[person] : 0; }
