// Small operating-system services: clocks, sleeping, the program's own path,
// drive kinds, message boxes, the single-instance lock and the counted
// start-up/clean-up calls of libraries that need none here.
#pragma once
#include <cstddef>
#include <cstdint>

uint64_t hostTicksNs();            // monotonic clock
void hostSleepMs(uint32_t ms);
void hostSleepUs(uint32_t us);

// Test clock: while on, hostTicksNs reads nowNs and sleeping advances it
// (a zero sleep by spinNs), so frame pacing can be checked exactly.
struct HostFakeClock {
    bool on;
    uint64_t nowNs;
    uint64_t spinNs = 20000;  // one yield of the time slice
    int sleeps, spins;
};
extern HostFakeClock hostFakeClock;

// Full path of the running program; returns its length (0 on failure).
size_t hostModulePath(char* out, size_t size);

// Drive kind of a path, by the numbers the game tests: 3 fixed disk, 5 optical.
enum : int { HOST_DRIVE_FIXED = 3, HOST_DRIVE_CDROM = 5 };
int hostDriveType(const char* path);

// Message box: always written to standard error; shown in a window when a
// display is in use. Flags are recorded for tests.
enum : uint32_t { HMB_ICONSTOP = 0x10, HMB_SYSTEMMODAL = 0x1000 };
void hostMessageBox(const char* text, const char* caption, uint32_t flags);

// One line the player can act on, on standard error, after the program's
// name ("calvora9: ..."). The last one is kept for tests.
void hostSay(const char* format, ...) __attribute__((format(printf, 1, 2)));

// User's documents folder (XDG_DOCUMENTS_DIR, then $HOME/Documents, then $HOME);
// 0 when there is no home at all.
size_t hostDocumentsDir(char* out, size_t size);
bool hostMakeDirs(const char* path);
// Why the last folder of hostMakeDirs or the instance lock could not be used,
// as the end of a sentence naming the folder: ` "DIR": it is read-only`,
// ` "DIR": it is not a folder`, or `: there is no home folder (...)`.
const char* hostFolderProblem();
// A path made absolute against the current folder (the path need not exist); returns its length, 0 on failure.
size_t hostAbsolutePath(const char* path, char* out, size_t size);
// Makes path the process's current folder; false when it cannot.
bool hostSetCurrentDir(const char* path);
// The user's language as the numbers the game tests: 7 German, 9 English,
// 10 Spanish, 12 French, 16 Italian, 0 any other (from LC_ALL, LC_MESSAGES, LANG).
// The user's locale as the environment names it ("de_DE.UTF-8"), null for none.
const char* hostLocaleName();
int hostUserLanguageId();

// Single-instance lock. Returns 1 created, 0 already held by another running
// copy, -1 when it cannot be made at all.
// The lock lives as a file in dir; name is the lock's name.
int hostInstanceLockCreate(const char* dir, const char* name);
void hostInstanceLockClose();
// The lock file of the last hostInstanceLockCreate (empty before one).
const char* hostInstanceLockPath();
// Whether a window with this title is up in another process (the settings tool
// holds a lock named for its title while it runs).
bool hostOtherWindowExists(const char* dir, const char* title);
// Asks the running copy that holds the lock to restore and raise its window.
bool hostRaiseOtherInstance();
// True once another copy asked this one to come to the front (clears it).
bool hostTakeRaiseRequest();

// Counted no-ops on this platform: object-model, sockets and timer-period set-up.
void hostComInit();
void hostComUninit();
int hostSocketsStartup();
void hostSocketsCleanup();
void hostTimerBeginPeriod(uint32_t ms);
void hostTimerEndPeriod(uint32_t ms);

// Fault injection and records for tests of the refusal paths.
struct HostFaults {
    int driveType;                // 0: real answer; else the drive kind to report
    bool instanceLockFails;       // lock cannot be made
    bool instanceAlreadyHeld;     // another copy holds the lock
    bool settingsWindowUp;        // the settings tool is running
    bool registerClassFails;
    bool createWindowFails;
    bool deviceFails;             // the 3D device cannot be created
    int localeLanguage;           // 0: real answer; else the language number to report
};
extern HostFaults hostFaults;

struct HostRecord {
    int comInits, comUninits, socketStartups, socketCleanups, timerBegins, timerEnds;
    int messageBoxes;
    char lastBoxText[1100];
    char lastBoxCaption[64];
    uint32_t lastBoxFlags;
    int raiseRequests;
    int said;            // lines written by hostSay
    char lastSaid[1100];
};
extern HostRecord hostRecord;
void hostSystemReset();  // clears faults and records
