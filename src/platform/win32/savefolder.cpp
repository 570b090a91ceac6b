/*
 * Serves file calls from memory: an open reads the host file into a fixed-size buffer and
 * unscrambles it, seek, read and write work on that buffer, and close scrambles it and replaces
 * the host file if the stream is dirty. Descriptors are keys into one table shared by these calls.
 * Outcomes are not return values: a command records its code and result, which pcSaveSync hands
 * out until the next command overwrites them. pcSaveInit has to run first, because mapped paths
 * begin with the root it builds.
 */
#include "platform/win32/savefolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/host/clock.h"
#include "platform/host/files.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/settings.h"
#include "platform/win32/settings.h"

namespace {

constexpr size_t kPathMax = 1100;

// One open descriptor. It owns stream.buffer but has no destructor, so whoever erases the entry
// must free the buffer first, as pcSaveClose and discardAll do.
struct SaveFile {
    MemStream stream;  // capacity is the whole buffer; used is the file's size
    char hostPath[kPathMax];
    uint8_t nullFile;  // not stored: reads and writes succeed and do nothing
};

// State kept between calls: the last command and result for pcSaveSync, the counter that numbers
// descriptors, and how many entries the current directory listing has already handed out.
struct SaveCallState {
    int32_t lastCommand;
    int32_t lastResult;
    int lastOpened;
    int counter;
    int listIndex;
};

// Keyed by descriptor. Numbers start at 1 and are not reused until pcSaveInit resets the counter,
// so a closed descriptor is not found again.
std::map<int, SaveFile> gFiles;
SaveCallState gCall;
char gRoot[kPathMax];

// Ends a command. The 0 returned says nothing about success; a caller learns that from the stored
// result.
int done(int32_t command, int32_t result) {
    pcSaveSetLast(command, result);
    return 0;
}

void discardAll() {
    for (auto& [fd, f] : gFiles) std::free(f.stream.buffer);
    gFiles.clear();
}

// Splits "/D/N" at its last '/'; true when it names a stored file (D equal to
// N), with D copied out.
bool storedName(const char* path, char* dir, size_t size) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) return false;
    // The leading '/' is optional. For "/ABC/ABC" d points at the first "ABC" and dlen is 3; the
    // name after the last '/' matches, so dir becomes "ABC".
    const char* d = path[0] == '/' ? path + 1 : path;
    if (d > slash) return false;  // "/N": no directory part
    size_t dlen = static_cast<size_t>(slash - d);
    if (dlen == 0 || dlen >= size || std::strcmp(slash + 1, "") == 0) return false;
    // The name holds no '/', so a nested directory such as "/A/B/B" does not match: "A/B" is 3
    // long and "B" is 1.
    if (std::strlen(slash + 1) != dlen || std::strncmp(d, slash + 1, dlen) != 0) return false;
    std::memcpy(dir, d, dlen);
    dir[dlen] = 0;
    return true;
}

// A ".." part would leave the card folder.
bool escapes(const char* path) {
    for (const char* p = path; *p;) {
        const char* end = std::strchr(p, '/');
        size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
        if (n == 2 && p[0] == '.' && p[1] == '.') return true;
        if (!end) break;
        p = end + 1;
    }
    return false;
}

SaveFile* find(int fd) {
    auto it = gFiles.find(fd);
    return it == gFiles.end() ? nullptr : &it->second;
}

void putTime(int64_t utc, uint8_t* sec, uint8_t* min, uint8_t* hour, uint8_t* day, uint8_t* month, uint16_t* year) {
    HostDateTime t;
    hostUtcFromSeconds(utc, &t);
    *sec = static_cast<uint8_t>(t.second);
    *min = static_cast<uint8_t>(t.minute);
    *hour = static_cast<uint8_t>(t.hour);
    *day = static_cast<uint8_t>(t.day);
    *month = static_cast<uint8_t>(t.month);
    *year = static_cast<uint16_t>(t.year);
}

}  // namespace

