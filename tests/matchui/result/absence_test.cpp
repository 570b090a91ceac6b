// The absence report before the post-match menu and, online, the points
// panel under the score board: both over the generated result layouts.
#include "matchui/result/absence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/control/padcontrol.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/scenes/programs/periodendscene.h"
#include "match/teamai/absence.h"
#include "matchui/menupages.h"
#include "matchui/result/pointspanel.h"
#include "matchui/result/restask.h"
#include "matchui/result/resultview.h"
#include "net/online/online.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "support/fixturefont.h"
#include "support/menudata.h"
#include "support/reset.h"
#include "ui/dialog.h"
#include "ui/layout.h"
#include "ui/menufileid.h"
#include "ui/padev.h"
#include "ui/text.h"
#include "ui/textpack.h"
#include "ui/ui.h"
#include "uigen.h"

namespace {

// Runs the absence report and the online points panel frame by frame over the generated layouts,
// and checks the packed send code and the counting step by themselves. The fixture builds heap,
// fonts, layouts and text packs in that order, then clears the module state the tests share. A
// report test calls the step function and runs the task list in turn, because keys reach the
// dialog through the task update. The points tests step the panel directly and feed it the change
// through a callback. After each test the count of live layouts must be back where it began.
class ResultLayouts : public ::testing::Test {
protected:
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        ASSERT_TRUE(c9MenuLayoutsRegister({HUD_RESULT_LAYOUT, HUD_RESULT_LAYOUT_ONLINE}));
        packs.clear();
        const int rows[] = {1, 3, 11, 13};  // 3: the line of kinds 1 and 4
        // Registration below is given raw pointers into these bytes, so they are kept in a member
        // that outlives the test body; TearDown resets the registry before the member is
        // destroyed.
        for (int row : rows) packs.push_back(uiTextPack(row, 0));
        for (size_t i = 0; i < packs.size(); i++)
            ASSERT_TRUE(sprResPackRegister(mnLangFileId(rows[i]), packs[i].data(), uint32_t(packs[i].size()),
                                           memGetCurrentHeap()));
        mpMenuPagesReset();
        mnPageReset();
        hudResultReset();
        plPadControlReset();
        PadControlRecords[0].padSlot = 0;
        PadControlRecords[0].team = 0;
        PeriodEndOutcome = RES_OUTCOME_NONE;  // full time
        // Taken last, so the layouts live after the setup are part of the baseline and only what a
        // test opens is counted against it.
        layoutsBefore = sprLayoutLiveCount();
    }
    void TearDown() override {
        // The resets come before the count: a test may end with its panel still up, as the one for
        // a loss of points does, and that panel has to be gone by then.
        hudResultReset();
        netInterimReset();
        EXPECT_EQ(sprLayoutLiveCount(), layoutsBefore) << "every layout let go";
        sprResPackReset();
    }
    // Sends the event for pad 0 and runs one update, so the effect of the key can be checked right
    // after the call.
    static void press(int button, int kind) {
        mnPadEvSend(0, button, kind);
        taskRunUpdateList();
    }
    // Runs the report until it shows a dialog or ends; the frames it took.
    static int runToDialog(int most = 200) {
        // The step runs before the task update, so 0 means the dialog came up on the very first
        // call. The result is -1 if the report ended without another dialog and the limit itself
        // if neither happened.
        for (int f = 0; f < most; f++) {
            if (hudAbsenceReportStep()) return -1;
            if (hudAbsence.step == HUD_ABSENCE_2_SHOWING) return f;
            taskRunUpdateList();
        }
        return most;
    }
    static std::string itemText(const MatchMenuItem& item) {
        // Both the part and its string may be null; each becomes an empty string, as a std::string
        // must not be built from null.
        const char* s = item.part ? sprTextGetString(sprLayoutPartText(item.part)) : nullptr;
        return s ? s : "";
    }
    static bool itemShown(const MatchMenuItem& item) {
        return item.part && sprTextIsVisible(sprLayoutPartText(item.part));
    }
    std::vector<PackBytes> packs;
    int layoutsBefore = 0;
};

