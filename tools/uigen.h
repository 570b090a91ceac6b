// The 2D content of the default data folder (fonts, text packs): the files
// c9uigen writes and c9mkdata puts into the archives, and the tables the
// checker reads them against.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pack.h"

// One generated file: its id and the archive it goes to (0 the neutral text
// archive of volume 1, else the letter of a language's text archive).
struct UiFile {
    uint32_t fileId;
    char lang;
    PackBytes bytes;
};

// The language text archives in language order (0 English ... 4 Spanish),
// then the one read for languages 5 and above, which holds the English texts.
constexpr int UI_LANGS = 6;
extern const char uiLangLetter[UI_LANGS];

// --- Fonts ---------------------------------------------------------------
constexpr int UI_FONT_COUNT = 32;   ///< font numbers 0..31; 0 has no file
constexpr int UI_FONT_RANGES = 54;  ///< glyph ranges of every font file
constexpr int UI_FONT_HEADER = 16;
constexpr int UI_FONT_GLYPH_BYTES = 16;
constexpr int UI_FONT_WITH_FALLBACK = 23;  ///< falls back to the CJK font
constexpr int UI_FONT_CJK = 25;

// Faces the fonts are drawn from (the files in uifont.cpp).
enum UiFace {
    FACE_SANS,
    FACE_SANS_BOLD,
    FACE_SANS_OBLIQUE,
    FACE_SANS_BOLD_OBLIQUE,
    FACE_CONDENSED,
    FACE_CONDENSED_BOLD,
    FACE_CONDENSED_OBLIQUE,
    FACE_SERIF,
    FACE_SERIF_ITALIC,
    FACE_MONO,
    FACE_CJK,     ///< kana, kanji, CJK punctuation, full-width forms
    FACE_HANGUL,  ///< the few Hangul syllables the labels use
    FACE_COUNT
};

struct UiFontRow {
    int number;
    uint32_t fileId;
    const char* name;  ///< three letters
    int face;          ///< UiFace
    int cell;          ///< cell (line) height in pixels
    int palette;       ///< 16 or 256 grey levels
};
extern const UiFontRow uiFontRows[];
extern const int uiFontRowCount;
const UiFontRow* uiFontRow(int number);

// The code-point blocks of the 54 ranges, in order; a glyph goes to the first
// block holding its code point. Blocks past the used ones are empty.
struct UiFontBlock {
    uint32_t first, last;
};
extern const UiFontBlock uiFontBlocks[UI_FONT_RANGES];

// A code point's character code: its UTF-8 bytes packed big-endian.
uint32_t uiPackUtf8(uint32_t cp);
// The code points of a UTF-8 string (false on a broken sequence).
bool uiDecodeUtf8(const std::string& s, std::vector<uint32_t>& out);

// The code points every font carries, and the ones only the CJK font adds;
// texts: every string whose characters the CJK font must cover.
std::vector<uint32_t> uiFontLatinSet();
std::vector<uint32_t> uiFontCjkSet(const std::vector<std::string>& texts);
// Code points the CJK font draws from the Japanese face, and from the Hangul one.
bool uiIsCjk(uint32_t cp);
bool uiIsHangul(uint32_t cp);
// Icon glyphs U+E000 onwards, drawn here.
constexpr uint32_t UI_ICON_FIRST = 0xE000, UI_ICON_LAST = 0xE0B7;
// Strings outside the text packs that the CJK font must show.
extern const char* const uiFontExtraTexts[];
extern const int uiFontExtraTextCount;

// A face's file below the font folder, and the pixel size that fits a face
// (a FreeType face, left set to that size) in a cell; 0 when none does.
const char* uiFaceFile(int face);
struct FT_FaceRec_;
int uiFacePixelSize(FT_FaceRec_* face, int cell);

// Builds font row's file from the font files in fontDir; false with a line in err.
bool uiFontBuild(const UiFontRow& row, const std::string& fontDir, const std::vector<uint32_t>& cjk, PackBytes& out,
                 std::string& err);