void pcSaveSetLast(int32_t command, int32_t result) {
    gCall.lastCommand = command;
    gCall.lastResult = result;
}

const char* pcSaveRoot() { return gRoot; }
int pcSaveOpenCount() { return static_cast<int>(gFiles.size()); }

void pcSaveInit() {
    const char* user = pcGetUserDir();
    size_t n = std::strlen(user);
    while (n > 0 && (user[n - 1] == '/' || user[n - 1] == '\\')) n--;
    // A user folder too long for any save path leaves no root: every call is refused.
    gRoot[0] = 0;
    // The 5 is the length of "/save", and the strict comparison leaves room for the terminator.
    if (n > 0 && n + 5 < sizeof gRoot) std::snprintf(gRoot, sizeof gRoot, "%.*s/save", static_cast<int>(n), user);
    // The table is emptied before the counter returns to 0, so new descriptors cannot meet old
    // entries under the same number.
    discardAll();
    gCall = SaveCallState{};
}

void pcSaveShutdown() { discardAll(); }

bool pcSaveMapPath(int port, int slot, const char* path, char* out, size_t size) {
    // Without a root (before pcSaveInit) a path would start at the top of the file system.
    if (!gRoot[0] || port < 0 || port > 1 || slot < 0 || slot > 3 || !path || escapes(path)) return false;
    // Numbers the cards 1 to 8: port 1, slot 2 gives 1 * 4 + 2 + 1 = 7, so "folder7".
    int k = port * 4 + slot + 1;
    int n = std::snprintf(out, size, "%s/folder%d%s%s", gRoot, k, path[0] == '/' ? "" : "/", path);
    // A cut-off path could name some other file, so it is refused and out is left empty.
    if (n < 0 || static_cast<size_t>(n) >= size) {
        if (size) out[0] = 0;
        return false;
    }
    return true;
}

int pcSaveOpen(int port, int slot, const char* path, uint32_t flags) {
    char dir[kPathMax];
    if (!path || !storedName(path, dir, sizeof dir)) {
        // A null path, or one that does not name a stored file, still gets a working descriptor.
        // Its reads and writes report success without touching the disk, and port and slot are not
        // checked for it.
        int fd = ++gCall.counter;
        SaveFile& f = gFiles[fd];
        f = SaveFile{};
        f.nullFile = 1;
        f.stream.discard = 1;
        gCall.lastOpened = fd;
        return done(SAVE_CMD_OPEN, fd);
    }
    char host[kPathMax];
    if (!pcSaveMapPath(port, slot, dir, host, sizeof host)) return done(SAVE_CMD_OPEN, SAVE_ERR_NOFILE);
    HostFileInfo info;
    bool exists = hostFileStat(host, &info);
    if (!exists && !(flags & SAVE_O_CREATE)) return done(SAVE_CMD_OPEN, SAVE_ERR_NOFILE);
    // Every mode reads the file and none truncates it: data reaches the disk only at close.
    int fd = ++gCall.counter;
    // The whole capacity is allocated whatever the file's size, so a save can grow in place up to
    // kSaveFileBufferSize. The descriptor number taken above is used up even if the open fails
    // from here on.
    auto* buffer = static_cast<uint8_t*>(std::malloc(kSaveFileBufferSize));
    if (!buffer) return done(SAVE_CMD_OPEN, SAVE_ERR_IO);
    uint32_t size = 0;
    if (exists) {
        // Size is tested before reading, so a file larger than the buffer is refused instead of
        // being loaded in part.
        if (info.isDir || info.size > kSaveFileBufferSize) {
            std::free(buffer);
            return done(SAVE_CMD_OPEN, SAVE_ERR_IO);
        }
        if (info.size > 0) {
            int64_t got = hostFileReadAll(host, buffer, kSaveFileBufferSize);
            if (got < 0) {
                std::free(buffer);
                return done(SAVE_CMD_OPEN, SAVE_ERR_IO);
            }
            size = static_cast<uint32_t>(got);
            // Undoes the scrambling done at close: both start at skip 0, and applying the same XOR
            // twice restores the bytes.
            pcScrambleBytes(buffer, size, 0);
        }
    }
    // The table entry is made after the last step that can fail, so a failed open leaves no
    // descriptor behind and frees its own buffer.
    SaveFile& f = gFiles[fd];
    f = SaveFile{};
    // The stream starts at position 0 and not dirty. A new file that is still not dirty at close
    // is never created on the disk.
    f.stream = MemStream{buffer, kSaveFileBufferSize, size, 0, 0, 0};
    std::snprintf(f.hostPath, sizeof f.hostPath, "%s", host);
    gCall.lastOpened = fd;
    return done(SAVE_CMD_OPEN, fd);
}

