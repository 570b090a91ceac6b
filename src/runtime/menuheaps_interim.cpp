// Least bodies until the runtime splits a menu block into its own heaps: the
// menus allocate from the heaps that are open already.
#include "runtime/menuheaps.h"

void sysMenuHeapsOpen() {}
void sysMenuHeapsClose() {}
