// Archive reader: AFS archives mounted as numbered partitions, files opened by
// (partition, index) or by name and read as 2048-byte sectors.
#pragma once
#include <cstddef>
#include <cstdint>

enum : int {
    ADXF_SECTOR = 2048,
    ADXF_HANDLES = 16,
    ADXF_PARTITIONS = 256,
    ADXF_MAX_FILES = 65536,
    ADXF_USABLE_FILES = 65535,  // the count is kept in 16 bits
    ADXF_INFO_HEAD = 284,  // bytes of the information before the sector counts
};

// Handle status.
enum : int { ADXF_STAT_STOP = 1, ADXF_STAT_READING = 2, ADXF_STAT_READEND = 3, ADXF_STAT_ERROR = 4 };
// Partition load state.
enum : int { ADXF_LOAD_IDLE = 1, ADXF_LOAD_LOADING = 2, ADXF_LOAD_COMPLETE = 3, ADXF_LOAD_ERROR = 4 };

// Caller-supplied information of one partition; the sector count of each
// file follows at byte 284 (u32 each for table kind 1, u16 for kind 0).
#pragma pack(push, 1)
struct AfsPartitionInfo {
    uint32_t reserved;
    uint32_t infoSize;   // 288 + 4 x N for kind 1
    uint32_t fileCount;  // 0 until the header is read
    uint16_t fileCount16;
    uint8_t reserved2;
    uint8_t kind;  // 1: 32-bit sector counts
    char name[256];
    uint32_t dir;
    uint32_t baseSector;
    uint32_t firstSector;  // first data sector (u16 at this place for kind 0)
};
#pragma pack(pop)
static_assert(sizeof(AfsPartitionInfo) == ADXF_INFO_HEAD);
// Bytes the information needs for n files.
constexpr uint64_t adxfInfoBytes(uint64_t files) { return 288 + 4 * files; }

struct AdxfHandle {
    uint8_t used;
    uint8_t stat;
    uint8_t stopPending;
    int stm;  // the handle's sector stream, -1 none
    uint8_t* target;  // memory target of the current read
    uint64_t targetBytes;
    uint32_t fsizeSct;
    int64_t fsizeByte;
    uint32_t ofst;     // position in sectors
    uint32_t readSct;  // absolute sector of the current read
    uint32_t rqSct, trSct;
    uint32_t unit;  // transfer unit in sectors
    uint32_t fileStart, dir;
    char name[256];
    uint32_t stmStart, stmCount;
};
using ADXF = AdxfHandle*;

// ptinfoSize is the byte size of the caller's information buffer; an archive
// counting more files than it can hold is refused.
int adxf_LoadPartition(int ptid, const char* fname, uint32_t dir, void* ptinfo, uint32_t ptinfoSize, void* tmpbuf,
                       int32_t tbsize);
// The same for an archive that is itself file flid of the mounted partition
// hostPtid: its files are read from the host archive's file.
int adxf_LoadPartitionByIndex(int ptid, int hostPtid, int flid, void* ptinfo, uint32_t ptinfoSize, void* tmpbuf,
                              int32_t tbsize);
int adxf_GetPtStat(int ptid);
ADXF adxf_OpenByName(const char* fname, uint32_t dir);
ADXF adxf_OpenByIndex(int ptid, int flid);
int32_t adxf_ReadNw32(ADXF adxf, int32_t nsct, void* buf);
int adxf_GetStat(ADXF adxf);
int32_t adxf_Stop(ADXF adxf);
int32_t adxf_Seek(ADXF adxf, int32_t offset, int type);
int32_t adxf_GetFsizeSct(ADXF adxf);
void adxf_Close(ADXF adxf);
void adxf_CloseAll();
int adxf_GetFileRange(int ptid, int flid, char* fname, uint32_t* dir, int32_t* startSct, int32_t* nsct);
void adxf_ServerStep();

// The registered information of a partition (null when none).
const AfsPartitionInfo* adxf_GetPtInfo(int ptid);
// The last error text and an optional callback that sees every error.
const char* adxf_LastError();
// Errors recorded so far: tells a fresh error from an old text that repeats.
uint32_t adxf_ErrorCount();
using AdxfErrFn = void (*)(void* obj, const char* text);
void adxf_SetErrCallback(AdxfErrFn fn, void* obj);

// Closes every handle, forgets every partition and the load (tests, shutdown).
void adxf_Reset();
