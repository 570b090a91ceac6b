// The tables of the 2D content: fonts, their glyph blocks and the strings
// outside the text packs that the fonts must cover.
#include <iconv.h>

#include <set>

#include "uigen.h"

// The index is the language number. Places 1 to 4 (f, g, i, s) run in the same order as the
// translations uiTextWording picks for lang 1 to 4, so both must be reordered together. Places 0
// and 5 get the English wording there.
const char uiLangLetter[UI_LANGS] = {'e', 'f', 'g', 'i', 's', 'j'};

// Name letters: s small, m medium, l large, i slanted; the two largest carry 256 grey levels.
const UiFontRow uiFontRows[] = {
    {1, 0x101D3, "ars", FACE_SANS, 14, 16},          {2, 0x101D4, "atl", FACE_SANS_BOLD, 28, 16},
    {3, 0x101D8, "brm", FACE_SERIF, 16, 16},         {4, 0x101D7, "bri", FACE_SERIF_ITALIC, 16, 16},
    {5, 0x101DA, "chm", FACE_CONDENSED, 16, 16},     {6, 0x101D9, "chi", FACE_CONDENSED_OBLIQUE, 16, 16},
    {7, 0x101DB, "edm", FACE_MONO, 16, 16},          {8, 0x101DD, "frm", FACE_SANS_BOLD, 16, 16},
    {9, 0x101DC, "fri", FACE_SANS_BOLD_OBLIQUE, 16, 16}, {10, 0x101E0, "gcs", FACE_CONDENSED, 12, 16},
    {11, 0x101DF, "gcm", FACE_CONDENSED, 16, 16},    {12, 0x101DE, "gcl", FACE_CONDENSED, 24, 16},
    {13, 0x101E6, "kkm", FACE_SERIF, 16, 16},        {14, 0x101E5, "kki", FACE_SERIF_ITALIC, 16, 16},
    {15, 0x101E8, "mcs", FACE_SANS, 12, 16},         {16, 0x101E7, "mcm", FACE_SANS, 16, 16},
    {17, 0x101EA, "nem", FACE_SANS_BOLD, 20, 16},    {18, 0x101E9, "nei", FACE_SANS_BOLD_OBLIQUE, 20, 16},
    {19, 0x101EC, "sem", FACE_SERIF, 20, 16},        {20, 0x101EB, "sei", FACE_SERIF_ITALIC, 20, 16},
    {21, 0x101EE, "sfs", FACE_SANS_BOLD, 12, 16},    {22, 0x101ED, "sfm", FACE_SANS_BOLD, 16, 16},
    {23, 0x10015, "wkm", FACE_SANS, 16, 16},         {24, 0x101F1, "wkl", FACE_SANS, 24, 16},
    {25, 0x10014, "wkb", FACE_SANS_BOLD, 16, 16},    {26, 0x101D6, "blm", FACE_SANS_BOLD, 32, 256},
    {27, 0x101E1, "gnl", FACE_CONDENSED_BOLD, 24, 16}, {28, 0x101E2, "gnm", FACE_CONDENSED_BOLD, 16, 16},
    {29, 0x101E3, "ipl", FACE_MONO, 24, 16},         {30, 0x101E4, "ipm", FACE_MONO, 16, 16},
    {31, 0x101D5, "bll", FACE_SANS_BOLD, 40, 256},
};
// The count is taken from the table itself, so a new row needs no second edit; the table holds 31
// rows now.
const int uiFontRowCount = static_cast<int>(sizeof uiFontRows / sizeof uiFontRows[0]);

// Looks a font up by the number in its row, not by its place in the table: number 1 is the row at
// index 0. The result points into the constant table, so it stays valid for the whole run and is
// not to be freed.
const UiFontRow* uiFontRow(int number) {
    // The first match wins, so a number given to two rows would leave the later row out of reach.
    for (const UiFontRow& r : uiFontRows)
        if (r.number == number) return &r;
    // Numbers without a row, such as 0 or 32, end here, so a caller has to test the pointer before
    // using it.
    return nullptr;
}

