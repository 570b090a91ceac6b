// File requests by file id, one queue step per frame.
#pragma once
#include <cstdint>

// Bits 16-18 the archive volume, bits 0-15 the file number.
using FileId = uint32_t;

void fileSystemStart();
void fileQueueStep();
int fileQueuesIdle();
int fileIdNotQueued(FileId id);
void fileSystemStop();  // the file-system kit finished (waits for open handles)

// Request flags: bit 0 raw (no stored-block header processing), bit 1 urgent.
enum : uint32_t { FILE_REQ_RAW = 1u << 0, FILE_REQ_URGENT = 1u << 1 };
struct FileRequestOpts {
    uint32_t flags;
    void* readBuffer;
    void* dataBuffer;
    int readHeap;
    int dataHeap;
};
// Completion: the file id, the loaded data (the caller's from then on), its size, the caller data.
using FileCompletion = void (*)(FileId id, void* data, uint32_t size, void* callerData);
int fileRequest(FileId id, FileCompletion done, void* callerData, uint32_t callerDataSize,
                const FileRequestOpts* opts);
int fileMountLangArchive(int root, int slot, int kind);
int fileMountPoll();
