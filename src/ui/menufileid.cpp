// The numbering of the language text archive: the rows the game names stay
// where they are, and the others follow in file order.
#include "ui/menufileid.h"

#include <array>

#include "runtime/view.h"

namespace {
constexpr FileId kVolume3 = 3u << 16;
using Row = std::array<FileId, MN_FILE_COLUMNS>;

constexpr Row same(uint32_t file) { return Row{kVolume3 | file, kVolume3 | file, kVolume3 | file,
                                               kVolume3 | file, kVolume3 | file, kVolume3 | file}; }
// Column 0 (and the unused column 5) has its own file; languages 1 to 4 share the other.
constexpr Row split(uint32_t column0, uint32_t others) {
    Row r = same(others);
    r[0] = r[5] = kVolume3 | column0;
    return r;
}

// Menu data rows 0-11, the match loading pictures (102) and the last rows
// are fixed; the others run on in order. Rows 271-274 share one pack.
constexpr std::array<uint32_t, 12> kMenuFirst = {0x00, 0x05, 0x06, 0x07, 0x09, 0x0a,
                                                 0x0b, 0x11, 0x12, 0x13, 0x14, 0x15};
constexpr uint32_t kMenuRun1 = 0x16;   ///< file of row 12, rows 12..101 follow on
constexpr uint32_t kMatchLoading = 0x72;  ///< row 102
constexpr uint32_t kMenuRun2 = 0x73;   ///< file of row 103, rows 103..269 follow on
constexpr auto kMenuTable = [] {
    std::array<Row, MN_MENU_FILE_ROWS> t{};
    for (int n = 0; n < 12; n++) t[n] = same(kMenuFirst[n]);
    for (int n = 12; n <= 101; n++) t[n] = same(kMenuRun1 + uint32_t(n - 12));
    t[102] = same(kMatchLoading);
    for (int n = 103; n <= 269; n++) t[n] = same(kMenuRun2 + uint32_t(n - 103));
    t[270] = split(0x129, 0x128);
    for (int n = 271; n <= 274; n++) t[n] = same(0x12a);
    t[275] = same(0x12f);
    return t;
}();

// Language data rows 0-8 and 26 are fixed (rows 5-8 turn by one in column 4);
// rows 9-24 take the files the menu rows leave between 0x70 and 0x72 and
// after row 269's, the keyboard's row 25 the one before row 26's.
constexpr auto kLangTable = [] {
    std::array<Row, MN_LANG_FILE_ROWS> t{};
    constexpr uint32_t kFirst[5] = {0x01, 0x02, 0x03, 0x04, 0x08};
    for (int n = 0; n < 5; n++) t[n] = same(kFirst[n]);
    for (int n = 5; n <= 8; n++) {
        t[n] = same(0x0c + uint32_t(n - 5));
        t[n][4] = kVolume3 | (0x0c + uint32_t((n - 5 + 3) % 4));
    }
    t[9] = same(0x70);
    t[10] = same(0x71);
    for (int n = 11; n <= 24; n++) t[n] = same(kMenuRun2 + (269 - 103 + 1) + uint32_t(n - 11));
    t[25] = same(0x12b);
    t[26] = split(0x12c, 0x12d);
    t[26][4] = kVolume3 | 0x12e;
    return t;
}();
static_assert(kMenuTable[270][0] == 0x30129 && kMenuTable[270][1] == 0x30128, "row 270 of the menu data");
static_assert(kLangTable[24][0] == 0x30127, "the language rows end below row 270's files");
}  // namespace

FileId mnMenuFileIdAt(int n, int column) {
    return n >= 0 && n < MN_MENU_FILE_ROWS && column >= 0 && column < MN_FILE_COLUMNS ? kMenuTable[n][column] : 0;
}
FileId mnLangFileIdAt(int n, int column) {
    return n >= 0 && n < MN_LANG_FILE_ROWS && column >= 0 && column < MN_FILE_COLUMNS ? kLangTable[n][column] : 0;
}
int mnFileColumn(uint32_t language) { return language < 5 ? static_cast<int>(language) : 0; }

FileId mnMenuFileId(int n) {
    if (n < 0 || n >= MN_MENU_FILE_ROWS) return MN_MENU_FILE_NONE;
    return kMenuTable[n][mnFileColumn(sysGetLanguage(1))];
}
FileId mnLangFileId(int n) {
    // Numbers past the table are file ids already and pass through.
    if (n < 0 || n >= MN_LANG_FILE_ROWS) return static_cast<FileId>(n);
    return kLangTable[n][mnFileColumn(sysGetLanguage(1))];
}