TEST(AbsenceSendCode, SideAndIndexPackedAboveTheFlag) {
    struct Case {
        int side, index;
        uint8_t code;
    };
    // Bit 0 is set in each code, the index sits in bits 2 to 6 and the side in bit 7. Side 1,
    // index 22 gives 0x80 + 0x58 + 0x01 = 0xd9. Values too large are cut to their field: side 3
    // counts as 1, and index 33 as 1, which gives 0x04 + 0x01 = 0x05.
    const Case cases[] = {{0, 0, 0x01}, {1, 0, 0x81}, {0, 22, 0x59}, {1, 22, 0xd9}, {3, 0, 0x81}, {0, 33, 0x05}};
    for (const Case& c : cases) EXPECT_EQ(hudAbsenceSendCode(c.side, c.index), c.code) << c.side << "/" << c.index;
}

TEST_F(ResultLayouts, WithoutAbsencesTheReportEndsAtOnceWithoutADialog) {
    // A healed long absence whose rest is short has a class but a message
    // kind (9) the table does not hold: nothing to tell.
    mtAbsenceOf(mtSquadRecord(0, 4))->absence = AbsenceRecord{4, 3, 5, 1};
    // These two asserts pin the premise: the player does have an absence class, so the silence
    // below comes from the message lookup and not from a player who is simply fit.
    ASSERT_EQ(taiAbsenceStatus(mtSquadRecord(0, 4), 1), 3);
    ASSERT_EQ(taiAbsenceIconId(mtSquadRecord(0, 4), 3), 9);
    EXPECT_EQ(hudAbsenceMessageKind(0, 4, 3), 0);
    // A return of 1 means finished. With nothing to show, opening, searching and freeing the work
    // all happen within this one call.
    EXPECT_EQ(hudAbsenceReportStep(), 1);
    EXPECT_EQ(hudAbsence.dialogsShown, 0u);
    EXPECT_EQ(hudAbsence.work, nullptr) << "the work freed on the last step";
    EXPECT_EQ(hudAbsence.step, HUD_ABSENCE_0_OPEN);
}

