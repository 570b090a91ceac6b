// Least body until the deflection checks are a routine: nothing is checked.
#include "match/core/pending_aerial.h"

void mtCheckBodyDeflection(int) {}
