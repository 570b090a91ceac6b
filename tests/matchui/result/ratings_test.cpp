// The player ratings list: the rating strings, the card marks of a packed
// record, the line-up order with substitutes after the men they replaced,
// and the list run over the generated result layout by pad presses.
#include "matchui/result/ratings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "match/camera/records/records.h"
#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/scenes/programs/periodendscene.h"
#include "matchui/modes/offlinematch.h"
#include "matchui/menupages.h"
#include "matchui/overlay/squadtexts.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "matchui/result/stats.h"
#include "runtime/memory.h"
#include "sound/sound.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "support/subneed.h"
#include "ui/btnguide.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/padev.h"
#include "ui/sprite.h"
#include "ui/texreg.h"
#include "ui/texttex.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "ui/widget.h"
#include "uigen.h"

namespace {

TEST(RatingStrings, HalfPointsToTenAndADashForTheUnrated) {
    struct Case {
        int rating;
        const char* text;
    };
    const Case cases[] = {{0, "0.0"}, {1, "0.5"}, {12, "6.0"}, {13, "6.5"}, {20, "10.0"}, {21, "-"}, {31, "-"}, {-1, "-"}};
    for (const Case& c : cases) EXPECT_STREQ(hudRatingString(c.rating), c.text) << c.rating;
}

TEST(RatingMarks, CardsFromTheRecordsWordSix) {
    struct Case {
        uint32_t word;
        int kind;
    };
    const Case cases[] = {
        {0, -1},
        {1u << 12, 0},                  // one caution
        {2u << 12, 1},                  // two: the second caution
        {2u << 12 | 1u << 11, 1},       // the second caution wins over the sending-off bit
        {1u << 11, 2},                  // sent off
        {1u << 12 | 1u << 11, 2},       // a caution, then sent off
        {3u << 12, -1},
        {0x7ffu, -1},                   // bits below the marks count for nothing
    };
    for (const Case& c : cases) EXPECT_EQ(hudRatingMarkKind(c.word), c.kind) << std::hex << c.word;
}

struct LineupOrder : ::testing::Test {
    void SetUp() override {
        c9Reset();
        recPlayersReset();
        mtTeamBlockReset();
    }
    static void comeOn(int side, int slot, int minute) {
        PlayerMatchRecord* r = recGetTeamPlayers(side);
        for (int i = 0; i < REC_PLAYER_RECORDS; i++)
            if (r[i].slot == 255) {
                r[i].slot = uint8_t(slot);
                r[i].flag[0] = 0;
                r[i].minuteOn = uint8_t(minute);
                r[i].minuteLeft = 255;
                recSetSlotStats(side, slot, i);
                return;
            }
    }
};

TEST_F(LineupOrder, ASubstituteStandsAfterTheManHeReplaced) {
    // Side 0: 12 replaced 3 and came on; 13 was named for 5 but never came on.
    // The carried-out substitutions carry the minutes; the open one none.
    mtTeamBlock[0].subs[0].in = 12, mtTeamBlock[0].subs[0].out = 3, mtTeamBlock[0].subs[0].extra[0] = 60;
    mtTeamBlock[0].subs[1].in = 13, mtTeamBlock[0].subs[1].out = 5;
    mtSubsDone[0] = 1;
    comeOn(0, 12, 60);
    // Side 1: its roster already holds the newcomer 14 where 7 stood.
    mtTeamBlock[1].roster[7] = 14;
    mtTeamBlock[1].subs[0].in = 14, mtTeamBlock[1].subs[0].out = 7, mtTeamBlock[1].subs[0].extra[0] = 70;
    comeOn(1, 14, 70);
    // 9 came on for 0 by a swap of places: both men are on the list already.
    mtTeamBlock[1].subs[1].in = 9, mtTeamBlock[1].subs[1].out = 0, mtTeamBlock[1].subs[1].extra[0] = 80;
    mtSubsDone[1] = 2;
    comeOn(1, 9, 80);
    LineupOrderWork w;
    hudLineupOrderBuild(&w);
    ASSERT_EQ(w.count[0], 12);
    const std::vector<int> want0 = {0, 1, 2, 3, 12, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; i++) EXPECT_EQ(w.slots[0][i], want0[size_t(i)]) << i;
    EXPECT_EQ(w.slots[0][12], 255);
    ASSERT_EQ(w.count[1], 12);
    const std::vector<int> want1 = {0, 1, 2, 3, 4, 5, 6, 7, 14, 8, 9, 10};
    for (int i = 0; i < 12; i++) EXPECT_EQ(w.slots[1][i], want1[size_t(i)]) << i;
}

class RatingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT}));
        packs.clear();
        const int rows[] = {1, 11, 13};
        for (int row : rows) packs.push_back(uiTextPack(row, 0));
        for (size_t i = 0; i < packs.size(); i++)
            ASSERT_TRUE(sprResPackRegister(mnLangFileId(rows[i]), packs[i].data(), uint32_t(packs[i].size()),
                                           memGetCurrentHeap()));
        mpMenuPagesReset();
        mnPageReset();
        hudResultReset();
        hudRatingsReset();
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
                hudPlayerRecords.slot[s][i] = uint8_t(i);
                // Rating 12 + i (6.0 up), 90 minutes.
                hudPlayerRecords.players[s][i].word[0] = uint32_t(12 + i / 2) | 90u << 5;
            }
        }
        hudPlayerRecords.players[1][3].word[0] = 21u | 45u << 5;  // not rated
        hudPlayerRecords.players[0][2].word[6] = 1u << 12;        // booked
        std::snprintf(mtSquadRecord(0, 2)->name, 44, "%s", "Arden");
        std::snprintf(mtSquadRecord(1, 2)->name, 44, "%s", "Morrow");
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        hudRatingsReset();
        mpResultFree();
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "the list let its layout go";
        sprResPackReset();
    }
    static void press(int button, int kind) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    static std::string at(int row, int side, int column) {
        const MatchMenuItem& item = hudRatings.items[hudRatingPart(row, side, column)];
        const char* s = item.part ? sprTextGetString(sprLayoutPartText(item.part)) : nullptr;
        return s ? s : "";
    }
    std::vector<PackBytes> packs;
    int layoutsBefore = 0;
};

