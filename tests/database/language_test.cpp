// Language selection: the cursor over installed languages and the choice.
#include <gtest/gtest.h>

#include "dbtest.h"
#include "runtime/modestack.h"

namespace {

void install(std::initializer_list<int> langs) {
    std::memset(dbLangInstalled, 0, sizeof dbLangInstalled);
    for (int l : langs) dbLangInstalled[l] = 1;
}

TEST(DbLanguage, OnlyGermanInstalledSetsBothWithoutAScreen) {
    ASSERT_GT(startDatabase(nullptr), 0);
    install({2});
    dbLangKind = 1;
    EXPECT_EQ(dbLangSelect(), 1);
    EXPECT_EQ(sysGetLanguage(0), 2u);
    EXPECT_EQ(sysGetLanguage(1), 2u);
    EXPECT_EQ(dbLangKind, 0);
    EXPECT_STREQ(dbGetPlayerName(0, 0), "UNREGISTRIERT");
}

TEST(DbLanguage, CursorSkipsLanguagesNotInstalled) {
    install({0, 4});
    struct Case { int from, dir, to; };
    const Case kCases[] = {{0, +1, 4}, {0, -1, 4}, {4, +1, 0}, {4, -1, 0}};
    for (const Case& c : kCases) {
        dbLangCursor = c.from;
        dbLangMove(c.dir);
        EXPECT_EQ(dbLangCursor, c.to) << c.from << " " << c.dir;
    }
}

TEST(DbLanguage, NoLanguageInstalledEndsTheCursorLoop) {
    install({});
    dbLangCursor = 3;
    dbLangMove(+1);
    dbLangMove(-1);
    EXPECT_EQ(dbLangCursor, 3);
    ASSERT_GT(startDatabase(nullptr), 0);
    dbLangKind = 1;
    EXPECT_EQ(dbLangSelect(), 1);  // nothing to choose: finishes at once
}

TEST(DbLanguage, ConfirmAndCancelInTheOptions) {
    ASSERT_GT(startDatabase(nullptr), 0);
    install({0, 1, 3});
    sysSetLanguage(0, 1);
    dbLangOpen(2);
    EXPECT_EQ(dbLangChosen(), 1);
    EXPECT_EQ(dbLangConfirm(), 1);  // the current one: nothing changes
    EXPECT_EQ(sysGetLanguage(0), 1u);
    dbLangMove(+1);
    EXPECT_EQ(dbLangChosen(), 3);
    dbLangCancel();
    EXPECT_EQ(dbLangChosen(), 1);
    EXPECT_EQ(sysGetLanguage(0), 1u);
    dbLangMove(+1);
    EXPECT_EQ(dbLangConfirm(), 1);
    EXPECT_EQ(sysGetLanguage(0), 3u);
    EXPECT_EQ(sysGetLanguage(1), 0u) << "the text choice leaves the commentary";
    // Opening on a language that is not installed starts at the first installed.
    install({3, 4});
    sysSetLanguage(1, 0);
    dbLangOpen(3);
    EXPECT_EQ(dbLangChosen(), 3);
}

TEST(DbLanguage, DataStartOnFirstRunTakesTheFirstInstalledLanguage) {
    ASSERT_GT(startDatabase(nullptr), 0);
    install({1, 2});
    sysModeSet(0, 1);
    int frames = 0;
    while (dbDataStart() != 1 && frames < 10) ++frames;
    EXPECT_LT(frames, 10);
    // English (the current language) is not installed: French is the first that is.
    EXPECT_EQ(sysGetLanguage(0), 1u);
    EXPECT_EQ(sysGetLanguage(1), 1u);
    EXPECT_EQ(dbLangKind, 0);
    EXPECT_STREQ(dbGetPlayerName(0, 0), "NON INSCRIT");
}

}  // namespace
