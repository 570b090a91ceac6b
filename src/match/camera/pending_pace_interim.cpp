// Least body until the records step applies the strategy codes: they move nothing.
#include "match/camera/pending_pace.h"

void recStrategyShapeAdjust(int) {}
