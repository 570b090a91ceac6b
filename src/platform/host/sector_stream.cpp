/*
 * Carries out sector reads for a fixed table of streams. Binding turns a name into a descriptor
 * from a shared open-file table, a request stores target and length in the stream, and then either
 * the worker thread or the server step drives it through the same piece routine. Stream changes
 * and the open-file table are covered by one mutex, which is let go while a piece is read. Calls
 * that rebind, move, stop or destroy a stream first cancel its read and wait for the piece in
 * flight. A stream has to be created and bound before a request can succeed, and callers poll the
 * status for the result.
 */
#include "platform/host/sector_stream.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

HostStmFaults hostStmFaults;
HostStmRecord hostStmRecord;

namespace {

// One worker read covers at most this many sectors, so a stop waits for at
// most one such piece (1 MiB).
constexpr uint32_t kPieceSectors = 512;

// status and pos are atomic because hostStmStatus and hostStmPosition read them without taking
// gMu. pos + left stays within count.
struct Stream {
    bool live;
    int fd;
    uint32_t start, count;  // the bound range, in sectors of the file
    // The exact size for a whole-file binding, sectors times 2048 for a range, -1 while unbound.
    int64_t fileBytes;
    std::atomic<int> status;
    std::atomic<uint32_t> pos;
    uint8_t* target;
    uint32_t left;     // sectors of the current request still to read
    bool failPending;  // injected: this read ends in error
    bool busy;         // the worker is reading a piece outside the lock
};

Stream gStreams[HOST_STM_MAX];
std::mutex gMu;
// gWork wakes the worker for a request or the shutdown; gIdle wakes callers that wait for a busy
// stream to be let go.
std::condition_variable gWork, gIdle;
std::thread gWorker;
std::atomic<bool> gQuit;
HostStmBackend gBackend = HOST_STM_THREAD;
char gRoot[1024] = ".";
// Recursive, so a thread that holds it may take it again. The stream calls do not take it
// themselves; it is there for callers.
std::recursive_mutex gKitLock;

// A worker still running when the program ends is stopped and joined.
struct WorkerGuard {
    // Statics are destroyed in reverse order of definition, so this runs before gWorker goes.
    // Destroying a std::thread that is still joinable would end the program through
    // std::terminate.
    ~WorkerGuard() { hostStmShutdown(); }
} gWorkerGuard;

Stream* get(int stm) {
    if (stm < 0 || stm >= HOST_STM_MAX || !gStreams[stm].live) return nullptr;
    return &gStreams[stm];
}

// Names come from the game's own tables; they still stay inside the data
// folder: no absolute names, no "..".
bool normaliseName(const char* name, char* out, size_t size) {
    if (!name) return false;
    size_t n = 0;
    for (const char* p = name; *p; p++) {
        // Keeps room for the terminator. A name that does not fit is refused, not cut, since a cut
        // name could match another file.
        if (n + 1 >= size) return false;
        out[n++] = *p == '\\' ? '/' : *p;
    }
    out[n] = 0;
    char* s = out;
    while (s[0] == '.' && s[1] == '/') s += 2;
    if (s != out) std::memmove(out, s, std::strlen(s) + 1);
    // Tested after the leading "./" is gone: ".//x" has become "/x" by now and is refused here.
    if (out[0] == 0 || out[0] == '/') return false;
    for (const char* c = out; *c;) {
        const char* e = std::strchr(c, '/');
        size_t len = e ? static_cast<size_t>(e - c) : std::strlen(c);
        // Only a component of exactly two dots is refused, so "a..b" passes and "a/../b" does not.
        if (len == 2 && c[0] == '.' && c[1] == '.') return false;
        c += len;
        if (*c == '/') c++;
    }
    return true;
}

// Walks the components, matching each without regard to case.
bool foldPath(const char* root, const char* rel, char* out, size_t size) {
    // out holds the part resolved so far and is also the folder scanned for the next component, so
    // the spelling on disk replaces the requested one. With root "." and "DATA/a.bin" it may grow
    // to "./data" and then "./data/A.BIN".
    int w = std::snprintf(out, size, "%s", root);
    if (w < 0 || static_cast<size_t>(w) >= size) return false;
    const char* c = rel;
    while (*c) {
        const char* e = std::strchr(c, '/');
        size_t len = e ? static_cast<size_t>(e - c) : std::strlen(c);
        // A doubled slash gives an empty component, which is skipped.
        if (len == 0) {
            c++;
            continue;
        }
        DIR* d = opendir(out);
        if (!d) return false;
        bool found = false;
        size_t base = std::strlen(out);
        // Where two entries differ only in case, the first one readdir returns wins.
        while (dirent* de = readdir(d)) {
            if (std::strlen(de->d_name) == len && strncasecmp(de->d_name, c, len) == 0) {
                // snprintf returns the length it wanted to write, so a path that does not fit
                // counts as not found.
                int m = std::snprintf(out + base, size - base, "/%s", de->d_name);
                found = m > 0 && static_cast<size_t>(m) < size - base;
                break;
            }
        }
        closedir(d);
        if (!found) return false;
        c += len;
        if (*c == '/') c++;
    }
    return true;
}

// Archives stay open once opened: files of one archive are read one after the
// other, and pread needs no shared position. Cleared by shutdown and by a
// change of folder.
struct OpenFile {
    // The full path, root included; it is the key openPath searches by.
    char path[1100];
    int fd;
};
constexpr int kOpenFiles = 16;
OpenFile gOpen[kOpenFiles];
int gOpenCount;

void dropOpenFiles() {
    for (int i = 0; i < gOpenCount; i++) close(gOpen[i].fd);
    gOpenCount = 0;
}

// Gives one descriptor per path. Streams bound to the same file share it, so a stream must not
// close it; dropOpenFiles does. Nothing is evicted: with kOpenFiles paths open, a further one is
// refused.
int openPath(const char* path) {
    for (int i = 0; i < gOpenCount; i++)
        if (std::strcmp(gOpen[i].path, path) == 0) return gOpen[i].fd;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // A folder can be opened read-only as well, so the type is checked on the descriptor.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || gOpenCount == kOpenFiles) {
        close(fd);
        return -1;
    }
    std::snprintf(gOpen[gOpenCount].path, sizeof gOpen[0].path, "%s", path);
    gOpen[gOpenCount++].fd = fd;
    return fd;
}