int pcSaveClose(int fd) {
    SaveFile* f = find(fd);
    if (!f) return done(SAVE_CMD_CLOSE, SAVE_ERR_NOFILE);
    if (!f->nullFile && f->stream.buffer && f->stream.dirty) {
        MemStream& s = f->stream;
        // Scrambles in place without a second copy, which is why a failed write has to run the
        // scrambler again before the buffer can be used.
        pcScrambleBytes(s.buffer, s.used, 0);
        bool ok = hostFileReplace(f->hostPath, s.buffer, s.used);
        if (!ok) {
            // The earlier file is untouched; the data stays here so a later close can retry.
            pcScrambleBytes(s.buffer, s.used, 0);
            return done(SAVE_CMD_CLOSE, SAVE_ERR_NOFILE);
        }
    }
    // The buffer goes before the entry, because erase destroys the SaveFile that f points to.
    std::free(f->stream.buffer);
    gFiles.erase(fd);
    return done(SAVE_CMD_CLOSE, 0);
}

// Moves the position within the buffer. The stored result on success is 0, not the new position.
int pcSaveSeek(int fd, int32_t offset, int origin) {
    SaveFile* f = find(fd);
    if (!f) return done(SAVE_CMD_SEEK, SAVE_ERR_NOFILE);
    if (f->nullFile || !f->stream.buffer) return done(SAVE_CMD_SEEK, 0);
    int64_t to;
    switch (origin) {
        case 0: to = offset; break;
        // Worked out in 64 bits so that a negative result stays negative: position 100 with offset
        // -150 gives -50, which is refused below, where 32-bit unsigned arithmetic would wrap.
        case 1: to = int64_t{f->stream.position} + offset; break;
        case 2: to = int64_t{f->stream.used} + offset; break;
        default: return done(SAVE_CMD_SEEK, 0);
    }
    // A position before the start or past the buffer could only lead a later
    // read or write outside it.
    if (to < 0 || to > int64_t{kSaveFileBufferSize}) return done(SAVE_CMD_SEEK, SAVE_ERR_NOFILE);
    // A position equal to the buffer size is accepted, so the cast cannot lose anything.
    f->stream.position = static_cast<uint32_t>(to);
    return done(SAVE_CMD_SEEK, 0);
}

int pcSaveRead(int fd, void* buffer, int32_t count) {
    SaveFile* f = find(fd);
    if (!f || count < 0) return done(SAVE_CMD_READ, SAVE_ERR_NOFILE);
    // The full count is reported, but the caller's buffer keeps its old contents.
    if (f->nullFile) return done(SAVE_CMD_READ, count);
    // The stored result is either the whole count or an error; a partial count is never reported.
    if (!memStreamRead(&f->stream, static_cast<uint32_t>(count), buffer)) return done(SAVE_CMD_READ, SAVE_ERR_NOFILE);
    return done(SAVE_CMD_READ, count);
}

int pcSaveWrite(int fd, const void* buffer, int32_t count) {
    SaveFile* f = find(fd);
    if (!f || count < 0) return done(SAVE_CMD_WRITE, SAVE_ERR_NOFILE);
    if (f->nullFile) return done(SAVE_CMD_WRITE, count);
    if (!memStreamWrite(&f->stream, static_cast<uint32_t>(count), buffer)) return done(SAVE_CMD_WRITE, SAVE_ERR_NOFILE);
    return done(SAVE_CMD_WRITE, count);
}

