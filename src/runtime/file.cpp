#include "runtime/file.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/host/sector_stream.h"
#include "platform/host/system.h"
#include "platform/win32/datafolder.h"
#include "platform/win32/settings.h"
#include "platform/win32/winmain.h"
#include "render/texture/unpack.h"
#include "runtime/kit.h"
#include "runtime/memory.h"
#include "runtime/view.h"

void* (*fileBufferAlloc)(int heap, size_t align, size_t size) = memMemalignInHeap;

namespace {

FileRequest gRequests[FILE_REQUESTS];
struct Queue {
    FileRequest* head;
    FileRequest* tail;
};
Queue gQueues[FILE_QUEUES];
uint8_t gReadMode;

// A read that ends in error is restarted this many times before the request
// gives up.
constexpr int kReadRetries = 2;
constexpr int kArchiveMethod = 5;

// Language slots 0 (neutral) then e, f, g, i, s, j; kind 0 sound, 1 text.
struct LangArchive {
    uint32_t files;
    const char* name;
};
constexpr int kLangSlots = 7;
const LangArchive kLangArchives[kLangSlots][2] = {
    {{372, "0_sound.afs"}, {11753, "0_text.afs"}},  {{10922, "e_sound.afs"}, {304, "e_text.afs"}},
    {{10922, "f_sound.afs"}, {304, "f_text.afs"}},  {{10922, "g_sound.afs"}, {304, "g_text.afs"}},
    {{10922, "i_sound.afs"}, {304, "i_text.afs"}},  {{10922, "s_sound.afs"}, {304, "s_text.afs"}},
    {{27121, "j_sound.afs"}, {312, "j_text.afs"}},
};

// Partition information of partitions 0 to 4, each sized for the largest
// archive that can be mounted there.
uint32_t gInfo0[1776 / 4], gInfo1[47300 / 4], gInfo2[108772 / 4], gInfo3[1536 / 4], gInfo4[432 / 4];
void* const kInfo[5] = {gInfo0, gInfo1, gInfo2, gInfo3, gInfo4};

struct MountState {
    int root, ptid;
    uint32_t files;
    void* info;
    char* path;
    void* table;
    uint8_t state;  // 0 idle, 1 prepared, 3 loading
    bool lastOk;
};
MountState gMount;
const char* gMountName = "";  // the archive of the latest mount, after the language fallback

void unlink(FileRequest* rq) {
    Queue& q = gQueues[rq->queue];
    if (rq->prev)
        rq->prev->next = rq->next;
    else
        q.head = rq->next;
    if (rq->next)
        rq->next->prev = rq->prev;
    else
        q.tail = rq->prev;
    rq->prev = rq->next = nullptr;
}

void insertAfter(Queue& q, FileRequest* at, FileRequest* rq) {
    rq->prev = at;
    rq->next = at ? at->next : q.head;
    if (rq->next)
        rq->next->prev = rq;
    else
        q.tail = rq;
    if (at)
        at->next = rq;
    else
        q.head = rq;
}

// Urgent requests go behind the urgent ones already queued and in front of
// the rest; others go to the tail.
void enqueue(uint8_t queue, FileRequest* rq) {
    Queue& q = gQueues[queue];
    rq->queue = queue;
    if (!rq->urgent) {
        insertAfter(q, q.tail, rq);
        return;
    }
    FileRequest* at = nullptr;
    for (FileRequest* r = q.head; r && r->urgent; r = r->next) at = r;
    insertAfter(q, at, rq);
}

void moveTo(FileRequest* rq, uint8_t queue) {
    unlink(rq);
    enqueue(queue, rq);
}

void toFree(FileRequest* rq) {
    unlink(rq);
    rq->urgent = 0;
    rq->queue = FILE_Q_FREE;
    insertAfter(gQueues[FILE_Q_FREE], gQueues[FILE_Q_FREE].tail, rq);
}

void freeRead(FileRequest* rq) {
    if (!(rq->flags & FILE_OWN_READ)) memFreeIfSet(rq->readBuf);
    rq->readBuf = nullptr;
}

// kind 0 read buffer (64-byte aligned), kind 1 data buffer (16-byte aligned).
bool allocBuffer(FileRequest* rq, int kind, uint32_t size) {
    void*& buf = kind == 0 ? rq->readBuf : rq->dataBuf;
    if (size == 0) return false;
    if (buf) return true;
    buf = fileBufferAlloc(kind == 0 ? rq->readHeap : rq->dataHeap, kind == 0 ? 64 : 16, size);
    if (!buf) return false;
    rq->flags &= kind == 0 ? ~static_cast<uint32_t>(FILE_OWN_READ) : ~static_cast<uint32_t>(FILE_OWN_DATA);
    (kind == 0 ? rq->readSize : rq->dataSize) = size;
    return true;
}

// Ends a request in the reader step with an error: no finish routine runs.
void endWithError(FileRequest* rq, int32_t error) {
    if (rq->handle) adxf_Close(rq->handle);
    rq->handle = nullptr;
    freeRead(rq);
    rq->error = error;
    rq->step = 0;
}

bool startRead(FileRequest* rq) {
    rq->handle = adxf_OpenByIndex(static_cast<int>(fileIdVolume(rq->fileId)), static_cast<int>(fileIdIndex(rq->fileId)));
    if (!rq->handle) return false;
    return adxf_ReadNw32(rq->handle, static_cast<int32_t>(rq->sectors), rq->readBuf) >= 0;
}

void finishUnpack(FileRequest* rq) {
    if (rq->flags & FILE_OWN_DATA) {
        // The caller's buffer takes the data.
        void* out = nullptr;
        uint32_t size = 0;
        int32_t err = fileUnpackBlock(static_cast<const uint8_t*>(rq->readBuf), rq->readSize, rq->dataHeap, &out, &size);
        if (err == FILE_OK && out) {
            std::memcpy(rq->dataBuf, out, size);
            memFree(out);
        }
        rq->dataSize = err == FILE_OK ? size : 0;
        rq->error = err;
    } else {
        rq->error = fileUnpackBlock(static_cast<const uint8_t*>(rq->readBuf), rq->readSize, rq->dataHeap, &rq->dataBuf,
                                    &rq->dataSize);
    }
    if (rq->error != FILE_OK && !(rq->flags & FILE_OWN_DATA)) rq->dataBuf = nullptr;
    freeRead(rq);
}

void finishRaw(FileRequest* rq) {
    rq->dataBuf = rq->readBuf;
    rq->dataSize = rq->readSize;
}

const FileReadMethod kReadMethods[8] = {
    {}, {}, {}, {}, {}, {nullptr, fileArchiveReadStep, fileArchiveSize}, {}, {},
};

// The reader's error count before the current mount began: a failed mount
// that added none has no text of its own.
uint32_t gErrorsBeforeMount;

void mountFinish(bool ok) {
    memFreeIfSet(gMount.table);
    memFreeIfSet(gMount.path);
    gMount.table = nullptr;
    gMount.path = nullptr;
    gMount.state = 0;
    gMount.lastOk = ok;
}

}  // namespace

