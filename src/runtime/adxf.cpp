/*
 * Reads plain files and the files inside AFS archives in whole sectors, through a fixed pool of
 * handles that each use one host stream. A read is started and then left to run; adxf_ServerStep
 * copies the stream's progress into the handle and ends the read, so it must be called regularly.
 * Loading a partition reads the archive's table in chunks through such a handle, and each
 * adxf_GetPtStat call parses the chunk that has arrived and asks for the next. The table becomes a
 * list of sector counts in the caller's memory, from which later opens by index work out where a
 * file starts.
 */
#include "runtime/adxf.h"

#include <cstdio>
#include <cstring>

#include "platform/host/sector_stream.h"

namespace {

AdxfHandle gHandles[ADXF_HANDLES];
// Points into the information buffers handed in by callers; nothing here frees them, so they must
// outlive the use of the partition.
AfsPartitionInfo* gPt[ADXF_PARTITIONS];

// The one load that can run at a time. parsed counts table entries done and chunkNo says which
// chunk buf holds; together they place an entry within the buffer.
struct LoadState {
    int state = ADXF_LOAD_IDLE;
    int ptid = -1;
    ADXF table = nullptr;
    uint32_t parsed = 0;
    bool headerRead = false;
    uint32_t chunkNo = 0;
    uint8_t* buf = nullptr;
    uint32_t bufSct = 0;
    uint32_t infoSize = 0;
};
LoadState gLoad;

char gLastError[256];
AdxfErrFn gErrFn;
void* gErrObj;

// Byte size of a file whose size word says "not known yet".
constexpr int64_t kSizeUnknown = 0x7ffff800;

uint32_t gErrorCount;

// The text is copied before the callback runs, so the callback gets the same string that
// adxf_LastError returns.
void fail(const char* text) {
    gErrorCount++;
    std::snprintf(gLastError, sizeof gLastError, "%s", text);
    if (gErrFn) gErrFn(gErrObj, gLastError);
}

// Builds the value byte by byte, little-endian, so neither alignment nor the host's byte order
// matters: 10 00 02 00 gives 0x00020010.
uint32_t rd32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint8_t* counts(AfsPartitionInfo* info) { return reinterpret_cast<uint8_t*>(info) + ADXF_INFO_HEAD; }

// Two layouts: kind 1 has 32-bit counts right after the head, the other has 16-bit counts that
// begin two bytes before its end. File 3 is thus at byte 12 or byte 4 from the head's end. memcpy
// avoids unaligned reads.
uint32_t countOf(const AfsPartitionInfo* info, uint32_t i) {
    const uint8_t* c = reinterpret_cast<const uint8_t*>(info) + ADXF_INFO_HEAD;
    if (info->kind == 1) {
        uint32_t v;
        std::memcpy(&v, c + 4 * static_cast<size_t>(i), 4);
        return v;
    }
    uint16_t v;
    std::memcpy(&v, c - 2 + 2 * static_cast<size_t>(i), 2);
    return v;
}

// In the 16-bit layout only the first two bytes of the field are the start sector.
uint32_t firstOf(const AfsPartitionInfo* info) {
    if (info->kind == 1) return info->firstSector;
    uint16_t v;
    std::memcpy(&v, &info->firstSector, 2);
    return v;
}

ADXF createHandle() {
    ADXF h = nullptr;
    for (AdxfHandle& c : gHandles)
        if (!c.used) {
            h = &c;
            break;
        }
    if (!h) {
        fail("E04041201:not enough ADXF handle (adxf_CreateAdxFs)");
        return nullptr;
    }
    *h = AdxfHandle{};
    h->stm = hostStmCreate();
    if (h->stm < 0) {
        fail("E02111001:can't create stm handle (adxf_CreateAdxFs)");
        return nullptr;
    }
    // Marked used only once the stream exists, so a failed creation leaves the slot free.
    h->used = 1;
    h->stat = ADXF_STAT_STOP;
    h->unit = 512;
    return h;
}

// The stream goes first, as the wipe forgets its number. The slot then gets -1 for no stream,
// because 0 counts as a real one here.
void releaseHandle(ADXF h) {
    if (h->stm >= 0) hostStmDestroy(h->stm);
    *h = AdxfHandle{};
    h->stm = -1;
}

// Ends the load but keeps the error state, so further adxf_GetPtStat calls go on returning it.
void loadError() {
    gLoad.state = ADXF_LOAD_ERROR;
    if (gLoad.table) adxf_Close(gLoad.table);
    gLoad.table = nullptr;
}

// Parses what the last chunk brought in; returns the load state.
int parseChunk() {
    AfsPartitionInfo* info = gPt[gLoad.ptid];
    uint32_t chunkBytes = gLoad.bufSct * ADXF_SECTOR;
    // Sectors that really arrived; fewer than the buffer holds when the archive ends inside this
    // chunk.
    uint32_t got = gLoad.table->trSct * ADXF_SECTOR;
    if (got > chunkBytes) got = chunkBytes;
    // Byte offset within the archive of the first byte in buf.
    uint64_t base = static_cast<uint64_t>(gLoad.chunkNo) * chunkBytes;
    if (!gLoad.headerRead) {
        // Twelve bytes cover the signature, the file count and the first file's offset, which are
        // all read below.
        if (got < 12 || std::memcmp(gLoad.buf, "AFS", 3) != 0) {
            fail("E0040701:Illigal format(not AFS).(adxf_GetPtStat)");
            loadError();
            return gLoad.state;
        }
        uint32_t n = rd32(gLoad.buf + 4);
        // The count must fit the format and the caller's information buffer.
        if (n > ADXF_MAX_FILES || adxfInfoBytes(n) > gLoad.infoSize) {
            fail("E0040702:Illigal number of file.(adxf_GetPtStat)");
            loadError();
            return gLoad.state;
        }
        info->fileCount = n;
        // The count is kept in 16 bits: of a full 65,536 the last file is not usable.
        info->fileCount16 = static_cast<uint16_t>(n > uint32_t(ADXF_USABLE_FILES) ? uint32_t(ADXF_USABLE_FILES) : n);
        info->infoSize = static_cast<uint32_t>(adxfInfoBytes(n));
        info->firstSector = rd32(gLoad.buf + 8) / ADXF_SECTOR;
        gLoad.headerRead = true;
    }
    uint8_t* c = counts(info);
    while (gLoad.parsed < info->fileCount) {
        // Entries are 8 bytes, an offset word then a size word, starting at byte 8: the size of
        // file 0 is at 12, that of file 3 at 36. The offset words of later files are not used.
        uint64_t at = 12 + 8 * static_cast<uint64_t>(gLoad.parsed);  // size word of the entry
        // The size word is not wholly in this chunk; parsing resumes here once the next one is in.
        if (at < base || at + 4 > base + got) break;
        uint32_t size = rd32(gLoad.buf + (at - base));
        // 64 bits: a size near 4 GiB must not wrap to 0 sectors.
        uint64_t sectors = (static_cast<uint64_t>(size) + ADXF_SECTOR - 1) / ADXF_SECTOR;
        if (info->kind == 1) {
            uint32_t v = static_cast<uint32_t>(sectors);
            std::memcpy(c + 4 * static_cast<size_t>(gLoad.parsed), &v, 4);
        } else {
            // A 16-bit count cannot hold more, and a cut-off value would shift the start of the
            // files after it.
            if (sectors > 65535) {
                fail("E2122501:AFS file has 128MB or more of inside file.(adxf_GetPtStat)");
                loadError();
                return gLoad.state;
            }
            uint16_t v = static_cast<uint16_t>(sectors);
            std::memcpy(c - 2 + 2 * static_cast<size_t>(gLoad.parsed), &v, 2);
        }
        gLoad.parsed++;
    }
    // An archive with no files gets here on its first chunk. The handle goes back to the pool at
    // once, as later reads open their own.
    if (gLoad.parsed == info->fileCount) {
        gLoad.state = ADXF_LOAD_COMPLETE;
        adxf_Close(gLoad.table);
        gLoad.table = nullptr;
        return gLoad.state;
    }
    // A table cut short by the end of the archive cannot be completed.
    if (got < chunkBytes) {
        fail("E0040702:Illigal number of file.(adxf_GetPtStat)");
        loadError();
        return gLoad.state;
    }
    // Advanced before the next read, which overwrites the same buffer, so that base matches the
    // new contents. The handle's offset already stands behind the last chunk.
    gLoad.chunkNo++;
    // Zero means the archive has ended with entries still to come, so it is an error here, unlike
    // in loadPartition.
    if (adxf_ReadNw32(gLoad.table, static_cast<int32_t>(gLoad.bufSct), gLoad.buf) <= 0) {
        loadError();
        return gLoad.state;
    }
    return adxf_GetStat(gLoad.table);
}

// Finds the start sector and count of a file; false with the error reported.
bool lookUp(int ptid, int flid, const AfsPartitionInfo** out, uint32_t* start, uint32_t* count) {
    if (ptid < 0 || ptid >= ADXF_PARTITIONS || !gPt[ptid]) {
        fail("E9040828:'ptid' is range outside.");
        return false;
    }
    const AfsPartitionInfo* info = gPt[ptid];
    // Compares with the 16-bit count, which leaves out the last file of a full 65,536.
    if (flid < 0 || static_cast<uint32_t>(flid) >= info->fileCount16) {
        fail("E9040828:'flid' is range outside.");
        return false;
    }
    // Files are taken to lie back to back in table order. First sector 10 and counts 3, 5, 2 put
    // file 2 at 10 + 3 + 5 = 18; an inner archive adds its own start in the host file.
    uint64_t s = static_cast<uint64_t>(info->baseSector) + firstOf(info);
    for (uint32_t i = 0; i < static_cast<uint32_t>(flid); i++) s += countOf(info, i);
    uint32_t n = countOf(info, static_cast<uint32_t>(flid));
    // Sector numbers are 32-bit; a table that sums past them names no file.
    if (s + n > 0xffffffffu) {
        fail("E9040828:'flid' is range outside.");
        return false;
    }
    *out = info;
    *start = static_cast<uint32_t>(s);
    *count = n;
    return true;
}

// Frees the handle for its next read: adxf_ReadNw32 refuses one whose target is still set.
void releaseTarget(ADXF h) {
    h->target = nullptr;
    h->targetBytes = 0;
}

}  // namespace

