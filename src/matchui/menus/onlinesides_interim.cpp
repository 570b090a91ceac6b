// Least body until the online side selection is built: no beginner has come onto a side.
#include "matchui/menus/onlinesides.h"

uint32_t mmSideTakeKindZeroChange() { return 0; }
