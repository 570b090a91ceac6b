#include "uicheck.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>

#include "dataids.h"
#include "texwrite.h"
#include "uigen.h"
#include "uilayout.h"
#include "ui/menufileid.h"
#include "ui/texnames.h"
#include "matchui/menus/matchsettings.h"
#include "matchui/menus/datareload.h"
#include "matchui/menus/entryboard.h"
#include "matchui/menus/modefivesettings.h"
#include "matchui/menus/rulestexts.h"
#include "matchui/menus/saveload.h"
#include "matchui/menus/titlemenu.h"
#include "matchui/officials.h"

namespace {
// What the game reads: the font table of the start-up code (number, file,
// name), and the cell height the window content counts its lines with.
struct FontRead {
    int number;
    uint32_t fileId;
    const char name[4];
};
constexpr FontRead kFontReads[] = {
    {1, 0x101D3, "ars"},  {2, 0x101D4, "atl"},  {3, 0x101D8, "brm"},  {4, 0x101D7, "bri"},  {5, 0x101DA, "chm"},
    {6, 0x101D9, "chi"},  {7, 0x101DB, "edm"},  {8, 0x101DD, "frm"},  {9, 0x101DC, "fri"},  {10, 0x101E0, "gcs"},
    {11, 0x101DF, "gcm"}, {12, 0x101DE, "gcl"}, {13, 0x101E6, "kkm"}, {14, 0x101E5, "kki"}, {15, 0x101E8, "mcs"},
    {16, 0x101E7, "mcm"}, {17, 0x101EA, "nem"}, {18, 0x101E9, "nei"}, {19, 0x101EC, "sem"}, {20, 0x101EB, "sei"},
    {21, 0x101EE, "sfs"}, {22, 0x101ED, "sfm"}, {23, 0x10015, "wkm"}, {24, 0x101F1, "wkl"}, {25, 0x10014, "wkb"},
    {26, 0x101D6, "blm"}, {27, 0x101E1, "gnl"}, {28, 0x101E2, "gnm"}, {29, 0x101E3, "ipl"}, {30, 0x101E4, "ipm"},
    {31, 0x101D5, "bll"},
};
constexpr int kWindowFontCell = 16;
// The layouts the screens load: how many sequences they play, the steps of
// each (0 = any), and the text parts and slots every step of a sequence
// must hold for the lookups the screens make in it.
struct SeqRead {
    int sequence;
    int steps;  ///< 0 = any number
    std::vector<uint16_t> textParts, slots;
};
struct LayoutRead {
    uint32_t id;
    const char* user;
    int sequences;
    int steps;
    std::vector<SeqRead> lookups;
};
std::vector<uint16_t> run(uint16_t first, uint16_t last) {
    std::vector<uint16_t> v;
    for (uint32_t i = first; i <= last; i++) v.push_back(static_cast<uint16_t>(i));
    return v;
}
std::vector<uint16_t> join(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Sequence 15 the controller label: a step per side with its two texts.
LayoutRead overlayStyle(uint32_t id, const char* what) {
    return {id, what, 16, 0, {{0, 8, run(0, 5), run(0, 3)}, {1, 0, run(0, 1), run(0, 5)}, {2, 10, {0}, {}}, {3, 1, run(0, 1), {}}, {7, 10, {0}, {}}, {15, 2, {20, 21}, {}}}};
}
const LayoutRead kLayoutReads[] = {
    {0x1001A, "arrows", 4, 46, {}},
    {0x1001B, "header style 6", 2, 0, {}},
    {0x1001C, "easy help", 2, 0, {{1, 0, {}, {0, 1}}}},
    {0x1001D, "button-guide bar", 1, 0, {}},
    {0x1001E, "screen header", 4, 0, {{0, 0, {0}, {}}}},
    {0x1001F, "header styles 3-5 and 7", 4, 0, {}},
    {0x10020, "now loading", 5, 0, {{0, 0, {0}, {}}}},
    // The plain menu backdrop (sequence 1).
    {0x102D9, "plain menu backdrop", 2, 0, {}},
    {0x102DA, "title menu item plates", 1, 0, {{0, 121, {}, {}}}},
    // The entry board: its cells' plates (free, taken), the players' markers and the big trees.
    {0x10241, "entry board cell plates and player markers", 6, 0, {}},
    {0x10231, "entry board tree of 17 teams", 1, 0, {}},
    {0x10232, "entry board tree of 18 teams", 1, 0, {}},
    {0x10233, "entry board tree of 19 teams", 1, 0, {}},
    {0x10234, "entry board tree of 20 teams", 1, 0, {}},
    {0x10235, "entry board tree of 21 teams", 1, 0, {}},
    {0x10236, "entry board tree of 22 teams", 1, 0, {}},
    {0x10237, "entry board tree of 23 teams", 1, 0, {}},
    {0x10238, "entry board tree of 24 teams", 1, 0, {}},
    {0x10239, "entry board tree of 25 teams", 1, 0, {}},
    {0x1023A, "entry board tree of 26 teams", 1, 0, {}},
    {0x1023B, "entry board tree of 27 teams", 1, 0, {}},
    {0x1023C, "entry board tree of 28 teams", 1, 0, {}},
    {0x1023D, "entry board tree of 29 teams", 1, 0, {}},
    {0x1023E, "entry board tree of 30 teams", 1, 0, {}},
    {0x1023F, "entry board tree of 31 teams", 1, 0, {}},
    {0x10240, "entry board tree of 32 teams", 1, 0, {}},
    {0x10289, "team rating chart", 3, 0, {{1, 0, run(0, 4), {}}, {2, 0, {}, run(0, 5)}}},
    // The side selection screen: the headings (2, 11 and 12; 5, 0), the
    // places of markers and arrows (3), the markers by kind with the pad and
    // kind texts (10..13, 18) and the name marker's level, option and
    // configuration texts (14).
    {0x102C8,
     "side selection screen",
     19,
     0,
     {{2, 1, {11, 12}, {}},
      {5, 1, {0}, {}},
      {3, 1, {}, run(0, 71)},
      {10, 1, {0, 1}, {}},
      {11, 1, {0, 1}, {}},
      {12, 1, {0, 1}, {}},
      {13, 1, {0, 1}, {}},
      {18, 1, {0, 1}, {}},
      {14, 1, run(0, 2), {}}}},
    // The overlay styles: the scoreboard's eight steps with its six texts and
    // four emblem places, the pop-up's names, emblems and digit places, the ten
    // pictures of each notice with their words, the two-number panel.
    overlayStyle(0x101F5, "overlay style 0"), overlayStyle(0x101F6, "overlay style 1"),
    overlayStyle(0x101F7, "overlay style 2"), overlayStyle(0x101F8, "overlay style 3"),
    overlayStyle(0x101F9, "overlay style 4"), overlayStyle(0x101FA, "overlay style 5"),
    overlayStyle(0x101FB, "overlay style 6"), overlayStyle(0x101FC, "overlay style 7"),
    overlayStyle(0x101FD, "overlay style 8"), overlayStyle(0x101FE, "overlay style 9"),
    overlayStyle(0x101FF, "overlay style 11"), overlayStyle(0x10200, "overlay style 10"),
    // The online match's pieces: the reservation banner's four texts (0),
    // its anchors by the side bars' pieces (1), the indicators' frame with
    // the pairs' places and the counts (4, steps 0 and 2 used), the pulsing
    // mark's two texts by step (5).
    {0x10201,
     "overlay common layout",
     6,
     0,
     {{0, 1, run(0, 3), {}}, {1, 4, {}, {0, 1}}, {2, 1, {}, {}}, {3, 0, {}, {}}, {4, 3, {4, 5}, {2, 3}}, {5, 2, {6, 7}, {}}}},
    // The controlled-player panels: per screen corner eight steps, each with
    // the number, name and controller-mark texts and the panel, gauge and
    // emblem places.
    {0x10242, "controlled-player panels", 2, 0, {{0, 8, run(0, 2), run(0, 2)}, {1, 8, run(0, 2), run(0, 2)}}},
    // The pause screens: the menu's anchors (1, 2, 3), its texts by item
    // count (5), the waiting dialog's texts and areas (9, 11, 12), the taker
    // page's texts and places by first row (16), the pickers' titles, texts
    // and arrow places (22 speed, 23 drills, 24 practice options), the
    // controls help's title and page arrows (25).
    {0x10203,
     "pause screens",
     26,
     0,
     {{1, 3, {}, {0}},
      {2, 12, {}, {0}},
      {3, 12, {}, {0}},
      {5, 13, run(0, 21), {}},
      {9, 1, run(0, 6), {0}},
      {11, 13, {}, {0}},
      {12, 13, {}, {0}},
      {16, 2, run(62, 84), run(40, 83)},
      {22, 1, run(0, 1), {2, 3}},
      {23, 1, run(0, 5), {}},
      {24, 1, run(0, 12), run(13, 24)},
      {25, 1, {0}, {1, 2}}}},
    // The replay control panel: 19 parts of three steps, part 14 the bar's start and full length.
    {0x10204, "replay control panel", 19, 0, {{14, 3, {}, {0, 1}}}},
    // By style 0 / 1 / 2: background with the block anchors, the blocks with
    // their titles and region emblems, the team panels.
    // The option list: by slot, the parts the kit looks up (its anchors by
    // row: arrows 3..15, popup 16..28, stadium 29..41, ball 42..55).
    {0x102C4,
     "option list",
     10,
     0,
     {{0, 1, {}, {0}},
      {1, 3, {}, {1}},
      {2, 3, join(run(0, 13), run(14, 26)), {}},
      {3, 3, {}, join(join(run(3, 15), run(16, 28)), join(run(29, 41), run(42, 55)))},
      {4, 1, run(27, 30), {55}},
      {5, 1, {31}, {0x38, 0x39}},
      {6, 3, {}, {}},
      {7, 1, {}, {0x3a, 0x3b}},
      {8, 1, {32}, {0x3c, 0x3d, 0x3e}},
      {9, 1, {33}, {0x3f}}}},
    {0x102C7,
     "sound options in a match",
     5,
     0,
     {{0, 1, {}, {0}}, {1, 1, {}, {1}}, {2, 2, run(0, 9), run(2, 6)}, {3, 2, {}, {}}, {4, 16, {}, {}}}},
    {0x102C2,
     "team selection grid",
     14,
     0,
     {{0, 0, {}, {0, 1, 2}},
      {1, 0, {0}, run(4, 8)},
      {2, 0, {1}, run(10, 17)},
      {3, 0, {2}, run(19, 22)},
      {4, 0, {}, {23, 24}},
      {5, 0, {3}, run(26, 33)},
      {6, 0, {4}, run(35, 42)},
      {7, 0, {}, {43, 44, 45}},
      {8, 0, {5}, run(47, 54)},
      {9, 0, {6}, run(56, 63)},
      {10, 0, {7}, run(65, 68)},
      {12, 0, {8, 9}, {70, 71}},
      {13, 0, {10}, {72, 73}}}},
};
// Layout packs the screens load, and what they look up in each member.
struct LayoutPackRead {
    uint32_t id;
    const char* user;
    std::vector<LayoutRead> members;  ///< id = the member's number
};
// A language's menu pack: 0 the backdrop (kinds 1 to 4: sequences 0, 5, 6,
// 7); 3 the button configuration: the cursor's box and the area frame by
// area (0, 1), the picture row (12), the top rows and the map (13), the
// settings (14), the pad's lamp by pad (16); 5 the display settings: the rows' labels, values, confirm and arrow
// places (0), the cursor's box (1); 6 the sound options: the list's top (0),
// the cursor's box (1), the labels, values, arrow and bar places in both
// steps (2), the panel's two steps (3), the bar's sixteen levels (4).
LayoutPackRead menuPack(uint32_t id, const char* what) {
    return {id,
            what,
            {{0, "menu backdrop", 8, 0, {}},
             {3, "button configuration", 17, 0, {{0, 4, {}, {0}}, {1, 4, {}, {}}, {12, 4, {}, {10}}, {13, 1, run(0, 19), {5}},
                                                {14, 1, join(run(20, 23), run(26, 30)), run(27, 30)}, {16, 8, {}, {}}}},
             {5, "display settings", 4, 0, {{0, 1, run(0, 8), run(0, 7)}, {1, 1, {}, {8}}}},
             {6, "sound options", 5, 0, {{0, 1, {}, {0}}, {1, 1, {}, {1}}, {2, 2, run(0, 9), run(2, 6)}, {3, 2, {}, {}}, {4, 16, {}, {}}}}}};
}
const LayoutPackRead kLayoutPackReads[] = {
    {0x10300,
     "software keyboard",
     {{0,
       "keyboard",
       9,
       0,
       // The cursor frames' steps: tab, button, key, phrase sizes; tab,
       // button and the three key groups' origins.
       {{3, 4, {}, {0}},
        {4, 5, {}, {1}},
        {5, 0, join(join(run(0, 5), run(7, 91)), run(92, 95)), {}},
        {6, 0, {}, {96}},
        {7, 0, {97}, {}},
        {8, 0, {}, run(1, 22)}}}}},
    menuPack(0x102CC, "menu pack, language 0"),
    menuPack(0x102CD, "menu pack, language 1"),
    menuPack(0x102CE, "menu pack, language 2"),
    menuPack(0x102CF, "menu pack, language 3"),
    menuPack(0x102D0, "menu pack, language 5"),
    menuPack(0x102D1, "menu pack, language 4"),
};
// Texts the menu screens show by id: the button-guide presets' labels of
// the menu group, then the result screen's team grids' row names and captions.
constexpr uint32_t kTextReads[] = {0x6c0023, 0x6c0025, 0x6c0029, 0x6c0030, 0x6c0038, 0x6c003a, 0x6c004b, 0x6c0078,
                                   0x66007d, 0x66007e, 0x66007f, 0x660080, 0x660081, 0x660069, 0x66006a, 0x66006b,
                                   0x66006c, 0x66006d, 0x66006e, 0x660095, 0x660096, 0x3b0011, 0x6c006e, 0x6c006f};
// Font names a layout may use: the fonts' own and the start-up aliases.
constexpr const char* kAliasNames[] = {"wks", "wka", "oss", "wkh"};
// The emblem lists' table sizes: nations, clubs, composite variants.
constexpr int kAtlasCounts[3] = {111, 173, 12};  ///< font 23's line height, as the window content counts it

uint32_t rd16(const PackBytes& b, size_t at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8; }
uint32_t rd32(const PackBytes& b, size_t at) { return rd16(b, at) | rd16(b, at + 2) << 16; }
bool fits(const PackBytes& b, uint64_t at, uint64_t len) { return at <= b.size() && len <= b.size() - at; }

std::string hex(uint32_t v) {
    char s[16];
    std::snprintf(s, sizeof s, "0x%x", v);
    return s;
}
std::string codeName(uint32_t cp) {
    char s[16];
    std::snprintf(s, sizeof s, "U+%04X", cp);
    return s;
}

// Deflate packs at most about 1032 bytes into one; a header claiming more
// than that of its stored bytes is damaged, and must not make us allocate it.
constexpr uint64_t kMaxInflateRatio = 1032, kInflateSlack = 64;

// Inflates exactly size bytes from a zlib stream, or fails.
bool inflateExact(const uint8_t* src, size_t len, size_t size, std::vector<uint8_t>& out) {
    if (size > uint64_t(len) * kMaxInflateRatio + kInflateSlack) return false;
    out.assign(size + 1, 0);
    uLongf got = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &got, src, static_cast<uLong>(len)) != Z_OK || got != size) return false;
    out.resize(size);
    return true;
}

