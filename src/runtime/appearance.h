// Person appearance cache: persons 0..22 that carry a 100-byte appearance
// record are dressed from four shared records, each owning a set of face, kit
// and colour-lookup textures composed from face, face-part and kit files and
// recoloured from the record's 15-bit colours.
#pragma once
#include <cstdint>

#include "runtime/file.h"

struct EngineObject;

constexpr int APP_RECORDS = 4;
constexpr int APP_BYTES = 100;
constexpr int APP_PERSONS = 23;
constexpr int APP_MAX_REQUESTS = 23;
constexpr int APP_COLOURS = 21;

// Byte positions in the appearance record.
enum : int {
    APPB_EYE_SET = 1,
    APPB_KIT1 = 3,  // first kit number, 0 = the kit set's own
    APPB_KIT2 = 4,  // second kit number, 0 = the kit set's own
    APPB_ARCH = 5,
    APPB_NAME_STYLE = 7,  // 0 no printed name, 2 straight
    APPB_STYLE12 = 12,
    APPB_KIT_VARIANT = 14,  // u16
    APPB_FACE_KIND = 16,
    APPB_FACE_EXTRA = 17,
    APPB_FACE_WORDS = 20,  // eight i32
    APPB_KIT_SET = 52,
    APPB_KIT_IMAGE = 53,
    APPB_COLOURS = 56,  // 21 u16: red bits 0-4, green 5-9, blue 10-14, bit 15 opaque
};
// Palette ranges {first, count} of the small face that colours 0..20 tint
// from the reference palette (face parts), and the skin entries copied from
// it as they stand.
extern const uint8_t appFaceRanges[APP_COLOURS][2];
enum : uint32_t { APP_REF_SKIN_FIRST = 204, APP_REF_SKIN_COUNT = 6 };
enum : uint8_t { APP_FREE = 0, APP_LOADING = 1, APP_READY = 2 };
enum : uint8_t { APP_FACE_FILE = 0, APP_FACE_PARTS = 1, APP_FACE_FIXED = 2, APP_FACE_DROPPED = 3 };

// Texture numbers; "+ record" unless said otherwise.
enum : uint32_t {
    APP_TEX_FACE = 4000,        // 8-bit 512 x 256 face atlas
    APP_TEX_EYES = 4005,        // + eye set: 8-bit 64 x 128
    APP_TEX_KIT1 = 4010,        // 4-bit, number glyphs
    APP_TEX_KIT1_PAL = 4015,    // 4-bit, palette only
    APP_TEX_KIT2 = 4020,        // 4-bit 256 x 64, name glyphs
    APP_TEX_SMALL_FACE = 4025,  // 8-bit 256 x 128, made on first use
    APP_TEX_EYES_SMALL = 4030,  // + eye set: 8-bit 32 x 64, made on first use
    APP_TEX_LUT_NAME = 9340,
    APP_TEX_LUT_NUMBER = 9490,
    APP_TEX_LUT_NUMBER2 = 9500,
    APP_TEX_REF_PALETTE = 8000,
    // The referee's own atlas and kit (no "+ record": he has no appearance
    // record and wears neither side's kit).
    APP_TEX_REF_ATLAS = 36120,
    APP_TEX_REF_KIT = 36121,
};

struct AppRecord {
    uint8_t data[APP_BYTES];  // the copy of the appearance record
    uint8_t state;
    uint8_t refs;
    uint8_t index;
    uint8_t requestCount;
    uint8_t eyeSet;
    uint16_t requested[APP_MAX_REQUESTS];  // file numbers of volume 1
    uint32_t serial;  // bumped when the record is taken over: late completions are ignored
};
extern AppRecord appRecords[APP_RECORDS];
extern uint32_t appFaceCheck;  // 0 = no face file failed its check

// The record person n is bound to, or null.
AppRecord* appBinding(int person);

void objRebindAppearance(EngineObject* obj);
void objRebindAllAppearances();
AppRecord* appCacheBind(EngineObject* obj);
void appDropBinding(EngineObject* obj, int release);
void appCacheReset();
void appCacheFlush();
void appSetTexHeap(int heap);  // heap of the textures made on first use (1 after a flush)

// The eight face-part files of a face-kind-1 record used outside the cache.
void appPartsLoad(const uint8_t* record);
void appPartsFree();
void* appPartsBlock(int part);  // a loaded part file, null until it is in

// Palette operations on textures by number.
void texPaletteCopy(uint32_t dst, uint32_t dstIndex, uint32_t src, uint32_t srcIndex, uint32_t count);
void texTintFromColour(uint32_t dst, uint32_t src, uint16_t colour, uint32_t start, uint32_t count);
void texTintLifted(uint32_t dst, uint32_t src, uint16_t colour, uint32_t start, uint32_t count);
void texPaletteBlend(uint32_t texture, uint32_t dstIndex, uint32_t a, uint32_t b, uint32_t weight);

void appApplyColours(AppRecord* rec);
void appFaceColours(AppRecord* rec);

// File ids the binding asks for.
FileId appKitFile(const uint8_t* record, int second);

// Face files: a 64-byte header, then a stored block holding a relocatable
// block of images. Header words: 0 and 1 keys; 2 stored-block bytes, 3 image
// count, 4 spare, 5 check word, each stored exclusive-or'ed with its mask;
// byte 24 bit 0 set: no check. The check word runs over every 32nd word of
// the stored block.
enum : int { APP_FACE_HEADER = 64, APP_FACE_NOCHECK = 24 };
uint32_t appFaceMask(int word, uint32_t key0, uint32_t key1);  // word 2..5
uint32_t appFaceCheckWord(uint32_t key0, uint32_t key1, const uint8_t* packed, uint32_t size);

void appReset();  // tests: every record, binding and flag back to a fresh start