const uint32_t fileInfoBufferSize[5] = {sizeof gInfo0, sizeof gInfo1, sizeof gInfo2, sizeof gInfo3, sizeof gInfo4};

void fileQueueInit(int readMode) {
    gReadMode = static_cast<uint8_t>(readMode & 7);
    for (Queue& q : gQueues) q = Queue{};
    for (FileRequest& r : gRequests) r = FileRequest{};
    for (FileRequest& r : gRequests) enqueue(FILE_Q_FREE, &r);
    if (kReadMethods[gReadMode].start) kReadMethods[gReadMode].start();
    if (gMount.state) mountFinish(false);
    gMount = MountState{};
}

FileReaderStep fileSelectReader() { return kReadMethods[gReadMode].step; }
FileSizeFn fileSelectSize() { return kReadMethods[gReadMode].size; }

int fileRequestEnqueue(FileId id, FileCompletion done, const void* data, size_t size, const FileRequestOpts* opts) {
    FileRequest* rq = gQueues[FILE_Q_FREE].head;
    // Every record is out: the request is refused.
    if (!rq || !fileSelectReader()) return 0;
    FileRequestOpts o = opts ? *opts : FileRequestOpts{};
    uint32_t flags = o.flags & (FILE_RAW | FILE_URGENT);
    if (o.readBuf) flags |= FILE_OWN_READ;
    if (o.dataBuf) flags |= FILE_OWN_DATA;

    unlink(rq);
    *rq = FileRequest{};
    if (data && size) std::memcpy(rq->done.caller, data, size < size_t{FILE_CALLER_DATA} ? size : size_t{FILE_CALLER_DATA});
    rq->fileId = id;
    rq->readerStep = fileSelectReader();
    rq->finish = (flags & FILE_RAW) != 0 ? finishRaw : finishUnpack;
    rq->completion = done;
    if (flags & FILE_RAW) {
        rq->readBuf = o.dataBuf;
        rq->readHeap = o.dataHeap;
        if (o.dataBuf) flags = (flags & ~static_cast<uint32_t>(FILE_OWN_DATA)) | FILE_OWN_READ;
        else flags &= ~static_cast<uint32_t>(FILE_OWN_READ);
    } else {
        rq->readBuf = o.readBuf;
        rq->dataBuf = o.dataBuf;
        rq->readHeap = o.readHeap;
        rq->dataHeap = o.dataHeap;
    }
    if (rq->readHeap == 0) rq->readHeap = memGetCurrentHeap();
    if (rq->dataHeap == 0) rq->dataHeap = memGetCurrentHeap();
    rq->flags = flags;
    rq->urgent = (flags & FILE_URGENT) != 0 ? 1u : 0u;
    enqueue(FILE_Q_PENDING, rq);
    return 1;
}

