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

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "support/gamerun.h"
#include "support/matchwords.h"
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

// The pale pixels of a box of a shot, the box in thousandths of its size.
int paleIn(const Shot& s, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
    int n = 0;
    for (uint32_t y = y0 * s.h / 1000; y < y1 * s.h / 1000; y++)
        for (uint32_t x = x0 * s.w / 1000; x < x1 * s.w / 1000; x++) {
            const uint32_t c = s.px[size_t(y) * s.w + x];
            if (channel(c, 16) > 150 && channel(c, 8) > 150 && channel(c, 0) > 150) n++;
        }
    return n;
}

uint32_t lum(uint32_t c) { return (channel(c, 16) * 3 + channel(c, 8) * 6 + channel(c, 0)) / 10; }

// An edge of the full-time screen's panels, where the golden picture (512 x
// 448, the logical screen) has it: across the line the brightness jumps.
struct Edge {
    const char* what;
    bool vertical;  ///< a left or right edge at x = at, scanned along rows
    uint32_t at;
    uint32_t along[3];  ///< the three scan lines
};
constexpr Edge kResultEdges[] = {
    {"the board's left edge", true, 46, {120, 150, 180}},
    {"the board's right edge", true, 466, {120, 150, 180}},
    {"the board's foot", false, 224, {100, 160, 400}},
    {"the period box's left edge", true, 196, {120, 150, 180}},
    {"the period box's right edge", true, 316, {120, 150, 180}},
    {"the period box's top", false, 98, {220, 256, 290}},
    {"the period box's foot", false, 192, {220, 256, 290}},
    {"the menu's left edge", true, 138, {300, 320, 360}},
    {"the menu's right edge", true, 374, {300, 320, 360}},
    {"the menu's inside, left", true, 144, {300, 320, 360}},
    {"the menu's inside, right", true, 368, {300, 320, 360}},
    {"the menu's top", false, 236, {170, 200, 330}},
};
constexpr uint32_t kLogicalW = 512, kLogicalH = 448;
// The brightness step across an edge on one scan line, 3 logical pixels each side.
int stepAcross(const Shot& s, const Edge& e, uint32_t line) {
    auto at = [&](uint32_t lx, uint32_t ly) {
        return int(lum(s.px[size_t(ly * s.h / kLogicalH) * s.w + lx * s.w / kLogicalW]));
    };
    return e.vertical ? at(e.at + 3, line) - at(e.at - 3, line) : at(line, e.at + 3) - at(line, e.at - 3);
}
// The pixels 3 logical pixels before and after an edge on one scan line.
struct Sides {
    uint32_t before, after;
};
Sides sidesOf(const Shot& s, const Edge& e, uint32_t line) {
    auto at = [&](uint32_t lx, uint32_t ly) { return s.px[size_t(ly * s.h / kLogicalH) * s.w + lx * s.w / kLogicalW]; };
    return e.vertical ? Sides{at(e.at - 3, line), at(e.at + 3, line)} : Sides{at(line, e.at - 3), at(line, e.at + 3)};
}
bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int sh : {16, 8, 0}) {
        const int d = int(channel(a, sh)) - int(channel(b, sh));
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}
// The panels are opaque: a side in the golden's colour against another
// colour across the line is the panel's edge, whatever the match behind it
// (a dark stretch of the pitch beside the board steps little in brightness).
bool panelEdge(const Shot& capture, const Shot& golden, const Edge& e, uint32_t line) {
    const Sides c = sidesOf(capture, e, line), g = sidesOf(golden, e, line);
    return (near(c.before, g.before, 8) && !near(c.after, c.before, 24)) ||
           (near(c.after, g.after, 8) && !near(c.before, c.after, 24));
}
// The capture may be fading in, the live match behind it: an edge holds
// where most of its scan lines see a step of a tenth of the golden's least,
// or the panel's own colour against another.
void checkResultPositions(const Shot& capture) {
    Shot golden;
    ASSERT_TRUE(c9PngDecode(c9ReadFile(c9GoldenPath("result_full_time.png")), golden.px, golden.w, golden.h));
    ASSERT_EQ(golden.w, kLogicalW);
    ASSERT_EQ(golden.h, kLogicalH);
    for (const Edge& e : kResultEdges) {
        int seen = 0;
        for (uint32_t line : e.along) {
            const int g = stepAcross(golden, e, line);
            ASSERT_GE(g < 0 ? -g : g, 25) << e.what << ": an edge of the golden picture";
            const int c = stepAcross(capture, e, line);
            if (((c < 0) == (g < 0) && (c < 0 ? -c : c) >= 10) || panelEdge(capture, golden, e, line)) seen++;
        }
        EXPECT_GE(seen, 2) << e.what << " stands where the golden picture has it";
    }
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
    // Full time: the result screen's board and menu where its golden picture has them.
    Shot fulltime;
    ASSERT_TRUE(readShot(shots, "fulltime", fulltime));
    checkResultPositions(fulltime);
    // Quit leads back to the main menu, which enters the title menu afresh:
    // the nine kinds again under their long header (not the single match's
    // sub-menu the flow left), the match kind under the cursor.
    Shot menu, again;
    ASSERT_TRUE(readShot(shots, "titlemenu", menu));
    ASSERT_TRUE(readShot(shots, "titlemenu-again", again));
    EXPECT_GT(paleIn(menu, 140, 320, 395, 415), 100) << "the fifth kind on the first visit";
    EXPECT_GT(paleIn(again, 140, 320, 395, 415), 100) << "the fifth kind after the match";
    EXPECT_GT(paleIn(menu, 280, 380, 110, 140), 100) << "the long header of the nine kinds";
    EXPECT_GT(paleIn(again, 280, 380, 110, 140), 100) << "the long header again";
    EXPECT_TRUE(probeHolds(again, Probe{"titlemenu-again", 150, 227, GOLD, 0, ""})) << "the match kind in yellow";
    // The pause menu covers the pitch; playing on, it is gone again.
    Shot pause, resumed;
    ASSERT_TRUE(readShot(shots, "pause", pause));
    ASSERT_TRUE(readShot(shots, "resumed", resumed));
    EXPECT_FALSE(probeHolds(pause, Probe{"pause", 500, 333, GRASS, 0, ""})) << "the pause menu in the middle";
    EXPECT_TRUE(probeHolds(resumed, Probe{"resumed", 500, 333, GRASS, 0, ""}) ||
                probeHolds(resumed, Probe{"resumed", 250, 667, GRASS, 0, ""}))
        << "play on after the pause";
}