int openByName(const char* name) {
    // Injected faults come first, so they neither touch the disk nor count as opens. failName is
    // compared with the name as passed in, before its slashes are changed.
    if (hostStmFaults.openFailures > 0) {
        hostStmFaults.openFailures--;
        return -1;
    }
    if (hostStmFaults.failName && name && std::strcmp(hostStmFaults.failName, name) == 0) return -1;
    char rel[1024];
    if (!normaliseName(name, rel, sizeof rel)) return -1;
    char path[sizeof hostStmRecord.lastPath];
    int w = std::snprintf(path, sizeof path, "%s/%s", gRoot, rel);
    if (w < 0 || static_cast<size_t>(w) >= sizeof path) return -1;
    // The exact spelling goes first because it needs no folder scan.
    int fd = openPath(path);
    if (fd < 0 && foldPath(gRoot, rel, path, sizeof path)) fd = openPath(path);
    if (fd < 0) return -1;
    hostStmRecord.opens++;
    std::snprintf(hostStmRecord.lastPath, sizeof hostStmRecord.lastPath, "%s", path);
    // Names are cut to the size of an entry. Past 32 the opens counter still rises but no name is
    // kept.
    if (hostStmRecord.openedCount < 32)
        std::snprintf(hostStmRecord.opened[hostStmRecord.openedCount++], sizeof hostStmRecord.opened[0], "%s", name);
    return fd;
}