int fileRequest(FileId id, FileCompletion done, const void* data, size_t size, const FileRequestOpts* opts) {
    return fileRequestEnqueue(id, done, data, size, opts);
}
int fileRequestSimple(FileId id, FileCompletion done, const void* data, size_t size) {
    return fileRequestEnqueue(id, done, data, size, nullptr);
}
int fileRequestFlags(FileId id, FileCompletion done, const void* data, size_t size, uint32_t flags) {
    FileRequestOpts o = {};
    o.flags = flags;
    return fileRequestEnqueue(id, done, data, size, &o);
}

void fileQueueStep() {
    FileRequest* rq = gQueues[FILE_Q_ACTIVE].head;
    if (!rq) {
        rq = gQueues[FILE_Q_PENDING].head;
        if (!rq) return;
        rq->urgent = 0;
        moveTo(rq, FILE_Q_ACTIVE);
    }
    rq->readerStep(rq);
    if (rq->step != 0) return;
    if (!rq->cancel) {
        if (rq->error == FILE_OK) rq->finish(rq);
        if (rq->error != FILE_OK && !(rq->flags & FILE_OWN_DATA)) {
            rq->dataBuf = nullptr;
            rq->dataSize = 0;
        }
        if (rq->completion) {
            rq->done.fileId = rq->fileId;
            rq->done.data = rq->dataBuf;
            rq->done.dataSize = rq->dataSize;
            rq->done.error = rq->error;
            rq->completion(&rq->done);
        }
    }
    toFree(rq);
}