TEST(RatingComments, GradesRunOnTheItemsOfTheirGroup) {
    struct Case {
        int grade;
        TextId text;
    };
    // Each run's ends, and the grades between runs' items; 0 and past 97 have none.
    const Case cases[] = {{0, 0},           {1, 0x12b000a},  {8, 0x12b0011},  {9, 0x12b0014},  {19, 0x12b001e},
                          {20, 0x12b0020},  {48, 0x12b0044}, {49, 0x12b007d}, {50, 0x12b007e}, {51, 0x12b0045},
                          {65, 0x12b0055},  {93, 0x12b0076}, {94, 0x12b0078}, {97, 0x12b007b}, {98, 0},
                          {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(hudGradeCommentText(c.grade), c.text) << "grade " << c.grade;
    // Every grade has its own comment, and the text packs word each one.
    std::vector<TextId> seen;
    for (int g = 1; g <= 97; g++) {
        const TextId t = hudGradeCommentText(g);
        ASSERT_NE(t, 0u) << g;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), t), 0) << "grade " << g;
        seen.push_back(t);
        bool worded = false;
        for (int i = 0; i < uiTextRowCount; i++) worded |= uiTextRows[i].id == t;
        EXPECT_TRUE(worded) << std::hex << t;
    }
}

TEST_F(RatingsRun, TheCursorPlayersCommentAtFullTimeAndNoneAtABreak) {
    // Eleven able players a side: no forced result, so the break is a break.
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) {
            mtTeamBlock[side].roster[pos] = uint8_t(pos);
            mtSquadRecord(side, uint32_t(pos))->usable = 1;
        }
    ASSERT_EQ(hudStatsBuild(), 0);
    PlayerStatsTable* t = hudStatsBuildPlayers();
    ASSERT_NE(t, nullptr);
    t->count[0] = t->count[1] = 11;
    t->players[0][0].grade = 1;
    t->players[0][1].grade = 0;   // nothing to say
    t->players[1][1].grade = 97;
    const char* first = sprTextGet(0x12b000a);
    const char* last = sprTextGet(0x12b007b);
    ASSERT_TRUE(first && last);
    auto comment = [] {
        const Widget2D* label = hudRatings.comment.labels[0];
        const char* s = label && label->text ? sprTextGetString(label->text) : nullptr;
        return std::string(s ? s : " ");
    };
    PeriodEndOutcome = RES_OUTCOME_NONE;  // full time
    ASSERT_EQ(hudRatingsStep(), 0);
    EXPECT_EQ(comment(), first);
    press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(comment(), " ") << "a grade of 0 says nothing";
    press(PADEV_RIGHT, PADEV_REPEAT);
    EXPECT_EQ(comment(), last) << "the other side's player on the same row";
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    ASSERT_EQ(hudRatingsStep(), 1);
    PeriodEndOutcome = RES_OUTCOME_NEXT_PERIOD;  // half time: no comments yet
    ASSERT_EQ(hudRatingsStep(), 0);
    EXPECT_EQ(comment(), " ");
    PeriodEndOutcome = RES_OUTCOME_NONE;
    hudStatsRelease();
}

