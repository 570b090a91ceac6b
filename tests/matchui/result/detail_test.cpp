// The player detail: stepping through the match's players across the sides,
// the area maps' levels from their three bit planes, the statistics rows
// read back from a packed record, and the panel run from the ratings list.
#include "matchui/result/detail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "matchui/menupages.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/result/ratings.h"
#include "matchui/result/resultview.h"
#include "matchui/result/statpages.h"
#include "matchui/result/stats.h"
#include "match/camera/records/records.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/texreg.h"
#include "ui/texttex.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Checks the detail panel's arithmetic on bare records first, then runs the whole panel by key
// presses. The plain tests cover moving between players, decoding the area maps and unpacking
// statistics from bit fields. The fixture fills a record for both sides, and the panel is reached
// as in play: the ratings list opens, a key picks a row and the panel takes the list's place.
// Player, map and rows live in the global hudDetail, which the tests read after each key. Closing
// the panel hands its player back to the list as the cursor.
TEST(DetailStep, PlayersInTurnAcrossBothSides) {
    // The counts differ on purpose: stepping back from side 1's first player has to land on 11,
    // the last of side 0's twelve, and not on a place taken from side 1's own count.
    const uint8_t counts[2] = {12, 11};
    struct Case {
        int side, index, direction, wantSide, wantIndex;
    };
    const Case cases[] = {
        {0, 0, -1, 1, 10},   // back from side 0's first: side 1's last
        {0, 5, -1, 0, 4},  {0, 5, 1, 0, 6},
        {0, 11, 1, 1, 0},    // on from side 0's last
        {1, 10, 1, 0, 0},  {1, 0, -1, 0, 11},
    };
    for (const Case& c : cases) {
        int s = c.side, i = c.index;
        hudDetailStep(&s, &i, c.direction, counts);
        EXPECT_EQ(s, c.wantSide) << c.side << "/" << c.index << " " << c.direction;
        EXPECT_EQ(i, c.wantIndex) << c.side << "/" << c.index << " " << c.direction;
    }
}

TEST(DetailMap, LevelsFromTheThreePlanes) {
    // Only 1 to 4 are levels; the bit patterns 5, 6 and 7 count as none.
    const int want[8] = {0, 1, 2, 3, 4, 0, 0, 0};
    for (int v = 0; v < 8; v++) {
        // Three planes of six bytes, one byte a row and one bit a column. The first plane is worth
        // 4, the second 2, the third 1: for v = 3, bytes 8 and 14 have bit 5 set and the level is
        // 2 + 1 = 3.
        uint8_t map[18] = {};
        // Column 5 of row 2.
        if (v & 4) map[2] = 1 << 5;
        if (v & 2) map[6 + 2] = 1 << 5;
        if (v & 1) map[12 + 2] = 1 << 5;
        EXPECT_EQ(hudDetailAreaLevel(map, 5, 2), want[v]) << v;
        EXPECT_EQ(hudDetailAreaLevel(map, 4, 2), 0) << "the next column is its own";
        EXPECT_EQ(hudDetailAreaLevel(map, 5, 3), 0) << "the next row is its own";
    }
    uint8_t full[18];
    for (uint8_t& b : full) b = 0xff;
    EXPECT_EQ(hudDetailAreaLevel(full, 8, 0), 0) << "off the map";
    EXPECT_EQ(hudDetailAreaLevel(full, 0, 0), 0) << "all three bits: 7, no level";
    uint8_t top[18] = {};
    top[0] = 1;  // column 0 of row 0 in the first plane only
    EXPECT_EQ(hudDetailAreaLevel(top, 0, 0), 4);
    // There are rows 0 to 5 only. Row 6 would fall into the next plane, and in the third plane on
    // byte 18, past the end of the map.
    EXPECT_EQ(hudDetailAreaLevel(full, 0, 6), 0);
}

