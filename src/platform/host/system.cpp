/*
 * Answers operating-system questions with POSIX calls: time, sleep, paths, folders, language and
 * messages on standard error. Several calls look at hostFaults or hostFakeClock first, so a test
 * can force an answer, and some leave counts and texts in hostRecord. The instance lock is a flock
 * on a file holding the owner's pid: a second copy that gets 0 from hostInstanceLockCreate can
 * call hostRaiseOtherInstance, which reads that pid and sends SIGUSR1. The handler in the first
 * copy only sets a flag, which hostTakeRaiseRequest hands over once.
 */
#include "platform/host/system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

HostFaults hostFaults;
HostRecord hostRecord;

void hostBackendMessageBox(const char* text, const char* caption);  // window.cpp

namespace {

// -1 while this process holds no instance lock. Otherwise the descriptor has to stay open, since
// closing it gives up the flock.
int gLockFd = -1;
// Filled before the lock is tried, so after a refusal hostRaiseOtherInstance can still read the
// other copy's pid from this path.
char gLockPath[1024];
std::atomic<bool> gRaiseRequested{false};

// Runs in signal context, so it only stores to an atomic; the window work waits for the next poll.
void onRaiseSignal(int) { gRaiseRequested.store(true); }

// Adds a slash only where dir lacks one: "/a" and "/a/" with "b" and ".lock" both give
// "/a/b.lock".
void joinPath(char* out, size_t size, const char* dir, const char* name, const char* suffix) {
    const size_t n = std::strlen(dir);
    std::snprintf(out, size, "%s%s%s%s", dir, n && dir[n - 1] == '/' ? "" : "/", name, suffix);
}

// A lock held by another process, tested without keeping it.
bool lockHeldElsewhere(const char* path) {
    // Without O_CREAT a test leaves no file behind; a file that cannot be opened counts as not
    // held.
    int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!held) flock(fd, LOCK_UN);
    close(fd);
    return held;
}

}  // namespace

HostFakeClock hostFakeClock;

uint64_t hostTicksNs() {
    if (hostFakeClock.on) return hostFakeClock.nowNs;
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Widened before multiplying, so the product is formed in 64 bits: 2 s and 5 ns give
    // 2000000005.
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}

void hostSleepMs(uint32_t ms) { hostSleepUs(ms * 1000u); }

