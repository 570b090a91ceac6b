// Picture atlases: files of small pictures (the emblem pictures), one file
// per picture size with three tables each. A picture is named by (atlas
// slot, code, table); its texture id is the slot's base, the table's base
// and the code. Files are checked whole on load: every table, palette, entry
// and image lies inside the file and each table's codes ascend.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/file.h"

constexpr int SPR_ATLAS_TABLES = 3;
constexpr uint32_t SPR_ATLAS_HEADER_BYTES = 12;
constexpr uint32_t SPR_ATLAS_TABLE_BYTES = 12;
constexpr uint32_t SPR_ATLAS_ENTRY_BYTES = 8;
constexpr uint32_t SPR_ATLAS_PALETTE_BYTES = 1024;  ///< 256 RGBA entries
constexpr uint32_t SPR_PICTURE_FIRST_ID = 27000;
constexpr uint32_t SPR_PICTURE_IDS_PER_SLOT = 550;
constexpr int SPR_ATLAS_SLOTS = 8;
constexpr int SPR_PICTURE_RUNTIME = 96;  ///< pictures made at run time, per slot

struct AtlasHeader {
    uint32_t pictureBytes;  // one unpacked picture
    uint8_t cellWidth, cellHeight;
    uint8_t texWidth, texHeight;  // one picture's texture
    uint32_t tables;              // offset of the three table records
};
struct AtlasTableRec {
    uint16_t count;
    uint16_t unread;
    uint32_t palette;  // offset
    uint32_t entries;  // offset
};
struct AtlasPictureEntry {
    uint16_t code;
    uint16_t packedSize;  // bytes of the zlib image
    uint32_t image;       // offset
};
static_assert(sizeof(AtlasHeader) == SPR_ATLAS_HEADER_BYTES, "the atlas header");
static_assert(sizeof(AtlasTableRec) == SPR_ATLAS_TABLE_BYTES, "a table record");
static_assert(sizeof(AtlasPictureEntry) == SPR_ATLAS_ENTRY_BYTES, "a picture entry");

// The configured files: {file id (0 none), name}.
struct AtlasFile {
    FileId fileId;
    const char* name;
};
extern const AtlasFile sprAtlasShipped[3];  // none, "flag_2020", "flag_4040"

struct PictureAtlas {
    FileId fileId;
    const char* name;
    uint8_t* data;  // the loaded file, null while not loaded
    uint32_t size;
    uint32_t firstId;  // 0 for a slot without a file
    float cellUv[4];   // 0, 0, cell w / texture w, cell h / texture h (five decimals)
    uint16_t cellRect[4];
    uint8_t header[4];  // bytes 4..7 of the file
    uint8_t runtimeUsed[SPR_PICTURE_RUNTIME];
};

bool sprAtlasCheck(const void* file, size_t size);
// A count above SPR_ATLAS_SLOTS is cut to it; null or 0 leaves no slots.
void sprAtlasInit(int count, const AtlasFile* files);
int sprAtlasCount();
// Requests the slot's file into heaps {file, unused}; 1 requested or already loaded.
int sprAtlasLoadIn(int slot, const int heaps[2]);
int sprAtlasLoad(int slot);
// Takes a loaded file: 1 kept, 0 refused (the caller frees it).
int sprAtlasStore(int slot, uint8_t* data, uint32_t size);
void sprAtlasFree(int slot);
int sprAtlasIsLoaded(int slot);
PictureAtlas* sprAtlasGetSlot(int slot);  // when loaded
const uint8_t* sprAtlasData(int slot);
uint32_t sprAtlasSize(int slot);
// The entry of the code, the table's first when it is absent; null when the
// slot is not loaded or the table is empty.
const AtlasPictureEntry* sprAtlasFindPicture(int slot, uint32_t code, int table);
const uint8_t* sprAtlasPalette(int slot, int table);
// Moves a loaded atlas to a 16-aligned address at least 16 bytes away: 1 moved.
int sprAtlasMove(int slot, uint8_t* to);
// Inflates a picture into out (room for room bytes): 1 when it filled the whole picture.
int sprPictureRender(int slot, const AtlasPictureEntry* entry, uint8_t* out, size_t room);

// Table bases inside a slot's id range: 0, count 0, count 0 + count 1, and
// the run-time range after count 2.
void sprAtlasSetTableCounts(const uint32_t counts[3]);
void sprPictureSetTableBases(const uint32_t counts[3]);
uint32_t sprPictureTableBase(int table);  // tables 0..3
uint32_t sprPictureTextureId(int slot, uint32_t code, int table);  // 0 for a slot without a file or a bad table
uint32_t sprPictureTextureIdWrap(int slot, uint32_t code, int table);
uint32_t sprPictureTextureIdT0(int slot, uint32_t code);

void sprAtlasReset();  // forgets every slot without freeing (tests; the heaps go with them)
