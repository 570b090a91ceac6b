// The options' extras played by their script (calvora9 --script), headless:
// the points shop, the trophy room and the credits roll each opened from the
// title menu with keyboard presses and left again, each picture checked for
// what the screen shows.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    EXPECT_EQ(countIn(room, 470, 545, 330, 640, [](uint32_t c) { return !dark(c); }), 0)
        << "no cup between the shelves: none won";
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

namespace {

// The saved system data's points, as a player who has played would have
// them: the file the first start saved, its points word and byte sum
// written anew (the system block at byte 12, its points at +44).
bool givePoints(const std::string& file, int32_t points) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() != 12 + 1028) return false;
    for (int i = 0; i < 4; i++) b[12 + 44 + size_t(i)] = static_cast<unsigned char>(uint32_t(points) >> (8 * i));
    uint32_t sum = 0;
    for (size_t i = 12; i < b.size(); i++) sum += b[i];
    for (int i = 0; i < 4; i++) b[8 + size_t(i)] = static_cast<unsigned char>(sum >> (8 * i));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return out.good();
}

// The saved system data's competition wins (the system block's +24), its
// byte sum written anew.
bool giveWins(const std::string& file, uint32_t wins) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() != 12 + 1028) return false;
    for (int i = 0; i < 4; i++) b[12 + 24 + size_t(i)] = static_cast<unsigned char>(wins >> (8 * i));
    uint32_t sum = 0;
    for (size_t i = 12; i < b.size(); i++) sum += b[i];
    for (int i = 0; i < 4; i++) b[8 + size_t(i)] = static_cast<unsigned char>(sum >> (8 * i));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return out.good();
}

// A player who has won the first trophy finds it turning between the
// shelves: the room reads the cups and draws the selected one in 3D, and
// still goes back to the extras.
TEST(ScenarioExtras, AWonTrophyTurnsInTheTrophyRoomBetweenTheShelves) {
    const std::string dir = scratch();
    const Env env = {{"XDG_DOCUMENTS_DIR", dir + "/docs"}};
    const GameRun first = run({"--headless", "--script", scriptPath("settings.script"), "--shots", dir}, env);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_TRUE(giveWins(dir + "/docs/MIRVAL/Calvora 9/system_interim.dat", 1u));
    const GameRun r = run({"--headless", "--script", scriptPath("extras.script"), "--shots", dir}, env);
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(has(r.out, "extras.script played to its end: ")) << r.out;
    Shot room, back;
    ASSERT_TRUE(readShot(dir, "trophyroom", room));
    ASSERT_TRUE(readShot(dir, "extras-again", back));
    EXPECT_GT(countIn(room, 130, 260, 215, 240, gold), 30) << "the cursor on the first trophy";
    EXPECT_GT(countIn(room, 470, 545, 330, 640, [](uint32_t c) { return !dark(c); }), 1500)
        << "the won cup between the shelves";
    EXPECT_GT(countIn(back, 0, 1000, 0, 60, red), 2000) << "back in the extras";
}

TEST(ScenarioExtras, TheTourAndTheMusicPlayerBoughtInTheShopRunFromTheExtrasAndGoBack) {
    const std::string dir = scratch();
    const Env env = {{"XDG_DOCUMENTS_DIR", dir + "/docs"}};
    // A first start saves the system data (settings.script changes a volume).
    const GameRun first = run({"--headless", "--script", scriptPath("settings.script"), "--shots", dir}, env);
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_TRUE(givePoints(dir + "/docs/MIRVAL/Calvora 9/system_interim.dat", 250));
    const GameRun r = run({"--headless", "--script", scriptPath("extras-unlocked.script"), "--shots", dir}, env);
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_TRUE(has(r.out, "extras-unlocked.script played to its end: ")) << r.out;
    Shot shop, tour, music, left;
    ASSERT_TRUE(readShot(dir, "shop-bought", shop));
    ASSERT_TRUE(readShot(dir, "tour", tour));
    ASSERT_TRUE(readShot(dir, "music-playing", music));
    ASSERT_TRUE(readShot(dir, "music-left", left));
    // The shop: the music player and the tour in the bought grey, the row below in white.
    auto bought = [](uint32_t c) { return grey(c) && channel(c, 16) < 170; };
    EXPECT_GT(countIn(shop, 140, 340, 485, 505, bought), 150) << "the music player bought";
    EXPECT_GT(countIn(shop, 140, 340, 530, 550, bought), 150) << "the tour bought";
    EXPECT_LT(countIn(shop, 140, 340, 575, 595, bought), countIn(shop, 140, 340, 575, 595, pale)) << "the row below not";
    // The tour: the stadium's name, year and capacity at the bottom, no header.
    EXPECT_GT(countIn(tour, 70, 390, 835, 965, pale), 600) << "the stadium's lines";
    EXPECT_EQ(countIn(tour, 0, 1000, 0, 60, red), 0) << "no header over the tour";
    auto grass = [](uint32_t c) { return channel(c, 8) > channel(c, 16) + 20 && channel(c, 8) > channel(c, 0) + 20; };
    EXPECT_GT(countIn(tour, 0, 1000, 0, 800, grass), 40000) << "the stadium's pitch under the tour's camera";
    // The music player: the track's name in gold; back in the list, the counter gone.
    EXPECT_GT(countIn(music, 180, 420, 215, 240, gold), 200) << "the track's name";
    EXPECT_GT(countIn(music, 550, 630, 215, 240, gold), 40) << "its counter";
    EXPECT_EQ(countIn(left, 550, 630, 215, 240, gold), 0) << "the counter left with the player";
    EXPECT_GT(countIn(left, 130, 165, 395, 420, gold), 10) << "the music player's row under the cursor";
}

}  // namespace