void hostSleepUs(uint32_t us) {
    if (hostFakeClock.on) {
        // A zero sleep only gives up the time slice: the fake clock moves by one spin.
        hostFakeClock.nowNs += us ? static_cast<uint64_t>(us) * 1000u : hostFakeClock.spinNs;
        if (us) hostFakeClock.sleeps++;
        else hostFakeClock.spins++;
        return;
    }
    // tv_nsec must stay below one second: 2500000 us becomes 2 s and 500000000 ns.
    timespec ts{static_cast<time_t>(us / 1000000u), static_cast<long>(us % 1000000u) * 1000};
    // nanosleep writes the unslept rest back into ts, so a signal such as SIGUSR1 neither shortens
    // the sleep nor starts it over.
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

size_t hostModulePath(char* out, size_t size) {
    if (!out || size == 0) return 0;
    // readlink adds no terminator, hence the byte held back here and the zero written below.
    ssize_t n = readlink("/proc/self/exe", out, size - 1);
    if (n <= 0) {
        out[0] = 0;
        return 0;
    }
    out[n] = 0;
    return static_cast<size_t>(n);
}

int hostDriveType(const char*) {
    // Programs here never run from an optical drive's own file system.
    return hostFaults.driveType ? hostFaults.driveType : HOST_DRIVE_FIXED;
}

// Null text or caption becomes an empty string. Standard error and the back end get the recorded
// copies, cut to the record's buffers.
void hostMessageBox(const char* text, const char* caption, uint32_t flags) {
    hostRecord.messageBoxes++;
    std::snprintf(hostRecord.lastBoxText, sizeof hostRecord.lastBoxText, "%s", text ? text : "");
    std::snprintf(hostRecord.lastBoxCaption, sizeof hostRecord.lastBoxCaption, "%s", caption ? caption : "");
    hostRecord.lastBoxFlags = flags;
    std::fprintf(stderr, "%s: %s\n", hostRecord.lastBoxCaption, hostRecord.lastBoxText);
    hostBackendMessageBox(hostRecord.lastBoxText, hostRecord.lastBoxCaption);
}

void hostSay(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(hostRecord.lastSaid, sizeof hostRecord.lastSaid, format, args);
    va_end(args);
    hostRecord.said++;
    std::fprintf(stderr, "calvora9: %s\n", hostRecord.lastSaid);
}

// XDG_DOCUMENTS_DIR is taken as it stands, while $HOME/Documents is used only if it already is a
// folder. An empty variable counts as unset.
size_t hostDocumentsDir(char* out, size_t size) {
    const char* xdg = std::getenv("XDG_DOCUMENTS_DIR");
    const char* home = std::getenv("HOME");
    int n;
    if (xdg && *xdg) {
        n = std::snprintf(out, size, "%s", xdg);
    } else if (home && *home) {
        char docs[1024];
        std::snprintf(docs, sizeof docs, "%s/Documents", home);
        struct stat st;
        n = stat(docs, &st) == 0 && S_ISDIR(st.st_mode) ? std::snprintf(out, size, "%s", docs)
                                                         : std::snprintf(out, size, "%s", home);
    } else {
        // No home: the caller decides; a shared folder would let other users in.
        if (size) out[0] = 0;
        return 0;
    }
    // snprintf returns the length it wanted, so n >= size means the path was cut: "/home/me" needs
    // 8 characters and a size of 8 gives 0.
    return n < 0 || static_cast<size_t>(n) >= size ? 0 : static_cast<size_t>(n);
}

namespace {
// Holds the latest problem only. Success does not clear it, so it has meaning just after a
// failure.
char gFolderProblem[1100];

// Why a folder of the path could not be made or written, in the player's words.
void noteFolderProblem(const char* folder, int err) {
    const char* why = err == EROFS || err == EACCES || err == EPERM ? "it is read-only"
                      : err == EEXIST || err == ENOTDIR            ? "it is not a folder"
                                                                   : std::strerror(err);
    std::snprintf(gFolderProblem, sizeof gFolderProblem, " \"%s\": %s", folder, why);
}
}  // namespace

const char* hostFolderProblem() { return gFolderProblem; }

// Works from the top down: "/a/b/c" tries "/a", "/a/b", then the whole path. Existing folders
// pass, so repeating the call succeeds. The first failure stops it, and folders made until then
// remain.
bool hostMakeDirs(const char* path) {
    char buf[1024];
    if (std::snprintf(buf, sizeof buf, "%s", path) >= static_cast<int>(sizeof buf)) {
        std::snprintf(gFolderProblem, sizeof gFolderProblem, " \"%.64s...\": the path is too long", path);
        return false;
    }
    // A file standing where a folder belongs is a failure, not a folder.
    auto ensure = [](const char* dir) {
        if (mkdir(dir, 0755) == 0) return true;
        // Saved before stat can overwrite it, because the message needs mkdir's reason.
        int err = errno;
        struct stat st;
        // stat follows links, so a symbolic link to a folder is accepted.
        if (err == EEXIST && stat(dir, &st) == 0 && S_ISDIR(st.st_mode)) return true;
        noteFolderProblem(dir, err);
        return false;
    };
    // Starts past the first character, so the leading slash of an absolute path does not produce
    // an empty name. Each slash is zeroed to cut buf at that level, then restored.
    for (char* p = buf + 1; *p; p++) {
        if (*p != '/') continue;
        *p = 0;
        if (!ensure(buf)) return false;
        *p = '/';
    }
    // The loop covers only parts followed by a slash; this makes the last one.
    return ensure(buf);
}

bool hostSetCurrentDir(const char* path) { return path && *path && chdir(path) == 0; }

// The first non-empty variable wins, so an empty LC_ALL falls through to LC_MESSAGES. The pointer
// belongs to the environment and must not be freed.
const char* hostLocaleName() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* n : names) {
        const char* v = std::getenv(n);
        if (v && *v) return v;
    }
    return nullptr;
}

