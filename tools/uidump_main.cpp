// c9uidump DATADIR OUTDIR: writes PNG sheets of fonts 23 and 25 (every glyph
// in code order, white on a dark ground), of both emblem atlases (each table
// in turn) and of every menu texture, and the team selection grid and the
// software keyboard drawn from their layouts, for a person to look at.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

#include "uicheck.h"
#include "uigen.h"
#include "uilayout.h"
#include "ui/menufileid.h"

namespace {
// The shift runs 24, 16, 8, 0, so the top byte goes first, as PNG integers require: 512 becomes 00
// 00 02 00.
void be32(PackBytes& b, uint32_t v) {
    for (int i = 3; i >= 0; i--) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A PNG chunk is length, type, data, CRC. The length counts the data alone, while the CRC covers
// type and data, so the start is noted after the length is written. The type must have four
// characters, since exactly four are copied.
void chunk(PackBytes& png, const char* type, const PackBytes& data) {
    be32(png, static_cast<uint32_t>(data.size()));
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    be32(png, static_cast<uint32_t>(crc32(0, png.data() + start, static_cast<uInt>(png.size() - start))));
}
// An 8-bit RGB PNG.
PackBytes png(int w, int h, const std::vector<uint8_t>& rgb) {
    PackBytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PackBytes ihdr;
    be32(ihdr, static_cast<uint32_t>(w));
    be32(ihdr, static_cast<uint32_t>(h));
    // Eight bits a channel, colour type 2 (RGB without alpha), then the standard compression, the
    // standard filter set and no interlacing.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    PackBytes raw;
    for (int y = 0; y < h; y++) {
        // Each PNG row is led by a filter byte, and 0 means the row is stored as it is. Without it
        // a reader would take the first red value for the filter and every row would slip.
        raw.push_back(0);
        // The caller must pass at least w * h * 3 bytes. The size_t cast comes first, so the
        // offset is not worked out in int.
        raw.insert(raw.end(), rgb.begin() + size_t(y) * w * 3, rgb.begin() + size_t(y + 1) * w * 3);
    }
    // len goes in as the buffer's capacity and comes back as the packed size. The buffer is then
    // cut to it, or the IDAT chunk would carry unused bytes behind the zlib stream.
    uLongf len = compressBound(static_cast<uLong>(raw.size()));
    PackBytes z(len);
    compress2(z.data(), &len, raw.data(), static_cast<uLong>(raw.size()), 9);
    z.resize(len);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

// Glyphs in rows of 32 cells, each cell the font's cell plus a one-pixel gap.
bool fontSheet(const UiFont& f, const std::string& path) {
    // The 2 is one pixel on either side of the cell, which is why the glyph origins below start at
    // + 1.
    const int cols = 32, cw = f.cellWidth + 2, ch = f.cellHeight + 2;
    // Rounds up so that a part-filled last row still counts: 33 glyphs give (33 + 31) / 32 = 2
    // rows.
    const int rows = static_cast<int>((f.glyphs.size() + cols - 1) / cols);
    const int w = cols * cw, h = rows * ch;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
    // The ground has to be laid before any glyph, because the blend below reads the pixel it
    // covers.
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 24, rgb[i + 1] = 40, rgb[i + 2] = 72;
    for (size_t i = 0; i < f.glyphs.size(); i++) {
        const UiGlyph& g = f.glyphs[i];
        // Glyph 33 lands in column 1 of row 1.
        const int ox = static_cast<int>(i % cols) * cw + 1, oy = static_cast<int>(i / cols) * ch + 1;
        for (int y = 0; y < g.rows; y++)
            for (int x = 0; x < g.width; x++) {
                // With 16 colours two texels share a byte, so the column is halved; with 256
                // colours each texel has its own byte. rowBytes is the stored row length, which
                // differs from the width in the packed case.
                const uint8_t b = g.texels[size_t(y) * g.rowBytes + (f.palette == 16 ? x / 2 : x)];
                // Even columns sit in the high nibble and odd ones in the low: column 5 is the low
                // nibble of byte 2.
                const int index = f.palette == 16 ? (x % 2 ? b & 15 : b >> 4) : b;
                // Doubling takes full alpha 128 to 256, which matches the divisor below and gives
                // pure white. Alpha 64 over the ground's red 24 gives (24 * 128 + 255 * 128) / 256
                // = 139. An alpha above 128 would turn the ground's weight negative.
                const int a = f.paletteRgba[size_t(index) * 4 + 3] * 2;  // alpha 0..128 doubled
                uint8_t* p = &rgb[(size_t(oy + y) * w + ox + x) * 3];
                for (int c = 0; c < 3; c++) p[c] = static_cast<uint8_t>((p[c] * (256 - a) + 255 * a) / 256);
            }
        // The advance as a faint mark under the cell.
        for (int x = 0; x < g.advance; x++) rgb[(size_t(oy + f.cellHeight) * w + ox + x) * 3] = 120;
    }
    return packWriteFile(path, png(w, h, rgb));
}
// The three tables one after another, 16 pictures a row, a gap between tables.
bool atlasSheet(const UiAtlas& a, const std::string& path) {
    // One cell size serves both directions and comes from the width, so the pictures stay apart
    // only while texH is no greater than texW.
    const int cols = 16, cell = a.texW + 2;
    int rows = 0;
    // A table of 20 pictures takes two rows plus one empty row as the gap. The drawing loop must
    // step by this same sum, or pictures would land outside the buffer.
    for (const UiAtlas::Table& t : a.tables) rows += static_cast<int>((t.pictures.size() + cols - 1) / cols) + 1;
    const int w = cols * cell, h = rows * cell;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 96);
    // The first sheet row of the table being drawn, moved on after each table.
    int row = 0;
    for (const UiAtlas::Table& t : a.tables) {
        for (size_t i = 0; i < t.pictures.size(); i++) {
            const std::vector<uint8_t>& px = t.pictures[i].second;
            const int ox = static_cast<int>(i % cols) * cell + 1, oy = (row + static_cast<int>(i / cols)) * cell + 1;
            for (int y = 0; y < a.texH; y++)
                for (int x = 0; x < a.texW; x++) {
                    // A texel is an index into its own table's palette of four-byte RGBA entries,
                    // so the same index can differ in colour between tables.
                    const uint8_t* c = &t.palette[size_t(px[size_t(y) * a.texW + x]) * 4];
                    // Full alpha 128 doubles to 256, so it is held at 255 to suit the blend's
                    // divisor of 255.
                    const int al = std::min(255, c[3] * 2);
                    uint8_t* p = &rgb[(size_t(oy + y) * w + ox + x) * 3];
                    for (int k = 0; k < 3; k++) p[k] = static_cast<uint8_t>((p[k] * (255 - al) + c[k] * al) / 255);
                }
        }
        row += static_cast<int>((t.pictures.size() + cols - 1) / cols) + 1;
    }
    return packWriteFile(path, png(w, h, rgb));
}
// A texture three times its size over a grey chequer, alpha doubled.
bool textureSheet(const UiTexture& t, const std::string& path) {
    constexpr int kScale = 3;
    const int w = t.width * kScale, h = t.height * kScale;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Dividing by the scale repeats each texel over a 3 x 3 block, which keeps the pixels
            // sharp.
            const uint8_t* c = &t.rgba[(size_t(y / kScale) * t.width + x / kScale) * 4];
            // The squares are 12 output pixels, or four texels, wide. Pixel (13, 0) falls on an
            // odd square and gets 70, pixel (0, 0) gets 110, so see-through parts show up against
            // any flat colour.
            const int al = std::min(255, c[3] * 2), ground = ((x / 12 + y / 12) % 2) ? 70 : 110;
            for (int k = 0; k < 3; k++)
                rgb[(size_t(y) * w + x) * 3 + k] = static_cast<uint8_t>((ground * (255 - al) + c[k] * al) / 255);
        }
    return packWriteFile(path, png(w, h, rgb));
}

// --- Screens: layouts drawn as the menus place them ---------------------------
// A 512 x 448 screen, origin at its centre, as the layouts count.
constexpr int kScreenW = 512, kScreenH = 448;
// The menu colours text parts take by index.
constexpr uint8_t kMenuColours[11][3] = {{255, 255, 255}, {0, 0, 0},       {0, 0, 0},       {255, 255, 255},
                                         {100, 100, 100}, {0, 0, 0},       {240, 240, 240}, {240, 255, 48},
                                         {255, 186, 48},  {255, 120, 92},  {20, 100, 240}};
// A canvas painted back to front: each draw blends over what is already there, so callers must
// draw backgrounds first. The textures and the font are borrowed, must be set before quad, text or
// texture is used, and must outlive the screen.
struct Screen {
    std::vector<uint8_t> rgb = std::vector<uint8_t>(size_t(kScreenW) * kScreenH * 3, 0);
    const std::vector<UiTexture>* textures = nullptr;
    const UiFont* font = nullptr;
    // Every draw ends here, and clipping here lets parts hang over the screen's edge. The shift
    // moves the origin from the centre to the corner: (-256, -224) becomes pixel (0, 0). Callers
    // keep alpha at 255 or less.
    void put(int x, int y, const uint8_t c[3], int alpha) {  // alpha 0..255
        x += kScreenW / 2, y += kScreenH / 2;
        if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH || alpha <= 0) return;
        uint8_t* p = &rgb[(size_t(y) * kScreenW + x) * 3];
        for (int k = 0; k < 3; k++) p[k] = static_cast<uint8_t>((p[k] * (255 - alpha) + c[k] * alpha) / 255);
    }
    // The first texture of that name wins, and null means none has it. The pointer leads into the
    // shared vector, which must not grow while it is held.
    const UiTexture* texture(const std::string& name) const {
        for (const UiTexture& t : *textures)
            if (t.name == name) return &t;
        return nullptr;
    }
    // A drawn part: its texel rectangle stretched over its box, tinted.
    void quad(const UiLayout& l, const UiLayoutQuad& q, float ox, float oy) {
        // The part holds an index into the layout's own list of names, and the name then finds the
        // loaded texture. A part whose texture is not loaded, or whose box is empty, draws
        // nothing.
        const UiTexture* t = texture(l.textures[q.tex]);
        if (!t || q.w <= 0 || q.h <= 0) return;
        for (int y = 0; y < static_cast<int>(q.h); y++)
            for (int x = 0; x < static_cast<int>(q.w); x++) {
                // Half a pixel is added to sample at pixel centres, giving fractions strictly
                // between 0 and 1 whatever the box size.
                float fu = (x + 0.5f) / q.w, fv = (y + 0.5f) / q.h;
                // The swap comes before the flips, so the flips act along the texture's own axes.
                // The other order would turn some parts the wrong way.
                if (q.turn) std::swap(fu, fv);
                if (q.flipX) fu = 1 - fu;
                if (q.flipY) fv = 1 - fv;
                // Held to the last column and row, since a texel rectangle may reach past the
                // texture's edge.
                const int u = std::min(t->width - 1, q.u + static_cast<int>(fu * q.tw));
                const int v = std::min(t->height - 1, q.v + static_cast<int>(fv * q.th));
                const uint8_t* c = &t->rgba[(size_t(v) * t->width + u) * 4];
                // A tint of 128 leaves the colour as it is and more brightens it: 200 at tint 192
                // would be 300 and is held at 255.
                const uint8_t tinted[3] = {static_cast<uint8_t>(std::min(255, c[0] * q.r / 128)),
                                           static_cast<uint8_t>(std::min(255, c[1] * q.g / 128)),
                                           static_cast<uint8_t>(std::min(255, c[2] * q.b / 128))};
                // Texture alpha 128 with part alpha 128 gives 256, held at 255, so both at 128
                // mean opaque. Texture alpha 64 with part alpha 128 gives 128, about half.
                put(static_cast<int>(ox + q.x) + x, static_cast<int>(oy + q.y) + y, tinted, std::min(255, c[3] * q.a / 64));
            }
    }
    // A line of text in the box by the part's alignment, in font 23.
    void text(const UiLayoutText& tp, const std::string& s, float ox, float oy, const uint8_t* colour = nullptr) {
        // Text that does not decode draws nothing. The glyphs are gathered and measured before
        // drawing, because alignment and squeezing need the whole line's width.
        std::vector<uint32_t> cps;
        if (!uiDecodeUtf8(s, cps)) return;
        std::vector<const UiGlyph*> glyphs;
        int width = 0;
        for (uint32_t cp : cps)
            for (const UiGlyph& g : font->glyphs)
                if (g.code == uiPackUtf8(cp)) {
                    // The font is keyed by packed UTF-8, not by code point. A character the font
                    // lacks is left out and adds no width.
                    glyphs.push_back(&g);
                    width += g.advance;
                    break;
                }
        // The low three bits choose the horizontal place (1 centre, 2 right), bits 4 and 5 the
        // vertical one (1 middle, 2 bottom). Style 0x1A is right-aligned, in the middle, with the
        // squeeze bit 8 set.
        const int h = tp.style & 7, v = (tp.style >> 4) & 3;
        float scale = 1;
        // Text is narrowed when too wide but not stretched when narrow, so a short line keeps
        // scale 1.
        if ((tp.style & 8) && width > tp.w) scale = tp.w / width;  // squeezed to the box
        // The squeezed width is used here, so a squeezed line fills its box and starts at the left
        // edge under any alignment.
        float pen = ox + tp.x + (h == 1 ? (tp.w - width * scale) / 2 : h == 2 ? tp.w - width * scale : 0);
        const float top = oy + tp.y + (v == 1 ? (tp.h - font->cellHeight) / 2 : v == 2 ? tp.h - font->cellHeight : 0);
        // A colour passed in overrides the part's own. An index beyond the table's 11 entries
        // falls back to entry 0, white, and stays inside the table.
        const uint8_t* c = colour ? colour : kMenuColours[tp.colour < 11 ? tp.colour : 0];
        for (const UiGlyph* g : glyphs) {
            for (int y = 0; y < g->rows; y++)
                for (int x = 0; x < static_cast<int>(g->width * scale); x++) {
                    // Maps the drawn column back to the glyph's: at scale 0.5, column 3 reads
                    // column 6. Rows are not scaled, so squeezed text keeps its height.
                    const int sx = static_cast<int>(x / scale);
                    const uint8_t b = g->texels[size_t(y) * g->rowBytes + (font->palette == 16 ? sx / 2 : sx)];
                    const int index = font->palette == 16 ? (sx % 2 ? b & 15 : b >> 4) : b;
                    put(static_cast<int>(pen) + x, static_cast<int>(top) + y, c,
                        std::min(255, font->paletteRgba[size_t(index) * 4 + 3] * 2));
                }
            // The pen stays fractional between glyphs, so rounding does not build up along a
            // squeezed line.
            pen += g->advance * scale;
        }
    }
    // Draws the picture parts in stored order, later ones on top. Texts and slots are left to the
    // callers, which supply what goes in them.
    void state(const UiLayout& l, const UiLayoutState& st, float ox, float oy) {
        for (const UiLayoutQuad& q : st.quads) quad(l, q, ox, oy);
    }
    // An atlas picture scaled into a slot's box.
    void picture(const UiAtlas& a, int table, size_t n, const UiLayoutSlot& k, float ox, float oy) {
        const UiAtlas::Table& t = a.tables[table];
        // Besides having nothing to draw, an empty table would make the modulo below divide by
        // zero.
        if (t.pictures.empty()) return;
        // Numbers past the end wrap round: with 20 pictures, number 23 shows picture 3.
        const std::vector<uint8_t>& px = t.pictures[n % t.pictures.size()].second;
        for (int y = 0; y < static_cast<int>(k.h); y++)
            for (int x = 0; x < static_cast<int>(k.w); x++) {
                const int sx = static_cast<int>(x * a.texW / k.w), sy = static_cast<int>(y * a.texH / k.h);
                const uint8_t* c = &t.palette[size_t(px[size_t(sy) * a.texW + sx]) * 4];
                put(static_cast<int>(ox + k.x) + x, static_cast<int>(oy + k.y) + y, c, std::min(255, c[3] * 2));
            }
    }
    bool write(const std::string& path) const { return packWriteFile(path, png(kScreenW, kScreenH, rgb)); }
};
// A backdrop for the screens: the menus' darkened backdrop texture.
void backdropFill(Screen& s) {
    // If no texture has this name the canvas simply stays black.
    if (const UiTexture* t = s.texture("menu_20159"))
        for (int y = 0; y < kScreenH; y++)
            for (int x = 0; x < kScreenW; x++) {
                // Stretches the whole texture over the screen. Multiplying before dividing
                // matters, as y / kScreenH alone would be 0 on every row.
                const uint8_t* c = &t->rgba[(size_t(y * t->height / kScreenH) * t->width + x * t->width / kScreenW) * 4];
                const uint8_t dim[3] = {static_cast<uint8_t>(c[0] * 6 / 10), static_cast<uint8_t>(c[1] * 6 / 10),
                                        static_cast<uint8_t>(c[2] * 6 / 10)};
                s.put(x - kScreenW / 2, y - kScreenH / 2, dim, 255);
            }
}
// A sequence's step names a state by index. Nothing is checked here, so callers first test how
// many sequences there are. The reference points into the layout, which must stay alive.
const UiLayoutState& stepState(const UiLayout& l, int seq, int step = 0) { return l.states[l.seqs[seq].steps[step].first]; }

