// c9uidump DATADIR OUTDIR: writes PNG sheets of fonts 23 and 25 (every glyph
// in code order, white on a dark ground) and of both emblem atlases (each
// table in turn) and the common menu textures for a person to look at.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "uicheck.h"
#include "uigen.h"
#include "ui/menufileid.h"

namespace {
void be32(PackBytes& b, uint32_t v) {
    for (int i = 3; i >= 0; i--) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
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
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", ihdr);
    PackBytes raw;
    for (int y = 0; y < h; y++) {
        raw.push_back(0);
        raw.insert(raw.end(), rgb.begin() + size_t(y) * w * 3, rgb.begin() + size_t(y + 1) * w * 3);
    }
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
    const int cols = 32, cw = f.cellWidth + 2, ch = f.cellHeight + 2;
    const int rows = static_cast<int>((f.glyphs.size() + cols - 1) / cols);
    const int w = cols * cw, h = rows * ch;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 0);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 24, rgb[i + 1] = 40, rgb[i + 2] = 72;
    for (size_t i = 0; i < f.glyphs.size(); i++) {
        const UiGlyph& g = f.glyphs[i];
        const int ox = static_cast<int>(i % cols) * cw + 1, oy = static_cast<int>(i / cols) * ch + 1;
        for (int y = 0; y < g.rows; y++)
            for (int x = 0; x < g.width; x++) {
                const uint8_t b = g.texels[size_t(y) * g.rowBytes + (f.palette == 16 ? x / 2 : x)];
                const int index = f.palette == 16 ? (x % 2 ? b & 15 : b >> 4) : b;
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
    const int cols = 16, cell = a.texW + 2;
    int rows = 0;
    for (const UiAtlas::Table& t : a.tables) rows += static_cast<int>((t.pictures.size() + cols - 1) / cols) + 1;
    const int w = cols * cell, h = rows * cell;
    std::vector<uint8_t> rgb(size_t(w) * h * 3, 96);
    int row = 0;
    for (const UiAtlas::Table& t : a.tables) {
        for (size_t i = 0; i < t.pictures.size(); i++) {
            const std::vector<uint8_t>& px = t.pictures[i].second;
            const int ox = static_cast<int>(i % cols) * cell + 1, oy = (row + static_cast<int>(i / cols)) * cell + 1;
            for (int y = 0; y < a.texH; y++)
                for (int x = 0; x < a.texW; x++) {
                    const uint8_t* c = &t.palette[size_t(px[size_t(y) * a.texW + x]) * 4];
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
            const uint8_t* c = &t.rgba[(size_t(y / kScale) * t.width + x / kScale) * 4];
            const int al = std::min(255, c[3] * 2), ground = ((x / 12 + y / 12) % 2) ? 70 : 110;
            for (int k = 0; k < 3; k++)
                rgb[(size_t(y) * w + x) * 3 + k] = static_cast<uint8_t>((ground * (255 - al) + c[k] * al) / 255);
        }
    return packWriteFile(path, png(w, h, rgb));
}
}  // namespace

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
            if (!langFiles.count(id) || !uiParseTexturePack(langFiles[id], textures, err)) {
                std::fprintf(stderr, "c9uidump: no texture pack of menu data row %d in %s %s\n", row.row, lpath.c_str(),
                             err.c_str());
                return 1;
            }
            for (const UiTexture& t : textures) {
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
    return 0;
}
