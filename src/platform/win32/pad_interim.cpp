// Least bodies until the pad records are built.
#include "platform/win32/pad.h"

void padInit() {}
void padUpdateAll() {}