// A stored block's unpacked bytes.
bool unpackBlock(const PackBytes& file, size_t at, PackBytes& out) {
    if (!fits(file, at, 32)) return false;
    const uint32_t stored = rd32(file, at + 4), unpacked = rd32(file, at + 8);
    if (!fits(file, at + 32, stored)) return false;
    if (file[at + 2] != 1) {
        out.assign(file.begin() + at + 32, file.begin() + at + 32 + stored);
        return true;
    }
    return inflateExact(file.data() + at + 32, stored, unpacked, out);
}

int countFormats(const std::string& s, char kind) {
    int n = 0;
    for (size_t i = 0; i + 1 < s.size(); i++)
        if (s[i] == '%') {
            if (s[i + 1] == kind) n++;
            i++;
        }
    return n;
}
}  // namespace

bool uiReadArchive(const PackBytes& afs, uint32_t volume, std::map<uint32_t, PackBytes>& files) {
    if (afs.size() < 8 || std::memcmp(afs.data(), "AFS", 4) != 0) return false;
    const uint32_t count = rd32(afs, 4);
    if (count > (afs.size() - 8) / 8) return false;
    for (uint32_t i = 0; i < count; i++) {
        const uint32_t at = rd32(afs, 8 + 8 * size_t(i)), size = rd32(afs, 12 + 8 * size_t(i));
        if (!fits(afs, at, size)) return false;
        if (size) files[volume << 16 | i] = PackBytes(afs.begin() + at, afs.begin() + at + size);
    }
    return true;
}