namespace {

// Scripts played headless side by side, each with its own folders as run()
// gives them: loading at once, they reach each screen after their own times,
// as two machines (or one machine under two loads) would.
std::vector<GameRun> playSideBySide(const std::vector<std::string>& scripts) {
    std::vector<std::string> dirs;
    std::vector<pid_t> pids;
    for (const std::string& script : scripts) {
        const std::string dir = scratch();
        dirs.push_back(dir);
        const pid_t pid = fork();
        if (pid == 0) {
            const int o = open((dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = open((dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, 1);
            dup2(e, 2);
            setenv("XDG_DOCUMENTS_DIR", (dir + "/docs").c_str(), 1);
            setenv("C9_REGISTRY", (dir + "/no-registry.txt").c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            const std::vector<std::string> args = {kGame, "--headless", "--script", script, "--shots", dir};
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(kGame.c_str(), argv.data());
            _exit(127);
        }
        pids.push_back(pid);
    }
    std::vector<GameRun> runs(scripts.size());
    for (size_t i = 0; i < scripts.size(); i++) {
        int status = 0;
        if (pids[i] > 0 && waitpid(pids[i], &status, 0) == pids[i] && WIFEXITED(status)) runs[i].code = WEXITSTATUS(status);
        runs[i].out = slurp(dirs[i] + "/out");
        runs[i].err = slurp(dirs[i] + "/err");
    }
    return runs;
}

// The words of the run's match frames and their count, from its summary; empty when it has none.
std::string matchPlayed(const std::string& out) {
    const size_t words = out.find("(match words 0x");
    const size_t frames = out.rfind(", ", words);
    if (words == std::string::npos || frames == std::string::npos) return "";
    return out.substr(frames + 2, out.find(" of them", frames) - frames - 2) + " frames, " +
           out.substr(words + 1, std::string("match words 0x12345678").size());
}

// Where the result board and its menu leave the picture open, in logical
// pixels: beside the board, below it on either side of the menu, above the
// button guide's line.
bool openBesideTheBoard(uint32_t x, uint32_t y) {
    constexpr uint32_t kBoardX0 = 44, kBoardX1 = 468, kBoardFoot = 228;
    constexpr uint32_t kMenuX0 = 134, kMenuX1 = 378, kGuideLine = 405;
    if (y >= kGuideLine) return false;
    if (x >= kBoardX0 && x <= kBoardX1 && y <= kBoardFoot) return false;
    return !(x >= kMenuX0 && x <= kMenuX1);
}
// Burst light over the night sky (60, 70, 90): a pixel brighter by a
// third or more. Only the rockets climbing light a few before the bursts.
bool burstLit(uint32_t c) {
    constexpr uint32_t kSkyPlusLight = 280;
    return channel(c, 16) + channel(c, 8) + channel(c, 0) >= kSkyPlusLight;
}
// A burst's own colour: bright and far from grey.
bool burstColour(uint32_t c) {
    const int r = int(channel(c, 16)), g = int(channel(c, 8)), b = int(channel(c, 0));
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return hi >= 120 && hi - lo >= 40;
}
// The grass: green over little blue (a green burst over the sky keeps the sky's blue).
bool grass(uint32_t c) {
    const int r = int(channel(c, 16)), g = int(channel(c, 8)), b = int(channel(c, 0));
    return g >= 100 && g >= r + 30 && g >= b + 30 && b < 90;
}
int openPixels(const Shot& s, bool (*test)(uint32_t)) {
    int n = 0;
    for (uint32_t y = 0; y < kLogicalH; y++)
        for (uint32_t x = 0; x < kLogicalW; x++)
            if (openBesideTheBoard(x, y) && test(s.px[size_t(y * s.h / kLogicalH) * s.w + x * s.w / kLogicalW])) n++;
    return n;
}

}  // namespace

// A script plays the same match however long the machine takes to load: the
// file reads, the title's seed from the frames it waited and the frames the
// screens wait for their loads are the same on every run, so two runs started
// together (each loading at its own pace) press the same buttons on the same
// match frames and the match plays alike, frame for frame. A third run that
// runs left where they ran right plays another match: the words see the play.
TEST(Scenario, TheSameScriptPlaysTheSameMatchHoweverLongItsLoadsTake) {
    const std::string dir = scratch();
    std::string left = slurp(scriptPath("repeat.script"));
    for (const char* verb : {"hold ", "release "}) {
        const size_t at = left.find(std::string(verb) + "right\n");
        ASSERT_NE(at, std::string::npos) << verb;
        left.replace(at + std::strlen(verb), 5, "left");
    }
    std::ofstream(dir + "/left.script") << left;
    const std::vector<GameRun> runs =
        playSideBySide({scriptPath("repeat.script"), scriptPath("repeat.script"), dir + "/left.script"});
    for (const GameRun& r : runs) {
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_TRUE(has(r.out, ".script played to its end: ")) << r.out;
        ASSERT_NE(matchPlayed(r.out), "") << r.out;
        EXPECT_EQ(r.out.find(" 0 of them in a match"), std::string::npos) << "the match played: " << r.out;
    }
    EXPECT_EQ(matchPlayed(runs[0].out), matchPlayed(runs[1].out)) << runs[0].out << runs[1].out;
    auto framesRun = [](const GameRun& r) { return r.out.substr(0, r.out.find(" frames in ")); };
    EXPECT_EQ(framesRun(runs[0]), framesRun(runs[1])) << "the same frames from the logos on";
    EXPECT_NE(matchPlayed(runs[2].out), matchPlayed(runs[0].out)) << "the run to the left played the same match";
}

// The summary's match words fold each frame as the match runner's --words
// does, so a script's match can be set beside the runner's. Every word holds
// its own value: a word left out, repeated, moved or shifted, or a person
// missed or folded twice, gives other words.
TEST(Scenario, TheMatchWordsFoldAFrameAsTheMatchRunnerDoes) {
    const BallRecord ballWas = *mtBall;
    const uint32_t seedWas = mtGetRandomSeed();
    std::vector<PersonRecord> personsWas(mtPersons, mtPersons + MT_PERSONS);
    mtSetRandomSeed(0x2468ace1u);
    mtBall->pos[0] = 1.5f, mtBall->pos[1] = 2.25f, mtBall->pos[2] = -3.125f, mtBall->vertSpeed = 4.75f;
    mtBall->speed = -5123;
    mtBall->dir = 0x6543;
    mtBall->state = 3;
    for (uint32_t i = 0; i < MT_PERSONS; i++) {
        PersonRecord& p = mtPersons[i];
        const float f = 100.0f * float(i + 1);
        p.pos[0] = f + 0.5f, p.pos[1] = f + 1.25f, p.pos[2] = f - 2.75f;
        p.vel[0] = f * 0.5f, p.vel[1] = -f * 0.25f, p.targetX = f + 7.0f, p.targetZ = -f - 9.5f;
        p.facing = uint16_t(0x1000 + i), p.moveDir = uint16_t(0x8100 + 3 * i);
        p.actionState = uint8_t(40 + i), p.actionStep = uint16_t(0x300 + 5 * i), p.behaviour = uint8_t(1 + i);
        p.runSpeed = int32_t(-700 - 11 * int32_t(i));
    }
    for (uint32_t h : {2166136261u, 0u, 0xdeadbeefu}) {
        EXPECT_EQ(scenFoldMatchFrame(h), c9FoldMatchWords(h, c9MatchWords())) << std::hex << "from " << h;
    }
    *mtBall = ballWas;
    mtSetRandomSeed(seedWas);
    std::copy(personsWas.begin(), personsWas.end(), mtPersons);
}

// Full time's fireworks as a player sees them: behind the result board the
// stadium's full-time shots play before the highlight show, and in the
// second, a look up at the night sky over the +x end, the rockets burst on
// either side of the board's menu. Pictures are taken across that shot (a
// slow load may leave the first in the shot before, over the pitch): of
// those of the sky, no grass beside the board, those of the bursts have
// thousands of the open pixels lit by them (before them only the rockets
// going up light any), in the bursts' colours.
TEST(Scenario, AtFullTimeTheFireworksBurstBesideTheResultBoard) {
    const std::string shots = scratch();
    double seconds = 0;
    const GameRun r = play(scriptPath("fireworks.script"), shots, &seconds);
    std::cout << "fireworks scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "fireworks.script played to its end: ")) << r.out;
    // The open pixels number about 90000; a burst at its height lights 15000 and more.
    constexpr int kShots = 16, kSkyShots = 8, kLitByABurst = 5000, kColoured = 300;
    int sky = 0, lit = 0, mostColoured = 0, withBursts = 0;
    std::string counts;
    for (int n = 1; n <= kShots; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "fireworks-%02d", n);
        Shot s;
        ASSERT_TRUE(readShot(shots, name, s)) << name;
        const int open = openPixels(s, [](uint32_t) { return true; });
        const int g = openPixels(s, grass), k = openPixels(s, burstLit), c = openPixels(s, burstColour);
        counts += " " + std::to_string(g) + "/" + std::to_string(k) + "/" + std::to_string(c);
        if (g * 100 >= open) continue;  // the pitch: not the sky's shot
        sky++;
        withBursts += k >= kLitByABurst;
        lit = std::max(lit, k);
        mostColoured = std::max(mostColoured, c);
    }
    std::cout << "grass / pixels lit by the bursts / in their colours, by picture:" << counts << "\n";
    EXPECT_GE(sky, kSkyShots) << "the pictures of the sky over the end, beside the board";
    EXPECT_GE(lit, kLitByABurst) << "the bursts beside the board";
    EXPECT_GE(withBursts, 2) << "over more than one picture: a burst spreads for about a second";
    EXPECT_GE(mostColoured, kColoured) << "in their colours";
}

TEST(Scenario, TheAttractLoopPlaysTheWalkOutAndADemonstrationMatchUntilAPress) {
    const std::string shots = scratch();
    double seconds = 0;
    const GameRun r = play(scriptPath("attract.script"), shots, &seconds);
    std::cout << "attract scenario: " << seconds << " s; " << r.out;
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    checkShots(shots, {"title", "groups", "walkout", "demomatch", "titlemenu"}, kAttractProbes,
               std::size(kAttractProbes));
    // The players stand on the pitch, in their groups and then in their line:
    // the picture's middle band (below the boards, above the caption) is not
    // all grass and lines.
    for (const char* name : {"groups", "walkout"}) {
        Shot s;
        ASSERT_TRUE(readShot(shots, name, s));
        size_t kit = 0, all = 0;
        for (uint32_t y = s.h * 2 / 5; y < s.h * 3 / 4; y++)
            for (uint32_t x = s.w / 10; x < s.w * 9 / 10; x++, all++) {
                const uint32_t c = s.px[size_t(y) * s.w + x];
                const int r = int(channel(c, 16)), g = int(channel(c, 8)), b = int(channel(c, 0));
                const bool grass = g > r + 50 && g > b + 50, line = r > 180 && g > 180 && b > 180;
                if (!grass && !line) kit++;
            }
        EXPECT_GT(kit * 100, all * 3) << "the " << name << " picture shows no players: " << kit << " of " << all;
    }
}

// The caption panels on the road from the menus: a single match's loading
// screen shows side 1's line-up panel over the match picture, and the panel
// has gone with the screen at the kick-off. A single match is a friendly,
// which no pre-match shell sequence precedes: no shell caption shows.
TEST(Scenario, TheLoadingScreenShowsTheLineupPanelOnTheRoadFromTheMenus) {
    const std::string shots = scratch();
    const GameRun r = play(scriptPath("captions.script"), shots, nullptr);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "captions.script played to its end: ")) << r.out;
    // The first team's emblem and its keeper's plate, on the panel at the screen's level.
    static const Probe kPanel[] = {
        {"loading-lineup", 169, 105, RED, 0, "the home emblem's red stripe on the line-up panel"},
        {"loading-lineup", 500, 887, PLATE, 0, "the keeper's name plate on the line-up panel"},
        {"kickoff", 125, 500, GRASS, 0, "the pitch at the kick-off"},
    };
    checkShots(shots, {"loading-lineup", "kickoff"}, kPanel, std::size(kPanel));
    Shot kickoff;
    ASSERT_TRUE(readShot(shots, "kickoff", kickoff));
    EXPECT_FALSE(probeHolds(kickoff, Probe{"kickoff", 500, 887, NEAR, 0x798584, ""})) << "the panel has gone";
}

// The script's pad beside the keyboard: bound as game pad 1, its stick takes
// it to the away side while the keyboard on the home side takes the menus.
// The side selection holds still: a golden picture, exact on the software
// device. The presses went to the pad, not the keyboard: a record of pad 0's
// buttons holds the keyboard's presses and none of the pad's.
TEST(Scenario, TheScriptsPadJoinsTheAwaySideBesideTheKeyboard) {
    const std::string shots = scratch();
    const std::string record = shots + "/pad.record";
    const GameRun r = play(scriptPath("pad.script"), shots, nullptr, {"--record", record});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "pad.script played to its end: ")) << r.out;
    checkShots(shots, {"pad-middle", "pad-away"}, kPadProbes, std::size(kPadProbes));
    checkGolden(shots, "pad-away", "scenario_pad_away.png");
    const std::vector<std::string> presses = pressLines(record);
    std::string all;
    for (const std::string& l : presses) all += l + "\n";
    EXPECT_TRUE(has(all, "press start ")) << all;
    EXPECT_TRUE(has(all, "back")) << all;
    EXPECT_FALSE(has(all, "right")) << "the pad's stick reached pad 0:\n" << all;

    // The pad as pad 0 from the first frame: its Start button opens the
    // title menu; then "keyboard" gives pad 0 back to the keyboard, whose
    // confirm enters the single match's flow.
    const std::string script = shots + "/pad0.script";
    std::ofstream(script) << "pad 0\nwait mode 3 within 3000\nevery 20 press start until header 0x12c0019 within 600\n"
                             "wait idle within 600\nkeyboard\nevery 30 press confirm until prematch 5 within 600\n";
    const GameRun k = play(script, shots, nullptr);
    EXPECT_EQ(k.code, 0) << k.err;
}