// Reads n sectors at the stream's position into its target. Every requested
// sector must hold at least one byte of the file; the tail of a last partial
// sector reads as zeros.
bool readPiece(Stream* s, uint32_t n, uint8_t* dst, uint32_t pos) {
    // 64 bits: sector offsets of large archives pass 4 GiB.
    int64_t off = static_cast<int64_t>(s->start + static_cast<uint64_t>(pos)) * HOST_STM_SECTOR;
    size_t want = static_cast<size_t>(n) * HOST_STM_SECTOR;
    size_t got = 0;
    // pread may deliver less than asked, so this repeats until the piece is full or the file ends.
    while (got < want) {
        ssize_t r = pread(s->fd, dst + got, want - got, off + static_cast<int64_t>(got));
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    // Fails when at least one whole sector got no byte. For two sectors want is 4096: 2048 bytes
    // read is an error, 2049 is enough and the other 2047 bytes become zeros.
    if (got + HOST_STM_SECTOR <= want) return false;
    std::memset(dst + got, 0, want - got);
    return true;
}

// Under gMu. Runs one piece (or the whole rest when stepped) of a request.
void advance(Stream* s, std::unique_lock<std::mutex>& lock, uint32_t pieceMax) {
    // An injected failure leaves file, target and position untouched.
    if (s->failPending) {
        s->failPending = false;
        s->left = 0;
        s->status = HOST_STM_ERROR;
        return;
    }
    uint32_t n = s->left < pieceMax ? s->left : pieceMax;
    uint32_t pos = s->pos;
    uint8_t* dst = s->target;
    // Set before the lock is dropped: it makes quiesce wait and keeps nextPending from handing out
    // the same stream twice. Position and target were copied above for use outside the lock.
    s->busy = true;
    lock.unlock();
    bool ok = readPiece(s, n, dst, pos);
    lock.lock();
    s->busy = false;
    // quiesce changed the status, so the result is dropped. Position and record stay as they were,
    // though the target may already have been written.
    if (s->status != HOST_STM_READING) {  // stopped meanwhile
        gIdle.notify_all();
        return;
    }
    if (!ok) {
        s->left = 0;
        s->status = HOST_STM_ERROR;
    } else {
        // Counts whole sectors, the zero-filled tail included.
        hostStmRecord.bytesRead += static_cast<uint64_t>(n) * HOST_STM_SECTOR;
        s->target += static_cast<size_t>(n) * HOST_STM_SECTOR;
        s->left -= n;
        s->pos = pos + n;
        if (s->left == 0) s->status = HOST_STM_COMPLETE;
    }
    gIdle.notify_all();
}

Stream* nextPending() {
    // The lowest slot goes first and the scan restarts after each piece, so a long read in slot 0
    // is continued before slot 1 is served.
    for (Stream& s : gStreams)
        if (s.live && s.status == HOST_STM_READING && !s.busy && (s.left > 0 || s.failPending)) return &s;
    return nullptr;
}

void workerMain() {
    std::unique_lock<std::mutex> lock(gMu);
    for (;;) {
        Stream* s = nullptr;
        // Sleeps until a request or the shutdown wakes it: no looking while idle.
        gWork.wait(lock, [&] { return gQuit || (s = nextPending()) != nullptr; });
        if (gQuit) return;
        advance(s, lock, kPieceSectors);
    }
}

void unbind(Stream* s) {
    s->fd = -1;  // the descriptor belongs to the open-file table
    s->start = s->count = 0;
    s->fileBytes = -1;
}

// Under gMu: waits until the worker has let go of the stream.
void quiesce(Stream* s, std::unique_lock<std::mutex>& lock) {
    // Leaving HOST_STM_READING first makes advance drop its result and keeps the worker from
    // taking the stream again. The wait below releases gMu so that the worker can finish. Complete
    // and error states are kept.
    if (s->status == HOST_STM_READING) s->status = HOST_STM_IDLE;
    s->left = 0;
    s->failPending = false;
    gIdle.wait(lock, [&] { return !s->busy; });
}

}  // namespace

void hostStmBackendSelect(HostStmBackend backend) { gBackend = backend; }
HostStmBackend hostStmBackend() { return gBackend; }