bool uiParseFont(const PackBytes& f, UiFont& font, std::string& err) {
    if (f.size() < UI_FONT_HEADER) {
        err = "shorter than its header";
        return false;
    }
    font.cellWidth = f[2];
    font.cellHeight = f[3];
    font.palette = static_cast<int>(rd16(f, 12));
    const uint32_t ranges = rd32(f, 4), palette = rd32(f, 8);
    if (font.palette != 16 && font.palette != 256) {
        err = "palette of " + std::to_string(font.palette) + " entries";
        return false;
    }
    if (!fits(f, ranges, UI_FONT_RANGES * 8) || !fits(f, palette, uint64_t(font.palette) * 4)) {
        err = "range table or palette past the end";
        return false;
    }
    font.paletteRgba.assign(f.begin() + palette, f.begin() + palette + font.palette * 4);
    for (int r = 0; r < UI_FONT_RANGES; r++) {
        const uint32_t count = rd16(f, ranges + 8 * size_t(r)), entries = rd32(f, ranges + 8 * size_t(r) + 4);
        if (!count) continue;
        if (!fits(f, entries, uint64_t(count) * UI_FONT_GLYPH_BYTES)) {
            err = "range " + std::to_string(r) + " past the end";
            return false;
        }
        uint32_t last = 0;
        for (uint32_t i = 0; i < count; i++) {
            const size_t e = entries + size_t(i) * UI_FONT_GLYPH_BYTES;
            UiGlyph g{rd32(f, e), f[e + 6], f[e + 8], f[e + 9], f[e + 10], {}};
            // The lookup is a binary search: codes rise strictly within a range.
            if (i && g.code <= last) {
                err = "range " + std::to_string(r) + " not sorted at code " + hex(g.code);
                return false;
            }
            last = g.code;
            const uint32_t packed = rd16(f, e + 4), image = rd32(f, e + 12);
            const int needBytes = font.palette == 16 ? (g.width + 1) / 2 : g.width;
            if (g.rowBytes != needBytes || g.rows > font.cellHeight || g.advance > font.cellWidth) {
                err = "glyph " + hex(g.code) + " sizes do not fit its cell";
                return false;
            }
            if (!fits(f, image, packed) ||
                !inflateExact(f.data() + image, packed, size_t(g.rows) * g.rowBytes, g.texels)) {
                err = "glyph " + hex(g.code) + " image does not inflate to " + std::to_string(g.rows) + " x " +
                      std::to_string(g.rowBytes) + " bytes";
                return false;
            }
            font.glyphs.push_back(std::move(g));
        }
    }
    return true;
}