TEST(DetailStats, RowsReadBackFromThePackedWords) {
    ResultPlayerRecord r{};
    r.word[1] = 3u | 5u << 7;  // stats 4 and 5
    r.word[2] = 2u << 20;      // stats 1, the assists
    r.word[6] = 1u << 11 | 2u << 12 | 4u << 15 | 6u << 22;  // red, yellows, restarts 33 and 34
    r.word[7] = 9u << 24;      // stats 0
    // The fraction is dropped and not rounded: row 31 shows 42, where rounding would give 43.
    r.activity = 42.7f;
    const uint8_t c8[8] = {1, 2, 3, 4, 5, 6, 7, 8};  // bytes 2, 3, 5, 6, 7, 8, 10, 11
    std::memcpy(r.cat8, c8, 8);
    struct Case {
        int row, value;
    };
    // Rows are display order, not statistic numbers: row 21 is the yellows and row 22 the red, the
    // reverse of their order in the word. Row 27 adds two restarts, 4 + 6 = 10. In the byte rows
    // 33 equals 34 plus 35, 1 + 2 = 3, and 32 equals 33 plus 36, 3 + 7 = 10. Rows outside the
    // table, here 44 and -1, give 0.
    const Case cases[] = {{0, 3}, {1, 5}, {6, 2}, {21, 2}, {22, 1}, {27, 10}, {28, 4}, {29, 6}, {30, 9}, {31, 42},
                          {32, 10}, {33, 3}, {34, 1}, {35, 2}, {36, 7}, {39, 11}, {42, 7}, {43, 8}, {44, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(hudDetailStatValue(r, c.row), c.value) << c.row;
}

TEST(DetailStats, EveryFieldOfTheWordsInItsRow) {
    // The record's packing: statistic n at (word, shift, width).
    struct Field {
        int stat, word, shift, width;
    };
    const Field fields[] = {
        {4, 1, 0, 7},   {5, 1, 7, 12},  {6, 1, 19, 6},  {8, 1, 25, 6},  {7, 2, 0, 10},  {9, 2, 10, 10},
        {1, 2, 20, 7},  {11, 3, 0, 8},  {12, 3, 8, 7},  {13, 3, 15, 6}, {14, 3, 21, 7}, {15, 4, 0, 6},
        {16, 4, 6, 8},  {17, 4, 14, 8}, {18, 4, 22, 10}, {20, 5, 0, 10}, {19, 5, 10, 7}, {21, 5, 17, 7},
        {22, 5, 24, 7}, {23, 6, 0, 7},  {24, 6, 7, 4},  {25, 6, 11, 1}, {26, 6, 12, 3}, {33, 6, 15, 7},
        {34, 6, 22, 7}, {28, 7, 0, 7},  {29, 7, 7, 6},  {30, 7, 13, 6}, {31, 7, 19, 5}, {0, 7, 24, 7},
    };
    ResultPlayerRecord r{};
    int value[35] = {};
    for (const Field& f : fields) {
        // Gives a value from 1 to the field's largest, so it always fits and a row that reads
        // nothing cannot pass. Statistic 4, seven bits wide: 21 % 127 + 1 = 22. Statistic 26,
        // three bits wide: 131 % 7 + 1 = 6.
        const int v = f.width == 1 ? 1 : (f.stat * 5 + 1) % ((1 << f.width) - 1) + 1;
        value[f.stat] = v;
        // No two fields of a word overlap, so they can be put together with a plain OR in any
        // order.
        r.word[f.word] |= uint32_t(v) << f.shift;
    }
    // The statistic shown in each row; -1 marks row 27, which has no field of its own.
    const int order[31] = {4, 5, 6, 7, 8, 9, 1, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 25,
                           28, 29, 30, 31, -1, 33, 34, 0};
    for (int row = 0; row < 31; row++) {
        // For row 27 the parts are 40 and 45, so 85 is wanted.
        const int want = order[row] < 0 ? value[33] + value[34] : value[order[row]];
        EXPECT_EQ(hudDetailStatValue(r, row), want) << "row " << row;
    }
}

// Stands the panel on two sides of eleven players with a played match's records. The ratings list
// and the panel keep their state in globals, so both are reset before and after each test, and the
// layouts are counted once everything has been released.
class DetailRun : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT}));
        packs.clear();
        for (int row : {1, 11}) packs.push_back(uiTextPack(row, 0));
        for (size_t i = 0; i < packs.size(); i++)
            ASSERT_TRUE(sprResPackRegister(mnLangFileId(i ? 11 : 1), packs[i].data(), uint32_t(packs[i].size()),
                                           memGetCurrentHeap()));
        mpMenuPagesReset();
        mnPageReset();
        hudResultReset();
        hudRatingsReset();
        hudDetailReset();
        hudStatsRelease();
        recPlayersReset();
        mtTeamBlockReset();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        mtGameModeWord = 0;
        mtPeriod = 1;
        hudPlayerRecords = ResultPlayerRecords{};
        for (int s = 0; s < 2; s++) {
            hudPlayerRecords.count[s] = 11;
            for (int i = 0; i < 11; i++) {
                // The identity mapping makes a player's place in the records equal his squad slot,
                // so the names set below belong to the same numbers as the records.
                hudPlayerRecords.slot[s][i] = uint8_t(i);
                // Slot 0 keeps goal (position 0); the others play in line 2.
                hudPlayerRecords.players[s][i].word[0] = 14u | 90u << 5 | uint32_t(i ? 2 : 0) << 12;
            }
        }
        // The low seven bits of this word are the goals, the first row of the statistics.
        hudPlayerRecords.players[0][1].word[1] = 2;  // two goals
        std::snprintf(mtSquadRecord(0, 1)->name, 44, "%s", "Brand");
        std::snprintf(mtSquadRecord(1, 10)->name, 44, "%s", "Vey");
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        hudDetailReset();
        hudRatingsReset();
        mpResultFree();
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "the panel let its layout go";
        sprResPackReset();
    }
    static void press(int button, int kind) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    static std::string text(int part) {
        const MatchMenuItem& item = hudDetail.items[part];
        const char* s = item.part ? sprTextGetString(sprLayoutPartText(item.part)) : nullptr;
        return s ? s : "";
    }
    std::vector<PackBytes> packs;
    int layoutsBefore = 0;
};