// Two injured players: side 1's first and side 0's fourth. Side 0 and side 1
// are visited by turns for each roster index, so side 1's goes first; each
// dialog closes by either key, and the report ends by committing both.
TEST_F(ResultLayouts, EachAbsentPlayerInRosterOrderSidesByTurnsThenCommitted) {
    std::snprintf(mtSquadRecord(1, 0)->name, 44, "%s", "Halloran");
    mtSquadRecord(1, 0)->unavailable = 1;
    mtAbsenceOf(mtSquadRecord(1, 0))->absence = AbsenceRecord{4, 5, 5, 0};  // 180 days: a long one
    // No absence record is set for this player, only the match flag. That alone gives class 1, but
    // a different message kind from the long absence above.
    mtSquadRecord(0, 3)->unavailable = 1;
    ASSERT_EQ(taiAbsenceStatus(mtSquadRecord(0, 3), 1), 1);
    ASSERT_EQ(runToDialog(), 0) << "the first dialog on the first call";
    // The work belongs to the report and is freed on its last step. This pointer holds across both
    // dialogs but must not be read after the closing loop further down.
    AbsenceReportWork* w = hudAbsence.work;
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->shownSide, 1);
    EXPECT_EQ(w->shownSlot, 0);
    EXPECT_EQ(w->shownKind, 3) << "class 1 of a player out for long";
    ASSERT_NE(w->dialog, nullptr);
    // Message kinds count from 1 and 0 means no message, so kind 3 is entry 2 of the table and
    // kind 1 is entry 0.
    EXPECT_EQ(itemText(w->items[0]), sprTextGet(hudAbsenceMessages[2].title));
    EXPECT_EQ(itemText(w->items[1]), sprTextGet(hudAbsenceMessages[2].body));
    ASSERT_NE(w->name, nullptr);
    // The line's text follows the name on its line.
    float nameRect[4];
    Layout2D* box = mnPageLayout(&w->panel, 0);
    ASSERT_TRUE(sprLayoutGetPartRect(box, HUD_ABSENCE_PART_NAME, nameRect));
    const MatchMenuItem& line = w->items[1];
    float lineRect[4];
    ASSERT_TRUE(sprLayoutGetTextPartRect(line.part->owner, line.part->id, lineRect));
    // The line has to begin further right than the name's left edge plus the gap; without the
    // name's own width in the sum it would be drawn over the name.
    EXPECT_GT(lineRect[0], nameRect[0] + HUD_ABSENCE_NAME_GAP) << "the name's width before it";
    EXPECT_EQ(mtSquadRecord(1, 0)->unavailable, 1) << "nothing committed while the report runs";
    for (int f = 0; f < 5; f++) EXPECT_EQ(hudAbsenceReportStep(), 0) << "the dialog waits for a key";

    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    // The key only starts the closing. The report looks for the next player after the window has
    // gone, hence more than zero frames below.
    EXPECT_EQ(hudAbsence.step, HUD_ABSENCE_3_CLOSING);
    ASSERT_GT(runToDialog(), 0) << "the next one once the window has closed";
    EXPECT_EQ(w->shownSide, 0);
    EXPECT_EQ(w->shownSlot, 3);
    EXPECT_EQ(w->shownKind, 1) << "class 1 of a player with no absence to come";
    EXPECT_EQ(itemText(w->items[0]), sprTextGet(hudAbsenceMessages[0].title));
    EXPECT_EQ(hudAbsence.dialogsShown, 2u);

    // The other button and the other event kind this time, so both ways of closing a dialog are
    // covered.
    press(PAD_BUTTON_DECIDE, PADEV_REPEAT);
    int frames = 0;
    // The limit keeps a report that never ends from hanging the run; the assert after the loop
    // then fails instead.
    while (!hudAbsenceReportStep() && frames < 200) {
        taskRunUpdateList();
        frames++;
    }
    ASSERT_LT(frames, 200);
    EXPECT_EQ(hudAbsence.work, nullptr);
    EXPECT_EQ(hudAbsence.dialogsShown, 2u);
    EXPECT_EQ(mtSquadRecord(1, 0)->unavailable, 0) << "committed: the match flag cleared";
    EXPECT_EQ(mtSquadRecord(0, 3)->unavailable, 0);
    press(PAD_BUTTON_CANCEL, PADEV_PRESS);
    EXPECT_EQ(hudAbsence.step, HUD_ABSENCE_0_OPEN) << "the keys went with the report";
}

// Online with the screen's time run out: the first absent player is still
// announced to the peer (event 0x11 with his code), but no dialog opens.
TEST_F(ResultLayouts, OnlineTheReportAnnouncesButShowsNothingOnceTimeIsUp) {
    netInterimReset();
    netInterimSetActive(1);
    mtSquadRecord(1, 5)->unavailable = 1;
    // The raise counter is compared with its value before the call, so the check is for exactly
    // one raise whatever was counted earlier.
    const uint32_t before = netInterimRaises[HUD_ABSENCE_EVENT];
    EXPECT_EQ(hudAbsenceReportStep(), 1);
    EXPECT_EQ(hudAbsence.dialogsShown, 0u);
    EXPECT_EQ(netInterimRaises[HUD_ABSENCE_EVENT], before + 1);
    // For side 1 and index 5 the code is 0x80 + 0x14 + 0x01 = 0x95.
    EXPECT_EQ(netEvents.value[HUD_ABSENCE_EVENT], hudAbsenceSendCode(1, 5));
    EXPECT_EQ(mtSquadRecord(1, 5)->unavailable, 0) << "committed all the same";
}

TEST(PointsCount, ByNineWhileEighteenOrMoreRemainThenByOne) {
    struct Case {
        int32_t shown, target, next;
    };
    // The limit of 18 applies to the distance in either direction: 100 to 82 is 18 away and moves
    // by 9, 100 to 83 is 17 away and moves by 1. A step of 9 therefore leaves at least 9 to go and
    // cannot pass the target, and a value already on its target stays.
    const Case cases[] = {{0, 25, 9},   {9, 25, 10},   {0, 18, 9},   {0, 17, 1},  {7, 7, 7},
                          {100, 95, 99}, {100, 70, 91}, {100, 82, 91}, {100, 83, 99}, {0, -30, -9}};
    for (const Case& c : cases)
        EXPECT_EQ(hudPointsCountStep(c.shown, c.target), c.next) << c.shown << " -> " << c.target;
}

