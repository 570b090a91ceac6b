// The glyph cache's pages and cells. A page is one heap block: its header,
// then columns x rows cells addressed row by row.
#include "ui/glyphcache.h"

#include <cstring>

#include "render/texobj.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "render/texture/unpack.h"
#include "runtime/memory.h"
#include "runtime/texture.h"

// Indexed by the number of the font that supplies the glyph, which can be a fallback of the font
// asked for. Null with a count of 0 until sprGlyphCacheInit succeeds, so the lookups test the
// count before they index.
GlyphCacheFont* sprGlyphCache;
int sprGlyphCacheCount;

namespace {

// Extra size {dx, dy} per style: bytes of margin across, rows down.
constexpr uint8_t kExtra[GLYPH_STYLES][2] = {{0, 0}, {2, 4}, {2, 4}};
// Where a shadow or outline pixel lands around each glyph pixel.
struct Offset {
    // In pixels, so two steps of x make one byte of a 4-bit image; y is in rows.
    int8_t x, y;
};
// Both masks reach at most two pixels and two rows, which is what the margins of kExtra leave
// around the image. The outline is a 5 x 5 square without its corners and centre.
constexpr Offset kShadow[] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}};
constexpr Offset kOutline[] = {
    {-1, -2}, {0, -2}, {1, -2}, {-2, -1}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}, {-2, 0}, {-1, 0},
    {1, 0},   {2, 0},  {-2, 1}, {-1, 1},  {0, 1},   {1, 1},  {2, 1},  {-1, 2}, {0, 2},  {1, 2},
};
constexpr uint8_t kMarkNibble = 8;  // the page palette's second-colour entry

// Both kinds come to 8192 bytes of texels: 128 x 128 at half a byte, 128 x 64 at one byte.
constexpr int kPage4Width = 128, kPage4Height = 128, kPage8Width = 128, kPage8Height = 64;
// The largest glyph image (255 x 255 bytes) and its work images with margins.
constexpr int kImageMost = 255 * 255, kWorkMost = (255 + 2) * (255 + 4);
// The three buffers are scratch space that each rendered glyph overwrites, so no pointer into them
// may be kept past one render call.
uint8_t gInflated[kImageMost];
uint8_t gWork[kWorkMost];
uint8_t gMarks[kWorkMost];
int gLivePages;

bool keyed(int style) { return style != GLYPH_STYLE_PLAIN; }
// Plain pages match any key, so plain glyphs asked for in different colours share one cell. Styled
// pages have the colours in their palette and must match in all eight bytes.
bool sameKey(const GlyphPage* p, int style, const uint8_t key[8]) {
    return !keyed(style) || std::memcmp(p->key, key, 8) == 0;
}
int cellCount(const GlyphStyleList* l) { return int(l->columns) * l->cellRows; }
int cellIndex(const GlyphCell* c) { return int(c - c->page->cells); }

// The high nibble is the left pixel: byte 0x5A gives 5 at an even x and 10 at an odd one.
uint8_t nibble(const uint8_t* img, int pitch, int x, int y) {
    const uint8_t b = img[y * pitch + x / 2];
    return x & 1 ? b & 0x0f : b >> 4;
}
// Keeps the neighbouring pixel. The value must be below 16, as it is not masked and would spill
// into the other nibble.
void setNibble(uint8_t* img, int pitch, int x, int y, uint8_t v) {
    uint8_t& b = img[y * pitch + x / 2];
    b = x & 1 ? uint8_t((b & 0xf0) | v) : uint8_t((b & 0x0f) | v << 4);
}

