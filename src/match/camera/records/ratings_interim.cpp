// Least body of the ratings' chain analysis until it is built: a staged
// chain adds nothing beyond its events' own status points.
#include "match/camera/records/walker.h"

void recRateChain(int, int) {}