int hostUserLanguageId() {
    if (hostFaults.localeLanguage) return hostFaults.localeLanguage;
    const char* locale = hostLocaleName();
    if (!locale) return 0;
    struct Lang {
        char code[3];
        int id;
    };
    static const Lang kLangs[] = {{"de", 7}, {"en", 9}, {"es", 10}, {"fr", 12}, {"it", 16}};
    // The code must be a whole word: "de_AT.UTF-8" gives 7, but "deu" matches nothing. Comparison
    // stops at the first mismatch, so a one-letter locale such as "C" is not read past its
    // terminator.
    for (const Lang& l : kLangs)
        if (locale[0] == l.code[0] && locale[1] == l.code[1] && (locale[2] == 0 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@'))
            return l.id;
    return 0;
}

// The lock is the flock, not the file: the kernel drops it when the holder's descriptor closes,
// even after a crash, so a leftover file blocks nobody. A second call in the holding process also
// returns 0.
int hostInstanceLockCreate(const char* dir, const char* name) {
    if (hostFaults.instanceLockFails) {
        std::snprintf(gFolderProblem, sizeof gFolderProblem, ": the lock cannot be made");
        return -1;
    }
    if (hostFaults.instanceAlreadyHeld) return 0;
    if (gLockFd >= 0) return 0;  // this process holds it already
    // A relative folder means no home was found; it would also change meaning
    // once the game moves to its installation folder.
    if (!dir || dir[0] != '/') {
        std::snprintf(gFolderProblem, sizeof gFolderProblem,
                      ": there is no home folder (neither HOME nor XDG_DOCUMENTS_DIR is set)");
        return -1;
    }
    if (!hostMakeDirs(dir)) return -1;
    joinPath(gLockPath, sizeof gLockPath, dir, name, ".lock");
    // O_CLOEXEC keeps programs started by exec from inheriting the lock. O_TRUNC must stay out, as
    // it would wipe the pid of a copy that holds the lock already.
    int fd = open(gLockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        noteFolderProblem(dir, errno);
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? 0 : -1;
    }
    char pid[32];
    int n = std::snprintf(pid, sizeof pid, "%d\n", static_cast<int>(getpid()));
    // Only the holder gets this far, so emptying the file here cannot erase a running owner's pid.
    if (ftruncate(fd, 0) != 0 || write(fd, pid, static_cast<size_t>(n)) != n) {
        // The pid only serves raising the window; the lock itself holds.
    }
    gLockFd = fd;
    struct sigaction sa{};
    sa.sa_handler = onRaiseSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGUSR1, &sa, nullptr);
    return 1;
}

const char* hostInstanceLockPath() { return gLockPath; }

void hostInstanceLockClose() {
    if (gLockFd < 0) return;
    flock(gLockFd, LOCK_UN);
    close(gLockFd);
    gLockFd = -1;
}

bool hostOtherWindowExists(const char* dir, const char* title) {
    if (hostFaults.settingsWindowUp) return true;
    char path[1024];
    joinPath(path, sizeof path, dir, title, ".window.lock");
    return lockHeldElsewhere(path);
}

bool hostRaiseOtherInstance() {
    hostRecord.raiseRequests++;
    if (!gLockPath[0]) return false;
    FILE* f = std::fopen(gLockPath, "r");
    if (!f) return false;
    int pid = 0;
    // kill gives 0 and negative numbers a group meaning, and 1 is init, so a damaged file must not
    // supply them.
    bool ok = std::fscanf(f, "%d", &pid) == 1 && pid > 1;
    std::fclose(f);
    if (!ok || pid == getpid()) return false;
    // Signal only a process that runs this same program.
    char mine[1024], theirs[1024], link[64];
    // The file outlives its writer, so the number may belong to another program by now, and
    // SIGUSR1 ends a process that has no handler for it.
    std::snprintf(link, sizeof link, "/proc/%d/exe", pid);
    ssize_t n = readlink(link, theirs, sizeof theirs - 1);
    if (n <= 0 || hostModulePath(mine, sizeof mine) == 0) return false;
    theirs[n] = 0;
    if (std::strcmp(mine, theirs) != 0) return false;
    return kill(pid, SIGUSR1) == 0;
}

// Reading and clearing in one step loses no signal that lands in between; several signals before a
// poll count as one.
bool hostTakeRaiseRequest() { return gRaiseRequested.exchange(false); }

void hostComInit() { hostRecord.comInits++; }
void hostComUninit() { hostRecord.comUninits++; }
int hostSocketsStartup() {
    hostRecord.socketStartups++;
    return 0;
}
void hostSocketsCleanup() { hostRecord.socketCleanups++; }
void hostTimerBeginPeriod(uint32_t) { hostRecord.timerBegins++; }
void hostTimerEndPeriod(uint32_t) { hostRecord.timerEnds++; }

// Also releases the instance lock and switches the fake clock off, with spinNs back at 20000.
void hostSystemReset() {
    hostFaults = HostFaults{};
    hostRecord = HostRecord{};
    hostFakeClock = HostFakeClock{};
    hostInstanceLockClose();
}

// Joins text only: in "/a", the path "b/../c" becomes "/a/b/../c", with dots and links unresolved.
size_t hostAbsolutePath(const char* path, char* out, size_t size) {
    if (!path || !out || size == 0) return 0;
    int n;
    if (path[0] == '/') {
        n = std::snprintf(out, size, "%s", path);
    } else {
        char cwd[1024];
        if (!getcwd(cwd, sizeof cwd)) return 0;
        n = std::snprintf(out, size, "%s/%s", cwd, path);
    }
    return n < 0 || static_cast<size_t>(n) >= size ? 0 : static_cast<size_t>(n);
}