// The glyph with its shadow or outline, into gMarks (drawWidth x drawHeight bytes).
void styleImage(const uint8_t* src, int rowBytes, int rows, int style, int w, int h) {
    std::memset(gWork, 0, size_t(w) * h);
    std::memset(gMarks, 0, size_t(w) * h);
    // One byte in and two rows down leaves two pixels on each side and two rows above and below,
    // so a mark at offset -2 still lands inside the image.
    for (int y = 0; y < rows; y++) std::memcpy(gWork + (y + 2) * w + 1, src + y * rowBytes, size_t(rowBytes));
    const Offset* mask = style == GLYPH_STYLE_SHADOW ? kShadow : kOutline;
    const int n = style == GLYPH_STYLE_SHADOW ? int(sizeof kShadow / sizeof *kShadow) : int(sizeof kOutline / sizeof *kOutline);
    // All marks are laid before any glyph texel goes into gMarks. In a single pass, the marks of a
    // later pixel would overwrite glyph levels already written with 8.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < 2 * w; x++) {
            if (!nibble(gWork, w, x, y)) continue;
            for (int k = 0; k < n; k++) {
                const int tx = x + mask[k].x, ty = y + mask[k].y;
                if (tx >= 0 && ty >= 0 && tx < 2 * w && ty < h) setNibble(gMarks, w, tx, ty, kMarkNibble);
            }
        }
    // The styled page palette holds seven glyph levels (1-7) and the same
    // seven over the second colour (9-15); the fonts carry fifteen, so a
    // glyph texel takes the nearest of the seven, over the mark where one lies.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < 2 * w; x++) {
            const uint8_t v = nibble(gWork, w, x, y);
            if (!v) continue;
            // Rounds fifteen levels to seven: 1 gives 14 / 15 = 0, 2 gives 1, 8 gives 4 and 15
            // gives 7. A texel that falls to level 0 shows the bare mark, or nothing where there
            // is none; level 4 over a mark is stored as 12.
            const uint8_t level = uint8_t((v * 7 + 7) / 15);
            const bool over = nibble(gMarks, w, x, y) == kMarkNibble;
            setNibble(gMarks, w, x, y, uint8_t(level ? (over ? kMarkNibble + level : level) : (over ? kMarkNibble : 0)));
        }
}

}  // namespace

// Replaces any earlier table. The zeroed records have page kind GLYPH_PAGE_NONE and no pages;
// sprGlyphGet settles the page size and the cell grid when the first glyph is asked for.
void sprGlyphCacheInit(int n) {
    sprGlyphCacheFree();
    if (n <= 0) return;
    sprGlyphCache = static_cast<GlyphCacheFont*>(memCalloc(size_t(n), sizeof(GlyphCacheFont)));
    if (!sprGlyphCache) return;
    sprGlyphCacheCount = n;
    for (int i = 0; i < n; i++) sprGlyphCache[i].fontSlot = sprTextFontSlot(i);
}

void sprGlyphCacheFree() {
    memFreeIfSet(sprGlyphCache);
    sprGlyphCache = nullptr;
    sprGlyphCacheCount = 0;
    gLivePages = 0;
}

void sprGlyphCacheForget() {
    sprGlyphCache = nullptr;
    sprGlyphCacheCount = 0;
    gLivePages = 0;
}

int sprGlyphPageLiveCount() { return gLivePages; }
uint32_t sprGlyphPageNumber(const GlyphPage* page) { return page ? texHeaderRead(page->texture).number : 0; }

// Takes the first (top-left) cell of a block, whose cellsAcross and cellsDown must already be set.
// Every cell of the block counts the reference, but the page counts it once: a block of 2 x 3
// cells adds one to six cells and one to the page.
void sprGlyphBlockAddRef(GlyphCell* cell) {
    const GlyphStyleList* l = cell->page->owner;
    const int first = cellIndex(cell);
    for (int y = 0; y < cell->cellsDown; y++)
        for (int x = 0; x < cell->cellsAcross; x++) cell->page->cells[first + y * l->columns + x].refCount++;
    cell->page->refCount++;
}

// A cell now inside this block may have headed an older one. Unless its code and size are wiped,
// sprGlyphFind would still match the old glyph there, although its texels have been overwritten.
void sprGlyphBlockClear(GlyphCell* cell) {
    const GlyphStyleList* l = cell->page->owner;
    const int first = cellIndex(cell);
    for (int y = 0; y < cell->cellsDown; y++)
        for (int x = 0; x < cell->cellsAcross; x++) {
            GlyphCell& c = cell->page->cells[first + y * l->columns + x];
            if (&c == cell) continue;
            c.code = 0;
            c.cellsAcross = c.cellsDown = 0;
        }
}

