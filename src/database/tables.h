// Stadium and custom names, nations, flag designs, emblems, the image store.
#pragma once
#include <cstdint>

enum : uint32_t { DB_NATIONS = 111, DB_NATION_NONE = 450, DB_IMAGE_NONE = 450 };

uint8_t* dbGetBlock3Record(uint32_t n);
uint8_t* dbGetCustomNameRecord(uint32_t n);
const char* dbGetCustomNameText2(uint32_t n);  // the stored name, or its default; null without the block
void dbSetCustomName(uint32_t n, const char* text, int reset);
uint32_t dbNationOrNone(uint32_t id);
const char* dbGetNationName(uint32_t id, int form);
extern const char* (*dbTextGet)(uint32_t textId);  // translated texts

struct FlagDesign { uint16_t colour[36]; uint8_t part[9]; uint8_t attr[9]; uint8_t reserved[2]; };
static_assert(sizeof(FlagDesign) == 92);
int dbGetFlagColour(uint32_t design, uint32_t layer, uint32_t c, uint16_t* out);
void dbSetFlagColour(uint32_t design, uint32_t layer, uint32_t c, uint16_t v);
int dbGetFlagColourRgba(uint32_t design, uint32_t layer, uint32_t c, uint8_t out[4]);
void dbSetFlagColourRgba(uint32_t design, uint32_t layer, uint32_t c, const uint8_t in[4]);

uint8_t* dbGetLogoImage(uint32_t index);

enum : uint32_t {
    IMG_LARGE_FIRST = 284, IMG_SMALL_FIRST = 334, IMG_LAST = 433,
    IMG_LARGE_SLOTS = 50, IMG_LARGE_SIZE = 5184, IMG_SMALL_SIZE = 2176,
};
// pixels/palette as laid out in a slot after its 64-byte header.
int dbImageStore(const uint8_t* body, uint32_t bodySize, uint32_t id, uint8_t attr);
void dbImageDelete(uint32_t id);
uint8_t* dbImageFind(uint32_t id, int part);
uint32_t dbImageRecordId(const uint8_t* rec);
int dbImageKind(uint32_t id);
int dbImageExists(uint32_t id);
int dbImageCount(int small);
int dbImageFreeRoom(int small);
uint32_t dbImageFreeId(int small);
void dbImageStoreInit();
// Flag images: ids 284..433 held in the image store and the edit teams' 434
// and 435; palette (256 RGBA, or 16 for the small kind) and pixels (64 x 64)
// of a flag, null when the database has none.
int dbFlagExists(uint32_t id);
const uint8_t* dbGetFlagPalette(uint32_t id);
const uint8_t* dbGetFlagPixels(uint32_t id);
int dbCompTypeToSlot(int code);
uint8_t* dbGetSaveRecord(uint32_t n);
int dbGetCustomNameFlag(uint32_t n);
void dbSetCustomNameFlag(uint32_t n, int v);
void dbSetStadiumRecord(uint32_t n, const uint8_t rec[61]);
void dbSetStadiumFlag(uint32_t n, uint8_t v);

// The 7-byte match-environment record handed to the match set-up: stadium
// attribute, the caller's two values, month, hour, a random byte 1..255, 0.
enum : uint32_t { DB_MATCH_ENV_SIZE = 7 };
void dbMakeMatchEnv(uint8_t a, uint8_t b, uint8_t random);
void dbMakeMatchEnvFromOptions(uint8_t a, uint8_t b, uint8_t random, uint32_t unused);
// Fills the record without handing it on; returns the value handed with it.
uint32_t dbBuildMatchEnv(uint8_t out[DB_MATCH_ENV_SIZE], uint8_t a, uint8_t b, uint8_t random, int fromOptions);