bool uiParseTextPack(const PackBytes& f, std::map<uint32_t, std::string>& texts, std::map<uint32_t, uint16_t>& alts,
                     std::string& err) {
    if (f.size() < 8) {
        err = "shorter than its header";
        return false;
    }
    const uint32_t count = rd32(f, 0), table = rd32(f, 4);
    if (!fits(f, table, uint64_t(count) * 4)) {
        err = "group table past the end";
        return false;
    }
    for (uint32_t i = 0; i < count; i++) {
        PackBytes g;
        if (!unpackBlock(f, rd32(f, table + 4 * size_t(i)), g) || g.size() < 8) {
            err = "group block " + std::to_string(i) + " does not unpack";
            return false;
        }
        const uint32_t entries = rd32(g, 0), group = rd16(g, 4);
        if (!fits(g, 8, uint64_t(entries) * 12)) {
            err = "group " + hex(group) + " entries past the end";
            return false;
        }
        for (uint32_t k = 0; k < entries; k++) {
            const size_t e = 8 + 12 * size_t(k);
            const uint32_t at = rd32(g, e + 8);
            const void* nul = at < g.size() ? std::memchr(g.data() + at, 0, g.size() - at) : nullptr;
            if (!nul) {
                err = "text " + hex(group << 16 | rd16(g, e)) + " runs past its group";
                return false;
            }
            const uint32_t id = group << 16 | rd16(g, e);
            texts.emplace(id, std::string(reinterpret_cast<const char*>(g.data() + at)));
            alts.emplace(id, static_cast<uint16_t>(rd16(g, e + 2)));
        }
    }
    return true;
}

bool uiParseAtlas(const PackBytes& f, UiAtlas& a, std::string& err) {
    if (f.size() < 12) {
        err = "shorter than its header";
        return false;
    }
    a.pictureBytes = rd32(f, 0);
    a.cellW = f[4];
    a.cellH = f[5];
    a.texW = f[6];
    a.texH = f[7];
    const uint32_t tables = rd32(f, 8);
    if (!fits(f, tables, 3 * 12)) {
        err = "table records past the end";
        return false;
    }
    if (a.pictureBytes < uint32_t(a.texW) * a.texH || !a.texW || !a.texH) {
        err = "a picture of " + std::to_string(a.pictureBytes) + " bytes does not hold its texture";
        return false;
    }
    for (int t = 0; t < 3; t++) {
        const uint32_t count = rd16(f, tables + 12 * size_t(t)), palette = rd32(f, tables + 12 * size_t(t) + 4),
                       entries = rd32(f, tables + 12 * size_t(t) + 8);
        if (!fits(f, palette, 1024) || !fits(f, entries, uint64_t(count) * 8)) {
            err = "table " + std::to_string(t) + " past the end";
            return false;
        }
        a.tables[t].palette.assign(f.begin() + palette, f.begin() + palette + 1024);
        for (uint32_t i = 0; i < count; i++) {
            const size_t e = entries + 8 * size_t(i);
            const uint16_t code = static_cast<uint16_t>(rd16(f, e));
            // Pictures are found by binary search on the code.
            if (i && code <= a.tables[t].pictures.back().first) {
                err = "table " + std::to_string(t) + " not sorted at code " + std::to_string(code);
                return false;
            }
            std::vector<uint8_t> px;
            const uint32_t packed = rd16(f, e + 2), image = rd32(f, e + 4);
            if (!fits(f, image, packed) || !inflateExact(f.data() + image, packed, a.pictureBytes, px)) {
                err = "table " + std::to_string(t) + " picture " + std::to_string(code) + " does not inflate to " +
                      std::to_string(a.pictureBytes) + " bytes";
                return false;
            }
            a.tables[t].pictures.emplace_back(code, std::move(px));
        }
    }
    return true;
}

bool uiParseTexturePack(const PackBytes& f, std::vector<UiTexture>& out, std::string& err) {
    if (f.size() < 12) {
        err = "shorter than its header";
        return false;
    }
    const uint32_t count = f[0], names = rd32(f, 4), blocks = rd32(f, 8);
    if ((names && !fits(f, names, uint64_t(count) * 4)) || !fits(f, blocks, uint64_t(count) * 4)) {
        err = "name or block table past the end";
        return false;
    }
    for (uint32_t i = 0; i < count; i++) {
        PackBytes t;
        if (!unpackBlock(f, rd32(f, blocks + 4 * size_t(i)), t) || t.size() < 64) {
            err = "member " + std::to_string(i) + " does not unpack";
            return false;
        }
        UiTexture tex{rd32(t, 12), {}, static_cast<int>(rd16(t, 20)), static_cast<int>(rd16(t, 22)), {}};
        const uint32_t pixels = rd16(t, 16);
        // 32-bit texels, or 8-bit indices into a 256-colour palette after the header.
        const bool paletted = t[25] == TEXW_INDEX8;
        const uint64_t count = uint64_t(tex.width) * tex.height;
        const uint64_t bytes = paletted ? count : count * 4;
        const uint32_t texelAt = paletted ? 64 + 1024 : 64;
        if (rd32(t, 0) != 0x29857294u || rd32(t, 4) != 1 || (t[25] != TEXW_RGBA32 && !paletted) || t[60] != 0) {
            err = "member " + std::to_string(i) + " is not a 32-bit or 8-bit game texture";
            return false;
        }
        if (!tex.width || !tex.height || rd32(t, 8) != texelAt + ((bytes + 15) & ~uint64_t(15)) || pixels != texelAt ||
            !fits(t, pixels, bytes) || rd32(t, 32) != (bytes + 15) / 16) {
            err = "member " + std::to_string(i) + " (texture " + std::to_string(tex.number) + ") sizes disagree";
            return false;
        }
        if (names) {
            const uint32_t at = rd32(f, names + 4 * size_t(i));
            const void* nul = at < f.size() ? std::memchr(f.data() + at, 0, f.size() - at) : nullptr;
            if (!nul) {
                err = "member " + std::to_string(i) + "'s name runs past the end";
                return false;
            }
            tex.name = reinterpret_cast<const char*>(f.data() + at);
        }
        if (paletted) {
            tex.rgba.resize(static_cast<size_t>(count) * 4);
            for (size_t k = 0; k < count; k++) {
                const size_t entry = 64 + 4 * size_t(texwPaletteSlot(t[pixels + k]));
                std::memcpy(tex.rgba.data() + 4 * k, t.data() + entry, 4);
            }
        } else {
            tex.rgba.assign(t.begin() + pixels, t.begin() + pixels + static_cast<size_t>(bytes));
        }
        out.push_back(std::move(tex));
    }
    return true;
}

