// The numbered fonts: the font table with its slots, font files loaded on
// demand and checked whole, font aliases, glyph lookup with the fallback
// fonts and the replacement glyph, the code flag sets that mark characters
// for special drawing, and the kerning tables of the Latin fonts.
//
// Character codes are the bytes of a character's UTF-8 sequence packed
// big-endian ("A" 0x41, C3 A9 0xC3A9).
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/ui.h"

// --- font files ---
// Every offset of a font file counts from its first byte; the file keeps its
// offsets (nothing is written into it), so a loaded font can move between
// heaps as it is.
constexpr uint32_t FONT_HEADER_BYTES = 14;
constexpr int FONT_RANGES = 54;
constexpr uint32_t FONT_RANGE_BYTES = 8;
constexpr uint32_t FONT_GLYPH_BYTES = 16;

struct FontRange {
    uint16_t count;  // 0 empty
    uint16_t unread2;
    uint32_t entries;  // offset of the first glyph entry
};
static_assert(sizeof(FontRange) == FONT_RANGE_BYTES, "a range of the font file");

struct FontGlyph {
    uint32_t code;
    uint16_t packedSize;  // bytes of the image's zlib stream
    uint8_t advanceX, advanceY;
    uint8_t rowBytes, rows;         // the inflated image
    uint8_t boxWidth, boxHeight;    // the extent the glyph cache allots
    uint32_t bitmap;                // offset of the zlib stream
};
static_assert(sizeof(FontGlyph) == FONT_GLYPH_BYTES, "a glyph entry of the font file");

// True when the file holds a font whose every table, entry and image lies
// inside it: a palette of 16 or 256 entries, ranges sorted by code.
bool sprTextFontCheck(const void* file, size_t size);

// --- the table ---
constexpr uint32_t FONT_NO_FILE = 0xFFFFFFFFu;
constexpr uint32_t FONT_LIST_END = 0xFFFFFFFFu;
struct TextFontEntry {
    uint32_t fileId;            // FONT_NO_FILE: none
    const uint32_t* fallbacks;  // font numbers ending with FONT_LIST_END, or null
    const char* name;           // three letters, or null
};
// The slots are SprFontSlot (ui.h): data, size, index and resident.
struct TextFontTable {
    int32_t fontCount;
    const TextFontEntry* fonts;
    SprFontSlot* slots;
};
extern TextFontTable sprTextFonts;
extern const TextFontEntry sprTextFontsShipped[SPR_FONT_SLOTS];

// A count above SPR_FONT_SLOTS is cut to it; a zero count or null entries do nothing.
void sprTextFontTableInit(int count, const TextFontEntry* entries);
void sprTextFontTableFree();
void sprTextFontTableClear();  // forgets the table without freeing
// Forgets the table, the aliases, the code flag sets, the kerning and the
// glyph cache without freeing (start-up: the heaps start empty).
void sprTextFontsReset();
// The shipped table with the kerning of its Latin fonts.
void sprTextFontsInstall();
int sprTextFontCount();
int sprTextFontResolve(int font);  // the real font number behind an alias
SprFontSlot* sprTextFontSlot(int font);
int sprTextFontIsLoaded(int font);
int sprTextFontCellWidth(int font);   // 0 when not loaded
int sprTextFontCellHeight(int font);  // 0 when not loaded
int sprTextFontPaletteSize(int font);  // 16 or 256, 0 when not loaded
const uint8_t* sprTextFontPalette(int font);  // RGBA entries, null when not loaded
const uint8_t* sprTextFontGlyphImage(const SprFontSlot* slot, const FontGlyph* glyph);
// The file given checked and stored in the resolved font's slot; 0 (nothing
// kept) for a file that is no font, no table or a font number outside it.
int sprTextFontStore(int font, void* data, uint32_t size);
void sprTextFontOnLoad(FileDone* done);
int sprTextFontSetResident(int font);
void sprTextFontFree(int font);
int sprTextFontRelease(int font);

// --- aliases ---
constexpr int FONT_ALIASES = 8;
enum : uint8_t { FONT_ALIAS_FREE = 0, FONT_ALIAS_PLAIN = 1, FONT_ALIAS_SCALED = 2 };
struct FontAlias {
    uint32_t font;
    uint32_t aliasId;
    float scaleX, scaleY;
    char name[4];
    uint8_t kind;
};
extern FontAlias sprFontAliases[FONT_ALIASES];
int sprTextFontAliasSet(int kind, int font, int aliasId, const char* name, const float* scale);
int sprTextFontAliasSetScaled(int font, int aliasId, const char* name, const float* scale);
FontAlias* sprTextFontAliasFind(int id);
void sprTextFontAliasReset();
int sprTextFontFindByName(const char* name);  // 0 when nothing has the name

// --- glyphs ---
const FontGlyph* sprTextFontFindGlyphIn(int font, uint32_t code);
SprFontSlot* sprTextFontFindGlyphFont(int font, uint32_t code);
int sprTextFontGlyphFontIndex(int font, uint32_t code);
// The glyph, else the font's replacement glyph; null only for a font without glyphs.
const FontGlyph* sprTextFontGetGlyph(const SprFontSlot* slot, uint32_t code);

// --- code flag sets ---
constexpr uint32_t CODE_FLAGS_ALL_FONTS = 0xFFFFFFFFu;
constexpr int CODE_FLAG_SETS = 16;
constexpr int CODE_FLAG_NODES = 2048;
enum : uint8_t { CODE_FLAG_PICTURE = 1u << 0 };  // drawn white, keeping only the text's alpha
void sprCodeFlagsRemove(uint32_t key, uint32_t first, uint32_t last, int bit);
uint8_t sprCodeFlagsGet(uint32_t key, uint32_t code);
void sprCodeFlagsReset();
int sprCodeFlagsNodeCount();  // nodes in use, over every set
int sprCodeFlagsSetCount();

// --- kerning ---
struct SprKernPair {
    uint32_t next;  // the following character, 0xFFFFFFFE and above end a list
    float amount;   // pixels
};
constexpr int FONT_KERN_SLOTS = 58;
using SprKernTable = const SprKernPair* const*;  // FONT_KERN_SLOTS lists, null for none
extern const uint32_t sprKernSlotCodes[FONT_KERN_SLOTS];
struct KernState {
    SprKernTable table;
    const SprKernPair* pending;
    float scaleX, scaleY;
    uint8_t phase;  // 0 no table, 1 ready, 2 a list pending
};
void sprKernTableInit(int count);
void sprKernTableFree();
void sprKernTableSet(int font, SprKernTable table);
int sprKernSlotOf(uint32_t code);  // -1 for a character without a slot
void sprKernBegin(KernState* state, int font);
void sprKernNote(KernState* state, uint32_t code);
float sprKernAmount(KernState* state, uint32_t next);
int sprKernCancel(KernState* state);