// The team grid of style 0 at the region level (left) beside its team
// panel (right), regions and teams shown with the national emblems.
bool teamGridScreen(Screen& s, const UiAtlas& emblems, const std::map<uint32_t, std::string>& texts, const std::string& path) {
    UiLayout grid;
    for (const UiLayout& l : uiLayouts())
        if (l.fileId == 0x102C2) grid = l;
    // A layout that was not found leaves the grid empty, so this test catches that case as well as
    // one with too few sequences.
    if (grid.seqs.size() < 14) return false;
    backdropFill(s);
    // Counted from the screen's centre, so this is pixel (12, 34).
    const float gx = -244, gy = -190;
    const UiLayoutState& bg = stepState(grid, 0);
    s.state(grid, bg, gx, gy);
    const char* captions[3] = {"Europe", "Club Teams", "Classic Teams"};
    for (int b = 0; b < 3; b++) {
        // The background's slot whose id equals the region number says where that region's block
        // goes. Without it the screen fails instead of drawing the block at a wrong place.
        const UiLayoutSlot* anchor = nullptr;
        for (const UiLayoutSlot& k : bg.slots)
            if (k.id == b) anchor = &k;
        if (!anchor) return false;
        const UiLayoutState& st = stepState(grid, 1 + b);
        s.state(grid, st, gx + anchor->x, gy + anchor->y);
        for (const UiLayoutText& t : st.texts) s.text(t, captions[b], gx + anchor->x, gy + anchor->y);
        // The regions start at pictures 0, 10 and 20, and the second and third share table 1, so
        // they show different emblems when the table is long enough.
        size_t n = static_cast<size_t>(b) * 10;
        for (const UiLayoutSlot& k : st.slots) s.picture(emblems, b == 0 ? 0 : 1, n++, k, gx + anchor->x, gy + anchor->y);
    }
    // The team level of region 0: its name, 20 emblems, the team under the cursor.
    const UiLayoutState& panel = stepState(grid, 12);
    const float px = 24, py = -150;
    s.state(grid, panel, px, py);
    for (const UiLayoutText& t : panel.texts) {
        const auto e = texts.find(0x0066007D);
        // Part 8 takes the text looked up above, or a question mark if the id is missing; every
        // other part gets a fixed sample name.
        s.text(t, t.partId == 8 ? (e != texts.end() ? e->second : "?") : "Team 7", px, py);
    }
    for (const UiLayoutSlot& k : panel.slots)
        if (k.id == 71)
            for (int c = 0; c < 20; c++) {
                // Five cells a row at a pitch of 36, with a 32-pixel picture inset by 2. Cell 7 is
                // column 2, row 1, at 74 right of and 38 below the slot's corner.
                const UiLayoutSlot cell{0, k.x + (c % 5) * 36 + 2, k.y + (c / 5) * 36 + 2, 32, 32, 0};
                s.picture(emblems, 0, static_cast<size_t>(c), cell, px, py);
            }
    return s.write(path);
}