// At a break the records hold no rating and no minutes yet (the unknown
// minutes were written as 127').
TEST_F(DetailRun, AtABreakThePlayerHasNoRatingAndNoMinutes) {
    // The rating fills the low five bits, the minutes the next seven, the line of play starts at
    // bit 12. A rating of 21 is shown as a dash, while the 14 of the fixture is shown as 7.0.
    hudPlayerRecords.players[0][1].word[0] = 21u | HUD_MINUTES_UNKNOWN << 5 | 2u << 12;
    hudPlayerRecords.players[0][2].word[0] = 21u | 0u << 5 | 2u << 12;  // on for no minute at all
    ASSERT_EQ(hudRatingsStep(), 0);
    // The list opens on row 0; one step down puts the cursor on player 1, whom decide then opens.
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_TRUE(hudDetail.open);
    EXPECT_EQ(text(HUD_PART_NAME + 1), "-  -");
    press(10, PADEV_PRESS);  // the next player
    ASSERT_TRUE(hudDetail.open);
    EXPECT_EQ(hudDetail.index, 2);
    EXPECT_EQ(text(HUD_PART_NAME + 1), "-  0'") << "a known 0 stays a number";
}

TEST_F(DetailRun, DecideOpensThePlayerAndBackReturnsToTheList) {
    ResultPlayerRecord& brand = hudPlayerRecords.players[0][1];
    brand.areaA[2] = 1 << 5;       // column 5, row 2: bits 100, level 4
    brand.areaA[6 + 4] = 1 << 3;   // column 3, row 4: bits 010, level 2
    brand.areaB[12 + 0] = 1 << 0;  // column 0, row 0: bits 001, level 1
    // The first step opens the list and returns 0 while there is something on screen; it returns 1
    // only after the list itself is cancelled.
    ASSERT_EQ(hudRatingsStep(), 0);
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_TRUE(hudDetail.open);
    EXPECT_FALSE(hudRatings.open) << "the list closed under the panel";
    EXPECT_EQ(hudDetail.side, 0);
    EXPECT_EQ(hudDetail.index, 1);
    EXPECT_EQ(text(HUD_PART_TITLE), "Brand");
    EXPECT_EQ(text(HUD_PART_NAME + 1), "7.0  90'");
    EXPECT_EQ(hudDetail.rows, HUD_DETAIL_OUTFIELD_ROWS);
    EXPECT_EQ(text(hudPagePart(0, HUD_COL_LEFT)), "Goals");
    EXPECT_EQ(text(hudPagePart(0, HUD_COL_RIGHT)), "2");
    // No pass partners: decide does nothing.
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    EXPECT_EQ(hudDetail.partners, 0);
    // The maps take turns with the statistics, drawn as 6 rows of 8 cells
    // over the middle of rows 1 to 6, each in the green of its level.
    ASSERT_NE(hudDetail.group, nullptr);
    // The cells exist as soon as the panel opens and are only hidden, so switching views is a
    // matter of visibility.
    EXPECT_EQ(hudDetail.group->visible, 0) << "no map over the statistics";
    // Key 8 goes forward from the statistics (255) to map 0 and map 1, key 7 goes back the same
    // way.
    press(8, PADEV_REPEAT);
    EXPECT_EQ(hudDetail.map, 0);
    EXPECT_EQ(hudDetail.group->visible, 1);
    // Cells are stored row by row, eight to a row. The level shows in the alpha, 0x30 for each:
    // level 1 is 0x30, level 2 is 0x60, level 4 is 0xc0.
    auto alpha = [](int column, int row) { return int(hudDetail.cells[column + 8 * row]->colours[0][3]); };
    EXPECT_EQ(alpha(5, 2), 0xc0) << "map A: level 4";
    EXPECT_EQ(alpha(3, 4), 0x60) << "map A: level 2";
    EXPECT_EQ(alpha(4, 2), 0x00);
    EXPECT_EQ(alpha(0, 0), 0x00) << "map B's cell is not on map A";
    // Index 5 + 16 is column 5 of row 2, the level 4 cell.
    EXPECT_EQ(hudDetail.cells[5 + 16]->colours[2][0], 0x32);
    EXPECT_EQ(hudDetail.cells[5 + 16]->colours[2][1], 0x78);
    EXPECT_EQ(text(hudPagePart(1, HUD_COL_MIDDLE)), " ") << "no text under the cells";
    // The first and last rows and columns are enough to catch an error in the cell pitch, which
    // would add up across the map.
    for (int row : {0, 5}) {
        const MatchMenuItem& item = hudDetail.items[hudPagePart(1 + row, HUD_COL_MIDDLE)];
        float rect[4];
        ASSERT_TRUE(sprLayoutGetTextPartRect(item.part->owner, item.part->id, rect));
        for (int column : {0, 7}) {
            const Sprite2D* c = hudDetail.cells[column + 8 * row];
            // Corners are relative to the sprite's position, so the two are added. Each cell takes
            // an eighth of the text part's width but is drawn one unit narrower, which leaves a
            // gap between neighbours.
            EXPECT_NEAR(c->position.x + c->corners[0].x, rect[0] + rect[2] / 8 * float(column), 0.01f);
            EXPECT_NEAR(c->position.y + c->corners[0].y, rect[1] + 1.0f, 0.01f);
            EXPECT_NEAR(c->corners[1].x - c->corners[0].x, rect[2] / 8 - 1.0f, 0.01f);
        }
    }
    press(8, PADEV_REPEAT);
    EXPECT_EQ(hudDetail.map, 1);
    EXPECT_EQ(alpha(0, 0), 0x30) << "map B: level 1";
    EXPECT_EQ(alpha(5, 2), 0x00);
    press(7, PADEV_REPEAT);
    press(7, PADEV_REPEAT);
    EXPECT_EQ(hudDetail.map, 255) << "back to the statistics";
    EXPECT_EQ(hudDetail.group->visible, 0);
    // Back from side 0's first player is side 1's last; his keeper rows are longer.
    press(9, PADEV_PRESS);
    EXPECT_EQ(hudDetail.index, 0);
    EXPECT_EQ(hudDetail.rows, HUD_DETAIL_KEEPER_ROWS) << "a keeper's saves too";
    // Going back from side 0's first player wraps to side 1's place 10, the last of its eleven.
    press(9, PADEV_PRESS);
    EXPECT_EQ(hudDetail.side, 1);
    EXPECT_EQ(hudDetail.index, 10);
    EXPECT_EQ(text(HUD_PART_TITLE), "Vey");
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_FALSE(hudDetail.open);
    ASSERT_TRUE(hudRatings.open);
    // The cursor follows the player stepped to, not the row the panel was opened from, which was
    // side 0, row 1.
    EXPECT_EQ(hudRatings.side, 1);
    EXPECT_EQ(hudRatings.row, 10) << "the list's cursor on the player last shown";
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudRatingsStep(), 1);
}

}  // namespace

