// A new cup and a new league set up from the title menu with the keyboard,
// played headless by their script: each flow runs its rules screen and entry
// board and leaves for the menu mode, which hands back to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/png.h"
#include "support/scenarioshots.h"

namespace {

// The mode lines of a recorded session, in order.
std::vector<std::string> modeLines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(f, line);)
        if (line.rfind("wait mode ", 0) == 0) out.push_back(line.substr(0, line.find(" within")));
    return out;
}

// What animates on the grid, on the 512 x 448 picture: each an area that
// changes from frame to frame and, inside it, the part that holds still. The
// grid's row arrows blink and its cursor's plate pulses round its cell from
// the grid's first frame, and the loading before it takes as long as the
// files do; the cell's picture, drawn over the plate, holds still.
constexpr uint32_t kLogicalW = 512, kLogicalH = 448;
struct Area {
    uint32_t x0, y0, x1, y1;
};
struct Animated {
    Area moves, still;  ///< still empty: all of it moves
};
constexpr Area kNothingStill{0, 0, 0, 0};
// The arrows left of the team panel's title, shown on the teams of a row.
constexpr Animated kRowArrows{{0, 84, 18, 116}, kNothingStill};
// The cursor on the team cell (column, row) of the panel, 36 apart, grown up
// to 5 round its cell; the team's flag holds still inside it.
constexpr uint32_t kCellStep = 36;
constexpr Animated teamCursor(uint32_t column, uint32_t row) {
    const uint32_t dx = kCellStep * column, dy = kCellStep * row;
    return {{8 + dx, 108 + dy, 54 + dx, 152 + dy}, {17 + dx, 122 + dy, 43 + dx, 138 + dy}};
}
// The cursor on the first row's round emblem, while the rows are shown.
constexpr Animated kFirstRowCursor{{10, 108, 54, 152}, {23, 121, 41, 139}};
// Where the grid shows what the masks once hid: the first team's flag and
// the first letter of the first row's name.
constexpr Area kFirstFlag = teamCursor(0, 0).still;
constexpr Area kFirstRowLetter{14, 96, 22, 108};

bool inside(const Area& a, uint32_t x, uint32_t y) { return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1; }
// An area of the logical picture on a shot's pixels.
Area onShot(const Area& a, const Shot& s) {
    return {s.w * a.x0 / kLogicalW, s.h * a.y0 / kLogicalH, s.w * a.x1 / kLogicalW, s.h * a.y1 / kLogicalH};
}
bool animatedAt(const Shot& s, const std::vector<Animated>& animated, uint32_t x, uint32_t y) {
    for (const Animated& a : animated)
        if (inside(onShot(a.moves, s), x, y) && !inside(onShot(a.still, s), x, y)) return true;
    return false;
}

// The shot against its golden picture, but for what animates; the golden
// picture is the whole shot, written anew with C9_WRITE_GOLDEN=1.
std::string compareStill(const Shot& s, const char* name, const std::vector<Animated>& animated, bool* wrote) {
    if (std::getenv("C9_WRITE_GOLDEN")) return c9GoldenCompare(s.px, s.w, s.h, name, wrote);
    Shot golden;
    if (!c9PngDecode(c9ReadFile(c9GoldenPath(name)), golden.px, golden.w, golden.h))
        return std::string("no golden picture ") + name;
    if (golden.w != s.w || golden.h != s.h || golden.px.size() != s.px.size())
        return std::string("the golden picture ") + name + " is another size";
    size_t differ = 0;
    for (uint32_t y = 0; y < s.h; y++)
        for (uint32_t x = 0; x < s.w; x++) {
            const size_t i = size_t(y) * s.w + x;
            if (!animatedAt(s, animated, x, y) && (s.px[i] & 0xffffffu) != (golden.px[i] & 0xffffffu)) differ++;
        }
    return differ ? std::to_string(differ) + " pixels unlike the golden picture " + name : "";
}

// The brightest channel in an area, and how many of its pixels are near black.
struct AreaLight {
    uint32_t brightest = 0;
    size_t dark = 0, pixels = 0;
};
AreaLight lightIn(const Shot& s, const Area& logical) {
    const Area a = onShot(logical, s);
    AreaLight out;
    for (uint32_t y = a.y0; y < a.y1 && y < s.h; y++)
        for (uint32_t x = a.x0; x < a.x1 && x < s.w; x++) {
            const uint32_t c = s.px[size_t(y) * s.w + x];
            const uint32_t most = std::max({channel(c, 16), channel(c, 8), channel(c, 0)});
            out.brightest = std::max(out.brightest, most);
            out.dark += most < 16;
            out.pixels++;
        }
    return out;
}
bool readGolden(const char* name, Shot& out) {
    return c9PngDecode(c9ReadFile(c9GoldenPath(name)), out.px, out.w, out.h);
}