void hostStmSetRoot(const char* path) {
    std::snprintf(gRoot, sizeof gRoot, "%s", path && *path ? path : ".");
    // Trailing separators go because names are joined on with "/". A root of "/" alone is kept.
    size_t n = std::strlen(gRoot);
    while (n > 1 && (gRoot[n - 1] == '/' || gRoot[n - 1] == '\\')) gRoot[--n] = 0;
}

int hostStmCreate() {
    if (hostStmFaults.createFails) return -1;
    std::lock_guard<std::mutex> lock(gMu);
    for (int i = 0; i < HOST_STM_MAX; i++) {
        Stream& s = gStreams[i];
        if (s.live) continue;
        // The slot may have served an earlier stream, so each field is set again.
        s.live = true;
        s.fd = -1;
        s.start = s.count = 0;
        s.fileBytes = -1;
        s.status = HOST_STM_IDLE;
        s.pos = 0;
        s.target = nullptr;
        s.left = 0;
        s.failPending = false;
        s.busy = false;
        hostStmRecord.liveStreams++;
        return i;
    }
    return -1;
}

void hostStmDestroy(int stm) {
    std::unique_lock<std::mutex> lock(gMu);
    Stream* s = get(stm);
    if (!s) return;
    // Has to come before the slot is given up, as the worker may still be writing into the
    // caller's buffer.
    quiesce(s, lock);
    unbind(s);
    s->live = false;
    hostStmRecord.liveStreams--;
}

