// Least bodies until the save-folder file layer is built.
#include "platform/win32/savefolder.h"

void pcSaveInit() {}
void pcSaveShutdown() {}
