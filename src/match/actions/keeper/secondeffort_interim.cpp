// Least body until the second effort is built: the save never turns into a
// gathering of the loose ball.
#include "match/actions/keeper/secondeffort.h"

int gkTrySecondEffort(int, uint32_t, int, int) { return 0; }