int pcSaveGetDir(int port, int slot, const char* pattern, int continueFlag, int maximum, SaveDirEntry* table) {
    // There is one listing position for all cards, so starting a new listing ends the chance to
    // continue an earlier one.
    if (!continueFlag) gCall.listIndex = 0;
    char folded[kPathMax];
    const char* p = pattern ? pattern : "";
    // A pattern of the form "/D/D" is looked up as "D", since the directory and its file are a
    // single host file in the card folder.
    if (storedName(p, folded, sizeof folded)) p = folded;
    char host[kPathMax];
    if (maximum <= 0 || !table || !pcSaveMapPath(port, slot, p, host, sizeof host)) return done(SAVE_CMD_GETDIR, 0);
    char* slash = std::strrchr(host, '/');
    *slash = 0;  // the mapped path always holds the card folder's '/'
    const char* namePattern = slash + 1;
    HostDirEntry found[64];
    int written = 0;
    int total = 0;
    while (written < maximum) {
        // Fetches in batches that fit found: a maximum of 100 asks for 64, then for at most 36.
        int want = maximum - written < 64 ? maximum - written : 64;
        total = hostDirList(host, namePattern, gCall.listIndex, found, want);
        // total counts matches from the start of the folder, not from listIndex. With 70 matches
        // and a maximum of 100, the first pass has 70 left and takes 64, the second takes 6, and
        // the third finds 0 and stops.
        int got = total - gCall.listIndex;
        if (got <= 0) break;
        if (got > want) got = want;
        for (int i = 0; i < got; i++) {
            SaveDirEntry& e = table[written++];
            // Clearing the entry zeroes the reserved bytes and also terminates names shorter than
            // 32, as the copy below adds no terminator.
            e = SaveDirEntry{};
            const HostDirEntry& h = found[i];
            putTime(h.createdUtc, &e.createSec, &e.createMin, &e.createHour, &e.createDay, &e.createMonth, &e.createYear);
            putTime(h.writtenUtc, &e.writeSec, &e.writeMin, &e.writeHour, &e.writeDay, &e.writeMonth, &e.writeYear);
            e.size = h.size > 0xffffffffu ? 0xffffffffu : static_cast<uint32_t>(h.size);
            e.attributes = 0x20;
            size_t len = std::strlen(h.name);
            std::memcpy(e.name, h.name, len < sizeof e.name ? len : sizeof e.name);
        }
        gCall.listIndex += got;
    }
    return done(SAVE_CMD_GETDIR, written);
}

int pcSaveMkdir(int port, int slot, const char* path) {
    char host[kPathMax];
    if (!pcSaveMapPath(port, slot, path, host, sizeof host)) return done(SAVE_CMD_MKDIR, SAVE_ERR_IO);
    // pcMakeDirs leaves out the part after the last '/'. For "/ABC" on card 1 it makes "folder1",
    // and "ABC" stays free to become the file that pcSaveClose writes.
    return done(SAVE_CMD_MKDIR, pcMakeDirs(host) == 0 ? 0 : SAVE_ERR_IO);
}

int pcSaveDelete(int port, int slot, const char* path) {
    char host[kPathMax];
    if (!pcSaveMapPath(port, slot, path, host, sizeof host)) return done(SAVE_CMD_DELETE, SAVE_ERR_NOFILE);
    HostFileInfo info;
    // Deleting a file that does not exist counts as success.
    if (!hostFileStat(host, &info)) return done(SAVE_CMD_DELETE, 0);
    return done(SAVE_CMD_DELETE, hostFileRemove(host) ? 0 : SAVE_ERR_NOFILE);
}

// Commands finish before they return, so the answer is 1 at once. Either pointer may be null, and
// asking does not clear the stored values.
int pcSaveSync(int, int32_t* command, int32_t* result) {
    if (command) *command = gCall.lastCommand;
    if (result) *result = gCall.lastResult;
    return 1;
}
