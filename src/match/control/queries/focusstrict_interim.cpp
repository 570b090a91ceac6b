// Least body until the stricter own-half test is settled: the plain one.
#include "match/control/queries/focusstrict.h"

#include "match/control/queries/areas.h"

int plFocusInOwnHalfStrict(int person) { return plFocusInOwnHalf(person); }