void fileArchiveReadStep(FileRequest* rq) {
    if (rq->step == 0 || rq->step == FILE_STEP_RETRY) {
        if (rq->cancel) {
            rq->step = 0;
            return;
        }
        rq->retries = 0;
        rq->handle = adxf_OpenByIndex(static_cast<int>(fileIdVolume(rq->fileId)), static_cast<int>(fileIdIndex(rq->fileId)));
        // A file that cannot be opened ends the request in an error rather than
        // being opened again at every later step: a missing file would hold the
        // queue forever.
        if (!rq->handle) return endWithError(rq, FILE_ERR_OPEN);
        int32_t sectors = adxf_Seek(rq->handle, 0, 2);
        adxf_Seek(rq->handle, 0, 0);
        if (sectors <= 0) return endWithError(rq, FILE_ERR_EMPTY);
        rq->sectors = static_cast<uint32_t>(sectors);
        // 64 bits: a huge count must not wrap the byte size; no heap ever holds it.
        uint64_t bytes = static_cast<uint64_t>(rq->sectors) * ADXF_SECTOR;
        if (bytes > 0xffffffffu) return endWithError(rq, FILE_ERR_ALLOC);
        if (!allocBuffer(rq, 0, static_cast<uint32_t>(bytes))) {
            // No room yet: the request stays at its start step and tries again
            // at the next queue step, once memory has been freed.
            adxf_Close(rq->handle);
            rq->handle = nullptr;
            rq->step = FILE_STEP_RETRY;
            return;
        }
        if (rq->flags & FILE_OWN_READ) rq->readSize = static_cast<uint32_t>(bytes);
        if (adxf_ReadNw32(rq->handle, sectors, rq->readBuf) < 0) return endWithError(rq, FILE_ERR_READ);
        rq->step = 1;
        return;
    }
    int stat = adxf_GetStat(rq->handle);
    if (stat == ADXF_STAT_READING && !rq->cancel) return;
    if (stat != ADXF_STAT_READEND && !rq->cancel) {
        adxf_Close(rq->handle);
        rq->handle = nullptr;
        // Reads that keep failing end in an error after a few restarts instead
        // of being restarted for ever: a damaged sector would hold the queue.
        if (rq->retries >= kReadRetries || !startRead(rq)) return endWithError(rq, FILE_ERR_READ);
        rq->retries++;
        return;
    }
    adxf_Close(rq->handle);
    rq->handle = nullptr;
    if (rq->cancel) freeRead(rq);
    rq->step = 0;
}

uint32_t fileArchiveSize(FileId id) {
    ADXF h = adxf_OpenByIndex(static_cast<int>(fileIdVolume(id)), static_cast<int>(fileIdIndex(id)));
    if (!h) return 0;
    int32_t sectors = adxf_Seek(h, 0, 2);
    adxf_Close(h);
    if (sectors <= 0) return 0;
    uint64_t bytes = static_cast<uint64_t>(sectors) * ADXF_SECTOR;
    return bytes > 0xffffffffu ? 0 : static_cast<uint32_t>(bytes);
}

uint32_t fileGetSize(FileId id) {
    FileSizeFn size = fileSelectSize();
    return size ? size(id) : 0;
}

int32_t fileUnpackBlock(const uint8_t* block, uint32_t blockSize, int32_t heap, void** out, uint32_t* outSize) {
    *out = nullptr;
    *outSize = 0;
    // The stored bytes must lie inside what was read.
    StoredBlockHeader h;
    if (!grStoredHeader(block, blockSize, &h)) return FILE_ERR_UNPACK;
    const bool zlib = h.method == STORED_METHOD_ZLIB;
    const uint32_t size = zlib ? h.unpackedBytes : h.payloadBytes;
    // A claim past what deflate can expand to is damage, refused before it can ask for gigabytes.
    if (zlib && size > uint64_t(h.payloadBytes) * STORED_MOST_EXPANSION + 64) return FILE_ERR_UNPACK;
    if (size == 0) {
        uint8_t spare;  // an empty stream must still end where its header says
        return !zlib || grUnpackBlockIn(block, blockSize, heap, &spare, 0) ? FILE_OK : FILE_ERR_UNPACK;
    }
    void* dst = fileBufferAlloc(heap, 16, size);
    if (!dst) return FILE_ERR_ALLOC;
    if (!grUnpackBlockIn(block, blockSize, heap, dst, size)) {
        memFreeIfSet(dst);
        return FILE_ERR_UNPACK;
    }
    *out = dst;
    *outSize = size;
    return FILE_OK;
}

int fileQueuesIdle() { return gQueues[FILE_Q_PENDING].head || gQueues[FILE_Q_ACTIVE].head ? 0 : 1; }

int fileIdNotQueued(FileId id) {
    static const uint8_t kBusy[] = {FILE_Q_PENDING, FILE_Q_ACTIVE};
    for (uint8_t q : kBusy)
        for (FileRequest* r = gQueues[q].head; r; r = r->next)
            if (r->fileId == id) return 0;
    return 1;
}

int fileCancel(FileId id) {
    int found = 0;
    for (FileRequest* r = gQueues[FILE_Q_ACTIVE].head; r; r = r->next)
        if (r->fileId == id) {
            r->cancel = 1;
            found = 1;
            break;
        }
    for (FileRequest* r = gQueues[FILE_Q_PENDING].head; r; r = r->next)
        if (r->fileId == id) {
            toFree(r);
            found = 1;
            break;
        }
    return found;
}