// The title menu's other roads with the keyboard: the challenge's practice
// through its sides and team to mode five's settings, which hold still (a
// golden picture), leaves for mode five and comes back to the main menu;
// then the options' save and load menu (a golden picture), its switch
// changed on the list and left by two backs to the title; again, the switch
// saved with the system data and loaded back on the save service; last the data
// reload, which chooses the text language again and comes back to the title.
TEST(Scenario, ModeFiveSettingsAndTheSaveMenuFromTheTitleMenu) {
    const std::string shots = scratch();
    const GameRun r = play(scriptPath("options.script"), shots, nullptr);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(has(r.out, "options.script played to its end: ")) << r.out;
    checkShots(shots,
               {"modefive-settings", "save-menu", "save-menu-changed", "save-menu-left", "save-row-saved",
                "save-row-changed-back", "save-row-loaded", "reload-left"},
               nullptr, 0);
    checkGolden(shots, "modefive-settings", "scenario_modefive_settings.png");
    checkGolden(shots, "save-menu", "scenario_save_menu.png");
    Shot before, changed;
    ASSERT_TRUE(readShot(shots, "save-menu", before));
    ASSERT_TRUE(readShot(shots, "save-menu-changed", changed));
    EXPECT_NE(before.px, changed.px) << "the cursor and the switch moved";
    // The save (46) kept the changed switch, the list changed it back, and the
    // load (48) showed the saved one again: the same row as when it was saved.
    Shot saved, changedBack, loaded;
    ASSERT_TRUE(readShot(shots, "save-row-saved", saved));
    ASSERT_TRUE(readShot(shots, "save-row-changed-back", changedBack));
    ASSERT_TRUE(readShot(shots, "save-row-loaded", loaded));
    EXPECT_EQ(saved.px, changed.px) << "saved as it was changed";
    EXPECT_NE(changedBack.px, saved.px) << "the switch changed back on the list";
    EXPECT_EQ(loaded.px, saved.px) << "the load brought the saved switch back";
}

