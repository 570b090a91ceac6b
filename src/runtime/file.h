// File requests by file id, one queue step per frame; the language archives.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/adxf.h"

// Bits 16-18 the archive volume, bits 0-15 the file number.
using FileId = uint32_t;
constexpr uint32_t fileIdVolume(FileId id) { return (id >> 16) & 7; }
constexpr uint32_t fileIdIndex(FileId id) { return id & 0xffff; }

enum : uint32_t {
    FILE_RAW = 1u << 0,     // no header processing: the sectors read are the data
    FILE_URGENT = 1u << 1,  // read before every request without the mark
    FILE_OWN_READ = 1u << 24,
    FILE_OWN_DATA = 1u << 25,
};
// The reader step's start, tried again at the next queue step (no memory yet).
enum : uint8_t { FILE_STEP_RETRY = 2 };
enum : int { FILE_REQUESTS = 256, FILE_CALLER_DATA = 76, FILE_QUEUES = 5 };
// Queue numbers.
enum : uint8_t { FILE_Q_FREE = 0, FILE_Q_PENDING = 1, FILE_Q_ACTIVE = 2 };

// How a request ended, as its completion routine sees it.
enum : int32_t {
    FILE_OK = 0,
    FILE_ERR_OPEN = -1,    // the archive has no such file, or it cannot be opened
    FILE_ERR_READ = -2,    // the read kept failing
    FILE_ERR_EMPTY = -3,   // the file has no sectors
    FILE_ERR_ALLOC = -4,   // a buffer could not be allocated
    FILE_ERR_UNPACK = -5,  // the stored block is damaged
};

struct FileRequestOpts {
    uint32_t flags;  // FILE_RAW, FILE_URGENT
    void* readBuf;
    void* dataBuf;
    int32_t readHeap;
    int32_t dataHeap;
};

// What the completion routine receives: the caller's 76 bytes untouched,
// then the file id, the data and its size, and how the request ended.
struct FileDone {
    uint8_t caller[FILE_CALLER_DATA];
    FileId fileId;
    uint32_t dataSize;
    void* data;  // null when the request failed
    int32_t error;
};
using FileCompletion = void (*)(FileDone* done);

struct FileRequest;
using FileReaderStep = void (*)(FileRequest* rq);
using FileFinish = void (*)(FileRequest* rq);
using FileSizeFn = uint32_t (*)(FileId id);

struct FileRequest {
    FileRequest* prev;
    FileRequest* next;
    FileDone done;  // caller data, then the completion words
    FileId fileId;
    uint32_t flags;
    uint32_t urgent;
    void* readBuf;
    void* dataBuf;
    uint32_t readSize, dataSize;
    int32_t readHeap, dataHeap;
    FileReaderStep readerStep;
    FileFinish finish;
    FileCompletion completion;
    uint8_t queue;
    uint8_t cancel;
    ADXF handle;
    uint32_t sectors;
    uint8_t step;     // 0 start, 1 reading, FILE_STEP_RETRY start again at the next step
    uint8_t retries;  // read restarts so far
    int32_t error;
};

struct FileReadMethod {
    void (*start)();
    FileReaderStep step;
    FileSizeFn size;
};

void fileQueueInit(int readMode);
int fileRequest(FileId id, FileCompletion done, const void* data, size_t size, const FileRequestOpts* opts);
int fileRequestSimple(FileId id, FileCompletion done, const void* data, size_t size);
int fileRequestFlags(FileId id, FileCompletion done, const void* data, size_t size, uint32_t flags);
int fileRequestEnqueue(FileId id, FileCompletion done, const void* data, size_t size, const FileRequestOpts* opts);
void fileQueueStep();
int fileQueuesIdle();
int fileIdNotQueued(FileId id);
int fileCancel(FileId id);
void fileCancelAll();
uint32_t fileGetSize(FileId id);
FileReaderStep fileSelectReader();
FileSizeFn fileSelectSize();
void fileArchiveReadStep(FileRequest* rq);
uint32_t fileArchiveSize(FileId id);

// Unpacks a stored block (32-byte header: method at byte 2, 1 = zlib; u32
// stored size at 4; u32 unpacked size at 8; data from 32) into a new buffer of
// the given heap. Returns FILE_OK or FILE_ERR_UNPACK / FILE_ERR_ALLOC.
int32_t fileUnpackBlock(const uint8_t* block, uint32_t blockSize, int32_t heap, void** out, uint32_t* outSize);

// Allocation of request buffers (heap, alignment, size); replaceable so the
// failure path can be driven.
extern void* (*fileBufferAlloc)(int heap, size_t align, size_t size);

void fileSystemStart();
int fileMountLangArchive(int root, int slot, int kind);
int fileMountPoll();
int fileMountWait();  // 1 mounted, 0 the mount failed
// 1 when the last finished mount succeeded.
int fileMountLastOk();

// Sizes of the partition information buffers of partitions 0 to 4.
extern const uint32_t fileInfoBufferSize[5];
const char* fileLangArchiveName(int slot, int kind);
uint32_t fileLangArchiveCount(int slot, int kind);

// Puts the queues, the mount state and the partitions back to a fresh start.
void fileSystemReset();
