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
    // The empty board of the first cup kind holds still: eight groups of four open places.
    Shot s;
    ASSERT_TRUE(readShot(shots, "cup-board-empty", s));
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

}  // namespace
