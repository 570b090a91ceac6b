// Least body until the side selection screen is built: committing the sides keeps nothing of its own.
#include "matchui/menus/padsides.h"

void mmSideCommit() {}
