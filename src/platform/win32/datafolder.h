// Data folder, asynchronous host lookup, memory streams and the fixed
// answers of the memory-card calls.
#pragma once
#include <cstddef>
#include <cstdint>

// The folder the archives are read from; set from the command line or the default "dat/".
void pcSetDataFolder(const char* path);
const char* pcGetDataFolder();  // always ends with '/'
// The data folder as a full path (a relative one lies in the installation folder).
void pcDataFolderPath(char* out, size_t size);
int pcDataFolderStart();         // 1 when the data folder is set up for the file-system kit
// One line naming an archive of the data folder that could not be mounted and
// why; nothing when the data folder itself was already reported missing.
void pcReportArchiveFailure(const char* archive, const char* why);
void pcDataFolderStop();         // the file-system kit finished
void pcDataFolderReset();        // back to the default "dat/", nothing reported missing

// One host lookup at a time; its completion arrives as this window message.
constexpr uint32_t kNetLookupMessage = 0x0400 + 16;
struct HostLookup {
    uint32_t pending;  // started and not yet collected
    uint32_t done;     // the window procedure has received the completion
    uintptr_t handle;
    uint32_t result;   // first IPv4 address, network byte order; 0xffffffff none
    uint8_t buffer[256];
};
extern HostLookup netLookup;
void netLookupReset();
// -1 on failure, 0 while the lookup runs, else the address; call each frame
// with the same name until it answers nonzero.
int32_t netLookupStart(const char* name);
void netLookupSetDone();
void netLookupComplete(uintptr_t handle, intptr_t lParam);
int32_t netGetLocalAddress();  // first IPv4 address of the local host name, or -1

// A file held in memory. capacity is the size of buffer: reads stop at used,
// writes at capacity. A discard stream takes every read and write as done.
struct MemStream {
    uint8_t* buffer;
    uint32_t capacity;
    uint32_t used;
    uint32_t position;
    uint8_t dirty;
    uint8_t discard;
};
bool memStreamRead(MemStream* stream, uint32_t size, void* destination);
bool memStreamWrite(MemStream* stream, uint32_t size, const void* source);

// Memory-card answers for the console-style save code: a formatted card with
// room to spare, every command done at once.
int pcSaveGetInfo(int port, int slot, int32_t* type, int32_t* freeSpace, int32_t* format);
int pcSaveCommand18();
int pcSaveCount();
