// The checker of the 2D content of a data folder: fonts parse and their
// images inflate to size, every text the screens name is in its pack in
// every language and every character of them has a glyph, every language
// data row names a file. Lists each problem and each file not there yet.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "pack.h"

// Archive files by file id: key 0 the neutral text archive, else a language letter.
using UiArchives = std::map<char, std::map<uint32_t, PackBytes>>;

struct UiCheckReport {
    int checks = 0;
    std::vector<std::string> problems;  ///< what is there and wrong
    std::vector<std::string> missing;   ///< what the game reads and nobody writes yet
};

// The files of an AFS archive under volume << 16 | index; false when the
// archive does not parse.
bool uiReadArchive(const PackBytes& afs, uint32_t volume, std::map<uint32_t, PackBytes>& files);

// A font file's glyph: code, advance, image size and the inflated texels.
struct UiGlyph {
    uint32_t code;
    int advance, rowBytes, rows, width;
    std::vector<uint8_t> texels;
};
struct UiFont {
    int cellWidth = 0, cellHeight = 0, palette = 0;
    std::vector<uint8_t> paletteRgba;
    std::vector<UiGlyph> glyphs;  ///< in range order
};
// Parses a font file and inflates every image; false with the first fault in err.
bool uiParseFont(const PackBytes& file, UiFont& font, std::string& err);

// A text pack's items by text id; false with the fault in err.
bool uiParseTextPack(const PackBytes& file, std::map<uint32_t, std::string>& texts, std::map<uint32_t, uint16_t>& alts,
                     std::string& err);

UiCheckReport uiCheck(const UiArchives& archives);

// A picture atlas: header bytes, and each table's palette and inflated pictures by code.
struct UiAtlas {
    uint32_t pictureBytes = 0;
    int cellW = 0, cellH = 0, texW = 0, texH = 0;
    struct Table {
        std::vector<uint8_t> palette;  ///< 256 RGBA
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> pictures;
    } tables[3];
};
bool uiParseAtlas(const PackBytes& file, UiAtlas& atlas, std::string& err);

// A texture pack's members: texture number, name (empty when none), width,
// height and 32-bit texels (R, G, B, A) of each.
struct UiTexture {
    uint32_t number;
    std::string name;
    int width, height;
    std::vector<uint8_t> rgba;
};
bool uiParseTexturePack(const PackBytes& file, std::vector<UiTexture>& textures, std::string& err);
