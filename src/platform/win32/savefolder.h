// Save-folder file layer: the console memory-card calls of the save code
// carried out on host files. Each card slot is a folder "folder1".."folder8"
// under the save root; each save directory is one host file, held in memory
// while open and written back, scrambled, at close.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t kSaveFileBufferSize = 1300000;  // one save file's whole buffer

// Command codes the save code reads back through pcSaveSync.
enum : int32_t {
    SAVE_CMD_OPEN = 2, SAVE_CMD_CLOSE = 3, SAVE_CMD_SEEK = 4, SAVE_CMD_READ = 5, SAVE_CMD_WRITE = 6,
    SAVE_CMD_MKDIR = 11, SAVE_CMD_GETDIR = 13, SAVE_CMD_DELETE = 15,
};
// Results: -3 the stored file cannot be read or a folder cannot be made;
// -4 no such file or descriptor, out of range, or the write-back failed.
enum : int32_t { SAVE_ERR_IO = -3, SAVE_ERR_NOFILE = -4 };
// Open flags.
enum : uint32_t { SAVE_O_READ = 1, SAVE_O_WRITE = 2, SAVE_O_CREATE = 0x200 };

#pragma pack(push, 1)
struct SaveDirEntry {
    uint8_t reserved0;
    uint8_t createSec, createMin, createHour, createDay, createMonth;
    uint16_t createYear;
    uint8_t reserved8;
    uint8_t writeSec, writeMin, writeHour, writeDay, writeMonth;
    uint16_t writeYear;
    uint32_t size;
    uint16_t attributes;  // always 0x20
    uint8_t reserved22[10];
    char name[32];        // not terminated when 32 long
};
#pragma pack(pop)
static_assert(sizeof(SaveDirEntry) == 64);

void pcSaveInit();
void pcSaveShutdown();  // discards the files held in memory without writing them

// Every call stores its command and result for pcSaveSync and returns 0.
int pcSaveOpen(int port, int slot, const char* path, uint32_t flags);
int pcSaveClose(int fd);
int pcSaveSeek(int fd, int32_t offset, int origin);
int pcSaveRead(int fd, void* buffer, int32_t count);
int pcSaveWrite(int fd, const void* buffer, int32_t count);
int pcSaveGetDir(int port, int slot, const char* pattern, int continueFlag, int maximum, SaveDirEntry* table);
int pcSaveMkdir(int port, int slot, const char* path);
int pcSaveDelete(int port, int slot, const char* path);
int pcSaveSync(int mode, int32_t* command, int32_t* result);  // 1: finished

// Save root + "/folderK" + "/" (unless path starts with '/') + path. Returns
// false for a card outside ports 0-1 and slots 0-3, before pcSaveInit, a path
// with a ".." part, or a result longer than size.
bool pcSaveMapPath(int port, int slot, const char* path, char* out, size_t size);
const char* pcSaveRoot();
int pcSaveOpenCount();  // descriptors in the table

// The last command and result (the memory-card answers set them too).
void pcSaveSetLast(int32_t command, int32_t result);