// Pairs of first and last code point, both inside the block. They rise and do not overlap, so a
// character falls in one block at most. The small blocks between 0x0180 and 0x214F hold what
// Windows-1252 has beyond Latin-1, such as 0x0192, 0x02C6, 0x20AC and 0x2122. There are fifteen
// rows: if UI_FONT_RANGES were raised without adding one, the last entry would be a {0, 0} pair.
const UiFontBlock uiFontBlocks[UI_FONT_RANGES] = {
    {0x0020, 0x007F}, {0x00A0, 0x00FF}, {0x0100, 0x017F}, {0x0180, 0x024F}, {0x02B0, 0x02FF},
    {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x2100, 0x214F}, {0x3000, 0x303F}, {0x3040, 0x309F},
    {0x30A0, 0x30FF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7AF}, {0xE000, 0xE0FF}, {0xFF00, 0xFFEF},
};

// The debug line of the cluster work and the kicker-order labels of the
// Japanese and Korean settings.
const char* const uiFontExtraTexts[] = {
    "\xE3\x82\xAF\xE3\x83\xA9\xE3\x82\xB9\xE3\x82\xBF\xE3\x83\xBC\xE3\x81\xAE\xE3\x83\xAF\xE3\x83\xBC\xE3\x82\xAF"
    "\xE3\x81\x8C\xE8\xB6\xB3\xE3\x82\x8A\xE3\x81\xAA\xE3\x81\x84",
    "PK", "\xE8\xA8\xAD\xE5\xAE\x9A\xE7\xB5\x82\xE4\xBA\x86", "PK\xE9\x96\x8B\xE5\xA7\x8B",
    "\xE3\x81\x8A\xE5\xBE\x85\xE3\x81\xA1\xE3\x81\x8F\xE3\x81\xA0\xE3\x81\x95\xE3\x81\x84(:\xE5\x86\x8D\xE8\xA8\xAD"
    "\xE5\xAE\x9A)",
    "P.K.", "\xEC\xA2\x85\xEB\xA3\x8C", "\xEC\x9E\xAC\xEA\xB5\xAC\xEC\x84\xB1",
    "\xEC\x8A\xB9\xEB\xB6\x80\xEC\xB0\xA8\xEA\xB8\xB0 \xEC\x8B\x9C\xEC\x9E\x91",
};
// Neighbouring literals with no comma between them join into one string, so the two long texts
// that run over two lines count once each and the total is 9.
const int uiFontExtraTextCount = static_cast<int>(sizeof uiFontExtraTexts / sizeof uiFontExtraTexts[0]);

// Packs a character's UTF-8 bytes into one integer, the lead byte highest: 0xE9 gives 0xC3A9 and
// 0x3042 gives 0xE38182. Larger code points give larger results, so a list sorted by code point is
// still sorted after packing. The value is not range-checked; it is expected to be a Unicode code
// point.
uint32_t uiPackUtf8(uint32_t cp) {
    if (cp < 0x80) return cp;
    // Shifts bind tighter than the bitwise or, so this is 0xC0 | (cp >> 6). Five bits go in the
    // lead byte and six in the second.
    if (cp < 0x800) return (0xC0 | cp >> 6) << 8 | (0x80 | (cp & 0x3F));
    // The lead byte takes the top four bits, then two groups of six follow. For 0x3042 they are 3,
    // 1 and 2, which become E3, 81 and 82.
    if (cp < 0x10000) return (0xE0 | cp >> 12) << 16 | (0x80 | (cp >> 6 & 0x3F)) << 8 | (0x80 | (cp & 0x3F));
    // Code points from 0x10000 up fill all four bytes: 0x1F600 gives 0xF09F9880. cp is unsigned,
    // so moving 0xF0 into the top byte does not overflow a signed int.
    return (0xF0 | cp >> 18) << 24 | (0x80 | (cp >> 12 & 0x3F)) << 16 | (0x80 | (cp >> 6 & 0x3F)) << 8 |
           (0x80 | (cp & 0x3F));
}