void fileCancelAll() {
    for (FileRequest* r = gQueues[FILE_Q_ACTIVE].head; r; r = r->next) r->cancel = 1;
    while (FileRequest* r = gQueues[FILE_Q_PENDING].head) toFree(r);
}

const char* fileLangArchiveName(int slot, int kind) {
    if (slot < 0 || slot >= kLangSlots || kind < 0 || kind > 1) return nullptr;
    return kLangArchives[slot][kind].name;
}

uint32_t fileLangArchiveCount(int slot, int kind) {
    if (slot < 0 || slot >= kLangSlots || kind < 0 || kind > 1) return 0;
    return kLangArchives[slot][kind].files;
}

int fileMountLangArchive(int root, int slot, int kind) {
    if (slot >= 1 && slot <= 5 && !pcLangInstalled(slot - 1)) slot = pcLangFromLocale() + 1;
    // With no language installed the locale answers a language past the table.
    const char* name = fileLangArchiveName(slot, kind);
    if (!name || gMount.state != 0) return 0;
    uint32_t files = fileLangArchiveCount(slot, kind);
    gMountName = name;
    size_t len = std::strlen(name);
    char* path = static_cast<char*>(memAlloc(len + 1));
    if (!path) return 0;
    for (size_t i = 0; i <= len; i++) path[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    int ptid = (slot == 0 ? 0 : 2) + kind;
    gMount = MountState{};
    gMount.root = root;
    gMount.ptid = ptid;
    gMount.files = files;
    gMount.info = kInfo[ptid];
    gMount.path = path;
    gMount.state = 1;
    uint32_t tableBytes = (files * 8 + 8 + ADXF_SECTOR - 1) / ADXF_SECTOR * ADXF_SECTOR;
    gMount.table = memMemalign(64, tableBytes);
    if (!gMount.table) {
        mountFinish(false);
        return 0;
    }
    gErrorsBeforeMount = adxf_ErrorCount();
    // The information is offered only as large as this archive's row allows,
    // so an archive counting more files is refused.
    adxf_LoadPartition(ptid, path, 0, gMount.info, static_cast<uint32_t>(adxfInfoBytes(files)), gMount.table,
                       static_cast<int32_t>(tableBytes));
    gMount.state = 3;
    return 1;
}

int fileMountPoll() {
    if (gMount.state != 3) return 1;
    int st = adxf_GetPtStat(gMount.ptid);
    if (st == ADXF_LOAD_LOADING) return 0;
    // The player hears which archive failed, in the reader's own words; the
    // game goes on without its files.
    if (st != ADXF_LOAD_COMPLETE) {
        pcReportArchiveFailure(gMount.path, adxf_ErrorCount() != gErrorsBeforeMount ? adxf_LastError() : "not a usable archive");
    }
    mountFinish(st == ADXF_LOAD_COMPLETE);
    return 1;
}

int fileMountWait() {
    while (!fileMountPoll()) {
        sndKitServer();
        if (hostStmBackend() == HOST_STM_THREAD) hostSleepUs(100);
    }
    return gMount.lastOk ? 1 : 0;
}

int fileMountLastOk() { return gMount.lastOk ? 1 : 0; }

void fileSystemStart() {
    fileQueueInit(kArchiveMethod);
    hostStmSetRoot(pcGetDataFolder());
    int slot = static_cast<int>(sysGetLanguage(SYS_LANG_TEXT)) + 1;
    // An archive that will not mount leaves the game without its data: the
    // start ends on the fatal path naming it.
    auto mount = [](int s, int kind) {
        if (fileMountLangArchive(0, s, kind) && !fileMountWait()) pcFatalError(3, gMountName);
    };
    for (int kind = 0; kind < 2; kind++) {
        mount(0, kind);
        mount(slot, kind);
    }
}

void fileSystemReset() {
    if (gMount.state) mountFinish(false);
    for (FileRequest& r : gRequests) {
        if (r.handle) adxf_Close(r.handle);
        if (r.queue != FILE_Q_FREE) freeRead(&r);
    }
    adxf_Reset();
    fileQueueInit(kArchiveMethod);
}
