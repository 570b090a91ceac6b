// The options' extras played by their script (calvora9 --script), headless:
// the points shop, the trophy room and the credits roll each opened from the
// title menu with keyboard presses and left again, each picture checked for
// what the screen shows.
#include <gtest/gtest.h>

#include <string>

#include "support/gamerun.h"
#include "support/scenarioshots.h"

namespace {

// Pixels of a box of a shot (thousandths of its size) that pass a test.
template <typename Pass>
int countIn(const Shot& s, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1, Pass pass) {
    int n = 0;
    for (uint32_t y = y0 * s.h / 1000; y < y1 * s.h / 1000; y++)
        for (uint32_t x = x0 * s.w / 1000; x < x1 * s.w / 1000; x++) n += pass(s.px[size_t(y) * s.w + x]) ? 1 : 0;
    return n;
}
bool gold(uint32_t c) { return channel(c, 16) > 180 && channel(c, 8) > 140 && channel(c, 0) < 120; }
bool pale(uint32_t c) { return channel(c, 16) > 180 && channel(c, 8) > 180 && channel(c, 0) > 180; }
bool grey(uint32_t c) {
    const int r = int(channel(c, 16)), g = int(channel(c, 8)), b = int(channel(c, 0));
    return r > 90 && std::abs(r - g) < 30 && std::abs(b - g) < 30;
}
bool dark(uint32_t c) { return channel(c, 16) < 20 && channel(c, 8) < 20 && channel(c, 0) < 20; }
// The header's red bar across the top.
bool red(uint32_t c) { return channel(c, 16) > 80 && channel(c, 16) > channel(c, 8) + 40; }

TEST(ScenarioExtras, ShopTrophyRoomAndCreditsOpenFromTheTitleMenuAndGoBack) {
    const std::string shots = scratch();
    const GameRun r = play(scriptPath("extras.script"), shots, nullptr);
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(has(r.out, "extras.script played to its end: ")) << r.out;
    Shot shop, room, credits, back;
    ASSERT_TRUE(readShot(shots, "shop", shop));
    ASSERT_TRUE(readShot(shots, "trophyroom", room));
    ASSERT_TRUE(readShot(shots, "credits", credits));
    ASSERT_TRUE(readShot(shots, "extras-again", back));
    // The shop: the closing row under the cursor in gold, the prices beside the items.
    EXPECT_GT(countIn(shop, 130, 260, 215, 240, gold), 40) << "the cursor on the closing row";
    EXPECT_GT(countIn(shop, 550, 650, 390, 690, pale), 150) << "the items' prices";
    EXPECT_GT(countIn(shop, 0, 1000, 0, 60, red), 2000) << "the header";
    // The trophy room: the first trophy under the cursor, the others greyed (none won).
    EXPECT_GT(countIn(room, 130, 260, 215, 240, gold), 30) << "the cursor on the first trophy";
    EXPECT_GT(countIn(room, 550, 920, 215, 640, grey), 400) << "the lower shelf";
    EXPECT_EQ(countIn(room, 550, 920, 215, 640, gold), 0) << "nothing else highlighted";
    // The credits: gold headings and white lines centred on black, no header.
    EXPECT_GT(countIn(credits, 350, 650, 0, 1000, gold), 100) << "a heading";
    EXPECT_GT(countIn(credits, 250, 750, 0, 1000, pale), 300) << "the lines";
    EXPECT_EQ(countIn(credits, 0, 200, 0, 1000, pale) + countIn(credits, 800, 1000, 0, 1000, pale), 0)
        << "centred";
    EXPECT_GT(countIn(credits, 0, 1000, 0, 60, dark), 28000) << "no header over the roll";
    // Back in the extras' list: the header again, the third item's cursor.
    EXPECT_GT(countIn(back, 0, 1000, 0, 60, red), 2000) << "the header";
    EXPECT_GT(countIn(back, 130, 175, 295, 330, gold), 10) << "the extras' list, the credits' row under the cursor";
}

}  // namespace