// A player sets the brightness on the display settings screen of the title
// menu and confirms; the game started again on the same settings folder
// reads it back from the settings file.
TEST(Scenario, TheBrightnessSetFromTheTitleMenuIsThereAfterARestart) {
    const std::string dir = scratch();
    const Env env = {{"XDG_DOCUMENTS_DIR", dir + "/docs"}};
    const GameRun first = run({"--headless", "--script", scriptPath("display.script"), "--shots", dir}, env);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(has(first.out, "display.script played to its end: ")) << first.out;
    const GameRun again = run({"--headless", "--script", scriptPath("display-again.script"), "--shots", dir}, env);
    EXPECT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(has(again.out, "display-again.script played to its end: ")) << again.out;
}

// A band of a shot (thousandths of its size): which of its pixels pass a
// test, row by row. The second start draws brighter (its brightness is 9),
// so pictures of the two starts are told apart by what they show, not by
// their exact colours.
template <typename Pass>
std::vector<bool> band(const Shot& s, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1, Pass pass) {
    std::vector<bool> out;
    for (uint32_t y = y0 * s.h / 1000; y < y1 * s.h / 1000; y++)
        for (uint32_t x = x0 * s.w / 1000; x < x1 * s.w / 1000; x++) out.push_back(pass(s.px[size_t(y) * s.w + x]));
    return out;
}
int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = std::abs(int(a.size()) - int(b.size()));
    for (size_t i = 0; i < std::min(a.size(), b.size()); i++) n += a[i] != b[i] ? 1 : 0;
    return n;
}
// The volume bars' lit part, and the dark letters on the light panel.
bool lit(uint32_t c) { return channel(c, 16) > 160 && channel(c, 8) > 140 && channel(c, 0) < 130; }
bool ink(uint32_t c) { return channel(c, 16) + channel(c, 8) + channel(c, 0) < 3 * 110; }