TEST(ScenarioCompetitions, ACupAndALeagueAreSetUpAndEachLeavesForTheMenuModeAndBack) {
    const std::string shots = scratch();
    const std::string record = shots + "/competitions.record";
    const GameRun r = play(scriptPath("competitions.script"), shots, nullptr, {"--record", record});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "competitions.script played to its end: ")) << r.out;
    checkShots(shots, {"cup-rules", "cup-board-empty", "cup-board", "title-after-cup", "league-rules", "league-board",
                       "title-after-league"},
               nullptr, 0);
    // The empty board of the first cup kind holds still but for the grid's
    // cursor: eight groups of four open places, beside the grid's rows with
    // the first row's name whole.
    Shot s;
    ASSERT_TRUE(readShot(shots, "cup-board-empty", s));
    bool wrote = false;
    const std::string why = compareStill(s, "scenario_cup_board_empty.png", {kFirstRowCursor}, &wrote);
    if (!wrote) {
        EXPECT_EQ(why, "");
    }
    Shot golden;
    ASSERT_TRUE(readGolden("scenario_cup_board_empty.png", golden));
    for (const Shot* picture : {&s, &golden})
        EXPECT_GT(lightIn(*picture, kFirstRowLetter).brightest, 200u) << "the first letter of the first row's name";
    // Both flows reach the menu mode and come back to the main menu.
    const std::vector<std::string> modes = modeLines(record);
    int trips = 0;
    for (size_t i = 0; i + 1 < modes.size(); i++)
        if (modes[i] == "wait mode 7" && modes[i + 1] == "wait mode 4") trips++;
    EXPECT_EQ(trips, 2) << "the menu mode and back, once per flow";
}

// A free-format cup of 24 teams: the rules changed with the keyboard, its
// knockout tree opened once the tree's layout is in, a team placed from the
// grid (shown on its row of teams, the team's cell taken on the tree), the
// next five from the grid (each cell with its team's emblem, the player's
// marker on his), the rest at random, and the flow out to the menu mode and back.
TEST(ScenarioCompetitions, ACupOfTwentyFourTeamsFillsItsTreeFromTheGridAndLeavesForTheMenuMode) {
    const std::string shots = scratch();
    const std::string record = shots + "/cuptree.record";
    const GameRun r = play(scriptPath("cuptree.script"), shots, nullptr, {"--record", record});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "cuptree.script played to its end: ")) << r.out;
    checkShots(shots, {"cup-rules-24", "tree-empty", "tree-placed", "tree-six", "tree-filled", "title-after-tree"},
               nullptr, 0);
    // The placed team's cell, and six teams from the grid: each cell's
    // emblem, the player's marker. (The random fill's draws follow the
    // title's frame count, so the full tree is no golden.)
    // The grid shows the teams of its first row, its arrows and cursor
    // animating: on the first team for the placed one, on the tenth after
    // the sixth. The first team's flag is there in both.
    struct GoldenShot {
        const char* shot;
        const char* golden;
        Animated cursor;
    };
    const GoldenShot kGolden[] = {{"tree-placed", "scenario_cup_tree_placed.png", teamCursor(0, 0)},
                                  {"tree-six", "scenario_cup_tree_six.png", teamCursor(4, 1)}};
    for (const GoldenShot& g : kGolden) {
        Shot s;
        ASSERT_TRUE(readShot(shots, g.shot, s)) << g.shot;
        bool wrote = false;
        const std::string why = compareStill(s, g.golden, {kRowArrows, g.cursor}, &wrote);
        if (!wrote) {
            EXPECT_EQ(why, "") << g.golden;
        }
        Shot golden;
        ASSERT_TRUE(readGolden(g.golden, golden)) << g.golden;
        for (const Shot* picture : {&s, &golden}) {
            const AreaLight flag = lightIn(*picture, kFirstFlag);
            EXPECT_GT(flag.brightest, 200u) << g.shot << ": the first team's flag";
            EXPECT_LT(flag.dark * 10, flag.pixels) << g.shot << ": the first team's flag, not a dark box";
        }
    }
    const std::vector<std::string> modes = modeLines(record);
    int trips = 0;
    for (size_t i = 0; i + 1 < modes.size(); i++)
        if (modes[i] == "wait mode 7" && modes[i + 1] == "wait mode 4") trips++;
    EXPECT_EQ(trips, 1) << "the menu mode and back";
}

}  // namespace