static void bind(int stm, const char* name, bool whole, uint32_t start, uint32_t count) {
    std::unique_lock<std::mutex> lock(gMu);
    Stream* s = get(stm);
    if (!s) return;
    quiesce(s, lock);
    // Done before the open, so after a failed bind the former file is no longer attached and
    // requests end in error.
    unbind(s);
    s->pos = 0;
    int fd = openByName(name);
    if (fd < 0) {
        s->status = HOST_STM_ERROR;
        return;
    }
    s->fd = fd;
    struct stat st;
    int64_t bytes = fstat(fd, &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
    if (whole) {
        s->start = 0;
        // Rounds up: 5000 bytes give 7047 / 2048 = 3 sectors, the last one holding 904 bytes of
        // the file.
        int64_t sectors = (bytes + HOST_STM_SECTOR - 1) / HOST_STM_SECTOR;
        s->count = sectors > 0xffffffffLL ? 0xffffffffu : static_cast<uint32_t>(sectors);
        s->fileBytes = bytes;
    } else {
        // The range is not compared with the file size here; a read past the end fails later in
        // readPiece.
        s->start = start;
        s->count = count;
        s->fileBytes = static_cast<int64_t>(count) * HOST_STM_SECTOR;
    }
    s->status = HOST_STM_IDLE;
}

void hostStmBindRange(int stm, const char* name, uint32_t startSector, uint32_t sectorCount) {
    bind(stm, name, false, startSector, sectorCount);
}
// Resolves in the same order as a bind, exact name first and then folded, but opens no file, uses
// up no injected fault and leaves the record alone. out is also work space, so its text counts
// only after a 0.
int hostStmPathOf(const char* name, char* out, size_t size) {
    char rel[1024];
    if (!name || !out || size == 0 || !normaliseName(name, rel, sizeof rel)) return -1;
    std::lock_guard<std::mutex> lock(gMu);
    int w = std::snprintf(out, size, "%s/%s", gRoot, rel);
    if (w < 0 || static_cast<size_t>(w) >= size) return -1;
    struct stat st;
    if (stat(out, &st) == 0 && S_ISREG(st.st_mode)) return 0;
    return foldPath(gRoot, rel, out, size) && stat(out, &st) == 0 && S_ISREG(st.st_mode) ? 0 : -1;
}

void hostStmBindFile(int stm, const char* name) { bind(stm, name, true, 0, 0); }

int64_t hostStmFileBytes(int stm) {
    std::lock_guard<std::mutex> lock(gMu);
    Stream* s = get(stm);
    return s && s->fd >= 0 ? s->fileBytes : -1;
}

int hostStmStatus(int stm) {
    Stream* s = get(stm);
    return s ? s->status.load() : HOST_STM_ERROR;
}

uint32_t hostStmPosition(int stm) {
    Stream* s = get(stm);
    return s ? s->pos.load() : 0;
}

void hostStmSeek(int stm, uint32_t sector) {
    std::unique_lock<std::mutex> lock(gMu);
    Stream* s = get(stm);
    if (!s) return;
    quiesce(s, lock);
    // Clamped to the end of the range, which hostStmRequest relies on when it subtracts pos from
    // count.
    s->pos = sector < s->count ? sector : s->count;
}

void hostStmRequest(int stm, void* buf, uint32_t count) {
    std::unique_lock<std::mutex> lock(gMu);
    Stream* s = get(stm);
    if (!s) return;
    // A new request replaces one still running; it does not queue behind it.
    quiesce(s, lock);
    if (s->fd < 0 || !buf) {
        s->status = HOST_STM_ERROR;
        return;
    }
    uint32_t room = s->count - s->pos;
    s->target = static_cast<uint8_t*>(buf);
    s->left = count < room ? count : room;
    s->failPending = false;
    if (hostStmFaults.readFailures > 0) {
        hostStmFaults.readFailures--;
        s->failPending = true;
    }
    hostStmRecord.reads++;
    // With nothing to read, as at the end of the range, the request completes at once. An injected
    // failure still has to pass through HOST_STM_READING, because advance is what turns it into an
    // error.
    s->status = s->left > 0 || s->failPending ? HOST_STM_READING : HOST_STM_COMPLETE;
    if (gBackend == HOST_STM_THREAD && s->status == HOST_STM_READING) {
        // The worker starts with the first threaded request that has work, and again after a
        // shutdown has joined it.
        if (!gWorker.joinable()) {
            gQuit = false;
            gWorker = std::thread(workerMain);
        }
        lock.unlock();  // the worker wakes to a free lock
        gWork.notify_one();
    }
}

void hostStmStop(int stm) {
    std::unique_lock<std::mutex> lock(gMu);
    Stream* s = get(stm);
    if (!s) return;
    quiesce(s, lock);
    // A completed or cancelled read goes back to idle, while an error stays visible after the
    // stop.
    if (s->status != HOST_STM_ERROR) s->status = HOST_STM_IDLE;
}

void hostStmServer() {
    if (gBackend != HOST_STM_STEPPED) return;
    std::unique_lock<std::mutex> lock(gMu);
    // advance drops the lock while it reads, so the state is tested again each round. The piece
    // limit is high enough for one call to take the whole rest.
    for (Stream& s : gStreams)
        while (s.live && s.status == HOST_STM_READING) advance(&s, lock, 0xffffffffu);
}

void hostStmLock() { gKitLock.lock(); }
void hostStmUnlock() { gKitLock.unlock(); }

void hostStmShutdown() {
    {
        // This block ends before the join because the worker needs gMu to wake and see gQuit. The
        // descriptors are closed after the streams are quiesced, so that no read is still using
        // them.
        std::unique_lock<std::mutex> lock(gMu);
        for (int i = 0; i < HOST_STM_MAX; i++) {
            Stream& s = gStreams[i];
            if (!s.live) continue;
            quiesce(&s, lock);
            unbind(&s);
            s.live = false;
        }
        hostStmRecord.liveStreams = 0;
        dropOpenFiles();
        gQuit = true;
    }
    gWork.notify_all();
    if (gWorker.joinable()) gWorker.join();
    gQuit = false;
}

void hostStmReset() {
    // Comes first, so the worker is joined before the record it writes to is replaced.
    hostStmShutdown();
    hostStmFaults = HostStmFaults{};
    hostStmRecord = HostStmRecord{};
    gBackend = HOST_STM_STEPPED;
}