// From the title menu a player lowers the commentary volume, swaps two
// buttons of a map and raises the brightness; the game started again on the
// same folders shows the volume's bar and the map as they were left, and
// reads the brightness back.
TEST(Scenario, VolumesAButtonMapAndTheBrightnessSetFromTheTitleMenuAreThereAfterARestart) {
    const std::string dir = scratch();
    const Env env = {{"XDG_DOCUMENTS_DIR", dir + "/docs"}};
    const GameRun first = run({"--headless", "--script", scriptPath("settings.script"), "--shots", dir}, env);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_TRUE(has(first.out, "settings.script played to its end: ")) << first.out;
    std::ifstream system(dir + "/docs/MIRVAL/Calvora 9/system_interim.dat", std::ios::binary);
    EXPECT_TRUE(system.good()) << "the system data was saved";
    const GameRun again = run({"--headless", "--script", scriptPath("settings-again.script"), "--shots", dir}, env);
    ASSERT_EQ(again.code, 0) << again.err;
    EXPECT_TRUE(has(again.out, "settings-again.script played to its end: ")) << again.out;
    Shot soundBefore, soundChanged, soundAgain, buttonsBefore, buttonsChanged, buttonsAgain;
    ASSERT_TRUE(readShot(dir, "sound-before", soundBefore));
    ASSERT_TRUE(readShot(dir, "sound-changed", soundChanged));
    ASSERT_TRUE(readShot(dir, "sound-again", soundAgain));
    ASSERT_TRUE(readShot(dir, "buttons-before", buttonsBefore));
    ASSERT_TRUE(readShot(dir, "buttons-changed", buttonsChanged));
    ASSERT_TRUE(readShot(dir, "buttons-again", buttonsAgain));
    // Inside the commentary volume's bar: 10 of 15 lit after the restart as
    // when it was set, not full as at first.
    auto bar = [](const Shot& s) { return band(s, 550, 875, 465, 478, lit); };
    const size_t barPixels = bar(soundAgain).size();
    EXPECT_LT(differing(bar(soundAgain), bar(soundChanged)), int(barPixels / 50)) << "the volume set";
    EXPECT_GT(differing(bar(soundAgain), bar(soundBefore)), int(barPixels / 5)) << "the volume at first";
    // Button 4's action: Switch Player after the swap and the restart, Long Pass before.
    auto button4 = [](const Shot& s) { return band(s, 497, 750, 410, 436, ink); };
    const int swapped = differing(button4(buttonsAgain), button4(buttonsChanged));
    const int unswapped = differing(button4(buttonsAgain), button4(buttonsBefore));
    EXPECT_LT(swapped * 10, unswapped) << "the map swapped: " << swapped << " letters' pixels off, " << unswapped << " from the first map";
}

