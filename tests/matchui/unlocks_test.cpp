// What play earns, kept in the system settings block: unlock flags, special
// players, extra teams, the awards given and the points; the grant both
// pop-ups share, the competition win, and the two pop-ups' timing and place.
#include "matchui/unlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/dbtest.h"
#include "database/tables.h"
#include "matchui/awardpopup.h"
#include "modes/competition/competition.h"
#include "net/transport/transport.h"
#include "runtime/memory.h"
#include "runtime/view.h"
#include "support/fixturefont.h"
#include "support/textpackfile.h"
#include "support/reset.h"
#include "ui/dialog.h"
#include "ui/font.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace {

// The block pointer is a process-wide global, so it is swapped for a local buffer and put back on
// the last line. The checks are all EXPECT, which carry on after a failure, so the restore is
// reached either way.
TEST(Unlocks, EachFlagReadsItsOwnBitOfTheUnlockWord) {
    uint8_t* saved = dbBlocks.block[0];
    static uint8_t block0[1024];
    dbBlocks.block[0] = block0;
    struct Case {
        int flag;
        int bit;
    };
    // Flag n and its bit in the word, as the save data keeps them.
    const Case kCases[] = {{0, 16}, {1, 17}, {2, 10}, {4, 5}, {5, 0}, {6, 1}, {7, 3}, {8, 2},
                           {9, 9},  {11, 6}, {13, 4}, {14, 12}, {17, 15}};
    // The bit is written straight into the block's bytes, not through the setter, so the reader is
    // tested alone. Flag 2 at bit 10, for example, is byte 1 with value 4. Running f from -1 to 18
    // proves that the other flags stay off and that both neighbours of the range answer 0.
    for (const Case& c : kCases) {
        std::memset(block0, 0, sizeof block0);
        block0[c.bit / 8] = uint8_t(1 << (c.bit % 8));
        for (int f = -1; f <= 18; f++) EXPECT_EQ(mmIsExtraUnlocked(f), f == c.flag ? 1 : 0) << "bit " << c.bit << " flag " << f;
    }
    // Every bit set: flags 0..17 on, anything outside them off.
    std::memset(block0, 0xff, 4);
    for (int f = 0; f < 18; f++) EXPECT_EQ(mmIsExtraUnlocked(f), 1) << f;
    EXPECT_EQ(mmIsExtraUnlocked(18), 0);
    EXPECT_EQ(mmIsExtraUnlocked(-1), 0);
    dbBlocks.block[0] = nullptr;
    EXPECT_EQ(mmIsExtraUnlocked(5), 0) << "no system data: nothing unlocked";
    dbBlocks.block[0] = saved;
}

// Runs the grant and pop-up code against a started database whose unlock record is blank. With the
// notice field at 0 the pop-ups finish in their first call, so a test that wants to see a dialog
// must first turn the notice on through setPoints.
class UnlocksRun : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so no test runs without a system block
    // or the menu font. The blank record is written after the database starts, because it goes
    // into that database's system block.
    void SetUp() override {
        c9Reset();
        memInit();
        mnCoreInit();
        ASSERT_GT(startDatabase(nullptr), 0);
        ASSERT_NE(dbGetSystemBlock0(), nullptr);
        SystemUnlocks blank{};
        ASSERT_TRUE(mmUnlocksWrite(blank));
        ASSERT_TRUE(fixture::menuTextWithLatinFont());
        sysSetVideoMode(0, 0);
        AwardPopup = AwardPopupState{};
    }
    // The pop-up, competition type, network flag and video mode are globals that outlive the
    // fixture. A test may therefore end with a pop-up still open or a type still set.
    void TearDown() override {
        mmAwardPopupCancel();
        cmpInterimSetCompType(0);
        netInterimSetActive(0);
        sysSetVideoMode(0, 0);
    }
    // Returns a copy taken at the time of the call, zeroed beforehand. It does not follow later
    // grants, so tests call it again after each change.
    static SystemUnlocks read() {
        SystemUnlocks u{};
        mmUnlocksRead(&u);
        return u;
    }
    // Reads the record, changes two fields and writes it whole, which keeps the flags, teams and
    // awards a test has already set.
    static void setPoints(int32_t points, uint32_t notice) {
        SystemUnlocks u = read();
        u.points = points;
        u.pointsNotice = notice;
        mmUnlocksWrite(u);
    }
};