namespace {
// The checks and the table read shared by both loads; the archive is opened
// by name, or, with a host partition (hostPtid >= 0), as file flid of it.
int loadPartition(int ptid, const char* fname, uint32_t dir, int hostPtid, int flid, void* ptinfo, uint32_t ptinfoSize,
                  void* tmpbuf, int32_t tbsize) {
    // gLoad has room for a single load, so a second is refused until the first completes or fails.
    if (gLoad.state == ADXF_LOAD_LOADING) {
        fail("E20040917 : It is impossible to load AFS files in parallel.");
        return -1;
    }
    if (gLoad.table) adxf_Close(gLoad.table);
    gLoad = LoadState{};
    if (!tmpbuf) {
        fail("E1110701:'tmpbuf' is null.(load partition)");
        gLoad.state = ADXF_LOAD_ERROR;
        return -3;
    }
    // A buffer below one sector would read nothing and parse stale bytes.
    if (tbsize < ADXF_SECTOR) {
        fail("E1110702:'tbsize' <= 0.(load partition)");
        gLoad.state = ADXF_LOAD_ERROR;
        return -3;
    }
    if (ptid < 0 || ptid >= ADXF_PARTITIONS) {
        fail("E9040801:partition ID is range outside.(adxf_ChkPrmPt)");
        return -3;
    }
    if (!ptinfo) {
        fail("E9040802:'ptinfo' is NULL.(adxf_ChkPrmPt)");
        return -3;
    }
    // Room for the head is needed even by an empty archive, and the head is cleared below before
    // the file count is known.
    if (ptinfoSize < adxfInfoBytes(0)) {
        fail("'ptinfo' is too small.(load partition)");
        return -3;
    }
    gLoad.state = ADXF_LOAD_LOADING;
    gLoad.ptid = ptid;
    gLoad.infoSize = ptinfoSize;
    auto* info = static_cast<AfsPartitionInfo*>(ptinfo);
    // With the head cleared the file count is 0, so lookups in this partition are refused until
    // the header is parsed. That also turns down a host partition equal to ptid.
    std::memset(info, 0, ADXF_INFO_HEAD);
    gPt[ptid] = info;

    ADXF h = nullptr;
    if (hostPtid < 0) {
        h = adxf_OpenByName(fname, dir);
        if (h) std::snprintf(info->name, sizeof info->name, "%s", fname);
    } else {
        // The inner archive's files lie in the host file, from the start
        // sector of the file that holds the archive.
        char name[sizeof info->name];
        int32_t start = -1, count = -1;
        // Gives the name of the file on disk, its directory and the sector at which the inner
        // archive begins.
        if (adxf_GetFileRange(hostPtid, flid, name, &dir, &start, &count) == 0) {
            h = adxf_OpenByIndex(hostPtid, flid);
            if (h) {
                std::snprintf(info->name, sizeof info->name, "%s", name);
                // Sectors in the inner table count from the inner archive's start. If that is
                // sector 500 of the host file, an inner start of 10 means sector 510.
                info->baseSector = static_cast<uint32_t>(start);
            }
        }
    }
    if (!h) {
        fail("E9040804:can't open file.(load partition)");
        gLoad.state = ADXF_LOAD_ERROR;
        return -1;
    }
    info->dir = dir;
    // Selects the 32-bit counts, both for parseChunk when it stores them and for countOf when it
    // reads them.
    info->kind = 1;
    gLoad.table = h;
    gLoad.buf = static_cast<uint8_t*>(tmpbuf);
    // Rounds down to whole sectors; the rest of the buffer is not used.
    gLoad.bufSct = static_cast<uint32_t>(tbsize) / ADXF_SECTOR;
    // Zero, from an empty file, is let through: the handle is then at read end, and the first
    // adxf_GetPtStat hands it to parseChunk.
    if (adxf_ReadNw32(h, static_cast<int32_t>(gLoad.bufSct), tmpbuf) < 0) {
        loadError();
        return -1;
    }
    return 0;
}

}  // namespace

