/*
 * Loads the sound driver's files one at a time through a small state machine that the caller steps
 * until it returns 0. sysPreloadStart rewinds it, each sysPreloadStep either requests the current
 * entry or checks its done flag, and sysPreloadDone sets that flag when the read ends. A failed
 * file counts as done with a null buffer, so it never holds up the rest. After the last entry the
 * banks go to the sound driver, and the buffers stay allocated until sysPreloadReset.
 */
#include "runtime/preload.h"

#include "platform/win32/sound.h"
#include "runtime/memory.h"

namespace {

// Seven sound-program files, then the headers and bodies of banks 0 and 1.
ResidentFileEntry gEntries[PRELOAD_FILES] = {
    {nullptr, "00_SYSTEM.tx", 0x12327, 0, 0, 2048},     {nullptr, "01_PLAY.tx", 0x12328, 0, 0, 14336},
    {nullptr, "02_CL_GAME.tx", 0x12329, 0, 0, 43008},   {nullptr, "03_CM_GAME.tx", 0x1232a, 0, 0, 45056},
    {nullptr, "04_CS_GAME.tx", 0x1232b, 0, 0, 40960},   {nullptr, "05_CZ_GAME.tx", 0x1232c, 0, 0, 10240},
    {nullptr, "06_RDC_YAJI.tx", 0x1232d, 0, 0, 6144},   {nullptr, "bank00.hx", 0x12330, 0, 0, 2048},
    {nullptr, "bank01.hx", 0x12334, 0, 0, 14336},       {nullptr, "bank00.bx", 0x1232f, 0, 0, 444662},
    {nullptr, "bank01.bx", 0x12333, 0, 0, 5908368},
};
PreloadState gState;

}  // namespace

// Frees nothing: after an earlier run sysPreloadReset must come first, or the old buffers are lost
// when the entries are filled again.
void sysPreloadStart() { gState = PreloadState{0, PRELOAD_FILES, 1}; }

void sysPreloadDone(FileDone* done) {
    if (gState.index >= PRELOAD_FILES) return;
    ResidentFileEntry& e = gEntries[gState.index];
    // A file that could not be loaded leaves no buffer: the driver sees none.
    if (done && done->error != FILE_OK) {
        memFreeIfSet(e.buffer);
        e.buffer = nullptr;
    }
    e.done = 1;
}

int sysPreloadStep() {
    switch (gState.state) {
        case 1: {
            ResidentFileEntry& e = gEntries[gState.index];
            // Cleared before the request goes out, so a completion can't be wiped afterwards.
            e.done = 0;
            e.size = fileGetSize(e.fileId);
            e.buffer = e.size ? memAlloc(e.size) : nullptr;
            if (!e.buffer) {
                // Nothing to read into (the file is missing or memory ran out).
                e.done = 1;
            } else {
                FileRequestOpts o = {};
                o.flags = FILE_RAW;
                o.dataBuf = e.buffer;
                if (!fileRequest(e.fileId, sysPreloadDone, nullptr, 0, &o)) {
                    // Every request record is out: try again next frame.
                    memFree(e.buffer);
                    e.buffer = nullptr;
                    return 1;
                }
            }
            gState.state = 2;
            return 2;
        }
        case 2:
            if (!gEntries[gState.index].done) return 2;
            // From index 10 this gives 11, equal to count, and the run ends.
            gState.index++;
            if (gState.index < gState.count) {
                gState.state = 1;
                return 1;
            }
            gState.state = 0;
            pcSoundDownloadBanks();
            return 0;
        default: return 0;
    }
}

// A buffer is already non-null while its file is being read; the entry's done flag tells when the
// contents are there.
void* sysPreloadGetBuffer(int index) {
    return index >= 0 && index < PRELOAD_FILES ? gEntries[index].buffer : nullptr;
}

const ResidentFileEntry* sysPreloadEntry(int index) {
    return index >= 0 && index < PRELOAD_FILES ? &gEntries[index] : nullptr;
}

void sysPreloadReset() {
    for (ResidentFileEntry& e : gEntries) {
        memFreeIfSet(e.buffer);
        e.buffer = nullptr;
        e.done = 0;
        e.size = 0;
    }
    gState = PreloadState{};
}