// The software keyboard on page 0 at placement 4, the cursor on "H".
bool keyboardScreen(Screen& s, const std::map<uint32_t, std::string>& texts, const std::string& path) {
    // A copy, so the states and slots referred to below live as long as this function.
    const UiLayout kb = uiLayoutPacks()[0].members[0];
    if (kb.seqs.size() < 9) return false;
    backdropFill(s);
    const UiLayoutState& anchors = stepState(kb, 8);
    const UiLayoutSlot *grid = nullptr, *field = nullptr;
    for (const UiLayoutSlot& k : anchors.slots) {
        if (k.id == 5) grid = &k;
        if (k.id == 16) field = &k;
    }
    // Slot 5 places the keys and slot 16 the entry field; everything below is positioned from
    // these two.
    if (!grid || !field) return false;
    s.state(kb, stepState(kb, 6), field->x, field->y);
    const UiLayoutText fieldText{0, 0x10, 36, 4, 400, 20, 0, 0, 0};
    s.text(fieldText, "Calvora FC|", field->x, field->y);
    const float kx = grid->x, ky = grid->y;
    s.state(kb, stepState(kb, 0), kx, ky);
    s.state(kb, stepState(kb, 1), kx, ky);
    // The cursor on column 8 (H), row 0: frame 3's size at frame 4's origin.
    const int col = 8, row = 0;
    const UiLayoutSlot& size = stepState(kb, 3, 2).slots[0];
    // Columns go in groups of five, each with its own step: 1 to 5 use step 2, 6 to 10 step 3, 11
    // to 15 step 4. Column 8 gives 7 / 5 + 2 = 3.
    const UiLayoutSlot& origin = stepState(kb, 4, (col - 1) / 5 + 2).slots[0];
    // Column 8 is 7 % 5 = 2 cells into its group, so two origin widths are added to that group's
    // start.
    const float cx = kx + ((col - 1) % 5) * origin.w + origin.x, cy = ky + row * origin.h + origin.y;
    const uint8_t gold[3] = {240, 200, 60};
    // Draws the top and bottom edges two pixels thick; the next loop does the sides. The corners
    // are painted twice, which changes nothing at full alpha.
    for (int x = 0; x < static_cast<int>(size.w); x++)
        for (int w : {0, 1, static_cast<int>(size.h) - 2, static_cast<int>(size.h) - 1}) s.put(static_cast<int>(cx) + x, static_cast<int>(cy) + w, gold, 255);
    for (int y = 0; y < static_cast<int>(size.h); y++)
        for (int w : {0, 1, static_cast<int>(size.w) - 2, static_cast<int>(size.w) - 1}) s.put(static_cast<int>(cx) + w, static_cast<int>(cy) + y, gold, 255);
    // Page 0's keys, the tabs, the buttons and the labels.
    const char* const kRows[5] = {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZ+*!?", "abcdefghijklmno", "pqrstuvwxyz#$%@", "0123456789.-_,\r"};
    const uint32_t tabs[5] = {0x01F6002E, 0x01F6002F, 0x01F60030, 0x01F60003, 0x01F60004};
    const uint32_t buttons[5] = {0x01F60006, 0x01F60007, 0x006C0028, 0x01F60012, 0x006C006D};
    // A missing text shows as a question mark, so the picture is still drawn and the gap can be
    // seen.
    auto said = [&texts](uint32_t id) {
        const auto t = texts.find(id);
        return t == texts.end() ? std::string("?") : t->second;
    };
    const uint8_t white[3] = {255, 255, 255}, blue[3] = {0, 0, 255};
    for (const UiLayoutText& t : stepState(kb, 5).texts) {
        // The part id decides the content: 0 to 4 tabs, 7 to 81 keys, 87 to 91 buttons, 92 to 95
        // labels with their own text id. Ids 5, 6 and 82 to 86 get no text here.
        const int id = t.partId;
        if (id >= 7 && id <= 81) {
            // Five rows of 15 characters fill the 75 key ids. Id 14 is row 0, place 7, the H; id
            // 37 is row 2, place 0, the small a.
            const char ch = kRows[(id - 7) / 15][(id - 7) % 15];
            // The carriage return in the table stands for the return arrow U+21B5, written here in
            // UTF-8. The key under the cursor has id 7 + 0 + 8 - 1 = 14 and turns white; null
            // leaves the others their layout colour.
            s.text(t, ch == '\r' ? "\xE2\x86\xB5" : std::string(1, ch), kx, ky, id == 7 + row * 15 + col - 1 ? white : nullptr);
        } else if (id <= 4) {
            s.text(t, said(tabs[id]), kx, ky, id == 0 ? blue : nullptr);
        } else if (id >= 87 && id <= 91) {
            s.text(t, said(buttons[id - 87]), kx, ky);
        } else if (id >= 92 && id <= 95) {
            s.text(t, said(t.textId), kx, ky);
        }
    }
    return s.write(path);
}
}  // namespace

