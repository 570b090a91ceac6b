// Resource slots: the motion-data files, one loaded block each. Slots 0 to 3
// load once; 4 to 8 are reloaded on demand; slot 6 stages the next set of
// slot 5 at the top of area 11 until resCommitPending moves it down.
#pragma once
#include <cstdint>

#include "runtime/file.h"

constexpr int RES_SLOTS = 9;
constexpr int RES_NO_AREA = -1;
constexpr int RES_AREA_END = -2;  // slot 6: the file ends at the end of area 11

struct ResSlot {
    uint32_t kind;
    FileId fileId;
    void* data;
    uint32_t firstMotion;
};
extern ResSlot resSlots[RES_SLOTS];

using ResLoadHook = void (*)(uint32_t kind);

void resSetFileId(int slot, FileId id);
FileId resGetLoadedFileId(int slot);
int resIsLoaded(int slot);
void resRelease(int slot);
int resIsNotQueued(int slot);
void resCancel(int slot);
// Starts the slot's load; 0 when it was refused (no file id, a file larger
// than the slot's area, a full request queue).
int resLoad(int slot);
// 1 when the slot holds want (or want is 0); else asks for it, once: asked
// again while its load is on the way it waits rather than restarts it; 0.
int resEnsureLoaded(int slot, FileId want);
void resCommitPending();
void resSetLoadHook(ResLoadHook hook);
void resSlotsReset();  // tests: the table as at start, nothing freed