int adxf_LoadPartition(int ptid, const char* fname, uint32_t dir, void* ptinfo, uint32_t ptinfoSize, void* tmpbuf,
                       int32_t tbsize) {
    return loadPartition(ptid, fname, dir, -1, 0, ptinfo, ptinfoSize, tmpbuf, tbsize);
}

int adxf_LoadPartitionByIndex(int ptid, int hostPtid, int flid, void* ptinfo, uint32_t ptinfoSize, void* tmpbuf,
                              int32_t tbsize) {
    // A negative host would otherwise select opening by name, with a null name.
    if (hostPtid < 0) hostPtid = ADXF_PARTITIONS;  // refused by the range lookup
    return loadPartition(ptid, nullptr, 0, hostPtid, flid, ptinfo, ptinfoSize, tmpbuf, tbsize);
}

// Poll this until the load completes or fails: without it no chunk is parsed and no further one
// requested. It answers only for the partition of the latest load.
int adxf_GetPtStat(int ptid) {
    if (ptid != gLoad.ptid || ptid < 0) {
        fail("E0041303:illigal parameter 'ptid'.(adxf_GetPtStat)");
        return -3;
    }
    if (gLoad.state != ADXF_LOAD_LOADING) return gLoad.state;
    int stat = adxf_GetStat(gLoad.table);
    if (stat == ADXF_STAT_READING) return stat;
    // A table read that was stopped or failed cannot go on, so the whole load ends in error.
    if (stat != ADXF_STAT_READEND) {
        loadError();
        return gLoad.state;
    }
    return parseChunk();
}

