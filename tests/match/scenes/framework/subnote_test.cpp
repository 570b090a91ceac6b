// The substitution note's queries: each flag case with the bits that rule it
// out, the signed slot and count bytes, and the answers without a note.
#include <gtest/gtest.h>

#include "match/scenes/framework/subnote.h"

namespace {

// Empties the global substitution state before and after each test, so no note carries over from
// one to the next. The tests cover the three states a query can meet: no note, an open note, and a
// note dropped by the clear. A test that wants answers from a note must open one before it fills
// SubNote.
class SubstitutionNote : public ::testing::Test {
protected:
    void SetUp() override { scrSubstitutionClearWork(); }
    void TearDown() override { scrSubstitutionClearWork(); }
};

// The no-note value is kept apart from a plain no: an open note without flags answers 0 to the
// flag queries, while 255 means there is no note to read. The count uses -1 and the position
// 65535. Only the fade result gives 0 here.
TEST_F(SubstitutionNote, WithoutANoteEveryQueryGivesItsNoNoteValue) {
    EXPECT_EQ(scrSubNotePlayScene(), 255);
    EXPECT_EQ(scrSubNoteSideSubstitutes(0), 255);
    EXPECT_EQ(scrSubNoteSideSubstitutes(1), 255);
    EXPECT_EQ(scrSubNotePendingCount(0), -1);
    EXPECT_EQ(scrSubNotePendingCount(1), -1);
    EXPECT_EQ(scrSubNoteChosenSide(), 255);
    EXPECT_EQ(scrSubNoteSlotOff(), 255);
    EXPECT_EQ(scrSubNoteSlotOn(), 255);
    EXPECT_EQ(scrSubNotePositionOn(), 65535);
    EXPECT_EQ(scrSubNoteInjuryCase(), 255);
    EXPECT_EQ(scrSubNoteForcedCase(), 255);
    EXPECT_EQ(scrSubNoteUnusable(), 255);
    EXPECT_EQ(scrSubNoteTiredLeaderCase(), 255);
    EXPECT_EQ(scrSubNoteIncomingStatusCase(), 255);
    EXPECT_EQ(scrSubNoteCode5(), 255);
    EXPECT_EQ(scrSubNoteFadeResult(), 0);
}

TEST_F(SubstitutionNote, TheCaseQueriesReadTheirBitsAndTheBitsThatExcludeThem) {
    struct Case {
        uint16_t flags;
        // Expected answers, in the order the loop below checks them.
        int play, side0, side1, chosen, injury, forced, unusable, tired, incoming, code5;
    };
    // The last row sets all twelve bits, so it shows the precedence at once: 0x0020 silences the
    // injury, forced and incoming cases, and the tired case falls although 0x0040 and 0x0100 are
    // both there. The queries that nothing excludes still answer 1.
    const Case kCases[] = {
        {0x0000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x0001, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x0002, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x0004, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {0x0080, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        {0x0008, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {0x0028, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},  // unusable rules out the injury case
        {0x0010, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {0x0018, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},  // an injury rules out the forced case
        {0x0210, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // so does bit 9
        {0x0030, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {0x0140, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {0x0040, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // tired but not leading
        {0x0100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0x0150, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0},  // a forced reason rules out the tired case
        {0x0400, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {0x0408, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {0x0420, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {0x0800, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {0x0fff, 1, 1, 1, 1, 0, 0, 1, 0, 0, 1},
    };
    // The note is opened before its flags are written; without an open note the flag queries would
    // give 255 whatever the bits say.
    for (const Case& c : kCases) {
        scrSubNoteOpen();
        SubNote.flags = c.flags;
        EXPECT_EQ(scrSubNotePlayScene(), c.play) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteSideSubstitutes(0), c.side0) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteSideSubstitutes(1), c.side1) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteChosenSide(), c.chosen) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteInjuryCase(), c.injury) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteForcedCase(), c.forced) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteUnusable(), c.unusable) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteTiredLeaderCase(), c.tired) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteIncomingStatusCase(), c.incoming) << std::hex << c.flags;
        EXPECT_EQ(scrSubNoteCode5(), c.code5) << std::hex << c.flags;
    }
}

TEST_F(SubstitutionNote, SlotsAreAbsoluteCountsSignedAndAnyOtherSideReadsSideOne) {
    scrSubNoteOpen();
    // A negative slot comes back without its sign, -5 as 5, whereas the pending count of -3 below
    // keeps its sign.
    SubNote.slotOff = -5;
    SubNote.slotOn = 17;
    SubNote.positionOn = 200;
    SubNote.pending[0] = 2;
    SubNote.pending[1] = -3;
    SubNoteFadeByte = 7;
    EXPECT_EQ(scrSubNoteSlotOff(), 5);
    EXPECT_EQ(scrSubNoteSlotOn(), 17);
    EXPECT_EQ(scrSubNotePositionOn(), 200);
    EXPECT_EQ(scrSubNotePendingCount(0), 2);
    EXPECT_EQ(scrSubNotePendingCount(1), -3);
    EXPECT_EQ(scrSubNotePendingCount(7), -3);
    EXPECT_EQ(scrSubNoteFadeResult(), 7);
    EXPECT_EQ(scrSubNoteSideSubstitutes(2), 0);  // no flag bit names a third side
}

TEST_F(SubstitutionNote, ClearingTheWorkResetsItsBytesAndDropsTheNote) {
    scrSubNoteOpen();
    SubNote.flags = 1;
    // None of these values equals what the clear leaves (255, 160 or 0), so a byte it missed would
    // show.
    SubstitutionWork = {{3, 4}, 12, 5, 6};
    scrSubstitutionClearWork();
    EXPECT_EQ(SubstitutionWork.style[0], 255);
    EXPECT_EQ(SubstitutionWork.style[1], 255);
    EXPECT_EQ(SubstitutionWork.motionSet, 160);
    EXPECT_EQ(SubstitutionWork.shotChoice, 0);
    EXPECT_EQ(SubstitutionWork.shotIndex, 0);
    // 255 rather than 0 proves the note itself is gone; a note merely zeroed would answer 0.
    EXPECT_EQ(scrSubNotePlayScene(), 255);
    EXPECT_EQ(scrSubNoteFadeResult(), 0);
    // A new note starts zeroed.
    scrSubNoteOpen();
    // 0 rules out both the flag set before the clear, which would give 1, and a missing note,
    // which would give 255.
    EXPECT_EQ(scrSubNotePlayScene(), 0);
    EXPECT_EQ(scrSubNotePendingCount(1), 0);
}

}  // namespace
