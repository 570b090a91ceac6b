// Sector streams: asynchronous reads of 2048-byte sectors from files in the
// data folder, for the archive reader. A stream is bound to a range of sectors
// of one file (or to the whole file), then asked for a number of sectors from a
// position into a memory target. Names are relative to the data folder, "\" is
// read as "/", and a name that does not match exactly is looked up without
// regard to case.
//
// Two back ends: a worker thread that reads with pread (the game), and a
// stepped one that completes a read at the next server step (tests), with
// fault injection for open and read failures.
#pragma once
#include <cstddef>
#include <cstdint>

enum : int {
    HOST_STM_SECTOR = 2048,
    HOST_STM_MAX = 64,  // streams that can exist at once
};

// Stream status, by the numbers the archive reader tests.
enum : int { HOST_STM_IDLE = 1, HOST_STM_READING = 2, HOST_STM_COMPLETE = 3, HOST_STM_ERROR = 4 };

enum HostStmBackend { HOST_STM_THREAD = 0, HOST_STM_STEPPED = 1 };
void hostStmBackendSelect(HostStmBackend backend);
HostStmBackend hostStmBackend();

// The folder names are resolved against (copied; a null or empty path means
// the current folder).
void hostStmSetRoot(const char* path);

// -1 when no stream is free (or creation is made to fail).
int hostStmCreate();
void hostStmDestroy(int stm);

// Binds to sectors [start, start + count) of the named file; the status is
// HOST_STM_ERROR when the file cannot be opened.
void hostStmBindRange(int stm, const char* name, uint32_t startSector, uint32_t sectorCount);
// The host path a name opens (under the root, letter case folded); 0 when
// the file is there, -1 when not.
int hostStmPathOf(const char* name, char* out, size_t size);
// Binds to the whole file; its byte size is known after this.
void hostStmBindFile(int stm, const char* name);
int64_t hostStmFileBytes(int stm);  // -1 when unbound or in error

int hostStmStatus(int stm);
uint32_t hostStmPosition(int stm);  // sectors from the start of the range
void hostStmSeek(int stm, uint32_t sector);
// Starts reading up to count sectors at the position into buf (buf holds
// count x 2048 bytes). A range past the end of the file ends in error; the
// unwritten tail of the file's last partial sector is zero-filled.
void hostStmRequest(int stm, void* buf, uint32_t count);
// Stops a read; returns when the worker has let go of the target.
void hostStmStop(int stm);

// One server step: the stepped back end completes every pending read here.
void hostStmServer();

// The lock the archive reader holds while it starts a read and while its
// server step updates the handles.
void hostStmLock();
void hostStmUnlock();

// Closes every stream and stops the worker.
void hostStmShutdown();

struct HostStmFaults {
    bool createFails;   // no stream can be created
    int openFailures;   // the next N binds fail to open
    int readFailures;   // the next N reads end in error
    const char* failName;  // when set, every bind of this name fails
};
extern HostStmFaults hostStmFaults;
struct HostStmRecord {
    int opens, reads, liveStreams;
    uint64_t bytesRead;
    char lastPath[1100];  // the last path opened (after resolution)
    char opened[32][64];  // names of the first 32 binds that opened, in order
    int openedCount;
};
extern HostStmRecord hostStmRecord;
void hostStmReset();  // shuts down, clears faults and records, stepped back end
