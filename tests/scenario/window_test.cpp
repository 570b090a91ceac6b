// The scenarios in a window (xvfb-run, a virtual display of 800 x 600 of
// their own): the script's presses go to the game as SDL key events and an
// SDL virtual joystick, the pictures are read back from the OpenGL device
// (Mesa) and compared with the software device's goldens within the OpenGL
// tolerance. The match under the sanitizers takes some nine minutes, so it is
// a long claim, labelled scenario-window where the optimised build plays it
// (scripts/test.sh runs that label when a display is present).
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <iterator>
#include <string>

#include "scenario/windowrun.h"
#include "support/longclaim.h"

#define C9_NEEDS_WINDOW_TOOLS()                                            \
    if (const std::string missing = windowRunMissing(); !missing.empty()) \
    GTEST_SKIP() << "the window scenarios need a virtual display: " << missing

// The pad as an SDL virtual joystick: the same road as headless, the same
// side selection within the tolerance of its golden, and the display's root
// window grabbed while it holds still.
TEST(ScenarioWindow, TheScriptsPadAsAVirtualJoystickJoinsTheAwaySide) {
    C9_NEEDS_WINDOW_TOOLS();
    const std::string shots = scratch();
    const std::string record = shots + "/pad.record";
    const GameRun r = runWindow({"--unpaced", "--script", scriptPath("pad.script"), "--shots", shots, "--record", record},
                                shots, "pad-middle");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "pad.script played to its end: ")) << r.out;
    checkShots(shots, {"pad-middle", "pad-away"}, kPadProbes, std::size(kPadProbes));
    expectNearGolden(shots, "pad-away", "scenario_pad_away.png");
    EXPECT_FALSE(has(slurp(record), "right")) << "the pad's stick reached pad 0 as a key";
    // What the display showed while the side selection held still is what the game presented.
    Shot middle, root;
    ASSERT_TRUE(readShot(shots, "pad-middle", middle));
    ASSERT_TRUE(readGrab(shots, "pad-middle", root)) << "no xwd grab of the side selection";
    expectNear(root, middle, "the root window against the game's own picture of the side selection");
    // And it tells that picture from the one after the pad's move.
    Shot away;
    ASSERT_TRUE(readShot(shots, "pad-away", away));
    EXPECT_GT(size_t(c9PixelsOff(root.px, away.px, 8)) * 100, root.px.size()) << "the grab is not the moved picture";
}

TEST(ScenarioWindow, AMatchInAWindowByKeyEventsFromTheLogosBackToTheTitleMenu) {
    C9_LONG_CLAIM();
    C9_NEEDS_WINDOW_TOOLS();
    const std::string shots = scratch();
    const auto t0 = std::chrono::steady_clock::now();
    const GameRun r = runWindow({"--unpaced", "--script", scriptPath("match.script"), "--shots", shots}, shots, "logo");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "window match scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "match.script played to its end: ")) << r.out;
    checkShots(shots,
               {"logo", "title", "titlemenu", "sides", "teams", "kits", "settings", "settings-set", "kickoff", "pause",
                "resumed", "halftime", "fulltime", "titlemenu-again"},
               kMatchProbes, std::size(kMatchProbes));
    // The screens that hold still, against the software device's goldens.
    expectNearGolden(shots, "logo", "scenario_logo.png");
    expectNearGolden(shots, "sides", "scenario_sides.png");
    // What the display showed at the logo's hold is what the game presented.
    Shot logo, root;
    ASSERT_TRUE(readShot(shots, "logo", logo));
    ASSERT_TRUE(readGrab(shots, "logo", root)) << "no xwd grab of the logo";
    expectNear(root, logo, "the root window against the game's own picture of the logo");
}

// The attract loop in a window: nobody at the keys, the presentation's
// walk-out and the demonstration match on the OpenGL device, then a press.
TEST(ScenarioWindow, TheAttractLoopInAWindowPlaysTheWalkOutAndADemonstrationMatch) {
    C9_LONG_CLAIM();
    C9_NEEDS_WINDOW_TOOLS();
    const std::string shots = scratch();
    const auto t0 = std::chrono::steady_clock::now();
    const GameRun r = runWindow({"--unpaced", "--script", scriptPath("attract.script"), "--shots", shots}, shots, "");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::cout << "window attract scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "attract.script played to its end: ")) << r.out;
    checkShots(shots, {"title", "walkout", "demomatch", "titlemenu"}, kAttractProbes, std::size(kAttractProbes));
}