ADXF adxf_OpenByName(const char* fname, uint32_t dir) {
    if (!fname) {
        fail("E9081901:illigal parameter fname=null.(adxf_SetFileInfoEx)");
        return nullptr;
    }
    ADXF h = createHandle();
    if (!h) return nullptr;
    hostStmBindFile(h->stm, fname);
    if (hostStmStatus(h->stm) == HOST_STM_ERROR) {
        releaseHandle(h);
        return nullptr;
    }
    std::snprintf(h->name, sizeof h->name, "%s", fname);
    h->dir = dir;
    h->fsizeByte = hostStmFileBytes(h->stm);
    // Rounds up, so a partly filled last sector counts as a whole one.
    int64_t sectors = (h->fsizeByte + ADXF_SECTOR - 1) / ADXF_SECTOR;
    h->fsizeSct = sectors > 0x7fffffff ? 0x7fffffffu : static_cast<uint32_t>(sectors);
    h->stmStart = 0;
    h->stmCount = h->fsizeSct;
    return h;
}

ADXF adxf_OpenByIndex(int ptid, int flid) {
    ADXF h = createHandle();
    if (!h) return nullptr;
    const AfsPartitionInfo* info;
    uint32_t start, count;
    if (!lookUp(ptid, flid, &info, &start, &count)) {
        releaseHandle(h);
        return nullptr;
    }
    // The stream is limited to the file's own sectors in the archive, so positions on it count
    // from the start of the file.
    hostStmBindRange(h->stm, info->name, start, count);
    if (hostStmStatus(h->stm) == HOST_STM_ERROR) {
        releaseHandle(h);
        return nullptr;
    }
    std::snprintf(h->name, sizeof h->name, "%s", info->name);
    h->dir = info->dir;
    h->fileStart = start;
    h->stmStart = start;
    h->stmCount = count;
    h->fsizeSct = count;
    // The table is kept in sectors only, so this size is rounded up and includes the padding of
    // the last sector.
    h->fsizeByte = static_cast<int64_t>(count) * ADXF_SECTOR;
    return h;
}

