// Host file calls of the save folders: whole-file reads, whole-file
// replacement that never leaves a half-written file in place, folder
// listings in a stable order, and removal. A fault switch for each refusal.
#pragma once
#include <cstddef>
#include <cstdint>

struct HostFileInfo {
    bool exists;
    bool isDir;
    uint64_t size;
    int64_t createdUtc;  // seconds since 1970; the last write where the file system keeps no birth time
    int64_t writtenUtc;
};
bool hostFileStat(const char* path, HostFileInfo* out);  // false when it does not exist

// Reads the whole file into buf. Returns its length, -1 when it cannot be
// opened or read, -2 when it is longer than capacity (nothing is kept).
int64_t hostFileReadAll(const char* path, uint8_t* buf, uint64_t capacity);

// Writes data to a temporary file beside path, flushes it to the disk and
// renames it over path. On any failure the temporary file is removed and
// path keeps its earlier content. True on success.
bool hostFileReplace(const char* path, const uint8_t* data, uint64_t size);

bool hostFileRemove(const char* path);  // a file, or an empty folder

struct HostDirEntry {
    char name[256];
    bool isDir;
    uint64_t size;
    int64_t createdUtc, writtenUtc;
};
// Lists the names in dir that match pattern ('*' any run, '?' one character),
// sorted by byte order so that a listing is the same on every run. Names that
// start with '.' (hidden here; the temporary files of hostFileReplace among
// them) are left out. Writes the matches from index skip on, at most max, into
// out; returns the number of matches in all (0 when dir cannot be read).
int hostDirList(const char* dir, const char* pattern, int skip, HostDirEntry* out, int max);
bool hostPatternMatch(const char* pattern, const char* name);

// A file opened for reading in pieces (shared read). Null when it cannot be
// opened (or readOpenFails is set).
struct HostFile;
HostFile* hostFileOpenRead(const char* path);
uint64_t hostFileSize(HostFile* f);
// Reads up to size bytes at the current position; returns the count, -1 on error.
int64_t hostFileRead(HostFile* f, void* buf, uint64_t size);
bool hostFileSeek(HostFile* f, uint64_t position);
void hostFileClose(HostFile* f);

struct HostFileFaults {
    bool readOpenFails;    // files cannot be opened for reading
    bool writeOpenFails;   // the temporary file cannot be made
    int64_t writeFailsAt;  // -1: writes work; else the write stops after this many bytes (disk full)
    bool renameFails;
    bool removeFails;
};
extern HostFileFaults hostFileFaults;
void hostFilesReset();  // clears the faults