// Stands in for the source of the points change. A value of 0 is taken as not known yet, so a test
// can hold the panel in its asking step until it sets gChange, and gAsked tells how often it was
// asked.
int32_t gChange;
int gAsked;
int32_t changeOf(int) {
    gAsked++;
    return gChange;
}

// +25 at match length 2: the row waits 8 frames, then counts by 9 once and
// by 1 for the remaining 16 frames; the rank went up, so the indicator at
// step 1 blinks for 64 frames while the player is shown.
TEST_F(ResultLayouts, PointsPanelCountsTheChangeAndBlinksAMovedRank) {
    mtMatchLength = 2;
    // The rank goes from the second value to the third, 40 to 31, and a smaller rank is the better
    // one. The struct is handed over by address, so it is withdrawn at the end, before this local
    // goes.
    const OnlPointsInfo info{"Quillon", 40, 31};
    onlInterimSetPointsInfo(0, &info);
    gChange = 0;
    gAsked = 0;
    hudPointsPanelStart(0, 1000, changeOf);
    ASSERT_TRUE(hudPoints.built);
    EXPECT_EQ(itemText(hudPoints.items[HUD_POINTS_NAME]), "Quillon");
    ASSERT_NE(hudPoints.items[HUD_POINTS_NAME].part, nullptr);
    EXPECT_EQ(hudPoints.items[HUD_POINTS_NAME].part->owner, mnPageLayout(&hudPoints.page, 0)) << "a part of the panel";
    // The items hold two rows of four parts: 0 to 3 for player 0, 4 to 7 for player 1. Starting
    // one player must leave the other's row hidden.
    for (int k = 0; k < 4; k++) {
        EXPECT_TRUE(itemShown(hudPoints.items[k])) << "player 0's row " << k;
        EXPECT_FALSE(itemShown(hudPoints.items[4 + k])) << "player 1's row, not started " << k;
    }
    EXPECT_EQ(itemText(hudPoints.items[HUD_POINTS_VALUE]), "1000");
    for (int f = 0; f < 3; f++) hudPointsPanelStep();
    EXPECT_EQ(gAsked, 3) << "asked each frame until the change is known";
    EXPECT_EQ(hudPoints.players[0].step, HUD_POINTS_1_ASK);
    gChange = 25;
    // The first step that gets a nonzero change writes it as a sign and a magnitude in separate
    // parts, and the wait starts from there.
    hudPointsPanelStep();
    EXPECT_EQ(itemText(hudPoints.items[HUD_POINTS_CHANGE]), "25");
    EXPECT_EQ(itemText(hudPoints.items[HUD_POINTS_SIGN]), "+");
    std::vector<int32_t> shown;
    // Only the values from the end of the wait onward are collected: 1000 as the wait ends, 1009
    // after the step of 9, then 1010 to 1025 by ones, 18 in all.
    for (int f = 0; f < 40 && hudPoints.players[0].step != HUD_POINTS_DONE; f++) {
        hudPointsPanelStep();
        if (hudPoints.players[0].step == HUD_POINTS_3_COUNT || hudPoints.players[0].step == HUD_POINTS_DONE)
            shown.push_back(hudPoints.players[0].shown);
        else
            EXPECT_EQ(hudPoints.players[0].shown, 1000) << "still waiting at frame " << f;
    }
    ASSERT_EQ(shown.size(), 18u) << "the wait's last frame and 17 counting frames";
    EXPECT_EQ(shown[0], 1000) << "the wait ends";
    EXPECT_EQ(shown[1], 1009);
    EXPECT_EQ(shown[2], 1010);
    EXPECT_EQ(shown.back(), 1025);
    EXPECT_EQ(itemText(hudPoints.items[HUD_POINTS_VALUE]), "1025");
    // The change runs down as the total runs up, so it reaches 0 on the frame the total reaches
    // 1025.
    EXPECT_EQ(itemText(hudPoints.items[HUD_POINTS_CHANGE]), "0");
    Layout2D* rank = mnPageLayout(&hudPoints.page, 1);
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(sprLayoutGetStep(rank), 1) << "a lower rank value: up";
    int lit = 0;
    // Bit 3 flips every 8 frames, so 64 frames hold four lit and four dark stretches of 8: 32 lit
    // frames.
    for (int f = 0; f < 64; f++) {
        hudPointsPanelStep();
        lit += sprLayoutIsVisible(rank);
    }
    EXPECT_EQ(lit, 32) << "bit 3 of the counter: half the frames";
    EXPECT_EQ(hudPoints.players[0].blink, 0);
    EXPECT_FALSE(sprLayoutIsVisible(rank)) << "hidden once the blinking ends";
    // One call moves both the panel and the rank indicator, which are separate layouts of the same
    // page.
    hudResultViewSetLayer(1);
    EXPECT_EQ(sprLayoutGetLayer(mnPageLayout(&hudPoints.page, 0)), 1);
    EXPECT_EQ(sprLayoutGetLayer(rank), 1);
    hudPointsPanelStop();
    EXPECT_FALSE(hudPoints.built);
    onlInterimSetPointsInfo(0, nullptr);
    mtMatchLength = 0;
}

