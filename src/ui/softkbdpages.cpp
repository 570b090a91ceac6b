// The software keyboard's default key pages, as rows of Windows-1252 keys:
// page 0 the plain letters and digits, pages 1 and 2 the small and capital
// letters with the text language's accents, page 3 the symbols. The last
// cell of every page is Enter.
#include <cstring>

#include "ui/softkbd.h"

namespace {

constexpr int kRowBytes = TXT_EDIT_KEY_COLUMNS;
constexpr char kSpaceRow[] = "               ";  ///< fifteen blank keys

// Rows 3 to 5 of a language's small-letter page (rows 1 and 2 are shared).
struct AccentRows {
    const char* row3;
    const char* row4;
    const char* row5;
    const char* row2Tail;  ///< the four keys after z
    uint8_t capitalRow3;   ///< 0: row 3 keeps its small letters on the capital page
    uint8_t capitalSharpS; ///< 1: "ß" stays on the capital page, 0: a blank key
};

constexpr char kLatinRow5[] = "@:/~-_'\"()    \r";
constexpr char kSpanishRow5[] = ",.@:/~-_'\"()  \r";

// By text language: 0 the general table, 1 French, 2 German, 3 Italian, 4 Spanish.
const AccentRows kAccentRows[5] = {
    {"\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xF0\xE8\xE9\xEA\xEB\x9C ", "\xEC\xED\xEE\xEF\xFE\xF1\xF2\xF3\xF4\xF5\xF6\xDF   ",
     "\xF9\xFA\xFB\xFC\xFD\xFF @:/~-_ \r", "!?,.", 1, 1},
    {"\xE0\xE2\xE3\xE4\xE7\xE8\xE9\xEA\xEB\x9C\xEC\xEE\xEF\xF1 ", "\xF2\xF4\xF5\xF6\xF9\xFB\xFC\xFD\xFF      ", kLatinRow5,
     "!?,.", 1, 0},
    {"\xE0\xE1\xE2\xE4\xE8\xE9\xEA\xEC\xED\xEE\xF2\xF3\xF4\xF6\xDF", "\xF9\xFA\xFB\xFC\xFD          ", kLatinRow5, "!?,.",
     1, 0},
    {"\xE0\xE7\xE8\xE9\xEC\xF2\xF9        ", kSpaceRow, kLatinRow5, "!?,.", 0, 0},
    {"\xE0\xE1\xE2\xE3\xE4\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1", "\xF2\xF3\xF4\xF5\xF6\xF9\xFA\xFB\xFC\xFD\xFF    ",
     kSpanishRow5, "!?\xA1\xBF", 1, 0},
};

const char* const kPlainRows[TXT_EDIT_ROWS] = {"ABCDEFGHIJKLMNO", "PQRSTUVWXYZ+*!?", "abcdefghijklmno", "pqrstuvwxyz#$%@",
                                               "0123456789.-_,\r"};
const char* const kSymbolRows[TXT_EDIT_ROWS] = {"\"'$%&#()*+-=\xD7  ", "@\xA2\xA3{}<>:;\\\xA1\xBF   ",
                                                "\xA9\xAE\xB7[]\xBA\xB9\xB2\xB3_|`^~\xAA", kSpaceRow, "              \r"};

// The capital of a Windows-1252 small letter; any other key as it is.
char capitalOf(char c, bool sharpS) {
    const uint8_t u = uint8_t(c);
    if (u >= 'a' && u <= 'z') return char(u - 32);
    if (u == 0x9C) return char(0x8C);  // oe
    if (u == 0xFF) return char(0x9F);  // y diaeresis
    if (u == 0xDF) return sharpS ? c : ' ';
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return char(u - 32);
    return c;
}

// Tables: page 0, page 3, then pages 1 and 2 of each of the five languages.
constexpr int kTables = 2 + 2 * 5;
char gCells[kTables][TXT_EDIT_CELLS][2];
const char* gTables[kTables][TXT_EDIT_CELLS];
bool gBuilt = false;

void fill(int table, const char* const rows[TXT_EDIT_ROWS]) {
    for (int r = 0; r < TXT_EDIT_ROWS; r++)
        for (int c = 0; c < kRowBytes; c++) {
            char* cell = gCells[table][r * kRowBytes + c];
            cell[0] = rows[r][c];
            cell[1] = 0;
            gTables[table][r * kRowBytes + c] = cell;
        }
}

void build() {
    fill(0, kPlainRows);
    fill(1, kSymbolRows);
    for (int lang = 0; lang < 5; lang++) {
        const AccentRows& a = kAccentRows[lang];
        char row2[kRowBytes + 1];
        std::memcpy(row2, "pqrstuvwxyz", 11);
        std::memcpy(row2 + 11, a.row2Tail, 4);
        row2[kRowBytes] = 0;
        const char* small[TXT_EDIT_ROWS] = {"abcdefghijklmno", row2, a.row3, a.row4, a.row5};
        fill(2 + 2 * lang, small);
        char capitals[TXT_EDIT_ROWS][kRowBytes + 1];
        const char* caps[TXT_EDIT_ROWS];
        for (int r = 0; r < TXT_EDIT_ROWS; r++) {
            for (int c = 0; c < kRowBytes; c++) {
                const bool keep = r == 2 && !a.capitalRow3;
                capitals[r][c] = keep ? small[r][c] : capitalOf(small[r][c], a.capitalSharpS);
            }
            capitals[r][kRowBytes] = 0;
            caps[r] = capitals[r];
        }
        fill(3 + 2 * lang, caps);
    }
    gBuilt = true;
}
}  // namespace

const uint32_t txtEditPhraseIds[TXT_EDIT_PHRASES] = {0x206000d, 0x206002f, 0x206003c, 0x206003d, 0x2060019,
                                                     0x206000e, 0x206000f, 0x206003e, 0x206003f, 0x206001e};

const char* const* txtEditDefaultKeys(uint32_t page, uint32_t language) {
    if (!gBuilt) build();
    const uint32_t lang = language >= 1 && language <= 4 ? language : 0;
    switch (page) {
        case 0: return gTables[0];
        case 1: return gTables[2 + 2 * lang];
        case 2: return gTables[3 + 2 * lang];
        case 3: return gTables[1];
        default: return nullptr;
    }
}
