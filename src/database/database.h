// The game database: data blocks cut from one option-data image, the database
// packs that fill them, and the accessors every other subsystem calls by id.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/file.h"

// ---- blocks and image ---------------------------------------------------
enum : uint32_t {
    DB_BLOCK_COUNT = 24,
    DB_CONTEXT_SLOTS = 18,        // slots 24..41 registered by the competitions
    DB_IMAGE_SIZE = 1223424,
    DB_PART_COUNT = 25,
    DB_FILE_COUNT = 6,
    DB_WORK_BUFFER_SIZE = 184320, // handed to the save service
    DB_SYSTEM_KEEP_SIZE = 632,    // the system part kept across a reinit
};

struct DbBlockInfo {
    uint32_t size;
    int32_t imageOffset;  // -1: own buffer or static area
};
// Block sizes and their place in the image; -1 lives in its own buffer.
inline constexpr DbBlockInfo dbBlockInfo[DB_BLOCK_COUNT] = {
    {1028, 12},      {1028, -1},      {3120, 1244},    {2170, 4376},   {2352, 6546},
    {620000, 31740}, {22816, 8912},   {1702, 652580},  {4640, 654282}, {3404, 658922},
    {9280, 662326},  {22528, 817808}, {75072, 840336}, {48640, 915408}, {19320, 798476},
    {8304, -1},      {8304, -1},      {259364, 964060}, {126856, 671606}, {204, 1040},
    {204, -1},       {65028, -1},     {828, 651740},   {DB_IMAGE_SIZE, -1},
};

struct DbBlockTable {
    uint8_t* block[DB_BLOCK_COUNT];
    void* context[DB_CONTEXT_SLOTS];
};
extern DbBlockTable dbBlocks;

uint32_t dbBlockSize(uint32_t block);
uint8_t* dbBlockPtr(uint8_t* p, uint32_t block);
uint8_t* dbSetImage(uint8_t* image);
void dbSetCompetitionSlot(void* p, uint32_t slot);
void* dbGetCompetitionSlot(uint32_t slot);
uint8_t* dbGetSystemBlock0();
uint8_t* dbGetSystemBlock1();
uint8_t* dbGetSoundOptions();
uint8_t* dbGetGameOptions();
uint8_t* dbGetMatchSettingsRecord();  // 57 bytes: the match settings screen's stored values (byte 1 the computer level)
uint8_t* dbGetPadConfig(uint32_t n);
extern uint16_t dbGameFlagWord;  // running copy of the game-options flag word

// ---- database files -----------------------------------------------------
// One database file is a relocatable pack: u32 part count, u32 offset of the
// part table, then per part the offset of its stored block (0 = none).
// A stored block: 32-byte header (byte 2 method, 1 = zlib; u32 at 4 stored
// size; u32 at 8 unpacked size), then the data.
enum DbPackError : int {
    DB_PACK_OK = 0,
    DB_PACK_BAD_FILE,       // file index outside 0..5
    DB_PACK_TRUNCATED,      // header or table past the end
    DB_PACK_BAD_COUNT,      // part count does not match the file's range
    DB_PACK_BAD_PART,       // a part's stored block is out of bounds
    DB_PACK_BAD_SIZE,       // unpacked size differs from its destination
    DB_PACK_BAD_STREAM,     // the zlib stream does not inflate to its size
};
struct DbPartRange { FileId id; uint8_t first, last; };
extern const DbPartRange dbFileParts[DB_FILE_COUNT];
extern const uint32_t dbPartSize[DB_PART_COUNT];

void dbSetFileDest(void* buffer, uint32_t part);
void dbSetLoadArea(uint32_t area);
uint32_t dbGetLoadArea();
int dbRequestFile(uint32_t file);
void dbLoadFiles();
int dbFilesArrived();
// Checks the whole pack first, then unpacks every part that has a
// destination; on any error nothing is written.
DbPackError dbPackLoad(uint32_t file, const uint8_t* data, size_t size);
const char* dbPackErrorText(DbPackError e);
DbPackError dbLastPackError();
// 1 when the last load of the part's file unpacked it into a destination.
int dbPartArrived(uint32_t part);
// Unpacks one stored block into dst of exactly dstSize bytes.
DbPackError dbUnpackStored(const uint8_t* src, size_t srcSize, uint8_t* dst, size_t dstSize);

int dbStartup();
int dbReinit(int keepSystem);
void dbInitDefaults();
int dbDataStart();
// Local time for the stamp: fills 7 bytes, nonzero on success. Null fails.
extern int (*dbClockRead)(uint8_t out[7]);

// Default tables the database files fill.
struct DbDefaults {
    uint8_t players[5000 * 124];
    uint8_t form9[3404], form10[9280], roster7[1702], roster8[4640];
    uint8_t appear11[22528], appear12[75072];
    uint8_t kits219[248], kits220[248];
    uint8_t flags22[828];
    uint32_t teamValue[244];
    uint8_t colourByte[248], byteQ[248];
    uint32_t crowdIndex[244], crowdCode[244];
    uint8_t homeStadium[248];
};
extern DbDefaults dbDefaults;

void dbRegisterSceneRecords();
void dbRegisterStadiumTable();
const uint8_t* dbSceneRecords();    // 19 x 8 bytes
const uint8_t* dbStadiumTable();    // 36 x 4 bytes
// The stadium's kind (0..5): the second byte of its entry; it picks the match music.
uint32_t sysGetStadiumKind(uint32_t stadium);

void dbReset();  // back to a fresh start (tests)
// Tests that reset the game memory: the start-up buffers went with it.
void dbForgetStartupBuffers();

#include "database/player.h"
#include "database/team.h"
#include "database/tables.h"
#include "database/language.h"

// Filled at start-up: the team table, the default names of the text language.
void dbTeamTableInit();
void dbDefaultNamesForLanguage(uint32_t language);
void dbStadiumNameDefaults(uint8_t* block3);
void dbCustomNameDefaults(uint8_t* block4);