// Starts a read and returns the sectors asked for, which may be fewer than nsct. buf must stay
// valid until the read has ended. The offset does not move here; adxf_ServerStep advances it at
// the end.
int32_t adxf_ReadNw32(ADXF adxf, int32_t nsct, void* buf) {
    if (!adxf) {
        fail("E9040816:'adxf' is NULL.(adxf_ReadNw32)");
        return -3;
    }
    if (nsct < 0) {
        fail("E9040817:'nsct' is negative.(adxf_ReadNw32)");
        return -3;
    }
    if (!buf) {
        fail("E9040818:'buf' is NULL.(adxf_ReadNw32)");
        return -3;
    }
    // A read under way is no error; 0 tells the caller that nothing new was started.
    if (adxf->stat == ADXF_STAT_READING) return 0;
    if (adxf->target) {
        fail("E9040821:'sj' must be NULL.(adxf_ReadNw32)");
        return -1;
    }
    adxf->target = static_cast<uint8_t*>(buf);
    adxf->targetBytes = static_cast<uint64_t>(nsct) * ADXF_SECTOR;
    // Status and stream request must change together: a server step in between would find a
    // reading handle with an idle stream and set it to stopped.
    hostStmLock();
    if (hostStmStatus(adxf->stm) != HOST_STM_IDLE) hostStmStop(adxf->stm);
    // Size 10, offset 8 and nsct 5 leave room for 2 sectors; at or past the end it is 0, without
    // unsigned wrap.
    uint32_t room = adxf->ofst < adxf->fsizeSct ? adxf->fsizeSct - adxf->ofst : 0;
    uint32_t n = static_cast<uint32_t>(nsct) < room ? static_cast<uint32_t>(nsct) : room;
    // Nothing left to read, or nothing asked for, counts as a finished read, so a caller polling
    // the status does not wait for ever.
    if (n == 0) {
        adxf->stat = ADXF_STAT_READEND;
        releaseTarget(adxf);
        hostStmUnlock();
        return 0;
    }
    adxf->stat = ADXF_STAT_READING;
    adxf->rqSct = n;
    adxf->trSct = 0;
    // Sector counted from the start of the file on disk, while the seek below takes one relative
    // to the bound range.
    adxf->readSct = adxf->fileStart + adxf->ofst;
    hostStmSeek(adxf->stm, adxf->ofst);
    hostStmRequest(adxf->stm, buf, n);
    hostStmUnlock();
    return static_cast<int32_t>(n);
}