// The column key: ratings, minutes (once the result is final), cards (when
// someone has a mark); with no other column on offer the key does nothing.
TEST(RatingsColumns, TheNextModeSkipsWhatCannotBeShown) {
    struct Case {
        int mode, final, anyMark, next;
    };
    const Case cases[] = {
        {0, 1, 1, 1}, {1, 1, 1, 2}, {2, 1, 1, 0}, {0, 0, 1, 2}, {2, 0, 1, 0},
        {0, 1, 0, 1}, {1, 1, 0, 0}, {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hudRatingsNextMode(c.mode, c.final, c.anyMark), c.next)
            << c.mode << " final " << c.final << " marks " << c.anyMark;
}

TEST_F(RatingsRun, TheColumnKeyTurnsTheValueColumnAndNamesTheNextInTheGuide) {
    mnBtnGuideInit();
    mnBtnGuideClear();
    ASSERT_EQ(hudRatingsStep(), 0);
    EXPECT_EQ(hudRatings.anyMark, 1) << "Arden is booked";
    const char* minutes = sprTextGet(0xa0047);
    const char* cards = sprTextGet(0x3b001f);
    const char* ratings = sprTextGet(0x3b001e);
    ASSERT_TRUE(minutes && cards && ratings);
    ASSERT_NE(mnBtnGuideGetLabel(HUD_RATE_MODE_BUTTON), nullptr);
    EXPECT_STREQ(mnBtnGuideGetLabel(HUD_RATE_MODE_BUTTON), minutes);
    sndInterimReset();
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    ASSERT_GT(sndInterimRequestCount, 0);
    EXPECT_EQ(sndInterimRequests[sndInterimRequestCount - 1].soundId, 0x8400f803u) << "the value-change sound";
    EXPECT_STREQ(mnBtnGuideGetLabel(HUD_RATE_MODE_BUTTON), cards);
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    EXPECT_EQ(hudRatings.columnMode, HUD_RATE_MODE_CARDS);
    EXPECT_EQ(at(2, 0, HUD_RATE_VALUE), "Y");
    EXPECT_EQ(at(0, 0, HUD_RATE_VALUE), " ") << "no mark, nothing shown";
    EXPECT_EQ(at(3, 1, HUD_RATE_VALUE), " ");
    EXPECT_STREQ(mnBtnGuideGetLabel(HUD_RATE_MODE_BUTTON), ratings);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    ASSERT_EQ(hudRatingsStep(), 1);
    EXPECT_EQ(mnBtnGuideGetLabel(HUD_RATE_MODE_BUTTON), nullptr) << "back at the menu: no column key in the guide";

    // At a break the minutes are skipped; without marks there is nothing else.
    c9SetSubstitutionNeed(0);  // both sides can play on: no forced end
    PeriodEndOutcome = RES_OUTCOME_NEXT_PERIOD;
    ASSERT_EQ(hudIsFinalResult(), 0);
    ASSERT_EQ(hudRatingsStep(), 0);
    EXPECT_EQ(hudRatings.columnMode, HUD_RATE_MODE_RATING);
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    EXPECT_EQ(hudRatings.columnMode, HUD_RATE_MODE_CARDS);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    ASSERT_EQ(hudRatingsStep(), 1);
    hudPlayerRecords.players[0][2].word[6] = 0;
    ASSERT_EQ(hudRatingsStep(), 0);
    EXPECT_EQ(hudRatings.anyMark, 0);
    EXPECT_EQ(mnBtnGuideGetLabel(HUD_RATE_MODE_BUTTON), nullptr) << "no other column: no guide entry";
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    EXPECT_EQ(hudRatings.columnMode, HUD_RATE_MODE_RATING);
    EXPECT_EQ(at(0, 0, HUD_RATE_VALUE), "6.0");
    PeriodEndOutcome = RES_OUTCOME_NONE;
    mnBtnGuideTerm();
}

TEST_F(RatingsRun, BothSidesRatedWithTheCursorMovedByThePad) {
    ASSERT_EQ(hudRatingsStep(), 0);
    ASSERT_TRUE(hudRatings.open);
    EXPECT_EQ(at(0, 0, HUD_RATE_VALUE), "6.0");
    EXPECT_EQ(at(10, 0, HUD_RATE_VALUE), "8.5");
    EXPECT_EQ(at(0, 0, HUD_RATE_NUMBER), std::to_string(mtSquadRecord(0, 0)->rosterSlotByte + 1));
    EXPECT_EQ(at(2, 0, HUD_RATE_NAME), "Arden Y");
    EXPECT_EQ(at(2, 1, HUD_RATE_NAME), "Morrow");
    EXPECT_EQ(at(3, 1, HUD_RATE_VALUE), "-");
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    EXPECT_EQ(hudRatings.columnMode, HUD_RATE_MODE_MINUTES);
    EXPECT_EQ(at(0, 0, HUD_RATE_VALUE), "90'");
    EXPECT_EQ(at(3, 1, HUD_RATE_VALUE), "45'");
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    press(HUD_RATE_MODE_BUTTON, PADEV_PRESS);
    EXPECT_EQ(hudRatings.columnMode, HUD_RATE_MODE_RATING) << "round to the ratings";
    EXPECT_EQ(hudRatingsCursorRecord(), 0);
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.row, 2);
    EXPECT_EQ(hudRatingsCursorRecord(), 2);
    press(PADEV_RIGHT, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.side, 1);
    EXPECT_EQ(hudRatings.row, 2) << "the row stays";
    // The cursor's row alone takes the cursor colour.
    for (int side = 0; side < 2; side++)
        for (int row = 0; row < HUD_RATING_ROWS; row++) {
            const bool cursor = side == 1 && row == 2;
            EXPECT_EQ(hudRatings.items[hudRatingPart(row, side, HUD_RATE_VALUE)].colour, cursor ? 20 : 21)
                << side << "/" << row;
        }
    press(PADEV_UP, PADEV_REPEAT);
    press(PADEV_UP, PADEV_REPEAT);
    press(PADEV_UP, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.row, 0) << "not above the first";
    for (int i = 0; i < 12; i++) press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.row, 10) << "not past the eleventh";
    EXPECT_EQ(hudRatings.first[1], 0);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudRatingsStep(), 1) << "back to the post-match menu";
    EXPECT_FALSE(hudRatings.open);
    press(PADEV_UP, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.row, 10) << "the keys went with the list";
    // Opened again, the list comes back where it was.
    ASSERT_EQ(hudRatingsStep(), 0);
    EXPECT_EQ(hudRatings.side, 1);
    EXPECT_EQ(hudRatings.row, 10);
}