// The sound options opened from a match's pause menu and closed by a back:
// the pause menu's list gives way to the options and comes back, and Start
// plays on.
TEST(Scenario, TheSoundOptionsOpenFromThePauseMenuAndGoBackToIt) {
    const std::string shots = scratch();
    const GameRun r = play(scriptPath("pause-sound.script"), shots, nullptr);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(has(r.out, "pause-sound.script played to its end: ")) << r.out;
    Shot pause, sound, again, resumed;
    ASSERT_TRUE(readShot(shots, "pause", pause));
    ASSERT_TRUE(readShot(shots, "pause-sound", sound));
    ASSERT_TRUE(readShot(shots, "pause-again", again));
    ASSERT_TRUE(readShot(shots, "resumed", resumed));
    auto light = [](uint32_t c) { return channel(c, 16) > 180 && channel(c, 8) > 180 && channel(c, 0) > 180; };
    // The pause menu's light list in the middle of the screen.
    auto list = [&](const Shot& s) {
        const std::vector<bool> b = band(s, 240, 760, 170, 670, light);
        return int(std::count(b.begin(), b.end(), true));
    };
    const int shown = list(pause);
    EXPECT_GT(shown, 20000) << "the pause menu's list";
    EXPECT_LT(list(sound), shown / 10) << "the list gives way to the sound options";
    EXPECT_GT(list(again), shown * 9 / 10) << "the pause menu again";
    EXPECT_LT(list(resumed), shown / 10) << "play goes on";
    // The options' rows: their three volume bars lit where the pause list stood.
    auto bars = [](const Shot& s) {
        const std::vector<bool> b = band(s, 550, 740, 400, 540, lit);
        return int(std::count(b.begin(), b.end(), true));
    };
    EXPECT_GT(bars(sound), 1000) << "the bars drawn";
    EXPECT_LT(bars(pause), 100) << "no bars in the pause menu";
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
    EXPECT_TRUE(has(r.err, ", caption 0)")) << "no caption panel at the title; " << r.err;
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

    // A rule whose condition holds longer than its limit gives up the same
    // way, naming its own line and the step it kept waiting.
    std::ofstream(script) << "wait mode 3 within 3000\non mode 3 every 20 press up within 60\nwait mode 4 within 3000\n";
    const GameRun o = play(script, dir, nullptr);
    EXPECT_EQ(o.code, 1);
    EXPECT_EQ(o.err.rfind("calvora9: " + script + ":2: mode 3 held for more than 60 frames while the rule pressed up "
                          "(at game frame ", 0),
              0u)
        << o.err;
    EXPECT_TRUE(has(o.err, ", the step of line 3 waiting: mode 3, ")) << o.err;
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
        {"jump\n", "\"jump\" is not a step (wait, press, hold, release, every, shot, on, pad, keyboard)", 1},
        {"wait mode 3 within 10\npress jump\n",
         "\"jump\" is not a button (confirm, back, start, select, up, down, left, right, pass, shoot)", 2},
        {"wait mode 3\n", "a wait needs its limit: \"within FRAMES\" after \"mode\"", 1},
        {"wait mode three within 10\n",
         "mode \"three\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"wait header 0x12c0019 within 0\n", "within must be at least 1", 1},
        {"wait header 0x12G within 10\n", "header \"0x12G\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"wait header 0x within 10\n", "header \"0x\" is not a whole number (0 to 4294967295, or 0x hexadecimal)", 1},
        {"wait idle 1 within 10\n", "a wait needs its limit: \"within FRAMES\" after \"idle\"", 1},
        {"wait weather 2 within 10\n", "\"weather\" is not a condition (mode, prematch, situation, header, idle, caption, phase)", 1},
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
        {"pad 8\n", "pad: the game pads are 0 to 7", 1},
        {"pad\n", "the game pad is missing", 1},
        {"keyboard 1\n", "\"1\" after the end of the step", 1},
        {"on situation 11 press start within 9\n", "on CONDITION every FRAMES press BUTTON within FRAMES, or on off", 1},
        {"on situation 11 every 60 press start\n", "a wait needs its limit: \"within FRAMES\" after \"the button\"", 1},
        {"on situation 11 every 2 press start within 9\n", "on: the period must be at least 3 frames", 1},
        {"on off now\n", "\"now\" after the end of the step", 1},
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
                       "shot kick-off_1\non situation 11 every 60 press start within 3000\non off\npad 7\nkeyboard\n";
    ScenScript script;
    char why[512] = "";
    ASSERT_TRUE(scenScriptParse("g.script", good, std::strlen(good), &script, why, sizeof why)) << why;
    ASSERT_EQ(script.count, 16);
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
    EXPECT_EQ(script.steps[12].kind, SCEN_ON);
    EXPECT_EQ(script.steps[12].cond, SCEN_COND_SITUATION);
    EXPECT_EQ(script.steps[12].value, 11u);
    EXPECT_EQ(script.steps[12].frames, 60u);
    EXPECT_EQ(script.steps[12].button, 3);  // Start
    EXPECT_EQ(script.steps[12].within, 3000u);
    EXPECT_EQ(script.steps[13].kind, SCEN_ON_OFF);
    EXPECT_EQ(script.steps[14].kind, SCEN_PAD);
    EXPECT_EQ(script.steps[14].value, 7u);
    EXPECT_EQ(script.steps[15].kind, SCEN_KEYBOARD);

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