// Code and size stay in the cells, so a glyph with no references left can be found and taken up
// again until its block is reused or its page goes. Counts stop at zero instead of wrapping.
void sprGlyphBlockRelease(GlyphCell* cell) {
    const GlyphStyleList* l = cell->page->owner;
    const int first = cellIndex(cell);
    for (int y = 0; y < cell->cellsDown; y++)
        for (int x = 0; x < cell->cellsAcross; x++) {
            GlyphCell& c = cell->page->cells[first + y * l->columns + x];
            if (c.refCount) c.refCount--;
        }
    if (cell->page->refCount) cell->page->refCount--;
}

// Unlinks the page, then frees it together with its cells, which lie in the same block; pointers
// to any of its cells are dead afterwards.
void sprGlyphPageDestroy(GlyphPage* page) {
    GlyphStyleList* l = page->owner;
    (page->prev ? page->prev->next : l->firstPage) = page->next;
    (page->next ? page->next->prev : l->lastPage) = page->prev;
    // The texture goes to TexRelease while its memory still exists, and the page is freed last
    // because page->texture is read from it.
    TexRelease(page->texture);
    memFree(page->texture);
    memFree(page);
    gLivePages--;
}

// Gives back one reference from sprGlyphGet or sprGlyphFind. The last one on a page destroys the
// page, so the caller must drop its cell pointer.
void sprGlyphRelease(GlyphCell* cell) {
    if (!cell || !cell->page) return;
    GlyphPage* page = cell->page;
    sprGlyphBlockRelease(cell);
    if (page->refCount == 0) sprGlyphPageDestroy(page);
}

GlyphCell* sprGlyphFind(int font, uint32_t code, int style, const uint8_t key[8]) {
    // The alias is resolved first, then the font that holds the code is chosen, so a fallback's
    // glyph is cached once under the fallback and shared by the fonts that borrow it.
    const int f = sprTextFontGlyphFontIndex(sprTextFontResolve(font), code);
    if (f < 0 || f >= sprGlyphCacheCount) return nullptr;
    for (GlyphPage* p = sprGlyphCache[f].styles[style].firstPage; p; p = p->next) {
        if (!sameKey(p, style, key)) continue;
        const int n = cellCount(p->owner);
        for (int i = 0; i < n; i++)
            if (p->cells[i].code == code && p->cells[i].cellsAcross) {
                // A hit is returned already referenced, so the caller owes a sprGlyphRelease.
                sprGlyphBlockAddRef(&p->cells[i]);
                return &p->cells[i];
            }
    }
    return nullptr;
}

// First fit, row by row from the top. The loop bounds keep the block on the grid: with 5 columns
// and a block 2 across, c runs from 0 to 3. The column and row are written only on success.
GlyphCell* sprGlyphFindFreeBlock(GlyphStyleList* list, GlyphPage* page, int down, int across, int* column, int* row) {
    for (int r = 0; r + down <= list->cellRows; r++)
        for (int c = 0; c + across <= list->columns; c++) {
            bool free = true;
            // Only the reference count decides, so cells that still carry the code of a released
            // glyph count as free.
            for (int y = 0; y < down && free; y++)
                for (int x = 0; x < across && free; x++) free = page->cells[(r + y) * list->columns + c + x].refCount == 0;
            if (free) {
                *column = c;
                *row = r;
                return &page->cells[r * list->columns + c];
            }
        }
    return nullptr;
}

void sprGlyphStylePalette(const uint8_t* f, const uint8_t key[8], uint8_t out[64]) {
    const uint8_t* c = key;
    const uint8_t* o = key + 4;
    // Glyph level i of seven is the font's entry at the same share of its fifteen.
    for (int i = 0; i < 8; i++) {
        // Spreads eight steps over the font's sixteen entries: i = 1 takes entry 18 / 7 = 2, i = 4
        // takes entry 9 and i = 7 takes entry 15.
        const uint8_t* e = f + 4 * ((i * 15 + 3) / 7);
        // Multiplies the font's entry by the fill colour, alpha included; 255 in the key leaves a
        // channel unchanged.
        for (int ch = 0; ch < 4; ch++) out[4 * i + ch] = uint8_t(float(e[ch]) * float(c[ch]) / 255.0f);
    }
    out[32] = o[0];
    out[33] = o[1];
    out[34] = o[2];
    // Halved to bring a 0..255 key alpha to the palette's scale: 255 becomes 127.
    out[35] = uint8_t(o[3] >> 1);
    for (int i = 9; i < 16; i++) {
        const uint8_t* e = out + 4 * (i - 8);
        const int a = e[3];
        // Mixes the fill over the second colour by the level's alpha, with 128 as full cover. With
        // fill 200, second colour 40 and alpha 96 the result is (200 x 96 + 40 x 32) / 128 = 160.
        for (int ch = 0; ch < 3; ch++) out[4 * i + ch] = uint8_t((float(e[ch]) * a + float(o[ch]) * (128 - a)) / 128.0f);
        out[4 * i + 3] = uint8_t(a);
    }
}