// Side 0 with two substitutes who played: 13 names, two more than the rows.
TEST_F(RatingsRun, ALongSideScrollsWithItsBarAndAShortOneHasNone) {
    for (int k = 0; k < 2; k++) {
        const int in = 12 + k, out = 3 + k;
        mtTeamBlock[0].subs[k].in = uint8_t(in), mtTeamBlock[0].subs[k].out = uint8_t(out);
        mtTeamBlock[0].subs[k].extra[0] = uint8_t(60 + k);
        PlayerMatchRecord* r = recGetTeamPlayers(0);
        for (int i = 0; i < REC_PLAYER_RECORDS; i++)
            if (r[i].slot == 255) {
                r[i].slot = uint8_t(in);
                r[i].flag[0] = 0;
                r[i].minuteOn = uint8_t(60 + k);
                r[i].minuteLeft = 255;
                recSetSlotStats(0, in, i);
                break;
            }
    }
    mtSubsDone[0] = 2;
    ASSERT_EQ(hudRatingsStep(), 0);
    ASSERT_EQ(hudRatings.order.count[0], 13);
    ASSERT_NE(hudRatingsBar(0), nullptr);
    EXPECT_EQ(hudRatingsBar(1), nullptr) << "eleven fit: no bar";
    Widget2D* bar = hudRatingsBar(0);
    EXPECT_FLOAT_EQ(bar->fraction, 0.0f) << "the list at its top";
    // The bar stands beside side 0's names, as tall as the eleven rows.
    const MatchMenuItem& top = hudRatings.items[hudRatingPart(0, 0, HUD_RATE_NAME)];
    float name[4];
    ASSERT_TRUE(sprLayoutGetTextPartRect(top.part->owner, top.part->id, name));
    EXPECT_LT(bar->rect[0], name[0]);
    EXPECT_GT(bar->rect[3], 10 * name[3]);
    for (int i = 0; i < 11; i++) press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.first[0], 1);
    EXPECT_FLOAT_EQ(bar->fraction, 0.5f) << "one of the two hidden rows passed";
    press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.first[0], 2);
    EXPECT_FLOAT_EQ(bar->fraction, 1.0f);
    press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(hudRatings.first[0], 2) << "not past the last player";
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    ASSERT_EQ(hudRatingsStep(), 1);
    EXPECT_EQ(hudRatingsBar(0), nullptr) << "the bar went with the list";
}

