// The scenarios' pictures (tests/scenario): the scripts' paths, the game
// started on one, and the checks of each shot: it is there, it is not blank
// and its probes of the generated data's colours hold.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/png.h"


inline std::string sourceDir() {
    const std::string golden = c9GoldenPath("x");
    return golden.substr(0, golden.size() - std::string("/tests/golden/x").size());
}
inline std::string scriptPath(const char* name) { return sourceDir() + "/tests/scenario/" + name; }

inline bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Shot {
    std::vector<uint32_t> px;
    uint32_t w = 0, h = 0;
};
inline bool readShot(const std::string& dir, const std::string& name, Shot& out) {
    return c9PngDecode(c9ReadFile(dir + "/" + name + ".png"), out.px, out.w, out.h);
}

// The share of the picture its commonest colour covers, in per cent.
inline int commonestShare(const Shot& s) {
    std::map<uint32_t, size_t> counts;
    size_t most = 0;
    for (uint32_t c : s.px) most = std::max(most, ++counts[c & 0xffffff]);
    return s.px.empty() ? 100 : int(most * 100 / s.px.size());
}

inline uint32_t channel(uint32_t c, int shift) { return (c >> shift) & 255; }

// What a probe asks of a pixel: near a colour, or the pitch's green (the
// match shots' camera moves from run to run, the grass stays).
enum ProbeKind { NEAR, GRASS, GOLD, PLATE, RED };
// Places are in thousandths of the picture's width and height: the headless
// picture is 800 x 600, a window's what its screen offers.
struct Probe {
    const char* shot;
    uint32_t x, y;
    ProbeKind kind;
    uint32_t rgb;  // NEAR: the colour, each channel within 12
    const char* what;
};
inline uint32_t probePixel(const Shot& s, const Probe& p) {
    const uint32_t x = p.x * s.w / 1000, y = p.y * s.h / 1000;
    return x < s.w && y < s.h ? s.px[size_t(y) * s.w + x] : 0;
}
inline bool probeHolds(const Shot& s, const Probe& p) {
    if (p.x >= 1000 || p.y >= 1000 || s.px.empty()) return false;
    const uint32_t c = probePixel(s, p);
    const int r = int(channel(c, 16)), g = int(channel(c, 8)), b = int(channel(c, 0));
    if (p.kind == GRASS) return g > r + 50 && g > b + 50;
    // A grey name plate, however far a fade has brought it over the pitch
    // (and whether its name has come yet): no grass green, no dark background.
    if (p.kind == PLATE) return r > 40 && std::abs(r - g) <= 32 && std::abs(g - b) <= 32;
    // An emblem's red at any point of a fade.
    if (p.kind == RED) return r > 100 && r > g + 60 && r > b + 60;
    // Gold or yellow (the result's title line, the menus' cursor row), at
    // whatever brightness a fade or a pulse leaves it.
    if (p.kind == GOLD) return r >= g && r > b + 50 && g > b + 40;
    for (int sh : {16, 8, 0}) {
        const int d = int(channel(c, sh)) - int(channel(p.rgb, sh));
        if (d > 12 || d < -12) return false;
    }
    return true;
}

// The colours the generated data draws, where a fresh settings file shows them.
inline const Probe kMatchProbes[] = {
    {"title", 125, 667, NEAR, 0x226c32, "the title's pitch stripe"},
    {"title", 500, 33, NEAR, 0x080c22, "the title's night sky"},
    {"titlemenu", 150, 227, GOLD, 0, "the title menu's cursor row (MATCH) in yellow, however far its pulse is"},
    {"sides", 75, 67, NEAR, 0x6e2029, "the side selection's header bar"},
    {"teams", 400, 767, NEAR, 0x132142, "the team grid's panel"},
    {"kits", 775, 353, NEAR, 0x78b1e1, "the home side's first-kit shorts in the light blue the match dresses them in (its emblem's second colour)"},
    {"kits", 800, 250, NEAR, 0x78b5e7, "the home side's first-kit shirt in light blue"},
    {"settings", 875, 333, NEAR, 0xa6a6a6, "the match settings' panel"},
    {"pause", 412, 233, NEAR, 0xdbe3f3, "the pause menu's panel"},
    {"kickoff", 125, 500, GRASS, 0, "the pitch at the kick-off"},
    {"halftime", 500, 67, GOLD, 0, "the half-time result's title bar"},
    {"fulltime", 500, 67, GOLD, 0, "the full-time result's title bar"},
    {"titlemenu-again", 125, 500, NEAR, 0x000000, "the title menu's black page again"},
    {"titlemenu-again", 150, 227, NEAR, 0xdfb834, "the title menu's cursor row (Match) in yellow again"},
};
inline const Probe kAttractProbes[] = {
    {"title", 125, 667, NEAR, 0x226c32, "the title's pitch stripe"},
    {"walkout", 875, 600, GRASS, 0, "the pitch of the presentation, beside the line of players"},
    {"demomatch", 125, 500, GRASS, 0, "the pitch of the demonstration match"},
    {"titlemenu", 150, 227, GOLD, 0, "the title menu's cursor row in yellow, however far its pulse is"},
};

// The side selection with the keyboard home and the script's pad (row 2) away.
inline const Probe kPadProbes[] = {
    {"pad-middle", 550, 342, NEAR, 0x5b637b, "the pad's row in the middle"},
    {"pad-away", 550, 342, NEAR, 0x0d1632, "the middle without the pad's row"},
    {"pad-away", 825, 330, NEAR, 0x4981ed, "the pad's row on the away side"},
};

// A script played headless into a fresh installation: the run, its time in seconds.
inline GameRun play(const std::string& script, const std::string& shots, double* seconds,
             const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--headless", "--script", script, "--shots", shots};
    args.insert(args.end(), more.begin(), more.end());
    const auto t0 = std::chrono::steady_clock::now();
    GameRun r = run(args);
    if (seconds) *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    return r;
}

// Each picture there, of the size asked (0: any of the picture's 4:3 shape),
// not blank, and the probes holding.
inline void checkShots(const std::string& dir, const std::vector<std::string>& names, const Probe* probes,
                       size_t probeCount, uint32_t width = 800) {
    std::map<std::string, Shot> shots;
    for (const std::string& n : names) {
        Shot s;
        ASSERT_TRUE(readShot(dir, n, s)) << "no picture " << n << ".png";
        if (width) {
            EXPECT_EQ(s.w, width) << n;
        }
        EXPECT_EQ(s.w * 3, s.h * 4) << n;
        // Not blank: no one colour covers 98 % of it.
        EXPECT_LT(commonestShare(s), 98) << n << " is one colour";
        shots[n] = s;
    }
    for (size_t i = 0; i < probeCount; i++) {
        const Probe& p = probes[i];
        ASSERT_TRUE(shots.count(p.shot)) << p.shot;
        const Shot& s = shots[p.shot];
        const uint32_t c = probePixel(s, p) & 0xffffff;
        EXPECT_TRUE(probeHolds(s, p)) << p.what << ": " << p.shot << " (" << p.x << ", " << p.y << ") is "
                                      << std::hex << c;
    }
}