// With name pictures the player's name over the page is his picture, in
// white and centred on the title, and it follows the player stepped to.
TEST_F(DetailRun, TheTitleIsThePlayersNamePicture) {
    // The pictures have to exist before the panel opens; in the tests above none were made and the
    // title is plain text.
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    ASSERT_EQ(hudRatingsStep(), 0);
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PAD_BUTTON_DECIDE, PADEV_PRESS);
    ASSERT_TRUE(hudDetail.open);
    const Sprite2D* title = hudDetail.title;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->visible, 1);
    EXPECT_EQ(title->texture, sprTexFind(hudSquadName(0, 1)->textureId)) << "Brand";
    // The text is blanked to a space, or the name would show twice, once behind the picture.
    EXPECT_EQ(text(HUD_PART_TITLE), " ");
    // The sum can reach 765 only if red, green and blue are each 255.
    EXPECT_EQ(title->colours[0][0] + title->colours[0][1] + title->colours[0][2], 3 * 255) << "white on the band";
    const MatchMenuItem& part = hudDetail.items[HUD_PART_TITLE];
    float r[4];
    ASSERT_TRUE(sprLayoutGetTextPartRect(part.part->owner, part.part->id, r));
    const float left = title->position.x + title->corners[0].x, right = title->position.x + title->corners[3].x;
    // The margin left of the picture has to equal the one right of it; corner 0 gives the left
    // edge and corner 3 the right.
    EXPECT_NEAR(left - r[0], r[0] + r[2] - right, 0.01f) << "centred";
    press(10, PADEV_PRESS);  // the next player
    ASSERT_TRUE(hudDetail.open);
    // Read again from the panel, since stepping to another player may replace the sprite the
    // earlier pointer named.
    ASSERT_NE(hudDetail.title, nullptr);
    EXPECT_EQ(hudDetail.title->texture, sprTexFind(hudSquadName(0, 2)->textureId));
    // The panel is closed before the name pictures are destroyed, because its title draws from
    // their textures.
    hudDetailClose();
    EXPECT_EQ(hudDetail.nameGroup, nullptr);
    hudSquadListsDestroy();
}
