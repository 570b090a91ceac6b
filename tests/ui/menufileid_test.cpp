// The menu and language data files by row and text language.
#include "ui/menufileid.h"

#include <gtest/gtest.h>

#include <set>

#include "runtime/view.h"

namespace {
// One expected lookup: a table row, a language column and the file that must come back.
struct FixedRow {
    int row;
    int column;
    FileId file;
};
// The rows the game's screens name.
constexpr FixedRow kMenuRows[] = {
    {0, 0, 0x30000},  {1, 2, 0x30005},  {2, 0, 0x30006},  {3, 0, 0x30007},  {4, 4, 0x30009},  {5, 0, 0x3000a},
    {6, 0, 0x3000b},  {7, 1, 0x30011},  {8, 0, 0x30012},  {9, 0, 0x30013},  {10, 3, 0x30014}, {11, 0, 0x30015},
    {102, 0, 0x30072}, {102, 4, 0x30072}, {270, 0, 0x30129}, {270, 1, 0x30128}, {270, 4, 0x30128},
    {275, 0, 0x3012f}, {275, 3, 0x3012f},
};
// In rows 5 to 8 column 4 is shifted round by one: row 5 takes the file that row 8 has in column
// 3, and rows 6 to 8 take the files listed for the row before them.
constexpr FixedRow kLangRows[] = {
    {0, 0, 0x30001}, {1, 3, 0x30002}, {2, 0, 0x30003}, {3, 4, 0x30004}, {4, 2, 0x30008},
    {5, 0, 0x3000c}, {6, 1, 0x3000d}, {7, 2, 0x3000e}, {8, 3, 0x3000f},
    {5, 4, 0x3000f}, {6, 4, 0x3000c}, {7, 4, 0x3000d}, {8, 4, 0x3000e},
    {26, 0, 0x3012c}, {26, 1, 0x3012d}, {26, 3, 0x3012d}, {26, 4, 0x3012e},
};

TEST(MenuFileId, GivenRowsKeepTheirFiles) {
    // These lookups are given their column directly, so the language set in the system plays no
    // part.
    for (const FixedRow& r : kMenuRows) EXPECT_EQ(mnMenuFileIdAt(r.row, r.column), r.file) << "menu row " << r.row << " column " << r.column;
    for (const FixedRow& r : kLangRows) EXPECT_EQ(mnLangFileIdAt(r.row, r.column), r.file) << "language row " << r.row << " column " << r.column;
}

TEST(MenuFileId, EveryRowNamesAVolume3FileAndNoTwoTablesShareOne) {
    // Collects the menu table's files first, so that each language file can then be looked up
    // among them. Repeats inside one table are allowed, since several columns may name the same
    // file.
    std::set<FileId> menu;
    for (int n = 0; n < MN_MENU_FILE_ROWS; n++)
        for (int c = 0; c < MN_FILE_COLUMNS; c++) {
            const FileId f = mnMenuFileIdAt(n, c);
            // The upper 16 bits of a file id are the volume, the lower 16 the file within it. The
            // highest menu file listed above, 0x3012f, is file 303 and just passes the limit
            // below.
            EXPECT_EQ(f >> 16, 3u) << "menu row " << n;
            EXPECT_LT(f & 0xffff, 304u) << "menu row " << n << " past the language archive";
            menu.insert(f);
        }
    for (int n = 0; n < MN_LANG_FILE_ROWS; n++)
        for (int c = 0; c < MN_FILE_COLUMNS; c++) {
            const FileId f = mnLangFileIdAt(n, c);
            EXPECT_EQ(f >> 16, 3u) << "language row " << n;
            EXPECT_EQ(menu.count(f), 0u) << "language row " << n << " takes menu file " << std::hex << f;
        }
    // The unused column 5 reads as column 0.
    for (int n = 0; n < MN_MENU_FILE_ROWS; n++) EXPECT_EQ(mnMenuFileIdAt(n, 5), mnMenuFileIdAt(n, 0)) << n;
    // A row or column outside the table gives 0, which cannot be mistaken for a table entry
    // because those have volume 3 in the upper bits.
    EXPECT_EQ(mnMenuFileIdAt(MN_MENU_FILE_ROWS, 0), 0u);
    EXPECT_EQ(mnLangFileIdAt(-1, 0), 0u);
    EXPECT_EQ(mnLangFileIdAt(0, MN_FILE_COLUMNS), 0u);
}

// Any language number has to end up in a column that exists, so even 99 falls back to column 0
// instead of indexing past the table.
TEST(MenuFileId, LanguagesPastFourReadColumnZero) {
    struct Case {
        uint32_t language;
        int column;
    } const kCases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 0}, {6, 0}, {7, 0}, {99, 0}};
    for (const Case& c : kCases) EXPECT_EQ(mnFileColumn(c.language), c.column) << "language " << c.language;
}

TEST(MenuFileId, NumbersPastTheTables) {
    // The two lookups treat a number outside their rows differently. The menu one answers with the
    // fixed id 7934, from 276 up and for negatives, while the language one hands the number back,
    // so callers can pass either a row or a complete file id.
    EXPECT_EQ(mnMenuFileId(276), 7934u);
    EXPECT_EQ(mnMenuFileId(-1), 7934u);
    EXPECT_EQ(mnLangFileId(27), 27u) << "a file id passes through";
    // Row 26 is the last language row listed above, and 27 is already taken as a file id.
    EXPECT_EQ(mnLangFileId(30), 30u);
    EXPECT_EQ(mnLangFileId(0x3012c), 0x3012cu);
    EXPECT_EQ(mnMenuFileId(275), 0x3012fu);
    EXPECT_EQ(mnLangFileId(0), 0x30001u);
}
TEST(MenuFileId, ReadTheTextLanguagesColumn) {
    // The language is global state that other tests may read, so it is saved here and put back at
    // the end. The checks between are EXPECTs, which do not leave the test early, so the restore
    // is reached even when one fails.
    const uint32_t saved = sysGetLanguage(1);
    struct Case {
        uint32_t language;
        // The expected values follow from the columns: language 2 reads column 2 and language 4
        // column 4, while 6 falls back to column 0 and must match language 0.
        FileId lang5, menu270;
    } const kCases[] = {{0, 0x3000c, 0x30129}, {2, 0x3000c, 0x30128}, {4, 0x3000f, 0x30128}, {6, 0x3000c, 0x30129}};
    for (const Case& c : kCases) {
        sysSetLanguage(1, c.language);
        EXPECT_EQ(mnLangFileId(5), c.lang5) << "language " << c.language;
        EXPECT_EQ(mnMenuFileId(270), c.menu270) << "language " << c.language;
    }
    sysSetLanguage(1, saved);
}
}  // namespace