// Pins byte offsets, since the record is saved data and moving a field would misread existing
// saves. The words are put together from single bytes, lowest first, so the check does not depend
// on the host's byte order. Player 33 is word 33 / 32 = 1, bit 1. Team 59 is bit 59 - 57 = 2.
// Award 70 is word 2, bit 6.
TEST_F(UnlocksRun, TheRecordsLieAtTheStartOfTheSystemBlockInTheirOrder) {
    mmSetExtraUnlocked(0, 1);
    mmSetSpecialPlayer(33);
    mmSetExtraTeamUnlocked(59);
    mmAwardMarkGiven(70);
    setPoints(12345, 1);
    const uint8_t* b = dbGetSystemBlock0();
    auto word = [b](int at) { return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24; };
    EXPECT_EQ(word(0), 1u << 16) << "flag 0 is bit 16 of the unlock word";
    EXPECT_EQ(word(4 + 4), 1u << 1) << "special player 33: second word, bit 1";
    EXPECT_EQ(word(20), 1u << 2) << "extra team 59";
    EXPECT_EQ(word(28 + 8), 1u << 6) << "award 70: third word, bit 6";
    EXPECT_EQ(word(44), 12345u);
    EXPECT_EQ(word(52), 1u);
}

TEST_F(UnlocksRun, FlagsTeamsAndPlayersSetAndReadBack) {
    // Each flag's own bit: setting one sets no other.
    const uint8_t bits[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
    // The record is blanked in each round so that the whole word can be compared with a single
    // bit. Without that the flags would pile up and a setter touching a neighbour's bit could go
    // unseen.
    for (int n = 0; n < 18; n++) {
        SystemUnlocks blank{};
        mmUnlocksWrite(blank);
        mmSetExtraUnlocked(n, 1);
        EXPECT_EQ(read().unlockWord, 1u << bits[n]) << "flag " << n;
        EXPECT_EQ(mmIsExtraUnlocked(n), 1);
    }
    // Flag 17 is still on from the last round of the loop, so this also shows that a value with
    // bit 0 clear turns a set flag off.
    mmSetExtraUnlocked(17, 2);
    EXPECT_EQ(mmIsExtraUnlocked(17), 0) << "only bit 0 of the value counts";
    const uint32_t before = read().unlockWord;
    mmSetExtraUnlocked(18, 1);
    mmSetExtraUnlocked(-1, 1);
    EXPECT_EQ(read().unlockWord, before);
    EXPECT_EQ(mmIsExtraUnlocked(18), 0);

    // The two numbers directly outside the range are tried while the team word is still 0, so a
    // stray bit from either would show.
    for (uint32_t team : {56u, 64u}) mmSetExtraTeamUnlocked(team);
    EXPECT_EQ(read().extraTeams, 0u) << "only 57..63 are extra teams";
    mmSetExtraTeamUnlocked(57);
    mmSetExtraTeamUnlocked(63);
    EXPECT_EQ(mmIsExtraTeamUnlocked(57), 1);
    EXPECT_EQ(mmIsExtraTeamUnlocked(63), 1);
    EXPECT_EQ(mmIsExtraTeamUnlocked(58), 0);
    EXPECT_EQ(mmIsExtraTeamUnlocked(56), 0);
    netInterimSetActive(1);
    EXPECT_EQ(mmIsExtraTeamUnlocked(57), 0) << "never during a network match";
    netInterimSetActive(0);

    // Player 127 is the last bit of the four words at bytes 4 to 19. A bit for 128 would fall into
    // the next word, at byte 20, which holds the extra teams.
    mmSetSpecialPlayer(127);
    mmSetSpecialPlayer(128);
    EXPECT_EQ(mmHasSpecialPlayer(127), 1);
    EXPECT_EQ(mmHasSpecialPlayer(126), 0);
    EXPECT_EQ(mmHasSpecialPlayer(128), 0);
}

// The total of 153 is 128 special players, 7 extra teams (57 to 63) and 18 unlock flags. Two
// players, one team and three flags make 6. During a network match the team drops out of the count
// while the divisor stays 153.
TEST_F(UnlocksRun, CollectionCountsEveryBoughtItemOfTheHundredAndFiftyThree) {
    EXPECT_FLOAT_EQ(mmCollectionProgress(), 0.0f);
    mmSetSpecialPlayer(0);
    mmSetSpecialPlayer(100);
    mmSetExtraTeamUnlocked(60);
    for (int n : {1, 5, 17}) mmSetExtraUnlocked(n, 1);
    EXPECT_NEAR(mmCollectionProgress(), 6.0f / 153.0f, 1e-6f);
    netInterimSetActive(1);
    EXPECT_NEAR(mmCollectionProgress(), 5.0f / 153.0f, 1e-6f) << "the extra team is not available online";
}

// The total is carried through the whole test: 2000 for kind 3, three match awards of 50 to 2150,
// then 8000 for kind 5 to 10150. Reordering the grants changes the later expected values.
TEST_F(UnlocksRun, AwardsAddTheirPointsOnceExceptTheMatchAwardAndStopAtTheMost) {
    EXPECT_EQ(AwardPoints[0], 5000);
    EXPECT_EQ(AwardPoints[18], 50);
    EXPECT_EQ(AwardPoints[23], 400) << "the fifth tier of the first group";
    EXPECT_EQ(AwardPoints[58], 400);
    EXPECT_EQ(AwardPoints[59], 1000);
    EXPECT_EQ(AwardPoints[73], 2000);
    EXPECT_EQ(AwardPoints[74], 4000);
    EXPECT_EQ(AwardPoints[75], 0);
    // Silent: both pop-ups answer done at once, and the points have changed.
    EXPECT_EQ(mmAwardPopupFull(3, 0.1f, 0.1f), 1u);
    EXPECT_EQ(read().points, 2000);
    EXPECT_EQ(mmAwardIsNew(3), 0);
    EXPECT_EQ(mmAwardPopupFull(3, 0.1f, 0.1f), 1u);
    EXPECT_EQ(read().points, 2000) << "a kind is granted once through the full pop-up";
    for (int i = 0; i < 3; i++) EXPECT_EQ(mmAwardPopupFull(MM_AWARD_MATCH, 0.1f, 0.1f), 1u);
    EXPECT_EQ(read().points, 2150) << "the match award again and again";
    EXPECT_EQ(mmAwardIsNew(MM_AWARD_MATCH), 1);
    EXPECT_EQ(read().awardsGiven[0] & (1u << MM_AWARD_MATCH), 0u) << "and never recorded";
    const float rect[4] = {110, 135, 130, 50};
    // Kind 5 is still new afterwards, so a caller of the simple pop-up has to test and mark the
    // kind itself if it must be granted only once.
    EXPECT_EQ(mmAwardPopupSimple(5, rect), 1u) << "the simple pop-up does not test or mark";
    EXPECT_EQ(read().points, 10150);
    EXPECT_EQ(mmAwardIsNew(5), 1);
    EXPECT_EQ(mmAwardPopupFull(MM_AWARD_NONE, 0.1f, 0.1f), 1u);
    EXPECT_EQ(read().points, 10150);

    // Kind 0 has not been given yet in this test, so it is really granted: 99990 + 5000 would be
    // 104990, and the total is cut to the limit.
    setPoints(99990, 0);
    mmAwardPopupFull(0, 0.1f, 0.1f);
    EXPECT_EQ(read().points, MM_POINTS_MOST);
    setPoints(MM_POINTS_MOST, 1);  // even with the notice on: nothing, not even a pop-up
    EXPECT_EQ(mmAwardPopupFull(MM_AWARD_MATCH, 0.1f, 0.1f), 1u);
    EXPECT_EQ(AwardPopup.dialog, nullptr);
}

// The wins word and the points build up over the calls. Type 5 sets 0x20 without points, type 9
// adds bit 0x1 and 3000, and type 7 adds 5000 with no bit. The second win of type 7 finds award 0
// already given. Type 45 then adds 0x4000000 to the two earlier bits.
TEST_F(UnlocksRun, ACompetitionWinGrantsItsAwardAndSetsItsBit) {
    cmpInterimSetCompType(5);
    EXPECT_EQ(mmAwardCompetitionWin(), 1);
    EXPECT_EQ(read().competitionWins, 0x20u) << "types 5, 6 and 8 set their bit at once";
    EXPECT_EQ(read().points, 0);
    cmpInterimSetCompType(9);
    EXPECT_EQ(mmAwardCompetitionWin(), 1);
    EXPECT_EQ(read().competitionWins, 0x21u);
    EXPECT_EQ(read().points, 3000) << "type 9: award 13";
    cmpInterimSetCompType(7);
    EXPECT_EQ(mmAwardCompetitionWin(), 1);
    EXPECT_EQ(read().points, 8000) << "a type of no entry of its own: award 0";
    EXPECT_EQ(read().competitionWins, 0x21u) << "and no bit";
    EXPECT_EQ(mmAwardCompetitionWin(), 1);
    EXPECT_EQ(read().points, 8000) << "award 0 only the first time";
    cmpInterimSetCompType(45);
    EXPECT_EQ(mmAwardCompetitionWin(), 1);
    EXPECT_EQ(read().competitionWins, 0x4000021u);
}

TEST_F(UnlocksRun, EachCompetitionTypeGivesItsOwnAwardAndWinBit) {
    struct Case {
        int type, kind;
        uint32_t bit;
    };
    // Types may share an entry: 11 and 13 both give award 6 with bit 0x40, 12 and 14 both give
    // award 67. Type 28 has award 0 with a bit of its own, while 0, 16 and 46 fall back to award 0
    // and set no bit.
    const Case cases[] = {
        {2, 15, 0x4},        {3, 16, 0x8},        {4, 17, 0x10},        {9, 13, 0x1},        {10, 14, 0x2},
        {11, 6, 0x40},       {13, 6, 0x40},       {12, 67, 0x80000},    {14, 67, 0x80000},   {15, 10, 0x400},
        {17, 71, 0x100000},  {18, 7, 0x80},       {19, 68, 0x200000},   {20, 12, 0x1000},    {21, 73, 0x2000000},
        {22, 9, 0x200},      {23, 70, 0x800000},  {24, 8, 0x100},       {25, 69, 0x400000},  {26, 11, 0x800},
        {27, 72, 0x1000000}, {28, 0, 0x8000},     {29, 2, 0x10000},     {32, 1, 0x2000},     {33, 3, 0x4000},
        {38, 5, 0x40000},    {39, 4, 0x20000},    {45, 74, 0x4000000},  {0, 0, 0},           {16, 0, 0},
        {46, 0, 0},
    };
    // A blank record for each type is needed because several rows share an award, and a kind
    // already given would add no points the second time.
    for (const Case& c : cases) {
        SystemUnlocks blank{};
        mmUnlocksWrite(blank);
        cmpInterimSetCompType(c.type);
        EXPECT_EQ(mmAwardCompetitionWin(), 1) << "type " << c.type;
        const SystemUnlocks u = read();
        EXPECT_EQ(u.competitionWins, c.bit) << "type " << c.type;
        EXPECT_EQ(u.points, AwardPoints[c.kind]) << "type " << c.type;
        // Checks every kind, so a win that marks a second award fails too. Kind 67 is looked up in
        // word 67 >> 5 = 2 at bit 67 & 31 = 3.
        for (int k = 0; k < MM_AWARD_KINDS; k++)
            EXPECT_EQ((u.awardsGiven[k >> 5] >> (k & 31)) & 1, k == c.kind ? 1u : 0u) << "type " << c.type << " kind " << k;
    }
}

TEST_F(UnlocksRun, WithTheNoticeOnThePopUpsShowTheChangeAndCloseInTime) {
    struct Case {
        uint32_t rate;
        bool full;
        int calls;  // calls until the pop-up answers done, its first one included
    };
    // Leaving two calls off each count gives 300 against 250 and 240 against 200, so rate 1 takes
    // five sixths of the calls of rate 0 in both pop-ups.
    for (const Case c : {Case{0, false, 302}, Case{1, false, 252}, Case{0, true, 242}, Case{1, true, 202}}) {
        SCOPED_TRACE(testing::Message() << (c.full ? "full" : "simple") << " at rate " << c.rate);
        sysSetVideoMode(c.rate, 0);
        setPoints(100, 1);
        const float rect[4] = {110, 200, 130, 50};
        int calls = 0;
        uint32_t done = 0;
        // The limit of 1000 keeps a pop-up that never answers done from hanging the run; the count
        // comparison below then reports it.
        while (!done && calls < 1000) {
            done = c.full ? mmAwardPopupFull(MM_AWARD_MATCH, 0.1f, 0.1f) : mmAwardPopupSimple(MM_AWARD_MATCH, rect);
            calls++;
            if (calls == 1) {
                EXPECT_EQ(done, 0u);
                EXPECT_NE(AwardPopup.dialog, nullptr);
                EXPECT_EQ(read().points, 150) << "the points change on the first call";
            }
        }
        EXPECT_EQ(calls, c.calls);
        // The next case starts on the same global state without a new SetUp, so a finished pop-up
        // must have dropped its dialog and gone back to step 0 by itself.
        EXPECT_EQ(AwardPopup.dialog, nullptr);
        EXPECT_EQ(AwardPopup.step, 0);
    }
}

TEST_F(UnlocksRun, TheSimplePopUpSlidesUpToItsLineAndTheFullOneCentres) {
    setPoints(0, 1);
    const float low[4] = {110, 200, 130, 50};
    // This call opens the pop-up at 200 without moving it. The five that follow take it to 200 - 5
    // * 10 = 150, and the next ten stop it at 136, because the second of them would pass the line
    // at 130.
    mmAwardPopupSimple(MM_AWARD_MATCH, low);
    for (int f = 0; f < 5; f++) mmAwardPopupSimple(MM_AWARD_MATCH, low);
    EXPECT_FLOAT_EQ(AwardPopup.pos[1], 150.0f) << "ten a frame";
    for (int f = 0; f < 10; f++) mmAwardPopupSimple(MM_AWARD_MATCH, low);
    EXPECT_FLOAT_EQ(AwardPopup.pos[1], 136.0f) << "never above 136";
    // Cancelling lets the next call open a fresh pop-up at its own rectangle; otherwise it would
    // carry on with the one already showing.
    mmAwardPopupCancel();
    EXPECT_EQ(AwardPopup.dialog, nullptr);
    EXPECT_EQ(AwardPopup.step, 0);

    const float high[4] = {110, 130, 130, 50};
    for (int f = 0; f < 10; f++) mmAwardPopupSimple(MM_AWARD_MATCH, high);
    EXPECT_FLOAT_EQ(AwardPopup.pos[1], 130.0f) << "placed above the line, it stays";
    mmAwardPopupCancel();

    // The y of 100 is ignored here: a single 0.1 replaces both coordinates. With two ordinary
    // numbers, as in the last call, the position is taken as given.
    mmAwardPopupFull(MM_AWARD_MATCH, 0.1f, 100.0f);
    EXPECT_FLOAT_EQ(AwardPopup.pos[0], -210.0f) << "one coordinate of 0.1 asks for the centre";
    EXPECT_FLOAT_EQ(AwardPopup.pos[1], -80.0f);
    mmAwardPopupCancel();
    mmAwardPopupFull(MM_AWARD_MATCH, 20.0f, 100.0f);
    EXPECT_FLOAT_EQ(AwardPopup.pos[0], 20.0f);
    EXPECT_FLOAT_EQ(AwardPopup.pos[1], 100.0f);
}

TEST(AwardPoints, TheGradedGroupsAndTheFlatRunsHoldTheirValues) {
    const int16_t first[19] = {5000, 2500, 3000, 2000, 5000, 8000, 1500, 3000, 3000, 3000,
                               3000, 3000, 3000, 3000, 1500, 1500, 1500, 1500, 50};
    for (int k = 0; k < 19; k++) EXPECT_EQ(AwardPoints[k], first[k]) << "kind " << k;
    const int16_t tiers[5] = {10, 50, 100, 200, 400};
    // Kinds 19 to 58 are eight groups of five tiers. Kind 37, for example, is (37 - 19) % 5 = 3,
    // the fourth tier, worth 200.
    for (int k = 19; k <= 58; k++) EXPECT_EQ(AwardPoints[k], tiers[(k - 19) % 5]) << "kind " << k;
    for (int k = 59; k <= 67; k++) EXPECT_EQ(AwardPoints[k], 1000) << "kind " << k;
    for (int k = 68; k <= 73; k++) EXPECT_EQ(AwardPoints[k], 2000) << "kind " << k;
    EXPECT_EQ(AwardPoints[74], 4000);
    EXPECT_EQ(AwardPoints[75], 0);
}

// The pack supplies text group 0x2d, whose item numbers are the low halves of the title ids. A
// graded kind takes item 0x29 + (kind - 19) / 5 and a tier numeral from 0x31 on. Kind 58 gives
// item 0x30, "Caps", and tier 39 % 5 = 4, "V".
TEST_F(UnlocksRun, TheFullPopUpsTitleNamesItsAwardAndTier) {
    std::vector<fixture::Item> items = {{0x02, 0, "pts"}, {0x44, 0, "Winner:"}, {0x39, 0, "Top Scorer"},
                                        {0x29, 0, "Goals"},  {0x2a, 0, "Wins"},  {0x30, 0, "Caps"}};
    const char* tiers[5] = {"I", "II", "III", "IV", "V"};
    for (int t = 0; t < 5; t++) items.push_back({uint16_t(0x31 + t), 0, tiers[t]});
    const PackBytes pack = fixture::packFile({fixture::groupFile(0x2d, items)});
    ASSERT_NE(sprResPackRegister(0x1077a, pack.data(), uint32_t(pack.size()), memGetCurrentHeap()), nullptr);
    struct Case {
        int kind;
        std::string want;
    };
    // The competition names are read from the database, so the test holds whatever names it
    // carries. A null name becomes an empty string, because building a std::string from null is
    // undefined.
    const std::string custom1 = dbGetCustomNameText2(1) ? dbGetCustomNameText2(1) : "";
    const std::string custom27 = dbGetCustomNameText2(27) ? dbGetCustomNameText2(27) : "";
    const std::string custom11 = dbGetCustomNameText2(11) ? dbGetCustomNameText2(11) : "";
    for (const Case& c : {Case{2, "Top Scorer"}, Case{19, "Goals I"}, Case{23, "Goals V"}, Case{24, "Wins I"},
                          Case{58, "Caps V"}, Case{7, "Winner: " + custom1}, Case{5, "Winner: " + custom27},
                          Case{67, "Winner: " + custom11}, Case{0, "Winner: "}, Case{75, ""}}) {
        char out[128];
        mmAwardTitleText(c.kind, out, sizeof out);
        EXPECT_EQ(std::string(out), c.want) << "kind " << c.kind;
    }
    // The page shows it: title, the award, the total's label and the points before.
    setPoints(40, 1);
    // The first call answers 0 because the notice is on, yet the 50 points of the second tier are
    // already stored, 40 + 50 = 90, while the page is open.
    ASSERT_EQ(mmAwardPopupFull(20, 0.1f, 0.1f), 0u);
    EXPECT_EQ(read().points, 90);
    sprResPackReset();
}

// Needs no fixture, as the lookup returns ids and not text. The five tiers of a group share one
// id: kinds 19 and 23 both give 0x2d0029. Kinds 0 and 67 answer 0 here although the test above
// gets a "Winner:" title for them, so 0 does not mean that a kind has no title.
TEST(AwardTitles, KindsWithoutAComposedTitleTakeTheTables) {
    struct Case {
        int kind;
        uint32_t title;
    };
    for (const Case c : {Case{2, 0x2d0039}, Case{3, 0x2d003a}, Case{18, 0x2d0028}, Case{19, 0x2d0029},
                         Case{23, 0x2d0029}, Case{24, 0x2d002a}, Case{58, 0x2d0030}, Case{59, 0x2d0045},
                         Case{66, 0x2d0045}, Case{74, 0x2d0024}, Case{75, 0}, Case{0, 0}, Case{67, 0}})
        EXPECT_EQ(mmAwardTitle(c.kind), c.title) << "kind " << c.kind;
}

}  // namespace
