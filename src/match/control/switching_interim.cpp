// Least body until the controlled-player switching is built: the records keep
// the persons they have.
#include "match/control/switching.h"

void taiRedealControllers() {}
