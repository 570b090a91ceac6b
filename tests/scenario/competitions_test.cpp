// A new cup and a new league set up from the title menu with the keyboard,
// played headless by their script: each flow runs its rules screen and entry
// board and leaves for the menu mode, which hands back to the main menu.
#include <gtest/gtest.h>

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

// What animates on the grid, on the 512 x 448 picture: its row arrows left
// of the row's name and its cursor round the first team.
constexpr uint32_t kLogicalW = 512, kLogicalH = 448;
struct MaskRect {
    uint32_t x0, y0, x1, y1;
};
constexpr MaskRect kGridMasks[] = {{0, 84, 22, 118}, {6, 108, 54, 152}};
// The grid's row arrows blink and its cursor pulses from the grid's first
// frame, and the loading before it takes as long as the files do: masked.
void maskGrid(Shot& s) {
    for (const MaskRect& m : kGridMasks) {
        const uint32_t x0 = s.w * m.x0 / kLogicalW, x1 = s.w * m.x1 / kLogicalW;
        const uint32_t y0 = s.h * m.y0 / kLogicalH, y1 = s.h * m.y1 / kLogicalH;
        for (uint32_t y = y0; y < y1 && y < s.h; y++)
            for (uint32_t x = x0; x < x1 && x < s.w; x++) s.px[size_t(y) * s.w + x] = 0xff000000u;  // opaque black
    }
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
    // The empty board of the first cup kind holds still (the grid's cursor masked): eight groups of four open places.
    Shot s;
    ASSERT_TRUE(readShot(shots, "cup-board-empty", s));
    maskGrid(s);
    bool wrote = false;
    const std::string why = c9GoldenCompare(s.px, s.w, s.h, "scenario_cup_board_empty.png", &wrote);
    if (!wrote) {
        EXPECT_EQ(why, "");
    }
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
    const char* const kGolden[][2] = {{"tree-placed", "scenario_cup_tree_placed.png"},
                                      {"tree-six", "scenario_cup_tree_six.png"}};
    for (const auto& g : kGolden) {
        Shot s;
        ASSERT_TRUE(readShot(shots, g[0], s)) << g[0];
        maskGrid(s);
        bool wrote = false;
        const std::string why = c9GoldenCompare(s.px, s.w, s.h, g[1], &wrote);
        if (!wrote) {
            EXPECT_EQ(why, "") << g[1];
        }
    }
    const std::vector<std::string> modes = modeLines(record);
    int trips = 0;
    for (size_t i = 0; i + 1 < modes.size(); i++)
        if (modes[i] == "wait mode 7" && modes[i + 1] == "wait mode 4") trips++;
    EXPECT_EQ(trips, 1) << "the menu mode and back";
}

}  // namespace