UiCheckReport uiCheck(const UiArchives& archives) {
    UiCheckReport r;
    auto problem = [&r](const std::string& s) { r.problems.push_back(s); };
    auto file = [&archives](char arch, uint32_t id) -> const PackBytes* {
        const auto a = archives.find(arch);
        if (a == archives.end()) return nullptr;
        const auto f = a->second.find(id);
        return f == a->second.end() ? nullptr : &f->second;
    };
    r.checks++;
    const std::string overlap = dataIdOverlap(dataIdRows, dataIdRowCount);
    if (!overlap.empty()) problem("data id table: " + overlap);

    // Fonts: each at its file, parsed, with its images.
    std::map<int, UiFont> fonts;
    for (const FontRead& fr : kFontReads) {
        r.checks++;
        const UiFontRow* row = uiFontRow(fr.number);
        if (!row || row->fileId != fr.fileId || std::strcmp(row->name, fr.name) != 0) {
            problem("font " + std::to_string(fr.number) + " \"" + fr.name + "\": the generator's row differs");
            continue;
        }
        const PackBytes* f = file(0, fr.fileId);
        if (!f) {
            r.missing.push_back("font " + std::to_string(fr.number) + " \"" + fr.name + "\" (file " + hex(fr.fileId) + ")");
            continue;
        }
        UiFont font;
        std::string err;
        if (!uiParseFont(*f, font, err)) {
            problem("font " + std::to_string(fr.number) + " (file " + hex(fr.fileId) + "): " + err);
            continue;
        }
        if (font.palette != row->palette || font.cellHeight != row->cell)
            problem("font " + std::to_string(fr.number) + ": cell or palette differs from its row");
        fonts.emplace(fr.number, std::move(font));
    }
    r.checks++;
    const auto f23 = fonts.find(UI_FONT_WITH_FALLBACK);
    if (f23 != fonts.end() && f23->second.cellHeight != kWindowFontCell)
        problem("font 23's cell is " + std::to_string(f23->second.cellHeight) + " high, the windows count " +
                std::to_string(kWindowFontCell));

    // Every font carries the Latin set and the icons.
    auto has = [&fonts](int n, uint32_t cp) {
        const auto f = fonts.find(n);
        if (f == fonts.end()) return false;
        const uint32_t code = uiPackUtf8(cp);
        for (const UiGlyph& g : f->second.glyphs)
            if (g.code == code) return true;
        return false;
    };
    const std::vector<uint32_t> latin = uiFontLatinSet();
    for (const auto& [n, font] : fonts) {
        r.checks++;
        std::string lacking;
        int count = 0;
        std::set<uint32_t> codes;
        for (const UiGlyph& g : font.glyphs) codes.insert(g.code);
        for (uint32_t cp : latin)
            if (!codes.count(uiPackUtf8(cp)) && count++ < 8) lacking += " " + codeName(cp);
        if (count) problem("font " + std::to_string(n) + " lacks " + std::to_string(count) + " characters:" + lacking);
    }

    // Atlases: the slots' files with the three tables' counts; pictures with
    // ink, and the composite patterns in their two colours only.
    for (const UiAtlasRow& row : uiAtlases()) {
        r.checks++;
        const std::string name = std::string("atlas \"") + row.name + "\" (file " + hex(row.fileId) + ")";
        const PackBytes* f = file(0, row.fileId);
        if (!f) {
            r.missing.push_back(name);
            continue;
        }
        UiAtlas a;
        std::string err;
        if (!uiParseAtlas(*f, a, err)) {
            problem(name + ": " + err);
            continue;
        }
        if (a.cellW != row.cell || a.cellH != row.cell)
            problem(name + ": cells of " + std::to_string(a.cellW) + " x " + std::to_string(a.cellH));
        for (int t = 0; t < UI_ATLAS_TABLES; t++) {
            r.checks++;
            if (static_cast<int>(a.tables[t].pictures.size()) != kAtlasCounts[t])
                problem(name + ": table " + std::to_string(t) + " holds " + std::to_string(a.tables[t].pictures.size()) +
                        " pictures, the emblem lists count " + std::to_string(kAtlasCounts[t]));
            for (const auto& [code, px] : a.tables[t].pictures) {
                const bool ink = std::any_of(px.begin(), px.end(), [](uint8_t v) { return v != 0; });
                const bool twoColours = std::all_of(px.begin(), px.end(), [](uint8_t v) { return v <= 2; });
                if (!ink || (t == 2 && !twoColours)) {
                    problem(name + ": table " + std::to_string(t) + " picture " + std::to_string(code) +
                            (ink ? " uses more than the two pattern colours" : " is empty"));
                    break;
                }
            }
        }
    }
    // The large atlas is the one team composites merge with: 64 x 64 cells.
    r.checks++;
    if (const PackBytes* f = file(0, 0x101D2); f && f->size() > 5 && ((*f)[4] != 0x40 || (*f)[5] != 0x40))
        problem("atlas \"flag_4040\": the composites need 64 x 64 cells");

    // Menu textures: every menu data row's pack in every language archive,
    // its members named as the built-in table names them, each row holding
    // the textures the screens load it for, and every rectangle the screens
    // cut out inside its texture and not empty.
    for (int lang = 0; lang < UI_LANGS; lang++) {
        const char letter = uiLangLetter[lang];
        const int column = lang < 5 ? lang : 0;
        struct Held {
            UiTexture texture;
            std::string pack;
        };
        std::vector<Held> held;
        std::map<uint32_t, std::vector<uint32_t>> packTextures;  // file id -> its members' numbers
        for (int n = 0; n < MN_MENU_FILE_ROWS; n++) {
            const uint32_t id = mnMenuFileIdAt(n, column);
            const PackBytes* f = file(letter, id);
            if (!f || packTextures.count(id)) continue;  // missing rows are listed with the other menu data rows
            r.checks++;
            std::vector<UiTexture> textures;
            std::string err;
            const std::string name = std::string(1, letter) + "_text: texture pack " + hex(id);
            std::vector<uint32_t>& numbers = packTextures[id];
            if (!uiParseTexturePack(*f, textures, err)) {
                problem(name + ": " + err);
                continue;
            }
            for (UiTexture& t : textures) {
                // The device takes power-of-two sizes only.
                if ((t.width & (t.width - 1)) || (t.height & (t.height - 1)))
                    problem(name + ": texture " + std::to_string(t.number) + " is " + std::to_string(t.width) + " x " +
                            std::to_string(t.height) + ", not a power of two");
                const char* builtin = sprTexBuiltinName(t.number);
                if (!builtin || t.name != builtin)
                    problem(name + ": texture " + std::to_string(t.number) + " is named \"" + t.name +
                            "\", the built-in table says \"" + (builtin ? builtin : "") + "\"");
                numbers.push_back(t.number);
                held.push_back(Held{std::move(t), name});
            }
        }
        for (const UiMenuRow& row : uiMenuRows()) {
            const uint32_t id = mnMenuFileIdAt(row.row, column);
            const auto p = packTextures.find(id);
            if (p == packTextures.end()) continue;
            for (uint32_t number : uiMenuRowTextures(row)) {
                r.checks++;
                if (std::find(p->second.begin(), p->second.end(), number) == p->second.end())
                    problem(std::string(1, letter) + "_text: texture pack " + hex(id) + " (menu data row " +
                            std::to_string(row.row) + ", " + row.what + ") lacks texture " + std::to_string(number));
            }
        }
        // The title menu's sub-menu pictures, in the row it unpacks them from.
        {
            const auto p = packTextures.find(mnMenuFileIdAt(MM_TITLE_PICTURE_FILE, column));
            for (const TitleSubMenu& sub : mmTitleSubMenus)
                for (uint32_t number : sub.pictures) {
                    if (!number) continue;
                    r.checks++;
                    if (p == packTextures.end() || std::find(p->second.begin(), p->second.end(), number) == p->second.end())
                        problem(std::string(1, letter) + "_text: menu data row " + std::to_string(MM_TITLE_PICTURE_FILE) +
                                " lacks texture " + std::to_string(number) + ", a title menu picture");
                }
        }
        auto find = [&held](uint32_t number) -> const Held* {
            for (const Held& h : held)
                if (h.texture.number == number) return &h;
            return nullptr;
        };
        std::vector<UiTexelRect> rects(uiTexels().begin(), uiTexels().end());
        // The position icons: 23 cells of 28 x 15 in columns of 8 with a 1-texel gap.
        for (int n = 0; n < 23; n++) rects.push_back(UiTexelRect{20001, (n / 8) * 29 + 1, (n % 8) * 16 + 1, 28, 15, "position icon"});
        for (const UiTexelRect& rc : rects) {
            r.checks++;
            const Held* h = find(rc.texture);
            const std::string what = (h ? h->pack : std::string(1, letter) + "_text") + ": " + rc.what + " (" +
                                     std::to_string(rc.u) + ", " + std::to_string(rc.v) + ", " + std::to_string(rc.w) + ", " +
                                     std::to_string(rc.h) + ") of texture " + std::to_string(rc.texture);
            if (!h) {
                // A texture whose row is not there is listed with the missing rows.
                bool rowThere = false;
                for (const UiMenuRow& row : uiMenuRows())
                    for (uint32_t number : uiMenuRowTextures(row))
                        if (number == rc.texture) rowThere = packTextures.count(mnMenuFileIdAt(row.row, column)) > 0;
                if (rowThere) problem(what + ": the pack has no such texture");
                continue;
            }
            const UiTexture* t = &h->texture;
            if (rc.u < 0 || rc.v < 0 || rc.u + rc.w > t->width || rc.v + rc.h > t->height) {
                problem(what + " lies outside its " + std::to_string(t->width) + " x " + std::to_string(t->height) + " texture");
                continue;
            }
            bool ink = false;
            for (int y = rc.v; y < rc.v + rc.h && !ink; y++)
                for (int x = rc.u; x < rc.u + rc.w && !ink; x++) ink = t->rgba[(size_t(y) * t->width + x) * 4 + 3] != 0;
            if (!ink) problem(what + " is empty");
            // Icon sheets keep a clear texel round every cell, so filtering never bleeds.
            if (rc.texture == 20000) continue;
            bool bleed = false;
            for (int y = rc.v - 1; y <= rc.v + rc.h && !bleed; y++)
                for (int x = rc.u - 1; x <= rc.u + rc.w && !bleed; x++) {
                    const bool ring = y == rc.v - 1 || y == rc.v + rc.h || x == rc.u - 1 || x == rc.u + rc.w;
                    if (ring && x >= 0 && y >= 0 && x < t->width && y < t->height)
                        bleed = t->rgba[(size_t(y) * t->width + x) * 4 + 3] != 0;
                }
            if (bleed) problem(what + " has ink in the gap round it");
        }
    }

    // The textures the English archive's packs hold, for the layouts' names.
    std::set<uint32_t> packedTextures;
    if (const auto e = archives.find('e'); e != archives.end())
        for (const auto& [id, bytes] : e->second) {
            std::vector<UiTexture> textures;
            std::string err;
            if (bytes.size() >= 12 && bytes[0] && uiParseTexturePack(bytes, textures, err))
                for (const UiTexture& t : textures) packedTextures.insert(t.number);
        }
    // Layouts: each at its file (or pack member), parsed with every offset
    // in the file, its texture and font names known, its sequences, steps,
    // parts and slots there.
    auto checkLayout = [&](const std::string& name, const PackBytes& f, const LayoutRead& lr) {
        UiLayoutInfo info;
        std::string err;
        if (!uiParseLayout(f, info, err)) {
            problem(name + ": " + err);
            return;
        }
        for (const std::string& t : info.textures) {
            uint32_t known = 0;
            for (uint32_t id = SPR_TEX_NAME_FIRST; id < SPR_TEX_NAME_FIRST + SPR_TEX_NAME_COUNT && !known; id++)
                if (t == sprTexBuiltinName(id)) known = id;
            if (!known) problem(name + ": texture name \"" + t + "\" is not a built-in name");
            else if (!packedTextures.count(known))
                r.missing.push_back("texture " + std::to_string(known) + " \"" + t + "\", drawn by " + name);
        }
        for (const std::string& fn : info.fonts) {
            bool known = false;
            for (const UiFontRow& row : uiFonts()) known = known || fn == row.name;
            for (const char* a : kAliasNames) known = known || fn == a;
            if (!known) problem(name + ": font name \"" + fn + "\" is no font's");
        }
        if (static_cast<int>(info.seqStates.size()) < lr.sequences) {
            problem(name + ": " + std::to_string(info.seqStates.size()) + " sequences, the screen plays " +
                    std::to_string(lr.sequences));
            return;
        }
        for (int q = 0; q < lr.sequences; q++) {
            r.checks++;
            const size_t steps = info.seqStates[q].size();
            if (!steps || (lr.steps && static_cast<int>(steps) != lr.steps))
                problem(name + ": sequence " + std::to_string(q) + " has " + std::to_string(steps) + " steps" +
                        (lr.steps ? ", the screen counts " + std::to_string(lr.steps) : std::string()));
        }
        for (const SeqRead& sr : lr.lookups) {
            r.checks++;
            const std::string seq = name + ": sequence " + std::to_string(sr.sequence);
            const std::vector<uint16_t>& steps = info.seqStates[sr.sequence];
            if (sr.steps && static_cast<int>(steps.size()) != sr.steps) {
                problem(seq + " has " + std::to_string(steps.size()) + " steps, the screen selects " +
                        std::to_string(sr.steps));
                continue;
            }
            // Every step, as a step change destroys the parts the new state lacks.
            for (size_t k = 0; k < steps.size(); k++) {
                const UiLayoutInfo::State& st = info.states[steps[k]];
                const std::string at = steps.size() > 1 ? seq + " step " + std::to_string(k) : seq;
                for (uint16_t t : sr.textParts)
                    if (std::find(st.textIds.begin(), st.textIds.end(), t) == st.textIds.end())
                        problem(at + " has no text part " + std::to_string(t));
                for (uint16_t s : sr.slots)
                    if (std::find(st.slotIds.begin(), st.slotIds.end(), s) == st.slotIds.end())
                        problem(at + " has no slot " + std::to_string(s));
            }
        }
    };
    for (const LayoutRead& lr : kLayoutReads) {
        r.checks++;
        const std::string name = std::string("layout ") + hex(lr.id) + " (" + lr.user + ")";
        if (const PackBytes* f = file(0, lr.id)) checkLayout(name, *f, lr);
        else r.missing.push_back(name);
    }

    for (const LayoutPackRead& lp : kLayoutPackReads) {
        r.checks++;
        const std::string name = std::string("layout pack ") + hex(lp.id) + " (" + lp.user + ")";
        const PackBytes* f = file(0, lp.id);
        if (!f) {
            r.missing.push_back(name);
            continue;
        }
        // u32 member count, u32 offset of the members' stored blocks.
        const uint32_t count = f->size() >= 8 ? rd32(*f, 0) : 0, table = f->size() >= 8 ? rd32(*f, 4) : 0;
        if (f->size() < 8 || !fits(*f, table, uint64_t(count) * 4)) {
            problem(name + ": member table past the end");
            continue;
        }
        if (count < lp.members.size())
            problem(name + ": " + std::to_string(count) + " members, the screen registers " +
                    std::to_string(lp.members.size()));
        for (uint32_t i = 0; i < count; i++) {
            PackBytes member;
            const std::string mname = name + ": member " + std::to_string(i);
            if (!unpackBlock(*f, rd32(*f, table + 4 * size_t(i)), member)) {
                problem(mname + ": does not unpack");
                continue;
            }
            const LayoutRead* lr = nullptr;
            for (const LayoutRead& m : lp.members)
                if (m.id == i) lr = &m;
            static const LayoutRead kAny{0, "", 0, 0, {}};
            checkLayout(mname, member, lr ? *lr : kAny);
        }
    }

    // Texts the screens read: each a row of the text table (whose packs are checked below).
    for (uint32_t id : kTextReads) {
        r.checks++;
        bool row = false;
        for (const UiTextRow& t : uiTexts()) row = row || t.id == id;
        if (!row) problem("text " + hex(id) + ", a button-guide label, is no row of the text table");
    }

    // Texts the match settings screen shows: labels, values, help lines, referee names.
    {
        std::vector<uint32_t> ids(std::begin(mmMatchSettingsLabels), std::end(mmMatchSettingsLabels));
        ids.insert(ids.end(), std::begin(mmMatchSettingsOtherTexts), std::end(mmMatchSettingsOtherTexts));
        for (const MsHelpRun& h : mmMatchSettingsHelpRuns)
            for (uint32_t v = h.first; v <= h.last; v++) ids.push_back(h.text + (h.perValue ? v - h.first : 0));
        for (int id : mtOfficialNarrowIds) ids.push_back(MT_OFFICIAL_NAME_GROUP << 16 | uint32_t(id));
        for (uint32_t id : ids) {
            r.checks++;
            bool row = false;
            for (const UiTextRow& t : uiTexts()) row = row || t.id == id;
            if (!row) problem("text " + hex(id) + ", shown by the match settings, is no row of the text table");
        }
    }

    // Texts mode five's settings, the save menu and the data reload show.
    {
        std::vector<uint32_t> ids(std::begin(mmModeFiveSettingsLabels), std::end(mmModeFiveSettingsLabels));
        ids.insert(ids.end(), std::begin(mmModeFiveSettingsTexts), std::end(mmModeFiveSettingsTexts));
        ids.insert(ids.end(), std::begin(mmSaveLoadTexts), std::end(mmSaveLoadTexts));
        ids.insert(ids.end(), std::begin(mmDataReloadTexts), std::end(mmDataReloadTexts));
        for (uint32_t id : ids) {
            r.checks++;
            bool row = false;
            for (const UiTextRow& t : uiTexts()) row = row || t.id == id;
            if (!row) problem("text " + hex(id) + ", shown by mode five's settings or the save menus, is no row of the text table");
        }
    }

    // Texts the competitions' rules screens and entry board show: value
    // names, labels, help lines, the board's rows, question and help pages.
    {
        std::vector<uint32_t> ids = {MM_RULES_TITLE_HELP_OUTSIDE, MM_RULES_BALL_RANDOM_HELP};
        auto add = [&ids](const uint32_t* first, const uint32_t* last) {
            for (const uint32_t* p = first; p != last; p++)
                if (*p) ids.push_back(*p);
        };
        for (const auto* table : {&mmRulesTitle, &mmRulesSwitch, &mmCompRulesTitle, &mmCompRulesGroups})
            add(std::begin(*table), std::end(*table));
        add(std::begin(mmRulesExtra), std::end(mmRulesExtra));
        add(std::begin(mmRulesLegs), std::end(mmRulesLegs));
        add(std::begin(mmCupRulesKinds), std::end(mmCupRulesKinds));
        add(std::begin(mmLeagueRulesKinds), std::end(mmLeagueRulesKinds));
        add(std::begin(mmRulesMatchTime), std::end(mmRulesMatchTime));
        add(std::begin(mmRulesLevels5), std::end(mmRulesLevels5));
        add(std::begin(mmRulesLevels6), std::end(mmRulesLevels6));
        add(std::begin(mmRulesBall), std::end(mmRulesBall));
        add(std::begin(mmRulesSwitching), std::end(mmRulesSwitching));
        add(std::begin(mmCupRulesLabels), std::end(mmCupRulesLabels));
        add(std::begin(mmLeagueRulesLabels), std::end(mmLeagueRulesLabels));
        add(std::begin(mmCupRulesHelpTexts), std::end(mmCupRulesHelpTexts));
        add(std::begin(mmLeagueRulesHelpTexts), std::end(mmLeagueRulesHelpTexts));
        add(std::begin(mmCompRulesLabels), std::end(mmCompRulesLabels));
        for (const CompRulesHelpRun& h : mmCompRulesHelpRuns) ids.push_back(h.text);
        add(std::begin(mmEntryTexts), std::end(mmEntryTexts));
        add(std::begin(mmEntryChoiceTexts), std::end(mmEntryChoiceTexts));
        add(std::begin(mmEntryHelpPages), std::end(mmEntryHelpPages));
        for (uint32_t id : ids) {
            r.checks++;
            bool row = false;
            for (const UiTextRow& t : uiTexts()) row = row || t.id == id;
            if (!row) problem("text " + hex(id) + ", shown by a competition's rules or entry board, is no row of the text table");
        }
    }

    // Texts the title menu letters from the main menu's own groups (0x12c and
    // 0xc8): the kinds' names and help lines, the sub-menus' and third levels'.
    {
        std::vector<uint32_t> ids(std::begin(mmTitleKindNames), std::end(mmTitleKindNames));
        ids.insert(ids.end(), std::begin(mmTitleKindHelp), std::end(mmTitleKindHelp));
        for (const TitleSubMenu& sub : mmTitleSubMenus) {
            ids.insert(ids.end(), std::begin(sub.labels), std::end(sub.labels));
            ids.insert(ids.end(), std::begin(sub.help), std::end(sub.help));
        }
        for (const TitleThirdLevel& l : mmTitleThirdLevels) {
            ids.insert(ids.end(), std::begin(l.labels), std::end(l.labels));
            ids.insert(ids.end(), std::begin(l.help), std::end(l.help));
        }
        ids.push_back(MM_TITLE_MUSIC_LABEL);
        for (uint32_t id : ids) {
            if (id >> 16 != 0x12c && id >> 16 != 0xc8) continue;
            r.checks++;
            bool row = false;
            for (const UiTextRow& t : uiTexts()) row = row || t.id == id;
            if (!row) problem("text " + hex(id) + ", shown by the title menu, is no row of the text table");
        }
    }

    // Texts: every row in its pack in every language, with its shorter form
    // and the same formats as the English wording.
    for (int lang = 0; lang < UI_LANGS; lang++) {
        const char letter = uiLangLetter[lang];
        const int column = lang < 5 ? lang : 0;
        for (int n = 0; n < MN_LANG_FILE_ROWS; n++) {
            r.checks++;
            if (!file(letter, mnLangFileIdAt(n, column)))
                problem(std::string(1, letter) + "_text: language data row " + std::to_string(n) + " names file " +
                        hex(mnLangFileIdAt(n, column)) + ", which is not there");
        }
        // Menu data rows not written yet, one line per run of rows.
        for (int n = 0; n < MN_MENU_FILE_ROWS; n++) {
            r.checks++;
            if (file(letter, mnMenuFileIdAt(n, column))) continue;
            int last = n;
            while (last + 1 < MN_MENU_FILE_ROWS && !file(letter, mnMenuFileIdAt(last + 1, column))) last++;
            r.checks += last - n;
            r.missing.push_back(std::string(1, letter) + "_text: menu data row" + (last > n ? "s " : " ") + std::to_string(n) +
                                (last > n ? "-" + std::to_string(last) : std::string()) + " (file " +
                                hex(mnMenuFileIdAt(n, column)) + (last > n ? " on" : "") + ")");
            n = last;
        }
        std::map<int, std::map<uint32_t, std::string>> texts;
        std::map<int, std::map<uint32_t, uint16_t>> alts;
        for (const UiTextGroupRow& g : uiGroups()) {
            if (texts.count(g.langRow)) continue;
            const PackBytes* f = file(letter, mnLangFileIdAt(g.langRow, column));
            std::string err;
            if (f && !uiParseTextPack(*f, texts[g.langRow], alts[g.langRow], err))
                problem(std::string(1, letter) + "_text: pack " + hex(mnLangFileIdAt(g.langRow, column)) + ": " + err);
        }
        for (const UiTextRow& row : uiTexts()) {
            r.checks++;
            int langRow = -1;
            for (const UiTextGroupRow& g : uiGroups())
                if (g.group == row.id >> 16) langRow = g.langRow;
            const auto t = langRow < 0 ? texts.end() : texts.find(langRow);
            const auto item = t == texts.end() ? std::map<uint32_t, std::string>::const_iterator{} : t->second.find(row.id);
            if (langRow < 0 || t == texts.end() || item == t->second.end()) {
                problem(std::string(1, letter) + "_text: text " + hex(row.id) + " is in no pack");
                continue;
            }
            const std::string& text = item->second;
            if (countFormats(text, 'd') != countFormats(row.english, 'd') ||
                countFormats(text, 's') != countFormats(row.english, 's'))
                problem(std::string(1, letter) + "_text: text " + hex(row.id) + " has other formats than its English");
            const uint16_t alt = alts[langRow][row.id];
            if (alt && !t->second.count((row.id & 0xFFFF0000u) | alt))
                problem(std::string(1, letter) + "_text: text " + hex(row.id) + "'s shorter form " + hex(alt) +
                        " is not in its group");
            // Every character drawn by font 23 or its fallback.
            std::vector<uint32_t> cps;
            if (!uiDecodeUtf8(text, cps)) problem(std::string(1, letter) + "_text: text " + hex(row.id) + " is not UTF-8");
            for (uint32_t cp : cps)
                if (!has(UI_FONT_WITH_FALLBACK, cp) && !has(UI_FONT_CJK, cp)) {
                    problem("text " + hex(row.id) + ": " + codeName(cp) + " has no glyph in font 23 or 25");
                    break;
                }
        }
    }
    for (int i = 0; i < uiFontExtraTextCount; i++) {
        r.checks++;
        std::vector<uint32_t> cps;
        uiDecodeUtf8(uiFontExtraTexts[i], cps);
        for (uint32_t cp : cps)
            if (!has(UI_FONT_WITH_FALLBACK, cp) && !has(UI_FONT_CJK, cp)) {
                problem(std::string("label \"") + uiFontExtraTexts[i] + "\": " + codeName(cp) +
                        " has no glyph in font 23 or 25");
                break;
            }
    }
    return r;
}