// The comment on the cursor player: one that fits stands still; a wider one
// waits two seconds, then runs left a unit a frame with its repeat behind
// it, round again after its width and the gap.
TEST_F(RatingsRun, AWideCommentRunsThroughItsBoxAfterADelay) {
    for (uint32_t side = 0; side < 2; side++)
        for (int pos = 0; pos <= 10; pos++) {
            mtTeamBlock[side].roster[pos] = uint8_t(pos);
            mtSquadRecord(side, uint32_t(pos))->usable = 1;
        }
    ASSERT_EQ(hudStatsBuild(), 0);
    PlayerStatsTable* t = hudStatsBuildPlayers();
    ASSERT_NE(t, nullptr);
    t->count[0] = t->count[1] = 11;
    t->players[0][0].grade = 1;
    PeriodEndOutcome = RES_OUTCOME_NONE;
    MatchFrameRate = 50;
    ASSERT_EQ(hudRatingsStep(), 0);
    RatingsComment& c = hudRatings.comment;
    ASSERT_NE(c.labels[0], nullptr);
    ASSERT_GT(c.width, 0.0f);
    ASSERT_LT(c.width, c.box[2]) << "the pack's comment fits the full box";
    EXPECT_EQ(c.labels[1], nullptr) << "no repeat for a comment that fits";
    const float x0 = c.labels[0]->rect[0];
    EXPECT_FLOAT_EQ(x0, c.box[0]) << "it starts at the box's left edge";
    for (int f = 0; f < 200; f++) taskRunUpdateList();
    EXPECT_FLOAT_EQ(c.labels[0]->rect[0], x0) << "a comment that fits stays";
    // The same comment in a box narrower than it.
    const float width = c.width;
    c.box[2] = width / 2;
    hudRatingsComment();
    ASSERT_NE(c.labels[1], nullptr);
    EXPECT_FLOAT_EQ(c.labels[1]->rect[0], c.box[0] + width + HUD_COMMENT_GAP) << "the repeat one width and the gap behind";
    EXPECT_EQ(c.delay, 100) << "two seconds at 50 frames";
    for (int f = 0; f < 100; f++) taskRunUpdateList();
    EXPECT_FLOAT_EQ(c.labels[0]->rect[0], c.box[0]) << "still through the delay";
    taskRunUpdateList();
    EXPECT_FLOAT_EQ(c.labels[0]->rect[0], c.box[0] - 1.0f);
    // A lap is the width and the gap: the move that would pass it starts the
    // comment over at the box's edge (less what the lap left over).
    const int lap = int(width + HUD_COMMENT_GAP);
    for (int f = 2; f < lap; f++) taskRunUpdateList();
    EXPECT_FLOAT_EQ(c.labels[0]->rect[0], c.box[0] - float(lap - 1));
    taskRunUpdateList();
    const float over = width + HUD_COMMENT_GAP - float(lap);
    EXPECT_NEAR(c.labels[0]->rect[0], c.box[0] + over, 0.01f) << "round again after a lap";
    EXPECT_NEAR(c.labels[1]->rect[0] - c.labels[0]->rect[0], width + HUD_COMMENT_GAP, 0.01f);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    ASSERT_EQ(hudRatingsStep(), 1);
    EXPECT_EQ(hudRatings.comment.task, nullptr);
    MatchFrameRate = 60;
    hudStatsRelease();
}

}  // namespace