namespace {
// Only styled 4-bit pages get a palette built from the key; the others take the font's palette as
// it is.
void pagePalette(int style, const GlyphCacheFont* font, void* texture, const uint8_t key[8]) {
    const uint8_t* fp = sprTextFontPalette(int(font->fontSlot->index));
    if (!fp) return;
    if (font->pageKind == GLYPH_PAGE_4BIT && keyed(style)) {
        uint8_t pal[64];
        sprGlyphStylePalette(fp, key, pal);
        texSetPalette(texture, pal);
    } else {
        texSetPalette(texture, fp);
    }
}
}  // namespace

// The new page has no references yet; the caller must place a block and reference it, since only a
// release destroys a page.
GlyphPage* sprGlyphPageCreate(GlyphCacheFont* font, int style, const uint8_t key[8]) {
    GlyphStyleList* l = &font->styles[style];
    // The first texture number of this font and style that no page holds.
    const uint32_t base = (font->fontSlot->index * 3 + uint32_t(style) + GLYPH_TEXTURE_BASE) * GLYPH_PAGES_PER_STYLE;
    // Font slot 2 with style 1 starts at (6 + 1 + 437) x 50 = 22200 and may use numbers up to
    // 22249.
    uint32_t k = 0;
    GlyphPage* before = l->firstPage;
    // Relies on the list being sorted. With pages at base, base + 1 and base + 3 the walk stops
    // with k = 2 and before at base + 3, so both the free number and the place to insert are
    // known.
    for (; before && sprGlyphPageNumber(before) == base + k; before = before->next) k++;
    if (k >= GLYPH_PAGES_PER_STYLE) return nullptr;  // the next pair's numbers start here
    const int n = cellCount(l);
    // One zeroed block holds the header and the cells, so each cell starts free and without a
    // code.
    auto* page = static_cast<GlyphPage*>(memCalloc(1, sizeof(GlyphPage) + size_t(n) * sizeof(GlyphCell)));
    if (!page) return nullptr;
    page->cells = reinterpret_cast<GlyphCell*>(page + 1);
    for (int i = 0; i < n; i++) page->cells[i].page = page;
    page->owner = l;
    page->style = uint8_t(style);
    std::memcpy(page->key, key, 8);
    page->texture = texCreate(nullptr, base + k, int(font->pageKind), font->pageWidth, font->pageHeight);
    // The page is not linked yet, so freeing it is all the undoing needed.
    if (!page->texture) {
        memFree(page);
        return nullptr;
    }
    pagePalette(style, font, page->texture, key);
    TexAdd(page->texture);
    for (int i = 0; i < n; i++) page->cells[i].pageTexture = page->texture;
    // Before the first page of a larger number, which is where the free number was found.
    page->next = before;
    // With no page of a larger number, the new one goes to the end of the list.
    page->prev = before ? before->prev : l->lastPage;
    (page->prev ? page->prev->next : l->firstPage) = page;
    (before ? before->prev : l->lastPage) = page;
    gLivePages++;
    return page;
}

