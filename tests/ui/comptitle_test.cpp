// The competition title: custom names in the league, cup and career modes,
// the type's name where a competition has none and in mode five, the plain
// title elsewhere, and a space for any text that is missing.
#include "ui/comptitle.h"

#include <gtest/gtest.h>

#include <string>

#include "database/database.h"
#include "database/tables.h"
#include "match/core/match.h"
#include "modes/competition/competition.h"
#include "pack.h"
#include "runtime/memory.h"
#include "support/reset.h"
#include "ui/textpack.h"
#include "uigen.h"

namespace {

class CompTitle : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        saved = dbBlocks.block[4];
        dbBlocks.block[4] = names;
        dbCustomNameDefaults(names);
    }
    void TearDown() override {
        dbBlocks.block[4] = saved;
        cmpInterimSetNameRecord(CMP_NO_CUSTOM_NAME);
        mtGameModeWord = 0;
    }
    uint8_t names[2352] = {};
    uint8_t* saved = nullptr;
    PackBytes pack;  // the registered pack reads from these
};

TEST_F(CompTitle, TheTitleByGameMode) {
    // The plain title is a text of the language pack holding group 0x6c.
    for (const UiTextGroupRow& g : uiGroups())
        if (g.group == 0x006C) {
            pack = uiTextPack(g.langRow, 0);
            ASSERT_NE(sprResPackRegister(0x3000, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
        }
    const char* plain = sprTextGet(CMP_TITLE_OTHER_TEXT);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(cmpGetTitleText(0, 3, 0), plain) << "game mode 0";
    EXPECT_EQ(cmpGetTitleText(8, 3, 0), plain);
    cmpInterimSetNameRecord(2);
    EXPECT_STREQ(cmpGetTitleText(1, 3, 0), "Continental League") << "the custom name record's default";
    dbSetCustomName(2, "Fenland Trophy", 0);
    for (uint32_t mode : {1u, 2u, 4u}) EXPECT_STREQ(cmpGetTitleText(mode, 3, 0), "Fenland Trophy") << "mode " << mode;
    EXPECT_EQ(cmpGetTitleText(14, 3, 0), std::string(" ")) << "mode five names the type: none yet";
    cmpInterimSetNameRecord(CMP_NO_CUSTOM_NAME);
    EXPECT_STREQ(cmpGetTitleText(1, 3, 0), " ") << "no record: the type's name, none yet";
    // The current game: its mode word.
    mtGameModeWord = 0;
    EXPECT_EQ(cmpGetCurrentTitleText(), plain);
    mtGameModeWord = 2;
    cmpInterimSetNameRecord(2);
    EXPECT_STREQ(cmpGetCurrentTitleText(), "Fenland Trophy");
}

TEST_F(CompTitle, MissingTextsBecomeASpace) {
    EXPECT_STREQ(cmpGetTitleText(0, 0, 0), " ") << "no pack holds the plain title";
    dbBlocks.block[4] = nullptr;
    cmpInterimSetNameRecord(5);
    EXPECT_STREQ(cmpGetTitleText(4, 0, 0), " ") << "no name block";
    EXPECT_EQ(dbGetCustomNameText2(5), nullptr);
}

}  // namespace