// With name pictures each row's player is his picture: side 0's at the
// start of its name part, side 1's at its end, the card mark at the part's
// other end; the cursor row's picture takes the cursor's white, the others
// black, and the picture follows the cursor.
TEST_F(RatingsRun, NamePicturesStandAtTheirSidesEdgeInTheRowsColour) {
    ASSERT_EQ(hudSquadNamesCreate(), 1);
    ASSERT_EQ(hudRatingsStep(), 0);
    ASSERT_TRUE(hudRatings.open);
    auto rectOf = [](int row, int side, float r[4]) {
        const MatchMenuItem& part = hudRatings.items[hudRatingPart(row, side, HUD_RATE_NAME)];
        ASSERT_TRUE(sprLayoutGetTextPartRect(part.part->owner, part.part->id, r));
    };
    float r0[4], r1[4];
    rectOf(2, 0, r0);
    rectOf(2, 1, r1);
    const Sprite2D* arden = hudRatings.names[0][2];
    const Sprite2D* morrow = hudRatings.names[1][2];
    ASSERT_NE(arden, nullptr);
    ASSERT_NE(morrow, nullptr);
    EXPECT_EQ(arden->visible, 1);
    EXPECT_EQ(arden->texture, sprTexFind(hudSquadName(0, 2)->textureId));
    EXPECT_FLOAT_EQ(arden->position.x + arden->corners[0].x, r0[0]) << "side 0's at the start";
    EXPECT_EQ(at(2, 0, HUD_RATE_NAME), "Y") << "his card beside the picture";
    EXPECT_EQ(morrow->texture, sprTexFind(hudSquadName(1, 2)->textureId));
    EXPECT_FLOAT_EQ(morrow->position.x + morrow->corners[3].x, r1[0] + r1[2]) << "side 1's at the end";
    EXPECT_EQ(at(2, 1, HUD_RATE_NAME), " ");
    EXPECT_EQ(hudRatings.names[0][0]->colours[0][0], 255) << "the cursor row in white";
    EXPECT_EQ(arden->colours[0][0], 0) << "the others in black";
    press(PADEV_DOWN, PADEV_REPEAT);
    press(PADEV_DOWN, PADEV_REPEAT);
    EXPECT_EQ(arden->colours[0][0], 255) << "the cursor came onto him";
    EXPECT_EQ(hudRatings.names[0][0]->colours[0][0], 0);
    hudRatingsClose();
    EXPECT_EQ(hudRatings.nameGroup, nullptr) << "the pictures went with the list";
    hudSquadListsDestroy();
}