// Appends the code points of s to out without clearing it first. On a malformed sequence it
// returns false at once and leaves what was decoded before it in out, so a caller that wants whole
// texts must drop out on failure. The tests look at the byte pattern and not at the value that
// comes out.
bool uiDecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    // The loop head has no step: i moves by the length of the sequence just read, so it stands on
    // a lead byte at the start of a round.
    for (size_t i = 0; i < s.size();) {
        // char may be signed, and a byte such as 0xE3 would then be negative and fail the shift
        // tests below.
        const uint8_t b = static_cast<uint8_t>(s[i]);
        // The leading bits give the length: 110 (6) is two bytes, 1110 (14) three, 11110 (30)
        // four. A continuation byte in this place, such as 0x81, matches none of them and gives 0.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length test comes before the continuation bytes are read, so a text cut off inside a
        // character is refused and not read past its end.
        if (!len || i + len > s.size()) return false;
        // Strips the length marker off the lead byte: the mask is 0x1F for two bytes, 0x0F for
        // three and 0x07 for four.
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; k++) {
            const uint8_t c = static_cast<uint8_t>(s[i + k]);
            // Continuation bytes start with the bits 10; anything else means the sequence broke
            // off early.
            if ((c >> 6) != 2) return false;
            // Six more bits come in at the bottom. For E3 81 82 the value goes 3, 0xC1, 0x3042.
            cp = cp << 6 | (c & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    // An empty string gets here directly and counts as good, with nothing appended.
    return true;
}


// Builds the Latin character set in ascending order without duplicates; the std::set does both, so
// the ranges below may overlap.
std::vector<uint32_t> uiFontLatinSet() {
    std::set<uint32_t> cps;
    // Stops short of 0x7F, the delete control, which has no glyph.
    for (uint32_t c = 0x20; c < 0x7F; c++) cps.insert(c);
    // Windows-1252's upper half, as glibc maps it (its five holes map to nothing).
    iconv_t cd = iconv_open("UTF-32LE", "WINDOWS-1252");
    // The test of cd sits in the loop condition, so if the converter cannot be opened the loop is
    // skipped and the result holds just the plain ranges.
    for (uint32_t b = 0x80; b <= 0xFF && cd != (iconv_t)-1; b++) {
        char in = static_cast<char>(b);
        uint32_t cp = 0;
        // iconv moves the pointers and counts it is given, so they are set up afresh for each
        // byte.
        char* ip = &in;
        // The converter writes four little-endian bytes straight into cp, which reads back as the
        // code point on a little-endian machine. Naming the byte order in the encoding also keeps
        // a byte order mark out of the output.
        char* op = reinterpret_cast<char*>(&cp);
        size_t il = 1, ol = 4;
        // A hole makes iconv fail and is passed over, and the lower bound keeps control codes out.
        // Byte 0x80 becomes 0x20AC and is kept.
        if (iconv(cd, &ip, &il, &op, &ol) != (size_t)-1 && cp >= 0xA0) cps.insert(cp);
    }
    // The same test as in the loop, since a failed open leaves nothing to close.
    if (cd != (iconv_t)-1) iconv_close(cd);
    // Some of these came in already through Windows-1252, for example 0x0152 and 0x0160; the set
    // keeps one of each.
    for (uint32_t c = 0x100; c <= 0x17F; c++) cps.insert(c);  // Latin Extended-A
    for (uint32_t c = UI_ICON_FIRST; c <= UI_ICON_LAST; c++) cps.insert(c);
    return {cps.begin(), cps.end()};
}

// Covers kana, CJK punctuation, ideographs up to 0x9FFF and the full-width forms, both ends
// included. Ideographs above 0xFFFF are not matched.
bool uiIsCjk(uint32_t cp) { return (cp >= 0x3000 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF); }
// Covers the composed syllables. Separate compatibility letters such as 0x3131 lie in uiIsCjk's
// range instead, which is why uiFontCjkSet asks both.
bool uiIsHangul(uint32_t cp) { return cp >= 0xAC00 && cp <= 0xD7AF; }

// Joins a fixed stock of kana, punctuation and full-width forms with the ideographs and Hangul
// that occur in texts. Those two scripts are too large to include whole, so a character missing
// from texts is missing from the set. The result is sorted and has no duplicates.
std::vector<uint32_t> uiFontCjkSet(const std::vector<std::string>& texts) {
    std::set<uint32_t> cps;
    for (uint32_t c = 0x3000; c <= 0x3003; c++) cps.insert(c);  // space, comma, full stop, ditto
    for (uint32_t c = 0x3008; c <= 0x3011; c++) cps.insert(c);  // brackets
    cps.insert(0x301C);                                         // wave dash
    for (uint32_t c = 0x3041; c <= 0x3096; c++) cps.insert(c);  // hiragana
    // The gap after 0x3096 leaves out two unassigned codes and the two combining sound marks.
    for (uint32_t c = 0x309B; c <= 0x309E; c++) cps.insert(c);  // sound marks and iteration
    for (uint32_t c = 0x30A1; c <= 0x30FE; c++) cps.insert(c);  // katakana, middle dot, long vowel
    // These mirror ASCII 0x21 to 0x7E at a distance of 0xFEE0, so 0xFF21 is the wide A.
    for (uint32_t c = 0xFF01; c <= 0xFF5E; c++) cps.insert(c);  // full-width forms
    for (const std::string& t : texts) {
        // A new vector per text, because uiDecodeUtf8 appends and can leave a partial result
        // behind.
        std::vector<uint32_t> v;
        // A text that does not decode is left out whole, even the characters before its fault, and
        // nothing is reported.
        if (!uiDecodeUtf8(t, v)) continue;
        // The filter drops Latin letters and digits of mixed texts; those belong to
        // uiFontLatinSet.
        for (uint32_t c : v)
            if (uiIsCjk(c) || uiIsHangul(c)) cps.insert(c);
    }
    return {cps.begin(), cps.end()};
}


// The picture atlas slots with files, and the pictures of each table.
const UiAtlasRow uiAtlasRows[] = {
    {1, 0x101D0, "flag_2020", 32},
    {2, 0x101D2, "flag_4040", 64},
};
const int uiAtlasRowCount = static_cast<int>(sizeof uiAtlasRows / sizeof uiAtlasRows[0]);
// One count per table, found by the table's index. The order is therefore part of the data, and
// UI_ATLAS_TABLES has to change together with the list.
const int uiAtlasTableCounts[UI_ATLAS_TABLES] = {111, 173, 12};


// What the screens cut out of the menu textures: plate corners, frame
// corners, one-texel fills, arrows, the content picture, the loading icon's
// pieces, the position icons and the button icons.
const UiTexelRect uiTexelRects[] = {
    {20000, 71, 24, 1, 7, "plate kind 1"},    {20000, 62, 24, 7, 7, "plate kind 2"},
    {20000, 84, 24, 9, 9, "plate kind 3"},    {20000, 95, 24, 9, 9, "plate kind 4"},
    {20000, 74, 24, 8, 8, "plate kind 5"},    {20000, 2, 24, 12, 12, "plate kind 6"},
    {20000, 17, 24, 12, 12, "plate kind 7"},  {20000, 32, 24, 12, 12, "plate kind 8"},
    {20000, 25, 39, 14, 14, "plate kind 9"},  {20000, 116, 24, 6, 6, "plate kind 10"},
    {20000, 95, 3, 10, 10, "plate kind 11"},  {20000, 47, 24, 12, 12, "plate kind 12"},
    {20000, 121, 125, 1, 1, "plate kind 13"}, {20000, 41, 39, 11, 11, "plate kind 14"},
    {20000, 1, 1, 20, 20, "frame style 0"},   {20000, 24, 1, 20, 20, "frame style 1"},
    {20000, 106, 24, 8, 8, "frame style 2"},  {20000, 121, 125, 1, 1, "window fill"},
    {20000, 117, 125, 1, 1, "underline and bar background"}, {20000, 125, 125, 1, 1, "backdrop"},
    {20000, 1, 73, 8, 4, "bar track"},        {20000, 11, 73, 8, 4, "bar thumb"},
    {20000, 21, 73, 8, 4, "bar highlight"},
    {20000, 0, 42, 11, 12, "change arrow up"}, {20000, 11, 42, 11, 12, "change arrow down"},
    {20000, 100, 101, 28, 22, "content picture variant 1"},
    {20000, 128, 0, 46, 46, "loading icon piece 0"}, {20000, 176, 0, 46, 46, "loading icon piece 1"},
    {20000, 128, 48, 46, 46, "loading icon piece 2"},
    {20002, 46, 1, 14, 15, "button icon 0"},  {20002, 31, 1, 14, 15, "button icon 1"},
    {20002, 1, 1, 14, 15, "button icon 2"},   {20002, 16, 1, 14, 15, "button icon 3"},
    {20002, 1, 17, 20, 15, "button icon 4"},  {20002, 25, 17, 23, 15, "button icon 5"},
    {20002, 1, 33, 20, 15, "button icon 6"},  {20002, 25, 33, 23, 15, "button icon 7"},
    {20002, 30, 49, 28, 15, "button icon 8"}, {20002, 1, 49, 28, 15, "button icons 9 and 10"},
    {20014, 0, 0, 256, 34, "header bar of styles 3-5 and 7"}, {20014, 0, 40, 256, 14, "header sub bar of styles 3-5 and 7"},
    {20014, 0, 60, 48, 26, "header extra mark of styles 3-5 and 7"}, {20233, 0, 0, 256, 34, "header bar of style 6"},
    {20233, 0, 40, 256, 14, "header sub bar of style 6"}, {20233, 0, 60, 48, 26, "header extra mark of style 6"},
    {20160, 1, 1, 15, 15, "mark 0"},          {20160, 17, 1, 15, 15, "mark 1"},
    {20160, 33, 1, 15, 15, "mark 2"},         {20160, 49, 1, 15, 15, "mark 3"},
    {20160, 65, 1, 15, 15, "mark 4"},         {20160, 1, 17, 15, 15, "mark 5"},
    {20160, 17, 17, 15, 15, "mark 6"},        {20160, 33, 17, 15, 15, "mark 7"},
    {20160, 76, 33, 10, 15, "card kind 1"},   {20160, 65, 33, 10, 15, "card kind 2"},
    {20160, 17, 33, 15, 15, "injury icon 1"}, {20160, 1, 33, 15, 15, "injury icon 2"},
    {20161, 52, 94, 15, 18, "shoot-out mark of result 0"}, {20161, 52, 76, 15, 18, "shoot-out mark of result 1"},
    {20161, 132, 1, 123, 46, "radar frame, ordinary cameras"}, {20161, 160, 49, 95, 67, "radar frame, wide cameras"},
    {20161, 1, 101, 16, 16, "radar ball"}, {20161, 18, 101, 8, 8, "radar player dot"},
    {20161, 18, 110, 8, 8, "radar pad marker"},
    {20161, 1, 1, 11, 12, "plate pad icon 1"}, {20161, 13, 1, 11, 12, "plate pad icon 2"},
    {20161, 25, 1, 11, 12, "plate pad icon 3"}, {20161, 37, 1, 11, 12, "plate pad icon 4"},
    {20161, 49, 1, 11, 12, "plate pad icon 5"}, {20161, 61, 1, 11, 12, "plate pad icon 6"},
    {20161, 73, 1, 11, 12, "plate pad icon 7"}, {20161, 85, 1, 11, 12, "plate pad icon 8"},
    {20161, 97, 1, 11, 12, "plate pad icon 9"}, {20161, 109, 1, 11, 12, "plate pad icon 10"},
    {20161, 1, 15, 8, 8, "plate arrow down"}, {20161, 10, 15, 8, 8, "plate arrow up"},
    {20161, 19, 15, 8, 8, "plate arrow left"}, {20161, 28, 15, 8, 8, "plate arrow right"},
    {20161, 89, 33, 17, 18, "side icon 0, set 0"}, {20161, 89, 51, 17, 18, "side icon 1, set 0"},
    {20161, 89, 69, 17, 18, "side icon 2, set 0"}, {20161, 89, 87, 17, 18, "side icon 3, set 0"},
    {20161, 107, 87, 21, 18, "side icon 0, set 1"}, {20161, 107, 33, 21, 18, "side icon 1, set 1"},
    {20161, 107, 51, 21, 18, "side icon 2, set 1"}, {20161, 107, 69, 21, 18, "side icon 3, set 1"},
    {20162, 0, 0, 64, 48, "page kit picture"},
    // The team grid's region pictures, each drawn whole on its emblem place.
    {20083, 0, 0, 32, 32, "region picture 2"},  {20084, 0, 0, 32, 32, "region picture 3"},
    {20085, 0, 0, 32, 32, "region picture 5"},  {20086, 0, 0, 32, 32, "region picture 1"},
    {20087, 0, 0, 32, 32, "region picture 0"},  {20088, 0, 0, 32, 32, "region picture 10"},
    {20089, 0, 0, 32, 32, "region picture 11"}, {20090, 0, 0, 32, 32, "region picture 12"},
    {20091, 0, 0, 32, 32, "region picture 13"}, {20092, 0, 0, 32, 32, "region picture 15"},
    {20093, 0, 0, 32, 32, "region picture 16"}, {20094, 0, 0, 32, 32, "region picture 17"},
    {20095, 0, 0, 32, 32, "region picture 18"},
    {20003, 0, 0, 256, 128, "demonstration picture"},
    // The logos' quads and the title's picture and prompt strips.
    // (The grounds are cut from inside a filled picture, so they are not listed.)
    {20206, 0, 0, 256, 256, "logo 1 crest"},
    {20205, 0, 0, 256, 256, "logo 1 ball"},     {20208, 1, 0, 255, 87, "logo 2 left half"},
    {20208, 1, 88, 255, 87, "logo 2 right half"}, {20367, 0, 0, 512, 448, "title picture"},
    {20367, 0, 449, 256, 21, "title prompt, languages 0, 5, 6"}, {20367, 0, 470, 256, 21, "title prompt, language 1"},
    {20367, 0, 491, 256, 21, "title prompt, language 2"}, {20367, 256, 449, 256, 21, "title prompt, language 3"},
    {20367, 256, 470, 256, 21, "title prompt, language 4"},
    // The title menu's sub-menu pictures, each its texture's upper 128 x 96.
    {0x4f15, 0, 0, 128, 96, "sub-menu picture: match"}, {0x4f16, 0, 0, 128, 96, "sub-menu picture: one player"},
    {0x4f17, 0, 0, 128, 96, "sub-menu picture: two players"}, {0x4f18, 0, 0, 128, 96, "sub-menu picture: team set-up"},
    {0x4f19, 0, 0, 128, 96, "sub-menu picture: new"}, {0x4f0a, 0, 0, 128, 96, "sub-menu picture: continue"},
    {0x4f1a, 0, 0, 128, 96, "sub-menu picture: tournament"}, {0x4f21, 0, 0, 128, 96, "sub-menu picture: challenge match"},
    {0x4f24, 0, 0, 128, 96, "sub-menu picture: skill challenge"}, {0x4f22, 0, 0, 128, 96, "sub-menu picture: training"},
    {0x4f23, 0, 0, 128, 96, "sub-menu picture: extra training"}, {0x4f25, 0, 0, 128, 96, "sub-menu picture: time trial"},
    {0x4f0d, 0, 0, 128, 96, "sub-menu picture: records"}, {0x4f1b, 0, 0, 128, 96, "sub-menu picture: save and load"},
    {0x4f0b, 0, 0, 128, 96, "sub-menu picture: buttons"}, {0x4f0c, 0, 0, 128, 96, "sub-menu picture: sound"},
    {0x4f1d, 0, 0, 128, 96, "sub-menu picture: extras"}, {0x4f1e, 0, 0, 128, 96, "sub-menu picture: points shop"},
    {0x4f1f, 0, 0, 128, 96, "sub-menu picture: display"}, {0x4f20, 0, 0, 128, 96, "sub-menu picture: reload"},
};
// Counts rows, not distinct rectangles: plate kind 13 and the window fill, for instance, name the
// same texel.
const int uiTexelRectCount = static_cast<int>(sizeof uiTexelRects / sizeof uiTexelRects[0]);

// What the screens load from the menu data rows: the common sheets; the
// match overlay's icons and the page kit's picture; the match loading
// picture; the main menu's covers, backdrop, header bars and previews.
const UiMenuRow uiMenuRowTable[] = {
    {0, "common textures and the demonstration picture", {20000, 20001, 20002, 20003}},
    {2, "match overlay icons, shoot-out marks, page kit picture", {20160, 20161, 20162}},
    {79, "kit pictures: part sheets, pattern sheets and textures", {20520, 20521, 20522, 20523, 20524, 20525, 20526, 20527,
                                                                   20528, 20529, 20530, 20531, 20532, 20533, 20534}},
    {81, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {82, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {83, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {84, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {85, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {86, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {87, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {88, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {89, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {90, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {91, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {92, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {93, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {94, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {95, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {96, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {97, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {98, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {99, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {100, "caption panels' sheet", {UI_CAPTION_SHEET}},
    {102, "match loading picture", {20322}},
    {242, "logos: ball, crest, the project's name, the publisher's name", {20205, 20206, 20207, 20208}},
    {243, "title picture and its prompt strips", {20367}},
    {236, "title menu's sub-menu pictures", {0x4f15, 0x4f16, 0x4f17, 0x4f18, 0x4f19, 0x4f0a, 0x4f1a, 0x4f21, 0x4f24, 0x4f22,
                                             0x4f23, 0x4f25, 0x4f0d, 0x4f1b, 0x4f0b, 0x4f0c, 0x4f1d, 0x4f1e, 0x4f1f, 0x4f20}},
    {234,
     "main menu covers, backdrop, header bars, list previews, team grid region pictures",
     {20014, 20015, 20017, 20018, 20019, 20020, 20021, 20022, 20023, 20024, 20025, 20039, 20083, 20084, 20085, 20086, 20087,
      20088, 20089, 20090, 20091, 20092, 20093, 20094, 20095, 20159, 20233, 20238, 20239, 20240, 20241}},
};
// The rows are not in numeric order (236 and 234 come after 243), so a search has to go through
// all of them. Rows 81 to 100 share one sheet, so a texture id can appear under several rows.
const int uiMenuRowCount = static_cast<int>(sizeof uiMenuRowTable / sizeof uiMenuRowTable[0]);
