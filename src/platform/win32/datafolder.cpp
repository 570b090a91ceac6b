/*
 * Keeps the path of the archive folder, runs one host lookup at a time, reads and writes files
 * held in memory, and gives fixed answers to memory-card calls. The folder is to be set before
 * pcDataFolderStart checks it, and the outcome of that check decides whether
 * pcReportArchiveFailure speaks. A lookup is begun and polled through netLookupStart;
 * netLookupComplete decodes the answer into the shared netLookup, and netLookupSetDone marks it
 * ready to collect.
 */
#include "platform/win32/datafolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/net_lookup.h"
#include "platform/host/sector_stream.h"
#include "platform/host/system.h"
#include "platform/win32/savefolder.h"
#include "platform/win32/settings.h"
#include "platform/win32/winmain.h"
#include "runtime/adxf.h"
#include "runtime/file.h"

HostLookup netLookup = {0, 0, 0, 0xffffffffu, {}};

namespace {
char gDataFolder[1024] = "dat/";
bool gFolderMissing;  // reported once at the start: its archives are not named again

// The text lives in one static buffer, so it lasts only until the next call.
const char* shownFolder() {
    static char shown[1100];
    pcDataFolderPath(shown, sizeof shown);
    return shown;
}
}  // namespace

// A relative data folder (the default "dat/") lies in the installation folder,
// which the game makes its current folder before it opens the archives.
void pcDataFolderPath(char* out, size_t size) {
    if (gDataFolder[0] == '/') std::snprintf(out, size, "%s", gDataFolder);
    else std::snprintf(out, size, "%s%s", pcGetInstallDir(), gDataFolder);
}

void pcSetDataFolder(const char* path) {
    if (!path || !*path) return;
    // The longest names that fit are 1022 characters without a closing '/' and 1023 with one.
    size_t n = std::strlen(path);
    bool slash = path[n - 1] == '/';
    // A folder that does not fit (with its '/') is refused rather than cut short.
    if (n + (slash ? 0 : 1) >= sizeof gDataFolder) return;
    std::snprintf(gDataFolder, sizeof gDataFolder, "%s%s", path, slash ? "" : "/");
}
const char* pcGetDataFolder() { return gDataFolder; }

int pcDataFolderStart() {
    struct stat st;
    const char* why = nullptr;
    // stat resolves a relative name against the current folder, so the installation folder must be
    // current by now for the message to name the place that was checked.
    if (stat(gDataFolder, &st) != 0)
        why = errno == ENOENT ? "no such folder" : errno == ENOTDIR ? "it is not a folder" : std::strerror(errno);
    else if (!S_ISDIR(st.st_mode)) why = "it is not a folder";
    gFolderMissing = why != nullptr;
    if (why) hostSay("data folder \"%s\": %s", shownFolder(), why);  // the mount that fails next ends the start
    // The answer does not depend on the check above; a missing folder still counts as set up here.
    return gDataFolder[0] != 0;
}

void pcReportArchiveFailure(const char* archive, const char* why) {
    if (gFolderMissing) return;
    hostSay("%s%s: %s", shownFolder(), archive ? archive : "", why ? why : "");
}
// Finishing the file-system kit closes every archive handle and stops the sector streams.
void pcDataFolderStop() {
    adxf_CloseAll();
    hostStmShutdown();
}

void pcDataFolderReset() {
    std::snprintf(gDataFolder, sizeof gDataFolder, "%s", "dat/");
    gFolderMissing = false;
}

void netLookupReset() {
    netLookup.pending = 0;
    netLookup.done = 0;
    netLookup.result = 0xffffffffu;
}

int32_t netLookupStart(const char* name) {
    if (!name) return -1;
    // pending alone decides between starting and polling, so the name is used only by the call
    // that starts the lookup.
    if (!netLookup.pending) {
        netLookup.pending = 1;
        netLookup.done = 0;
        netLookup.handle = hostLookupStart(pcPlatform.window, kNetLookupMessage, name, netLookup.buffer,
                                           sizeof netLookup.buffer);
        if (netLookup.handle == 0) {
            netLookup.pending = 0;  // nothing runs: the next call may try again
            return -1;
        }
        return 0;
    }
    // Collecting clears pending as well, so the call after this one starts a new lookup. A lookup
    // without an address left 0xffffffff in result, which the cast turns into -1, the same answer
    // as a failed start.
    if (netLookup.done) {
        netLookup.pending = 0;
        netLookup.done = 0;
        return static_cast<int32_t>(netLookup.result);
    }
    hostLookupPump();
    return 0;
}

void netLookupSetDone() { netLookup.done = 1; }

void netLookupComplete(uintptr_t handle, intptr_t lParam) {
    // The failure value goes in first, so each early return below leaves "no address" behind.
    netLookup.result = 0xffffffffu;
    // Any bit above the low 16 of lParam counts as failure: 0xffff passes and 0x10000 does not. A
    // completion whose handle is not the current one is not decoded either.
    if (lParam < 0 || lParam >= 65536 || handle != netLookup.handle) return;
    HostEntry e;
    // The buffer is a plain byte array with no alignment promised for a HostEntry, so the entry is
    // copied out instead of being read in place.
    std::memcpy(&e, netLookup.buffer, sizeof e);
    if (e.count == 0 || e.addrLength != 4) return;
    // Copying the bytes as they stand keeps network byte order whatever the machine's own order
    // is.
    std::memcpy(&netLookup.result, e.addrs[0], 4);
}

int32_t netGetLocalAddress() {
    uint32_t a;
    return hostLookupLocalAddress(&a) ? static_cast<int32_t>(a) : -1;
}

bool memStreamRead(MemStream* stream, uint32_t size, void* destination) {
    if (stream->discard) return true;
    if (!stream->buffer) return false;
    // A read is all or nothing: with used 10 and position 8, asking for 4 bytes returns false,
    // copies nothing and leaves the position at 8.
    if (uint64_t{stream->position} + size > stream->used) return false;  // 64 bits: no wrap past 4 GiB
    if (size) std::memcpy(destination, stream->buffer + stream->position, size);
    stream->position += size;
    return true;
}

bool memStreamWrite(MemStream* stream, uint32_t size, const void* source) {
    if (stream->discard) return true;
    if (!stream->buffer) return false;
    if (uint64_t{stream->position} + size > stream->capacity) return false;
    if (size) std::memcpy(stream->buffer + stream->position, source, size);
    stream->position += size;
    // Only a write past the old end makes the file longer: with used 100, ten bytes at 20 leave it
    // at 100, and ten bytes at 95 make it 105.
    if (stream->position > stream->used) stream->used = stream->position;
    stream->dirty = 1;
    return true;
}

// Each output pointer may be null, and every port and slot gets the same answer.
int pcSaveGetInfo(int, int, int32_t* type, int32_t* freeSpace, int32_t* format) {
    if (type) *type = 2;
    if (freeSpace) *freeSpace = 16000;
    if (format) *format = 1;
    pcSaveSetLast(1, 0);
    return 0;
}

int pcSaveCommand18() {
    pcSaveSetLast(18, 0);
    return 0;
}

int pcSaveCount() { return 4; }