TEST_F(ResultLayouts, PointsPanelLossCountsDownAndAWorseRankBlinksDown) {
    mtMatchLength = 0;
    const OnlPointsInfo info{nullptr, 12, 15};
    onlInterimSetPointsInfo(1, &info);
    gChange = -20;
    hudPointsPanelStart(1, 300, changeOf);
    EXPECT_EQ(itemText(hudPoints.items[4 + HUD_POINTS_NAME]), " ") << "no name: a blank";
    // The first step already learns the change, since gChange was set before the start. The sign
    // part shows the minus and the change part the bare 20.
    hudPointsPanelStep();
    EXPECT_EQ(itemText(hudPoints.items[4 + HUD_POINTS_SIGN]), "-");
    EXPECT_EQ(itemText(hudPoints.items[4 + HUD_POINTS_CHANGE]), "20");
    // No wait at length 0: one frame to leave it, then 9 once and 11 ones.
    for (int f = 0; f < 12; f++) hudPointsPanelStep();
    EXPECT_EQ(hudPoints.players[1].shown, 281);
    hudPointsPanelStep();
    EXPECT_EQ(hudPoints.players[1].shown, 280);
    EXPECT_EQ(hudPoints.players[1].step, HUD_POINTS_DONE);
    EXPECT_GT(hudPoints.players[1].blink, 0);
    EXPECT_EQ(sprLayoutGetStep(mnPageLayout(&hudPoints.page, 2)), 0) << "a higher rank value: down";
    // Hiding player 1 hides his row and his indicator; player 0's stays.
    const OnlPointsInfo same{"Quillon", 7, 7};
    onlInterimSetPointsInfo(0, &same);
    gChange = 1;
    // Player 0 starts on a panel already built for player 1, whose blinking is still running when
    // he is hidden on the next line.
    hudPointsPanelStart(0, 50, changeOf);
    hudPointsPanelShow(1, 0);
    // Twenty frames are longer than a full blink of 8 lit and 8 dark, so an indicator that ignored
    // the hiding would be caught. They are also enough for player 0 to get his change of 1 and
    // count to 51.
    for (int f = 0; f < 20; f++) {
        hudPointsPanelStep();
        EXPECT_FALSE(sprLayoutIsVisible(mnPageLayout(&hudPoints.page, 2))) << "hidden player, dark indicator " << f;
    }
    for (int k = 0; k < 4; k++) {
        EXPECT_FALSE(itemShown(hudPoints.items[4 + k])) << k;
        EXPECT_TRUE(itemShown(hudPoints.items[k])) << k;
    }
    EXPECT_EQ(hudPoints.players[0].shown, 51);
    EXPECT_EQ(hudPoints.players[0].blink, 0) << "an unchanged rank does not blink";
    EXPECT_FALSE(sprLayoutIsVisible(mnPageLayout(&hudPoints.page, 1)));
    onlInterimSetPointsInfo(0, nullptr);
    onlInterimSetPointsInfo(1, nullptr);
}

}  // namespace
