// The match scenario in a window: the script's presses go to the game as SDL
// key events, the pictures are read back from the OpenGL device (Mesa on a
// virtual display). Under the sanitizers it takes some nine minutes, so it is
// a long claim: the optimised build plays it wherever a display is present.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "support/longclaim.h"
#include "support/scenarioshots.h"

TEST(ScenarioWindow, AMatchInAWindowByKeyEventsFromTheLogosBackToTheTitleMenu) {
    C9_LONG_CLAIM();
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: the window scenario needs one (xvfb-run)";
    const std::string shots = scratch();
    const auto t0 = std::chrono::steady_clock::now();
    const GameRun r = run({"--unpaced", "--script", scriptPath("match.script"), "--shots", shots});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "window match scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "match.script played to its end: ")) << r.out;
    checkShots(shots,
               {"logo", "title", "titlemenu", "sides", "teams", "kits", "settings", "settings-set", "kickoff", "pause",
                "resumed", "halftime", "fulltime", "titlemenu-again"},
               kMatchProbes, std::size(kMatchProbes), 0);
}