// --- Emblem picture atlases -----------------------------------------------
constexpr int UI_ATLAS_TABLES = 3;  ///< national emblems, club shields, composite patterns
struct UiAtlasRow {
    int slot;
    uint32_t fileId;
    const char* name;
    int cell;  ///< picture cell and texture side in pixels
};
extern const UiAtlasRow uiAtlasRows[];
extern const int uiAtlasRowCount;
extern const int uiAtlasTableCounts[UI_ATLAS_TABLES];
inline std::span<const UiAtlasRow> uiAtlases() { return {uiAtlasRows, static_cast<size_t>(uiAtlasRowCount)}; }
bool uiAtlasBuild(const UiAtlasRow& row, const std::string& fontDir, PackBytes& out, std::string& err);

// --- Menu textures ----------------------------------------------------------
// A 32-bit game texture (alpha 0..128) under a texture number.
PackBytes uiGameTexture32(uint32_t number, int w, int h, const std::vector<uint8_t>& rgba);
// A texture pack: u8 count, u32 name table, u32 block table, each member a
// stored block of one game texture.
PackBytes uiTexturePack(const std::vector<PackBytes>& textures, const std::vector<std::string>& names);
// The textures drawn into the packs of menu data rows; the other rows hold
// an empty pack.
constexpr int UI_MENU_ROW_TEXTURES = 32;
// The caption panels' sheet (markers, name plate, weather pictures): one in
// each caption pack, menu files 81-100, the one the overlay style picks.
constexpr uint32_t UI_CAPTION_SHEET = 20163;
constexpr int UI_CAPTION_FIRST_ROW = 81, UI_CAPTION_LAST_ROW = 100;
struct UiMenuRow {
    int row;
    const char* what;
    uint32_t textures[UI_MENU_ROW_TEXTURES];  ///< texture numbers, ending at the first 0
};
extern const UiMenuRow uiMenuRowTable[];
extern const int uiMenuRowCount;
inline std::span<const UiMenuRow> uiMenuRows() { return {uiMenuRowTable, static_cast<size_t>(uiMenuRowCount)}; }
// A row's texture numbers, up to the first 0.
inline std::span<const uint32_t> uiMenuRowTextures(const UiMenuRow& row) {
    size_t n = 0;
    while (n < UI_MENU_ROW_TEXTURES && row.textures[n]) n++;
    return {row.textures, n};
}
// The texture pack of menu data row n (the same in every language).
bool uiMenuRowPack(int row, const std::string& fontDir, PackBytes& pack, std::string& err);
// Texel rectangles the screens read, by texture.
struct UiTexelRect {
    uint32_t texture;
    int u, v, w, h;
    const char* what;
};
extern const UiTexelRect uiTexelRects[];
extern const int uiTexelRectCount;
inline std::span<const UiTexelRect> uiTexels() { return {uiTexelRects, static_cast<size_t>(uiTexelRectCount)}; }

// --- Text packs ------------------------------------------------------------
struct UiTextRow {
    uint32_t id;          ///< TextId: group << 16 | item
    const char* english;   ///< the wording, UTF-8
    uint16_t alt;          ///< item of a shorter form in the same group, 0 = none
    const char* other[4];  ///< French, German, Italian, Spanish; null = the English wording
};
extern const UiTextRow uiTextRows[];
extern const int uiTextRowCount;
// Which language data row (0..26) holds a group.
struct UiTextGroupRow {
    uint16_t group;
    int langRow;
};
extern const UiTextGroupRow uiTextGroups[];
extern const int uiTextGroupCount;
// The tables as spans, for files that see only their declarations.
inline std::span<const UiFontRow> uiFonts() { return {uiFontRows, static_cast<size_t>(uiFontRowCount)}; }
inline std::span<const UiTextRow> uiTexts() { return {uiTextRows, static_cast<size_t>(uiTextRowCount)}; }
inline std::span<const UiTextGroupRow> uiGroups() { return {uiTextGroups, static_cast<size_t>(uiTextGroupCount)}; }
// A language's wording of a text (English until the language is filled).
const char* uiTextWording(const UiTextRow& row, int lang);
// The text pack of language data row n for language lang.
PackBytes uiTextPack(int langRow, int lang);

// The generated files as one bundle: u32 count, then per file u32 id, u8
// archive (0 neutral, else a language letter), u32 size, the bytes.
PackBytes uiBundleWrite(const std::vector<UiFile>& files);
bool uiBundleRead(const PackBytes& bundle, std::vector<UiFile>& files);

// Every generated file (fonts on volume 1, packs in each language archive),
// in id order; false with a line in err.
bool uiGenerate(const std::string& fontDir, std::vector<UiFile>& out, std::string& err);