// Returns 2 for a wrong call, 1 at the first failure and 0 when everything is written. Sheets
// written before a failure are left in place.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: c9uidump DATADIR OUTDIR\n");
        return 2;
    }
    PackBytes afs;
    std::map<uint32_t, PackBytes> files;
    const std::string path = std::string(argv[1]) + "/0_text.afs";
    if (!packReadFile(path, afs) || !uiReadArchive(afs, 1, files)) {
        std::fprintf(stderr, "c9uidump: cannot read the archive %s\n", path.c_str());
        return 1;
    }
    for (int n : {UI_FONT_WITH_FALLBACK, UI_FONT_CJK}) {
        const UiFontRow* row = uiFontRow(n);
        UiFont font;
        std::string err;
        const auto f = files.find(row->fileId);
        if (f == files.end() || !uiParseFont(f->second, font, err)) {
            // The parser sets no message when the file was not found at all, so that case gets its
            // own wording.
            std::fprintf(stderr, "c9uidump: font %d: %s\n", n, f == files.end() ? "not in the archive" : err.c_str());
            return 1;
        }
        const std::string out = std::string(argv[2]) + "/font" + std::to_string(n) + ".png";
        if (!fontSheet(font, out)) {
            std::fprintf(stderr, "c9uidump: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    // The menu textures of every row that has some, from the English archive.
    {
        // The block frees the archive and its unpacked files at its end, before the screens load
        // their own copy.
        PackBytes lang;
        std::map<uint32_t, PackBytes> langFiles;
        const std::string lpath = std::string(argv[1]) + "/e_text.afs";
        if (!packReadFile(lpath, lang) || !uiReadArchive(lang, 3, langFiles)) {
            std::fprintf(stderr, "c9uidump: cannot read the archive %s\n", lpath.c_str());
            return 1;
        }
        for (const UiMenuRow& row : uiMenuRows()) {
            std::vector<UiTexture> textures;
            std::string err;
            const uint32_t id = mnMenuFileIdAt(row.row, 0);
            // The count comes first because indexing a map adds an empty entry for a missing id.
            if (!langFiles.count(id) || !uiParseTexturePack(langFiles[id], textures, err)) {
                std::fprintf(stderr, "c9uidump: no texture pack of menu data row %d in %s %s\n", row.row, lpath.c_str(),
                             err.c_str());
                return 1;
            }
            for (const UiTexture& t : textures) {
                // The texture's number makes the name, so numbers must differ across all rows for
                // each to keep its own sheet.
                const std::string out = std::string(argv[2]) + "/texture" + std::to_string(t.number) + ".png";
                if (!textureSheet(t, out)) {
                    std::fprintf(stderr, "c9uidump: cannot write %s\n", out.c_str());
                    return 1;
                }
            }
        }
    }
    for (const UiAtlasRow& row : uiAtlases()) {
        UiAtlas atlas;
        std::string err;
        const auto f = files.find(row.fileId);
        if (f == files.end() || !uiParseAtlas(f->second, atlas, err)) {
            std::fprintf(stderr, "c9uidump: atlas %s: %s\n", row.name, f == files.end() ? "not in the archive" : err.c_str());
            return 1;
        }
        const std::string out = std::string(argv[2]) + "/" + row.name + ".png";
        if (!atlasSheet(atlas, out)) {
            std::fprintf(stderr, "c9uidump: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    // Screens drawn from the layouts with the English textures and texts.
    {
        PackBytes lang;
        std::map<uint32_t, PackBytes> langFiles;
        std::vector<UiTexture> textures;
        std::map<uint32_t, std::string> texts;
        const std::string lpath = std::string(argv[1]) + "/e_text.afs";
        if (!packReadFile(lpath, lang) || !uiReadArchive(lang, 3, langFiles)) return 1;
        for (const UiMenuRow& row : uiMenuRows()) {
            std::vector<UiTexture> more;
            std::string err;
            // All packs go into one list, because a layout finds its textures by name whatever row
            // they came from.
            if (uiParseTexturePack(langFiles[mnMenuFileIdAt(row.row, 0)], more, err))
                textures.insert(textures.end(), more.begin(), more.end());
        }
        for (int n = 0; n < MN_LANG_FILE_ROWS; n++) {
            std::map<uint32_t, std::string> t;
            std::map<uint32_t, uint16_t> alts;
            std::string err;
            // Insert keeps the text already present, so for an id found in several packs the
            // earliest row wins. A pack that does not parse adds nothing.
            if (uiParseTextPack(langFiles[mnLangFileIdAt(n, 0)], t, alts, err)) texts.insert(t.begin(), t.end());
        }
        UiFont font;
        UiAtlas emblems;
        std::string err;
        if (!uiParseFont(files[uiFontRow(UI_FONT_WITH_FALLBACK)->fileId], font, err) ||
            !uiParseAtlas(files[uiAtlases()[1].fileId], emblems, err)) {
            std::fprintf(stderr, "c9uidump: %s\n", err.c_str());
            return 1;
        }
        // Each screen has its own canvas but shares the textures and font. The pointers are set
        // after the list is complete, as growing it later would leave texture pointers dangling.
        Screen grid, keys;
        grid.textures = keys.textures = &textures;
        grid.font = keys.font = &font;
        if (!teamGridScreen(grid, emblems, texts, std::string(argv[2]) + "/screen_teamgrid.png") ||
            !keyboardScreen(keys, texts, std::string(argv[2]) + "/screen_keyboard.png")) {
            std::fprintf(stderr, "c9uidump: cannot draw the screens\n");
            return 1;
        }
    }
    return 0;
}
