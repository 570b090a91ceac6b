// Least bodies until the data folder services are built.
#include "platform/win32/datafolder.h"

#include <cstdio>

namespace {
char gDataFolder[1024] = "dat";
}

void pcSetDataFolder(const char* path) {
    if (path && *path) std::snprintf(gDataFolder, sizeof gDataFolder, "%s", path);
}
const char* pcGetDataFolder() { return gDataFolder; }
int pcDataFolderStart() { return 1; }
void netLookupSetDone() {}
void netLookupComplete(uintptr_t, intptr_t) {}
