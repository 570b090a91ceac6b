// A plain blend by tenths until the set-piece helpers land.
#include "match/setpiece/pending_chase2.h"

int32_t mtLerp10(int32_t a, int32_t b, int32_t t) { return a + int32_t(int64_t(b - a) * t / 10); }
