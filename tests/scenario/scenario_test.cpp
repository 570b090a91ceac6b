// The game played end to end by its input scripts (calvora9 --script),
// headless: the real program in a process of its own, judged by its exit
// code, what it says and the pictures its shot lines write.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/png.h"
#include "support/scenarioshots.h"
#include "top/scenario.h"

namespace {

// The pictures that hold still, exactly as the software device draws them.
void checkGolden(const std::string& dir, const char* shot, const char* golden) {
    Shot s;
    ASSERT_TRUE(readShot(dir, shot, s)) << shot;
    bool wrote = false;
    const std::string why = c9GoldenCompare(s.px, s.w, s.h, golden, &wrote);
    if (!wrote) {
        EXPECT_EQ(why, "") << shot;
    }
}

// The mode and pre-match lines of a recorded session, in order.
std::vector<std::string> placeLines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(f, line);)
        if (line.rfind("wait mode ", 0) == 0 || line.rfind("wait prematch ", 0) == 0) out.push_back(line);
    return out;
}

// The lines of a recorded session but its releases.
std::vector<std::string> pressLines(const std::string& path) {
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(f, line);)
        if (line.rfind("release ", 0) != 0) out.push_back(line);
    return out;
}

}  // namespace

TEST(Scenario, AMatchFromTheLogosThroughFullTimeBackToTheTitleMenu) {
    const std::string shots = scratch();
    double seconds = 0;
    const GameRun r = play(scriptPath("match.script"), shots, &seconds);
    std::cout << "match scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "match.script played to its end: ")) << r.out;
    EXPECT_TRUE(has(r.out, "in a match at ")) << r.out;
    checkShots(shots,
               {"logo", "title", "titlemenu", "sides", "teams", "kits", "settings", "settings-set", "kickoff", "pause",
                "resumed", "halftime", "fulltime", "titlemenu-again"},
               kMatchProbes, std::size(kMatchProbes));
    checkGolden(shots, "logo", "scenario_logo.png");
    checkGolden(shots, "sides", "scenario_sides.png");
    // The pause menu covers the pitch; playing on, it is gone again.
    Shot pause, resumed;
    ASSERT_TRUE(readShot(shots, "pause", pause));
    ASSERT_TRUE(readShot(shots, "resumed", resumed));
    EXPECT_FALSE(probeHolds(pause, Probe{"pause", 500, 333, GRASS, 0, ""})) << "the pause menu in the middle";
    EXPECT_TRUE(probeHolds(resumed, Probe{"resumed", 500, 333, GRASS, 0, ""}) ||
                probeHolds(resumed, Probe{"resumed", 250, 667, GRASS, 0, ""}))
        << "play on after the pause";
}

TEST(Scenario, TheAttractLoopPlaysTheWalkOutAndADemonstrationMatchUntilAPress) {
    const std::string shots = scratch();
    double seconds = 0;
    const GameRun r = play(scriptPath("attract.script"), shots, &seconds);
    std::cout << "attract scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    checkShots(shots, {"title", "walkout", "demomatch", "titlemenu"}, kAttractProbes, std::size(kAttractProbes));
}

// A wait that never comes true ends the game at its limit with the script's
// line and where the game was; the exit code says the script failed.
TEST(Scenario, AWaitThatNeverComesTrueNamesItsLineAndFailsAtItsLimit) {
    const std::string dir = scratch();
    const std::string script = dir + "/never.script";
    std::ofstream(script) << "# the title comes, mode 99 never does\nwait mode 3 within 3000\n\nwait mode 99 within 120\n"
                             "shot never\n";
    const GameRun r = play(script, dir, nullptr);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    const std::string head = "calvora9: " + script + ":4: mode 99 did not come true within 120 frames (at game frame ";
    ASSERT_EQ(r.err.rfind(head, 0), 0u) << r.err;
    EXPECT_TRUE(has(r.err, ": mode 3, pre-match state 0, situation 0, header 0x0, idle ")) << r.err;
    // It gave up right at the limit after the title came, and went no further.
    unsigned frame = 0;
    ASSERT_EQ(std::sscanf(r.err.c_str() + head.size(), "%u", &frame), 1) << r.err;
    EXPECT_GT(frame, 121u);
    EXPECT_LT(frame, 3000u + 122u);
    std::ifstream never(dir + "/never.png");
    EXPECT_FALSE(never.good()) << "the step after the wait ran";

    // A wait of the every kind gives up the same way, its press kept up.
    std::ofstream(script) << "every 20 press start until situation 77 within 90\n";
    const GameRun e = play(script, dir, nullptr);
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.err.rfind("calvora9: " + script + ":1: situation 77 did not come true within 90 frames (at game frame 91:", 0),
              0u)
        << e.err;
}

