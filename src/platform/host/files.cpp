/*
 * Wraps the POSIX file calls for whole-file reads, atomic replacement, removal, sorted folder
 * listings and reading through an open handle. One global set of fault switches is consulted by
 * the calls that open, write, rename or remove, so a failure can be forced without touching the
 * disk's real state. Descriptors are closed on each path out of the whole-file calls; a handle
 * from the open call belongs to the caller until it is closed.
 */
#include "platform/host/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

HostFileFaults hostFileFaults = {false, false, -1, false, false};

void hostFilesReset() { hostFileFaults = HostFileFaults{false, false, -1, false, false}; }

namespace {

void fillTimes(const char* path, const struct stat& st, int64_t* created, int64_t* written) {
    *written = static_cast<int64_t>(st.st_mtim.tv_sec);
    *created = *written;
#ifdef STATX_BTIME
    struct statx sx;
    // statx can succeed on a file system that keeps no birth time, so the returned mask decides;
    // otherwise created stays equal to the last write.
    if (statx(AT_FDCWD, path, 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        *created = static_cast<int64_t>(sx.stx_btime.tv_sec);
#else
    (void)path;
#endif
}

// Loops because write may take fewer bytes than asked or be interrupted by a signal. With the
// fault set, the bytes before the limit really are written and the call then fails: writeFailsAt
// 10 with size 100 writes 10 bytes and returns false, while a limit equal to size is no failure.
bool writeAll(int fd, const uint8_t* data, uint64_t size) {
    uint64_t limit = size;
    bool cut = hostFileFaults.writeFailsAt >= 0 && static_cast<uint64_t>(hostFileFaults.writeFailsAt) < size;
    if (cut) limit = static_cast<uint64_t>(hostFileFaults.writeFailsAt);
    uint64_t done = 0;
    while (done < limit) {
        ssize_t n = write(fd, data + done, static_cast<size_t>(limit - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<uint64_t>(n);
    }
    return !cut;
}

}  // namespace

bool hostFileStat(const char* path, HostFileInfo* out) {
    *out = HostFileInfo{};
    struct stat st;
    if (stat(path, &st) != 0) return false;
    out->exists = true;
    out->isDir = S_ISDIR(st.st_mode);
    out->size = static_cast<uint64_t>(st.st_size);
    fillTimes(path, st, &out->createdUtc, &out->writtenUtc);
    return true;
}

int64_t hostFileReadAll(const char* path, uint8_t* buf, uint64_t capacity) {
    if (hostFileFaults.readOpenFails) return -1;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    if (static_cast<uint64_t>(st.st_size) > capacity) {
        close(fd);
        return -2;
    }
    uint64_t done = 0;
    for (;;) {
        // One byte of room past the length seen, to notice a file that grew.
        if (done == capacity) {
            // With the buffer full, one extra byte tells the cases apart: end of file means an
            // exact fit, a byte read means the file is longer than capacity.
            uint8_t extra;
            ssize_t n = read(fd, &extra, 1);
            close(fd);
            return n == 0 ? static_cast<int64_t>(done) : (n > 0 ? -2 : -1);
        }
        ssize_t n = read(fd, buf + done, static_cast<size_t>(capacity - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return -1;
        }
        if (n == 0) break;
        done += static_cast<uint64_t>(n);
    }
    close(fd);
    return static_cast<int64_t>(done);
}

bool hostFileReplace(const char* path, const uint8_t* data, uint64_t size) {
    // The temporary file lives in the same folder so the rename stays on one
    // file system and is atomic; its name starts with '.' so listings skip it.
    std::string p(path);
    size_t slash = p.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    std::string tmp = dir + "." + base + ".tmpXXXXXX";
    if (hostFileFaults.writeOpenFails) return false;
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back(0);
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // pointing at contents that were never written.
    bool ok = writeAll(fd, data, size) && fsync(fd) == 0;
    if (close(fd) != 0) ok = false;
    if (ok && (hostFileFaults.renameFails || rename(name.data(), path) != 0)) ok = false;
    if (!ok) {
        unlink(name.data());
        return false;
    }
    // Make the rename itself last: flush the folder's entry.
    int dfd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new file is in place, so a failure to open or flush the folder does not turn the
    // result into false.
    if (dfd >= 0) {
        fsync(dfd);
        close(dfd);
    }
    return true;
}

bool hostFileRemove(const char* path) {
    if (hostFileFaults.removeFails) return false;
    struct stat st;
    if (stat(path, &st) != 0) return false;
    return S_ISDIR(st.st_mode) ? rmdir(path) == 0 : unlink(path) == 0;
}

// On a mismatch after a '*', the star takes one more character and matching restarts behind it.
// For "*ab" against "aab", the first 'a' matches, 'b' fails on the second 'a', the star then
// swallows one character and "ab" fits. Without an earlier star a mismatch is final.
bool hostPatternMatch(const char* pattern, const char* name) {
    // Iterative wildcard match with one back-track point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name) {
        if (*pattern == '*') {
            star = pattern++;
            resume = name;
        } else if (*pattern == '?' || *pattern == *name) {
            pattern++;
            name++;
        } else if (star) {
            pattern = star + 1;
            name = ++resume;
        } else {
            return false;
        }
    }
    while (*pattern == '*') pattern++;
    return *pattern == 0;
}

// Collects and sorts all matching names before skipping, so a caller can page through the list by
// raising skip. With 5 matches, skip 3 and max 10, two entries are written and 5 is returned.
int hostDirList(const char* dir, const char* pattern, int skip, HostDirEntry* out, int max) {
    DIR* d = opendir(dir);
    if (!d) return 0;
    std::vector<std::string> names;
    while (struct dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        if (hostPatternMatch(pattern, e->d_name)) names.emplace_back(e->d_name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    int written = 0;
    for (int i = std::max(skip, 0); i < static_cast<int>(names.size()) && written < max; i++) {
        HostDirEntry& o = out[written++];
        o = HostDirEntry{};
        std::snprintf(o.name, sizeof o.name, "%s", names[static_cast<size_t>(i)].c_str());
        std::string full = std::string(dir) + "/" + names[static_cast<size_t>(i)];
        HostFileInfo info;
        // A file that vanished since the folder was read keeps its name, with zeros in the other
        // fields.
        if (hostFileStat(full.c_str(), &info)) {
            o.isDir = info.isDir;
            o.size = info.size;
            o.createdUtc = info.createdUtc;
            o.writtenUtc = info.writtenUtc;
        }
    }
    return static_cast<int>(names.size());
}

struct HostFile {
    int fd;
    // Taken once at opening; hostFileSize returns this figure even if the file grows later.
    uint64_t size;
};

HostFile* hostFileOpenRead(const char* path) {
    if (!path || hostFileFaults.readOpenFails) return nullptr;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return nullptr;
    }
    auto* f = new HostFile{fd, static_cast<uint64_t>(st.st_size)};
    return f;
}

uint64_t hostFileSize(HostFile* f) { return f ? f->size : 0; }

// Keeps reading until size is reached or the file ends, so a count below size means end of file. A
// null buffer is accepted only for size 0.
int64_t hostFileRead(HostFile* f, void* buf, uint64_t size) {
    if (!f || (!buf && size)) return -1;
    uint64_t done = 0;
    auto* p = static_cast<uint8_t*>(buf);
    while (done < size) {
        ssize_t n = read(f->fd, p + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<uint64_t>(n);
    }
    return static_cast<int64_t>(done);
}

// The limit keeps the position from turning negative when it is converted to the signed off_t.
bool hostFileSeek(HostFile* f, uint64_t position) {
    return f && position <= static_cast<uint64_t>(INT64_MAX) && lseek(f->fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}

void hostFileClose(HostFile* f) {
    if (!f) return;
    close(f->fd);
    delete f;
}
