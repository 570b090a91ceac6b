// Least body until the match core's urge counters are built: the urges stay
// as they are, nothing reads them yet.
#include "match/core/pending_road.h"

void mtPersonUpdateUrge(int) {}
