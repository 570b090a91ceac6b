// The glyph cache: glyphs unpacked from the fonts into cells of page
// textures, per font and glyph style (plain, shadow, outline), shared by
// every text that draws them and counted by reference; a page whose cells
// are all released goes with its texture. Pages are marked for upload, not
// uploaded, so the glyphs added in one frame cost one upload per page.
#pragma once
#include <cstdint>

#include "ui/font.h"

enum : uint8_t { GLYPH_STYLE_PLAIN = 0, GLYPH_STYLE_SHADOW = 1, GLYPH_STYLE_OUTLINE = 2, GLYPH_STYLES = 3 };
enum : uint32_t { GLYPH_PAGE_NONE = 0, GLYPH_PAGE_4BIT = 1, GLYPH_PAGE_8BIT = 2 };
// Private-use pictures are always drawn plain.
constexpr uint32_t GLYPH_PICTURE_FIRST = 0xEE8080u, GLYPH_PICTURE_END = 0xEE82B9u;
constexpr uint32_t GLYPH_TEXTURE_BASE = 437;  // (font x 3 + style + base) x 50: each pair's 50 numbers
constexpr uint32_t GLYPH_PAGES_PER_STYLE = 50;

struct GlyphPage;
struct GlyphStyleList {
    GlyphPage* firstPage;
    GlyphPage* lastPage;  // sorted by texture number, ascending
    uint8_t cellWidth;    // bytes on 4-bit pages, pixels on 8-bit pages
    uint8_t cellHeight;
    uint8_t columns, cellRows;
};
struct GlyphCacheFont {
    SprFontSlot* fontSlot;
    GlyphStyleList styles[GLYPH_STYLES];
    uint32_t pageKind;
    uint8_t pageWidth, pageHeight;
};
struct GlyphCell {
    GlyphPage* page;
    void* pageTexture;  // the page's game texture header
    const FontGlyph* glyph;
    uint32_t uv[4];  // u x 16 | v x 16 << 16: top-left, top-right, bottom-left, bottom-right
    uint32_t code;   // 0 in the other cells of a block
    uint16_t refCount;
    uint8_t cellsAcross, cellsDown;
    uint8_t advanceX, advanceY;
    uint8_t drawWidth, drawHeight;
};
struct GlyphPage {
    GlyphPage* prev;
    GlyphPage* next;
    GlyphStyleList* owner;
    GlyphCell* cells;
    void* texture;
    uint8_t key[8];
    uint16_t refCount;
    uint8_t style;
};

extern GlyphCacheFont* sprGlyphCache;
extern int sprGlyphCacheCount;

void sprGlyphCacheInit(int n);
void sprGlyphCacheFree();
void sprGlyphCacheForget();  // start-up: the heaps went, nothing is freed
// A referenced cell holding the glyph (the font's replacement glyph for a
// code it lacks); null for a font not loaded, a glyph larger than a page or
// a style's pages used up. The key (fill colour, second colour) tells pages
// of styles 1 and 2 apart.
GlyphCell* sprGlyphGet(int font, uint32_t code, int style, const uint8_t key[8]);
void sprGlyphRelease(GlyphCell* cell);

GlyphCell* sprGlyphFind(int font, uint32_t code, int style, const uint8_t key[8]);
GlyphCell* sprGlyphAllocCells(GlyphCacheFont* font, GlyphStyleList* list, uint32_t code, int style,
                              const uint8_t key[8]);
GlyphCell* sprGlyphFindFreeBlock(GlyphStyleList* list, GlyphPage* page, int down, int across, int* column, int* row);
GlyphPage* sprGlyphPageCreate(GlyphCacheFont* font, int style, const uint8_t key[8]);
void sprGlyphPageDestroy(GlyphPage* page);
void sprGlyphBlockAddRef(GlyphCell* cell);
void sprGlyphBlockClear(GlyphCell* cell);
void sprGlyphBlockRelease(GlyphCell* cell);
uint32_t sprGlyphPageNumber(const GlyphPage* page);
// The page palette of styles 1 and 2 on 4-bit pages (16 RGBA entries, alpha 0..128).
void sprGlyphStylePalette(const uint8_t* fontPalette, const uint8_t key[8], uint8_t out[64]);
int sprGlyphPageLiveCount();