// A bad line is named with its file and line before the game starts: the
// game says nothing else and plays no frame.
TEST(Scenario, ABadLineIsNamedBeforeTheGameStarts) {
    struct Case {
        const char* text;
        const char* why;  // after "FILE:LINE: "
        uint32_t line;
    };
    const Case cases[] = {
        {"jump\n", "\"jump\" is not a step (wait, press, hold, release, every, shot)", 1},
        {"wait mode 3 within 10\npress jump\n",
         "\"jump\" is not a button (confirm, back, start, select, up, down, left, right, pass, shoot)", 2},
        {"wait mode 3\n", "a wait needs its limit: \"within FRAMES\" after \"mode\"", 1},
        {"wait mode three within 10\n",
         "mode \"three\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"wait header 0x12c0019 within 0\n", "within must be at least 1", 1},
        {"wait header 0x12G within 10\n", "header \"0x12G\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"wait header 0x within 10\n", "header \"0x\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"wait idle 1 within 10\n", "a wait needs its limit: \"within FRAMES\" after \"idle\"", 1},
        {"wait weather 2 within 10\n", "\"weather\" is not a condition (mode, prematch, situation, header, idle)", 1},
        {"wait frames 0\n", "frames must be at least 1", 1},
        {"wait frames 4294967296\n",
         "frames \"4294967296\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"press confirm 0\n", "the press's frames must be at least 1", 1},
        {"press confirm 2 3\n", "\"3\" after the end of the step", 1},
        {"hold\n", "the button is missing (confirm, back, start, select, up, down, left, right, pass, shoot)", 1},
        {"every 2 press start until mode 4 within 100\n", "every: the period must be at least 3 frames", 1},
        {"every 20 press start when mode 4 within 100\n", "every FRAMES press BUTTON until CONDITION within FRAMES", 1},
        {"# a comment\n\nshot ../outside\n", "shot \"../outside\": a name of letters, digits, '_' and '-', at most 63", 3},
        {"shot\n", "shot needs a name", 1},
    };
    for (const Case& c : cases) {
        ScenScript script;
        char why[512] = "";
        EXPECT_FALSE(scenScriptParse("t.script", c.text, std::strlen(c.text), &script, why, sizeof why)) << c.text;
        EXPECT_EQ(std::string(why), "t.script:" + std::to_string(c.line) + ": " + c.why) << c.text;
    }
    // The well-formed forms, each one step.
    const char* good = "wait mode 3 within 10  # a comment\r\nwait prematch 5 within 9\nwait situation 14 within 8\n"
                       "wait header 0x12C0019 within 7\nwait idle within 6\nwait frames 5\npress confirm\n"
                       "press shoot 4\nhold left\nrelease left\nevery 30 press pass until situation 1 within 3000\n"
                       "shot kick-off_1";
    ScenScript script;
    char why[512] = "";
    ASSERT_TRUE(scenScriptParse("g.script", good, std::strlen(good), &script, why, sizeof why)) << why;
    ASSERT_EQ(script.count, 12);
    EXPECT_EQ(script.steps[3].value, 0x12c0019u);
    EXPECT_EQ(script.steps[3].within, 7u);
    EXPECT_EQ(script.steps[4].cond, SCEN_COND_IDLE);
    EXPECT_EQ(script.steps[6].frames, SCEN_PRESS_FRAMES);
    EXPECT_EQ(script.steps[7].frames, 4u);
    EXPECT_EQ(script.steps[7].button, 15);  // Square
    EXPECT_EQ(script.steps[8].button, 7);   // left
    EXPECT_EQ(script.steps[10].frames, 30u);
    EXPECT_EQ(script.steps[10].button, 14);  // Cross
    EXPECT_EQ(script.steps[10].cond, SCEN_COND_SITUATION);
    EXPECT_EQ(script.steps[10].within, 3000u);
    EXPECT_EQ(script.steps[11].line, 12u);
    EXPECT_STREQ(script.steps[11].name, "kick-off_1");

    // The program names the line and starts nothing.
    const std::string dir = scratch();
    const std::string path = dir + "/bad.script";
    std::ofstream(path) << "wait mode 3 within 3000\nshot title\npress jump\n";
    GameRun r = play(path, dir, nullptr);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "calvora9: " + path + ":3: \"jump\" is not a button (confirm, back, start, select, up, down, "
                     "left, right, pass, shoot)\n");
    EXPECT_EQ(r.out, "");
    r = play(dir + "/missing.script", dir, nullptr);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "calvora9: " + dir + "/missing.script: cannot be read\n");
}

// A keyboard session written by --record replays through the same modes and
// pre-match states, though its loading times differ.
TEST(Scenario, ARecordedKeyboardSessionReplaysToTheSameModesAndPreMatchStates) {
    const std::string dir = scratch();
    const std::string script = dir + "/road.script", first = dir + "/first.script", second = dir + "/second.script";
    std::ofstream(script) << "wait mode 3 within 3000\nevery 20 press start until header 0x12c0019 within 3000\n"
                             "wait idle within 600\nevery 30 press confirm until prematch 5 within 600\n"
                             "wait header 0x12c0054 within 600\nwait idle within 600\nwait frames 30\npress back\n"
                             "wait prematch 0 within 600\nwait idle within 600\nwait frames 30\n";
    GameRun r = play(script, dir, nullptr, {"--record", first});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> recorded = placeLines(first);
    ASSERT_GE(recorded.size(), 6u);
    EXPECT_EQ(recorded.front(), "wait mode 0 within 36000");
    // Into the single match's flow and back to the title menu by the back press.
    std::string all;
    for (const std::string& l : recorded) all += l + "\n";
    EXPECT_TRUE(has(all, "wait mode 4 within 36000\n")) << all;
    EXPECT_TRUE(has(all, "wait prematch 5 within 36000\nwait prematch 0 within 36000\n")) << all;
    r = play(first, dir, nullptr, {"--record", second});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(placeLines(second), recorded);
    // Played again, the session's presses are written again as they were:
    // each on the frame it had, its delay counted from the same place (a
    // release may come a frame sooner or later against the game's own steps).
    EXPECT_EQ(pressLines(second), pressLines(first));

    // Recording alone plays nothing: the game runs its frames as it would.
    const std::string only = dir + "/only.script";
    r = run({"--headless", "--frames", "120", "--record", only});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "calvora9: ran 120 frames\n");
    EXPECT_EQ(placeLines(only).front(), "wait mode 0 within 36000");
}