namespace {
// Inflates the glyph, adds its style and copies it into the page. xByte counts bytes on both kinds
// of page, not pixels.
void render(const GlyphCacheFont* font, GlyphPage* page, GlyphCell* cell, int xByte, int yRow, int style) {
    const FontGlyph* g = cell->glyph;
    const GlyphStyleList* l = page->owner;
    const size_t bytes = size_t(g->rowBytes) * g->rows;
    uint32_t out[2] = {uint32_t(bytes), 0};
    // The buffer still holds the previous glyph.
    std::memset(gInflated, 0, bytes);
    // A damaged stream leaves the glyph blank.
    if (bytes && !grInflate(sprTextFontGlyphImage(font->fontSlot, g), gInflated, g->packedSize, 0, out))
        std::memset(gInflated, 0, bytes);
    const uint8_t* src = gInflated;
    int pitch = g->rowBytes;
    if (style != GLYPH_STYLE_PLAIN) {
        styleImage(gInflated, g->rowBytes, g->rows, style, cell->drawWidth, cell->drawHeight);
        src = gMarks;
        // The styled image already includes the margins, so its rows are drawWidth bytes long and
        // no longer rowBytes.
        pitch = cell->drawWidth;
    }
    const bool four = font->pageKind == GLYPH_PAGE_4BIT;
    const int pagePitch = four ? font->pageWidth / 2 : font->pageWidth;
    // Rows and bytes past the block (an image larger than its box) are not written.
    int w = cell->drawWidth, h = cell->drawHeight;
    if (w > cell->cellsAcross * l->cellWidth) w = cell->cellsAcross * l->cellWidth;
    if (h > cell->cellsDown * l->cellHeight) h = cell->cellsDown * l->cellHeight;
    if (xByte + w > pagePitch) w = pagePitch - xByte;
    if (yRow + h > font->pageHeight) h = font->pageHeight - yRow;
    uint8_t* texels = texGetPixelData(page->texture);
    if (!texels) return;
    // A reused block still holds the texels of the glyph released from it;
    // past this glyph's edge the filter would draw them as stray marks.
    // (The grid holds whole blocks only, so a block never passes the page's edge.)
    const int bw = cell->cellsAcross * l->cellWidth, bh = cell->cellsDown * l->cellHeight;
    for (int y = 0; y < bh; y++) std::memset(texels + (yRow + y) * pagePitch + xByte, 0, size_t(bw));
    for (int y = 0; y < h; y++) {
        const uint8_t* s = src + y * pitch;
        uint8_t* d = texels + (yRow + y) * pagePitch + xByte;
        for (int x = 0; x < w; x++) {
            const uint8_t v = x < pitch && (style != GLYPH_STYLE_PLAIN || y < g->rows) ? s[x] : 0;
            // The texture keeps a byte's first pixel in its low nibble.
            d[x] = four ? uint8_t(v << 4 | v >> 4) : v;
        }
    }
}
}  // namespace

// Does not look for an existing copy; sprGlyphGet does that first. Returns the block's first cell
// with one reference, or null with no cell changed.
GlyphCell* sprGlyphAllocCells(GlyphCacheFont* font, GlyphStyleList* list, uint32_t code, int style,
                              const uint8_t key[8]) {
    const FontGlyph* g = sprTextFontGetGlyph(font->fontSlot, code);
    if (!g || !list->columns || !list->cellRows) return nullptr;
    const int dx = kExtra[style][0], dy = kExtra[style][1];
    // Rounds up to whole cells: a box 12 wide with a margin of 2 and cells 10 wide needs (2 + 12 +
    // 9) / 10 = 2.
    int across = (dx + g->boxWidth + list->cellWidth - 1) / list->cellWidth;
    int down = (dy + g->boxHeight + list->cellHeight - 1) / list->cellHeight;
    // Even an empty box takes one cell, because sprGlyphFind skips cells whose cellsAcross is 0.
    if (across < 1) across = 1;
    if (down < 1) down = 1;
    if (across > list->columns || down > list->cellRows) return nullptr;  // never fits a page
    GlyphPage* page = nullptr;
    GlyphCell* cell = nullptr;
    int column = 0, row = 0;
    for (GlyphPage* p = list->firstPage; p && !cell; p = p->next)
        if (sameKey(p, style, key) && (cell = sprGlyphFindFreeBlock(list, p, down, across, &column, &row))) page = p;
    if (!cell) {
        page = sprGlyphPageCreate(font, style, key);
        if (!page) return nullptr;
        cell = &page->cells[0];
        column = row = 0;
    }
    // This is the code asked for, not the glyph's own, so a code drawn with the replacement glyph
    // is found again next time.
    cell->code = code;
    cell->pageTexture = page->texture;
    cell->glyph = g;
    cell->cellsAcross = uint8_t(across);
    cell->cellsDown = uint8_t(down);
    cell->advanceX = g->advanceX;
    cell->advanceY = g->advanceY;
    cell->drawWidth = uint8_t(g->rowBytes + dx);
    cell->drawHeight = uint8_t(g->rows + dy);
    // Clearing and referencing both read the block size from the cell, so they come after it is
    // set.
    sprGlyphBlockClear(cell);
    sprGlyphBlockAddRef(cell);
    uint32_t x0 = uint32_t(column) * list->cellWidth, y0 = uint32_t(row) * list->cellHeight;
    uint32_t w = cell->drawWidth, h = cell->drawHeight;
    // Positions and widths so far are in bytes; a byte of a 4-bit page is two texels wide. Column
    // 1 with cells of 10 bytes starts at texel 20, which is stored as u = 320.
    if (font->pageKind == GLYPH_PAGE_4BIT) {
        x0 *= 2;
        w *= 2;
    }
    auto uv = [](uint32_t u, uint32_t v) { return (u * 16) | (v * 16) << 16; };
    cell->uv[0] = uv(x0, y0);
    cell->uv[1] = uv(x0 + w, y0);
    cell->uv[2] = uv(x0, y0 + h);
    cell->uv[3] = uv(x0 + w, y0 + h);
    render(font, page, cell, column * list->cellWidth, row * list->cellHeight, style);
    return cell;
}

