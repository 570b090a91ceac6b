// Resident-file preloader: the sound driver's eleven files, loaded one after
// the other for the whole run.
#pragma once
#include <cstdint>

#include "runtime/file.h"

struct ResidentFileEntry {
    void* buffer;  // null until requested, and when the load failed
    const char* name;
    FileId fileId;
    uint32_t done;
    uint32_t size;
    uint32_t nominalSize;
};
struct PreloadState {
    uint32_t index, count, state;  // state 0 idle, 1 request the entry, 2 wait for it
};
enum : int { PRELOAD_FILES = 11 };

void sysPreloadStart();
int sysPreloadStep();  // nonzero while files are left
void* sysPreloadGetBuffer(int index);
void sysPreloadDone(FileDone* done);
const ResidentFileEntry* sysPreloadEntry(int index);
void sysPreloadReset();  // frees the buffers and returns to idle
