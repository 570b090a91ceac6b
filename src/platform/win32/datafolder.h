// Data folder and small platform services.
#pragma once
#include <cstdint>

// The folder the archives are read from; set from the command line or the default.
void pcSetDataFolder(const char* path);
const char* pcGetDataFolder();
int pcDataFolderStart();
void netLookupSetDone();
void netLookupComplete(uintptr_t handle, intptr_t lParam);
void pcDataFolderStop();  // the file-system kit finished (waits for open handles)