GlyphCell* sprGlyphGet(int font, uint32_t code, int style, const uint8_t key[8]) {
    static const uint8_t kNoKey[8] = {};
    // sprGlyphPageCreate copies eight key bytes even for a plain page, so a null key cannot be
    // passed on.
    if (!key) key = kNoKey;
    if (style < 0 || style >= GLYPH_STYLES) style = GLYPH_STYLE_PLAIN;
    // Settled before the lookup, so that searching and storing use the same style list.
    if (code >= GLYPH_PICTURE_FIRST && code < GLYPH_PICTURE_END) style = GLYPH_STYLE_PLAIN;
    if (GlyphCell* hit = sprGlyphFind(font, code, style, key)) return hit;
    const int f = sprTextFontGlyphFontIndex(sprTextFontResolve(font), code);
    if (f < 0 || f >= sprGlyphCacheCount || !sprTextFontIsLoaded(f)) return nullptr;
    GlyphCacheFont* rec = &sprGlyphCache[f];
    // Chosen once per font from its palette size and kept for all its styles.
    if (rec->pageKind == GLYPH_PAGE_NONE) {
        const bool four = sprTextFontPaletteSize(f) == 16;
        rec->pageKind = four ? GLYPH_PAGE_4BIT : GLYPH_PAGE_8BIT;
        rec->pageWidth = uint8_t(four ? kPage4Width : kPage8Width);
        rec->pageHeight = uint8_t(four ? kPage4Height : kPage8Height);
    }
    GlyphStyleList* l = &rec->styles[style];
    // The grid is worked out only while the style has no page. Cell indexes are built from
    // columns, so changing it under live pages would make blocks point at the wrong cells.
    if (!l->firstPage) {
        const int dx = kExtra[style][0], dy = kExtra[style][1];
        const int mw = sprTextFontCellWidth(f), mh = sprTextFontCellHeight(f);
        const bool four = rec->pageKind == GLYPH_PAGE_4BIT;
        // The + 2 also keeps both sizes above zero for the divisions below. A plain 4-bit font
        // with 20 x 24 glyphs gets cells of 11 bytes x 26 rows, so 64 / 11 = 5 columns and 128 /
        // 26 = 4 rows.
        const int cw = four ? (dx + mw + 2) >> 1 : dx + mw + 2, ch = dy + mh + 2;
        const int rowLength = four ? rec->pageWidth >> 1 : rec->pageWidth;
        l->cellWidth = uint8_t(cw > 255 ? 255 : cw);
        l->cellHeight = uint8_t(ch > 255 ? 255 : ch);
        l->columns = uint8_t(rowLength / l->cellWidth);
        l->cellRows = uint8_t(rec->pageHeight / l->cellHeight);
    }
    GlyphCell* cell = sprGlyphAllocCells(rec, l, code, style, key);
    // A hit returned above changed no texels, so only a newly drawn glyph marks its page.
    if (cell) {
        const uint32_t number = texHeaderRead(cell->pageTexture).number;
        texMarkTexelsDirty(number);
        texMarkPaletteDirty(number);
    }
    return cell;
}