int adxf_GetStat(ADXF adxf) {
    if (!adxf) {
        fail("E9040832:'adxf' is NULL.(adxf_GetStat)");
        return -3;
    }
    return adxf->stat;
}

// The offset stays where the stopped read began, so the next read fetches the same sectors again.
// trSct tells how far the stream had come.
int32_t adxf_Stop(ADXF adxf) {
    if (!adxf) {
        fail("E9040822:'adxf' is NULL.(adxf_Stop)");
        return -3;
    }
    if (adxf->stat == ADXF_STAT_STOP) return static_cast<int32_t>(adxf->ofst);
    if (adxf->stat == ADXF_STAT_READEND) {
        adxf->stat = ADXF_STAT_STOP;
        return static_cast<int32_t>(adxf->ofst);
    }
    if (adxf->stm < 0) {
        fail("E9040823:'adxf->stm' is NULL.(adxf_Stop)");
        return -3;
    }
    hostStmStop(adxf->stm);
    uint32_t pos = hostStmPosition(adxf->stm);
    adxf->trSct = pos > adxf->ofst ? pos - adxf->ofst : 0;
    // A stream that has not come to rest settles in the server step.
    adxf->stopPending = hostStmStatus(adxf->stm) != HOST_STM_IDLE ? 1 : 0;
    releaseTarget(adxf);
    adxf->stat = ADXF_STAT_STOP;
    return static_cast<int32_t>(adxf->ofst);
}

// Type 0 counts from the start, 1 from the offset, 2 from the end. The result is held within the
// file: with 100 sectors, type 2 and -10 give 90, type 2 and +5 give 100.
int32_t adxf_Seek(ADXF adxf, int32_t offset, int type) {
    if (!adxf) {
        fail("E9040825:'adxf' is NULL.(adxf_Seek)");
        return -3;
    }
    int64_t base;
    switch (type) {
        case 0: base = 0; break;
        case 1: base = adxf->ofst; break;
        case 2: base = adxf->fsizeSct; break;
        default: fail("E9040826:'type' is illigal.(adxf_Seek)"); return -3;
    }
    if (adxf->stat == ADXF_STAT_READING) adxf_Stop(adxf);
    int64_t to = base + offset;
    if (to < 0) to = 0;
    if (to > adxf->fsizeSct) to = adxf->fsizeSct;
    adxf->ofst = static_cast<uint32_t>(to);
    return static_cast<int32_t>(to);
}

int32_t adxf_GetFsizeSct(ADXF adxf) {
    if (!adxf) {
        fail("E9040828:'adxf' is NULL.(adxf_GetFsizeSct)");
        return -3;
    }
    int64_t bytes = adxf->fsizeByte;
    // With no usable size stored, the stream is asked again; -5 says that it has none to give
    // either.
    if (bytes >= kSizeUnknown || bytes < 0) {
        bytes = hostStmFileBytes(adxf->stm);
        if (bytes < 0 || hostStmStatus(adxf->stm) == HOST_STM_ERROR) return -5;
    }
    int64_t sectors = (bytes + ADXF_SECTOR - 1) / ADXF_SECTOR;
    return sectors > 0x7fffffff ? 0x7fffffff : static_cast<int32_t>(sectors);
}

