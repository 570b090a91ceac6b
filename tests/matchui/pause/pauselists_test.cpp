// The 24 pause item lists: counts by index, the shared runs, what variant 1
// adds, the rows without a quit item, and the pause menu reading these rows
// word for word.
#include "matchui/pause/pauselists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "matchui/pause/pausedialog.h"
#include "net/transport/transport.h"
#include "support/reset.h"
#include "ui/pausemenu.h"

namespace {

// Gives the labels of one list in row order, so a comparison checks length and order as well as
// content. The index is used unchecked, so callers stay within 0 to PAUSE_LISTS - 1.
std::vector<uint32_t> labels(int list) {
    const PauseItemListEntry& e = PauseItemListIndex[list];
    std::vector<uint32_t> v;
    for (int i = 0; i < e.count; i++) v.push_back(e.rows[i].label);
    return v;
}

// The range is half open: the first row of the store is inside, and the address just past the last
// row is outside.
bool inStore(const PauseItemRow* r, const PauseItemRow* store, int rows) { return r >= store && r < store + rows; }

TEST(PauseLists, CountsRunsAndStores) {
    // Counts stand in pairs, because a list's number is twice its kind plus its variant. Kind 5
    // sits at 10 and 11, with 16 rows and 17.
    const int kCounts[PAUSE_LISTS] = {12, 13, 13, 14, 12, 13, 5, 6, 5, 6, 16, 17,
                                      10, 10, 9,  9,  16, 17, 9, 9, 10, 10, 10, 10};
    for (int i = 0; i < PAUSE_LISTS; i++) {
        const PauseItemListEntry& e = PauseItemListIndex[i];
        EXPECT_EQ(e.count, kCounts[i]) << "list " << i;
        EXPECT_LE(e.count, PAUSE_ROWS_MOST);
        // Each run lies whole inside one store.
        const bool a = inStore(e.rows, PauseRowStoreA, PAUSE_STORE_A_ROWS) &&
                       inStore(e.rows + e.count - 1, PauseRowStoreA, PAUSE_STORE_A_ROWS);
        // A run is contiguous, so testing its first and last row against the same store covers the
        // rows between. A run with its ends in different stores leaves both a and b false.
        const bool b = inStore(e.rows, PauseRowStoreB, PAUSE_STORE_B_ROWS) &&
                       inStore(e.rows + e.count - 1, PauseRowStoreB, PAUSE_STORE_B_ROWS);
        EXPECT_TRUE(a || b) << "list " << i;
    }
    // These are the even lists of kinds 6, 7, 9, 10 and 11. Comparing pointers is stricter than
    // comparing labels: both variants must read the very same rows, not equal copies. Kind 8 is
    // absent since its two lists differ.
    for (int shared : {12, 14, 18, 20, 22})
        EXPECT_EQ(PauseItemListIndex[shared].rows, PauseItemListIndex[shared + 1].rows) << "list " << shared;
    // No row of either store is left out of every list.
    std::vector<int> usedA(PAUSE_STORE_A_ROWS), usedB(PAUSE_STORE_B_ROWS);
    for (const PauseItemListEntry& e : PauseItemListIndex)
        for (int i = 0; i < e.count; i++) {
            const PauseItemRow* r = e.rows + i;
            // The row's distance from the start of its store is its index there. A row outside
            // store A is counted in store B, which relies on the store check in the loop above.
            if (inStore(r, PauseRowStoreA, PAUSE_STORE_A_ROWS)) usedA[r - PauseRowStoreA] = 1;
            else usedB[r - PauseRowStoreB] = 1;
        }
    // Rows still marked 0 were reached by no list, so a row added to a store without a list that
    // covers it fails here.
    EXPECT_EQ(std::count(usedA.begin(), usedA.end(), 0), 0);
    EXPECT_EQ(std::count(usedB.begin(), usedB.end(), 0), 0);
}

TEST(PauseLists, RowsOfEachList) {
    // List 0 is the base for two others: lists 2 and 4 are built from it below by small edits.
    const std::vector<uint32_t> k0 = {0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021,
                                      0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xc000f};
    EXPECT_EQ(labels(0), k0);
    std::vector<uint32_t> k1 = k0;
    // Inserting at offset 2 puts the new label between 0xc0004 and 0xc001c, which makes 13 rows
    // out of 12. The last label is changed after that.
    k1.insert(k1.begin() + 2, 0xc0007);
    k1.back() = 0xc0018;
    EXPECT_EQ(labels(2), k1) << "a competition match with a team record offers the set-up store";
    std::vector<uint32_t> k2 = k0;
    // List 4 keeps the 12 rows of list 0 and differs in its last label alone.
    k2.back() = 0xc0018;
    EXPECT_EQ(labels(4), k2);
    EXPECT_EQ(labels(6), (std::vector<uint32_t>{0xc000d, 0xc0019, 0xc001b, 0xc001a, 0xc000f}));
    EXPECT_EQ(labels(8), (std::vector<uint32_t>{0xc000d, 0xc0019, 0xc001b, 0xc001a, 0xc0018}));
    const std::vector<uint32_t> k5 = {0xd0004, 0xd0014, 0xd003e, 0xc0004, 0xc001c, 0xd0005, 0xd0025, 0xd000b,
                                      0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xc0018};
    EXPECT_EQ(labels(10), k5);
    std::vector<uint32_t> k8 = k5;
    // List 16 is list 10 with another last label, so the two have 16 rows each.
    k8.back() = 0xd0012;
    EXPECT_EQ(labels(16), k8);
    EXPECT_EQ(labels(12), (std::vector<uint32_t>{0xd0004, 0xd0052, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a,
                                                 0xc0053, 0xd0013, 0xc0018}));
    // Compared with list 12, this one has no 0xc0019 and carries 0xd0012 where that one has
    // 0xd0013, which leaves nine rows.
    EXPECT_EQ(labels(14), (std::vector<uint32_t>{0xd0004, 0xd0052, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053,
                                                 0xd0012, 0xc0018}));
    EXPECT_EQ(labels(18), (std::vector<uint32_t>{0xd0004, 0xd0052, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a,
                                                 0xc0053, 0xd0054}));
    EXPECT_EQ(labels(20), (std::vector<uint32_t>{0xd0004, 0xd0052, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a,
                                                 0xc0053, 0xd0012, 0xc0018}));
    // These are the first ten labels of list 0; its last two, 0xc001d and 0xc000f, have no place
    // here.
    EXPECT_EQ(labels(22), (std::vector<uint32_t>{0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021, 0xf0000,
                                                 0xc001b, 0xc001a, 0xc0053}));
}

// All 24 lists word for word, written out as the pause menu and the item
// screens list them (kind, variant): every row of the one table, the shared
// runs included.
TEST(PauseLists, EveryListWordForWordAsTheMenuAndItsScreensListThem) {
    using W = std::vector<uint32_t>;
    // In these names the number is the kind and a trailing s marks variant 1. A kind whose
    // variants share their rows has one constant.
    const W k0 = {0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xc000f};
    const W k0s = {0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021, 0xf0000,
                   0xc001b, 0xc001a, 0xc0014, 0xc0053, 0xc001d, 0xc000f};
    const W k1 = {0xc000d, 0xc0004, 0xc0007, 0xc001c, 0xb002e, 0xc0019, 0xc0021,
                  0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xc0018};
    const W k1s = {0xc000d, 0xc0004, 0xc0007, 0xc001c, 0xb002e, 0xc0019, 0xc0021,
                   0xf0000, 0xc001b, 0xc001a, 0xc0014, 0xc0053, 0xc001d, 0xc0018};
    const W k2 = {0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xc0018};
    const W k2s = {0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021, 0xf0000,
                   0xc001b, 0xc001a, 0xc0014, 0xc0053, 0xc001d, 0xc0018};
    const W k5 = {0xd0004, 0xd0014, 0xd003e, 0xc0004, 0xc001c, 0xd0005, 0xd0025, 0xd000b,
                  0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xc0018};
    const W k5s = {0xd0004, 0xd0014, 0xd003e, 0xc0004, 0xc001c, 0xd0005, 0xd0025, 0xd000b, 0xc0019,
                   0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0014, 0xc0053, 0xc001d, 0xc0018};
    const W k8 = {0xd0004, 0xd0014, 0xd003e, 0xc0004, 0xc001c, 0xd0005, 0xd0025, 0xd000b,
                  0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xc001d, 0xd0012};
    // Besides the extra 0xc0014 ahead of 0xc0053, this list ends on 0xd0013 where k8 ends on
    // 0xd0012.
    const W k8s = {0xd0004, 0xd0014, 0xd003e, 0xc0004, 0xc001c, 0xd0005, 0xd0025, 0xd000b, 0xc0019,
                   0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0014, 0xc0053, 0xc001d, 0xd0013};
    const W k6 = {0xd0004, 0xd0052, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xd0013, 0xc0018};
    const W k7 = {0xd0004, 0xd0052, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xd0012, 0xc0018};
    const W k9 = {0xd0004, 0xd0052, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xd0054};
    const W k10 = {0xd0004, 0xd0052, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053, 0xd0012, 0xc0018};
    const W k11 = {0xc000d, 0xc0004, 0xc001c, 0xb002e, 0xc0019, 0xc0021, 0xf0000, 0xc001b, 0xc001a, 0xc0053};
    // The order must follow the list number, kind by kind with variant 0 first. Kinds 3 and 4 are
    // written in place, and a shared run such as k6 is entered twice to fill both of its numbers.
    const W kLists[PAUSE_LISTS] = {
        k0, k0s, k1, k1s, k2, k2s,
        {0xc000d, 0xc0019, 0xc001b, 0xc001a, 0xc000f}, {0xc000d, 0xc0019, 0xc001b, 0xc001a, 0xc0014, 0xc000f},
        {0xc000d, 0xc0019, 0xc001b, 0xc001a, 0xc0018}, {0xc000d, 0xc0019, 0xc001b, 0xc001a, 0xc0014, 0xc0018},
        k5, k5s, k6, k6, k7, k7, k8, k8s, k9, k9, k10, k10, k11, k11,
    };
    for (int list = 0; list < PAUSE_LISTS; list++) {
        EXPECT_EQ(labels(list), kLists[list]) << "list " << list << " (kind " << list / 2 << ", variant " << list % 2 << ")";
        // Halving the list number gives the kind and the remainder gives the variant: list 17 is
        // kind 8, variant 1.
        const MnPauseList m = mnPauseItemList(list / 2, list % 2);
        W menu;
        for (int i = 0; i < m.count; i++) menu.push_back(m.items[i].text);
        // The menu is held against the written list, not against the table, so an error common to
        // the menu and the table still shows.
        EXPECT_EQ(menu, kLists[list]) << "the menu's list " << list;
    }
}

TEST(PauseLists, VariantOneOnlyAddsTheSpeedItem) {
    // Where the speed row goes in variant 1 of each kind 0..5 and 8; list 17
    // also ends on the other end label.
    struct Case {
        int kind;
        // The label that the speed row goes directly in front of.
        uint32_t before;
    } const kCases[] = {{0, 0xc0053}, {1, 0xc0053}, {2, 0xc0053}, {3, 0xc000f}, {4, 0xc0018}, {5, 0xc0053}, {8, 0xc0053}};
    for (const Case& c : kCases) {
        std::vector<uint32_t> want = labels(2 * c.kind);
        // Kind 3 shows the step: its five labels end on 0xc000f, and the speed label goes in
        // fifth, just ahead of it. If the label looked for were missing, the insert would land at
        // the end.
        want.insert(std::find(want.begin(), want.end(), c.before), PAUSE_T_SPEED);
        if (c.kind == 8) want.back() = 0xd0013;
        EXPECT_EQ(labels(2 * c.kind + 1), want) << "kind " << c.kind;
    }
    // For these kinds equal labels are not enough: the count also proves that the speed item is in
    // neither variant.
    for (int kind : {6, 7, 9, 10, 11}) {
        EXPECT_EQ(labels(2 * kind), labels(2 * kind + 1)) << "kind " << kind;
        const std::vector<uint32_t> v = labels(2 * kind);
        EXPECT_EQ(std::count(v.begin(), v.end(), PAUSE_T_SPEED), 0) << "kind " << kind;
    }
}

TEST(PauseLists, QuitRowsAndRoutines) {
    for (int list = 0; list < PAUSE_LISTS; list++) {
        const PauseItemListEntry& e = PauseItemListIndex[list];
        int quits = 0;
        // Each comparison adds 0 or 1, so a list with two quit rows fails just as one with a
        // missing quit row does.
        for (int i = 0; i < e.count; i++) quits += e.rows[i].routine == hudPauseItemQuit;
        const int kind = list / 2;
        EXPECT_EQ(quits, kind == 9 || kind == 11 ? 0 : 1) << "list " << list;
        EXPECT_EQ(e.rows[0].routine, mnPauseCloseAction) << "the first row resumes, list " << list;
    }
    // The same label, by list, is either the quit or an end of practice.
    EXPECT_NE(PauseItemListIndex[12].rows[8].routine, hudPauseItemQuit) << "kind 6: d0013 ends the attempt";
    // Row 16 is the last of this list's 17 rows. Since 0xd0013 has a different routine in list 12,
    // a routine can't be looked up by label alone.
    EXPECT_EQ(PauseItemListIndex[17].rows[16].routine, hudPauseItemQuit) << "list 17: d0013 quits";
    EXPECT_EQ(PauseItemListIndex[16].rows[15].routine, hudPauseItemQuit) << "list 16: d0012 quits";
}

TEST(PauseLists, NumberVariantAndTheMenuReadsTheTable) {
    c9Reset();
    EXPECT_EQ(hudPauseListNumber(0, 0), 0);
    // Twice 5 plus 1 gives 11.
    EXPECT_EQ(hudPauseListNumber(5, 1), 11);
    EXPECT_EQ(hudPauseListNumber(11, 1), 23);
    // Just the kind falls back to 0; the variant is kept, so kind 12 with variant 1 gives list 1
    // and not list 0.
    EXPECT_EQ(hudPauseListNumber(12, 1), 1) << "a kind outside 0..11 reads as 0";
    EXPECT_EQ(hudPauseListNumber(-1, 0), 0);
    netInterimSetActive(1);
    EXPECT_EQ(hudPauseVariant(), 0) << "online always variant 0";
    // Online play is switched off again so that the 0 expected next comes from the missing unlock
    // and not from the network.
    netInterimSetActive(0);
    EXPECT_EQ(hudPauseVariant(), 0) << "the speed unlock is not set";
    for (int kind = 0; kind < PAUSE_KINDS; kind++)
        for (int variant = 0; variant < 2; variant++) {
            const PauseItemListEntry& e = hudPauseList(kind, variant);
            const MnPauseList m = mnPauseItemList(kind, variant);
            // A fatal check, because the loop below uses the menu's count to index the table's
            // rows and a longer menu would read past the run.
            ASSERT_EQ(m.count, e.count) << "kind " << kind << " variant " << variant;
            for (int i = 0; i < m.count; i++) {
                EXPECT_EQ(m.items[i].text, e.rows[i].label) << "kind " << kind << " row " << i;
                EXPECT_EQ(m.items[i].action, e.rows[i].routine) << "kind " << kind << " row " << i;
            }
        }
}

}  // namespace
