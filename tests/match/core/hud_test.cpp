/*
 * Checks the global table of HUD words that callers post requests into and a reader later
 * consumes. A setter writes payload and flag bits into mtHud, and mtHudTestClear reports a flag
 * once while dropping it, leaving the payload readable. Many checks compare a whole word, so a
 * stray bit fails them just as a lost one does. All the tests share that one table, so the fixture
 * clears it before each of them.
 */
#include <gtest/gtest.h>

#include "match/core/hud.h"

namespace {

struct Hud : ::testing::Test {
    void SetUp() override { mtHudClearAll(); }
};

TEST_F(Hud, LatestPayloadWinsAndOneTestClearConsumes) {
    mtHudRequest00Set(1);
    mtHudRequest00Set(0);
    ASSERT_EQ(mtHudTestClear(0, 0), 1);
    EXPECT_EQ(mtHudGetBit(0, 1), 0);  // hidden once, by the later request
    EXPECT_EQ(mtHudTestClear(0, 0), 0);

    // The message number sits in word 9 and its pending flag in bit 0 of word 10, so 23 is still
    // readable after the flag has been consumed. Word 99 lies outside the table and reads as 0
    // with no flag.
    mtHudMessageRequest(17);
    mtHudMessageRequest(23);
    EXPECT_EQ(mtHudTestClear(10, 0), 1);
    EXPECT_EQ(mtHudWord(9), 23u);
    EXPECT_EQ(mtHudWord(99), 0u);
    EXPECT_EQ(mtHudTestClear(99, 0), 0);
}

TEST_F(Hud, GaugeLevelCapsAtOne) {
    struct Case { int level; float f; };
    // The gauge level is level / 128 capped at 1: 64 gives 0.5, while 300 gives 1.0 rather than
    // 2.34.
    const Case cases[] = {{64, 0.5f}, {128, 1.0f}, {300, 1.0f}, {0, 0.0f}};
    for (const Case& c : cases) {
        mtHudGaugeRequest(14, c.level);
        EXPECT_FLOAT_EQ(mtHudGaugeLevel(), c.f) << c.level;
    }
    EXPECT_EQ(mtHudWord(4), 1u);  // person 14 plays for side 1
    EXPECT_EQ(mtHudWord(2), 6u);  // bits 1 and 2, not the clear bit
    mtHudGaugeClear();
    EXPECT_EQ(mtHudTestClear(2, 0), 1);
}

TEST_F(Hud, ReplayMarkOfNoPersonIsNone) {
    mtHudReplayMarkPerson(30);
    // The request is posted even for an invalid person; only the target falls back to 255.
    EXPECT_EQ(mtHudWord(12), 7u);
    EXPECT_EQ(mtHudReplayMarkTarget(), 255);
    mtHudReplayMarkPerson(22);
    EXPECT_EQ(mtHudReplayMarkTarget(), 22);
    mtHudReplayMarkPerson(-1);
    EXPECT_EQ(mtHudReplayMarkTarget(), 255);
}

TEST_F(Hud, PlayerFlagsReportChanges) {
    mtHudPlayerFlagOn(0);
    // Bits 0 to 3 hold the players' state, bits 4 to 7 the changed mask and bit 8 the pending
    // flag. Player 0 switched on therefore gives 0x001 + 0x010 + 0x100.
    EXPECT_EQ(mtHudWord(51), 0x111u);
    mtHud.w[51] &= 0x0fu;  // the master consumed the changed mask and pending bit
    mtHudPlayerFlagOn(0);  // unchanged: not reported
    EXPECT_EQ(mtHudWord(51), 0x1u);
    mtHudPlayerFlagOn(3);
    mtHud.w[51] &= 0x0fu;
    mtHudPlayerFlagOn(3);  // player 3 re-posts even when set
    EXPECT_EQ(mtHudWord(51), 0x189u);
    mtHud.w[51] &= 0x0fu;
    mtHudPlayerFlagOff(0);
    // Player 3 stays on (0x008), player 0 is marked as changed (0x010) and the pending bit is set
    // (0x100).
    EXPECT_EQ(mtHudWord(51), 0x118u);
    mtHudPlayerFlagOn(4);  // no such player
    EXPECT_EQ(mtHudWord(51), 0x118u);
}

TEST_F(Hud, WordShapes) {
    // Setters that replace flag bits as they post.
    mtHudRequest11Set();
    mtHudRequest11Answer(1);
    EXPECT_EQ(mtHudRequest11Mark(), 1);
    mtHudRequest11Set();
    EXPECT_EQ(mtHudWord(11), 3u);

    mtHudSubstitution(2);
    EXPECT_EQ(mtHudWord(24), 3u);
    EXPECT_EQ(mtHudWord(25), 2u);
    // An argument of 7 is stored as 3, and bit 1 of word 24, set by the call before, must go away
    // again.
    mtHudSubstitution(7);
    EXPECT_EQ(mtHudWord(24), 1u);
    EXPECT_EQ(mtHudWord(25), 3u);

    mtHudNameCaption(5);
    EXPECT_EQ(mtHudWord(28), 5u);
    EXPECT_EQ(mtHudWord(29), 3u);
    EXPECT_EQ(mtHudWord(30), 4u);
    EXPECT_EQ(mtHudWord(31), 3u);
    EXPECT_EQ(mtHudWord(32), 255u);

    mtHudHighlightReset();
    EXPECT_EQ(mtHudWord(35), 0xffffffffu);
    mtHudHighlightPoint(-2, 300);
    // Two signed 16-bit halves: x = -2 is 0xfffe in the low half, y = 300 is 0x012c in the high
    // half.
    EXPECT_EQ(mtHudWord(36), 0x012cfffeu);
    mtHudHighlightState(1);
    EXPECT_EQ(mtHudWord(34) & 0x33u, 0x33u);

    mtHudSceneCaptionPerson(9);
    mtHudSceneCaptionA();
    EXPECT_EQ(mtHudWord(38), 9u << 16);  // the person half survives a caption form
    mtHudSceneCaptionNoPerson();
    EXPECT_EQ(mtHudWord(38) >> 16, 65535u);

    const uint32_t a[] = {1, 2, 3}, b[] = {4, 5, 6}, c[] = {7, 8, 9};
    mtHudListCaption(3, a, b, c);
    // Three entries are offered but two are kept from each array, packed one array after another,
    // so 3, 6 and 9 are dropped.
    EXPECT_EQ(mtHudWord(41), 2u);
    const uint32_t want[] = {1, 2, 4, 5, 7, 8};
    for (int i = 0; i < 6; i++) EXPECT_EQ(mtHudWord(42 + i), want[i]);

    mtHudReplayIcon(5);
    EXPECT_EQ(mtHudWord(14), 0xbu);
    mtHudReplayIcon(2);
    EXPECT_EQ(mtHudWord(14), 0x5u);

    mtHudOnlineNotice(1, 0, 77);
    EXPECT_EQ(mtHudWord(52), 5u);
    EXPECT_EQ(mtHudWord(53), 77u);
    // The loading icon is a field of its own beside the words, so clearing has to reset it as
    // well.
    mtHudSetLoadingIcon(1);
    mtHudClearAll();
    EXPECT_EQ(mtHud.loadingIcon, 0);
    EXPECT_EQ(mtHudWord(53), 0u);
}

}  // namespace