void adxf_Close(ADXF adxf) {
    if (!adxf || !adxf->used) return;
    if (adxf->stat == ADXF_STAT_READING) adxf_Stop(adxf);
    // Drops the load's reference too, so a closed table handle is not used or closed again through
    // gLoad.
    if (gLoad.table == adxf) gLoad.table = nullptr;
    releaseHandle(adxf);
}

void adxf_CloseAll() {
    for (AdxfHandle& h : gHandles)
        if (h.used) adxf_Close(&h);
}

// fname must have room for as many bytes as the partition's name field. On failure the outputs are
// still written: an empty name, directory 0 and -1 for both sectors.
int adxf_GetFileRange(int ptid, int flid, char* fname, uint32_t* dir, int32_t* startSct, int32_t* nsct) {
    const AfsPartitionInfo* info;
    uint32_t start, count;
    // The results are signed, so starts or counts beyond 31 bits are refused although lookUp
    // accepts them.
    bool ok = lookUp(ptid, flid, &info, &start, &count) && start <= 0x7fffffffu && count <= 0x7fffffffu;
    if (fname) {
        if (ok)
            std::snprintf(fname, sizeof info->name, "%s", info->name);
        else
            fname[0] = 0;
    }
    if (dir) *dir = ok ? info->dir : 0;
    if (startSct) *startSct = ok ? static_cast<int32_t>(start) : -1;
    if (nsct) *nsct = ok ? static_cast<int32_t>(count) : -1;
    return ok ? 0 : -3;
}

void adxf_ServerStep() {
    hostStmLock();
    for (AdxfHandle& h : gHandles) {
        if (!h.used) continue;
        // Finishes a stop that adxf_Stop left open, once the stream is idle. If a new read has
        // begun meanwhile, the handle is treated as reading instead.
        if (h.stopPending && h.stat != ADXF_STAT_READING) {
            if (hostStmStatus(h.stm) != HOST_STM_IDLE) continue;
            const uint32_t pos = hostStmPosition(h.stm);
            h.trSct = pos > h.ofst ? pos - h.ofst : 0;
            releaseTarget(&h);
            h.stat = ADXF_STAT_STOP;
            h.stopPending = 0;
            continue;
        }
        if (h.stat != ADXF_STAT_READING) continue;
        int st = hostStmStatus(h.stm);
        uint32_t pos = hostStmPosition(h.stm);
        h.trSct = pos > h.ofst ? pos - h.ofst : 0;
        if (st == HOST_STM_COMPLETE || st == HOST_STM_ERROR) {
            // The stream's status number is stored as the handle's, so complete and error must
            // have the same values in both sets.
            h.stat = static_cast<uint8_t>(st);
            // Moved only after trSct was worked out from the old offset; the next read continues
            // from here.
            h.ofst = pos;
            releaseTarget(&h);
        } else if (st == HOST_STM_IDLE) {
            // An idle stream under a reading handle was stopped before its request was done; the
            // offset stays, as with adxf_Stop.
            h.stat = ADXF_STAT_STOP;
            releaseTarget(&h);
        }
    }
    hostStmUnlock();
}

const AfsPartitionInfo* adxf_GetPtInfo(int ptid) {
    return ptid >= 0 && ptid < ADXF_PARTITIONS ? gPt[ptid] : nullptr;
}

const char* adxf_LastError() { return gLastError; }
uint32_t adxf_ErrorCount() { return gErrorCount; }

void adxf_SetErrCallback(AdxfErrFn fn, void* obj) {
    gErrFn = fn;
    gErrObj = obj;
}

void adxf_Reset() {
    // Comes first, while the handles still know their streams. The partition pointers are then
    // dropped, but the callers' buffers are not freed.
    adxf_CloseAll();
    for (AdxfHandle& h : gHandles) h.stm = -1;
    for (auto& p : gPt) p = nullptr;
    gLoad = LoadState{};
    gLastError[0] = 0;
    gErrFn = nullptr;
    gErrObj = nullptr;
}
