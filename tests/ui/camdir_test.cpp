// The camera director: its cut test, its commands and its own scripts,
// with the camera calls a shot makes traced through the director's table.
#include "ui/camdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "match/camera/camrandom.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "ui/camshot.h"

namespace {

// Call log of the traced camera table: each setter appends one line of text, its name and then its
// arguments, so a test can compare a whole shot in order or count lines by prefix.
std::vector<std::string> gCalls;
// The answers the two queries of the table give. They are test inputs: SetUp puts them back, so a
// test may change them without restoring them.
bool gPathTable = true;
float gPathLength = 600.0f;

void note(const std::string& s) { gCalls.push_back(s); }
std::string num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", double(v));
    return b;
}
void reset() { note("reset"); }
void setMode(int m) { note("mode " + std::to_string(m)); }
void setModeSlot(int m, int s) { note("slot " + std::to_string(s) + " " + std::to_string(m)); }
void p1(float v, uint8_t o) { note("p1 " + num(v) + " " + std::to_string(o)); }
void p2(float v) { note("p2 " + num(v)); }
void smoothing(float v) { note("smoothing " + num(v)); }
void farClip(float v) { note("farclip " + num(v)); }
void viewDistance(float v) { note("view " + num(v)); }
void preset(int n) { note("preset " + std::to_string(n)); }
void orFlags(uint8_t b) { note("flags " + std::to_string(b)); }
void pathGroup(int o, int g) { note("path " + std::to_string(o) + " " + std::to_string(g)); }
// The two queries answer without noting, so gCalls holds only what was set on the camera and an
// empty log means that no shot was applied.
float pathLength() { return gPathLength; }
int hasPathTable() { return gPathTable ? 1 : 0; }
void clip(int n) { note("clip " + std::to_string(n)); }
void animEnable(int on) { note("anim " + std::to_string(on)); }
void pathFlags(uint8_t f) { note("pathflags " + std::to_string(f)); }
void viewClip(float n, float f) { note("viewclip " + num(n) + " " + num(f)); }
// The table is filled by position. Several entries share a signature (p2, smoothing, farClip and
// viewDistance all take one float), so two of them swapped would still compile and only show up as
// wrong names in the log.
constexpr CamDirCameraOps kTrace = {reset,   setMode,  setModeSlot, p1,         p2,   smoothing,
                                    farClip, viewDistance, preset,  orFlags,    pathGroup, pathLength,
                                    hasPathTable, clip, animEnable, pathFlags, viewClip};

bool startsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
// Counts by prefix, so the trailing space matters: "path " leaves "pathflags 2" out while "path"
// takes both, and "preset 1" would also count a "preset 10".
int countOf(const char* prefix) {
    return int(std::count_if(gCalls.begin(), gCalls.end(), [&](const std::string& s) { return startsWith(s, prefix); }));
}

// Starts each test from the same state: empty log, default query answers, fixed seeds for both
// generators, traced camera. Tests that film several times call camDirReset themselves, which
// leaves gCalls, gPathTable and gPathLength as they are.
class Director : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        gPathTable = true;
        gPathLength = 600.0f;
        mtRandomReset();
        // Seeded before camDirReset, because the reset starts the director's own numbers from the
        // cameras' seed. The fixed seed also makes the tests that gather random choices repeat
        // exactly.
        camSetRandomSeed(0);
        camDirSetCameraOps(&kTrace);
        camDirReset();
    }
    void TearDown() override {
        camDirSetCameraOps(nullptr);
        // The tables of person reads are locals of the test bodies and are gone by now, so they
        // are taken out before the director is reset.
        camDirSetPersonReads(nullptr);
        camDirReset();
    }
};

// A one-block script.
struct OneBlock {
    // The members are chained by address: block points into commands and script points at block. A
    // copied or moved OneBlock would still point at the block of the old one, so the tests build
    // each as a named local and pass &s.script.
    std::vector<CamDirCommand> commands;
    CamDirBlock block;
    CamDirScript script;
    explicit OneBlock(std::vector<CamDirCommand> c) : commands(std::move(c)) {
        block = {commands.data(), uint32_t(commands.size())};
        script = {&block, 1};
    }
};

TEST_F(Director, ResetValues) {
    const CamDirStateRecord& d = CamDirState;
    EXPECT_EQ(d.scriptA, nullptr);
    // With timerA at 0 the first tick runs script A at once, which the timer test below counts on.
    // timerB starts 0.05 apart from it.
    EXPECT_FLOAT_EQ(d.timerA, 0.0f);
    EXPECT_FLOAT_EQ(d.timerB, 0.05f);
    EXPECT_EQ(d.phase, 2);
    EXPECT_EQ(d.featuredA, CAM_DIR_NOBODY);
    EXPECT_EQ(d.featuredB, CAM_DIR_NOBODY);
    // The empty marker differs by list: 26 in recentModes, but -1 in the history and in the
    // current mode. Mode 0 is a real mode, so zero could not stand for none.
    for (int i = 0; i < CAM_DIR_RECENT; i++) EXPECT_EQ(d.recentModes[i], 26);
    for (int i = 0; i < CAM_DIR_HISTORY; i++) {
        EXPECT_EQ(d.history[i].mode, -1);
        EXPECT_FLOAT_EQ(d.history[i].clipDistance, -1.0f);
    }
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) {
        // The orders start as the identity, so a candidate pick works before any sort and then
        // reads the modes by index.
        EXPECT_EQ(d.order[i], i);
        EXPECT_EQ(d.order2[i], i);
    }
    EXPECT_EQ(d.mode, -1);
    EXPECT_EQ(d.preset, -1);
    EXPECT_FLOAT_EQ(d.paramP1, -1.0f);
}

// The score needed depends on the shot's age: 1000 before the earliest cut, the previous shot's
// score at it, none from the latest cut on. Halfway from 2 to 6 after 800 it is 600, where a
// straight line from 800 to 0 would give 400. Room in the sequence and the path table are needed
// besides, however old the shot is.
TEST_F(Director, CutTest) {
    struct Case {
        // remaining is the time left in the sequence, not its end, and minimum is the shot's least
        // length. With a minimum of 3 the sequence must hold 0.8 x 3 = 2.4, so 2.3 waits and 2.5
        // cuts. A group of -1 means no path.
        const char* name;
        float elapsed, earliest, latest;
        uint32_t previous, score;
        float remaining, minimum;
        int8_t group;
        bool table;
        int expect;
    };
    const Case cases[] = {
        {"1 s in with earliest 2: 999 waits", 1, 2, 6, 0, 999, 10, 0, -1, true, 0},
        {"1 s in with earliest 2: 1000 cuts", 1, 2, 6, 0, 1000, 10, 0, -1, true, 1},
        {"halfway from 2 to 6 after 800: 600 cuts", 4, 2, 6, 800, 600, 10, 0, -1, true, 1},
        {"halfway from 2 to 6 after 800: 599 waits", 4, 2, 6, 800, 599, 10, 0, -1, true, 0},
        {"at the earliest cut the previous score is needed", 2, 2, 6, 800, 799, 10, 0, -1, true, 0},
        {"at the latest cut any score", 6, 2, 6, 800, 0, 10, 0, -1, true, 1},
        {"past the latest cut any score", 7, 2, 6, 800, 0, 10, 0, -1, true, 1},
        {"a window of no width is at its latest cut", 3, 3, 3, 800, 0, 10, 0, -1, true, 1},
        {"the sequence must hold 0.8 of the minimum", 7, 2, 6, 0, 0, 2.3f, 3, -1, true, 0},
        {"0.8 of the minimum is enough", 7, 2, 6, 0, 0, 2.5f, 3, -1, true, 1},
        {"a path group needs the path table", 7, 2, 6, 0, 0, 10, 0, 4, false, 0},
        {"a path group with the path table", 7, 2, 6, 0, 0, 10, 0, 4, true, 1},
        {"a preset does not", 7, 2, 6, 0, 0, 10, 0, -1, false, 1},
    };
    for (const Case& c : cases) {
        camDirReset();
        CamDirStateRecord& d = CamDirState;
        d.shotElapsed = c.elapsed;
        d.earliestCut = c.earliest;
        d.latestCut = c.latest;
        d.previousScore = c.previous;
        d.shotScore = c.score;
        // The sequence time is not 0, so that the time left and the end differ: with 2.3 left the
        // end is 3.3, and a test that looked at the end alone would wrongly pass the 2.4 needed.
        d.sequenceTime = 1.0f;
        d.sequenceEnd = 1.0f + c.remaining;
        d.shotMin = c.minimum;
        d.pathGroup = c.group;
        gPathTable = c.table;
        EXPECT_EQ(camDirCanCut(), c.expect) << c.name;
    }
}

// camDirTryCut writes its own request (score 990, minimum 3, path group 0) into the state before
// it tests it, and the values stay there when the answer is no. Exactly 0.8 x 3 = 2.4 s left is
// enough. With an earliest cut of 1 and no time elapsed, 1000 is needed and 990 waits.
TEST_F(Director, TryCutAsksForAStrongShotOfThreeSeconds) {
    CamDirState.sequenceEnd = 2.39f;
    EXPECT_EQ(camDirTryCut(), 0) << "2.4 s of the sequence needed";
    EXPECT_EQ(CamDirState.shotScore, 990u);
    EXPECT_FLOAT_EQ(CamDirState.shotMin, 3.0f);
    EXPECT_EQ(CamDirState.pathGroup, 0);
    CamDirState.sequenceEnd = 2.4f;
    EXPECT_EQ(camDirTryCut(), 1);
    CamDirState.earliestCut = 1.0f;
    EXPECT_EQ(camDirTryCut(), 0) << "990 is short of a sure cut";
}

TEST_F(Director, CommandThirtyChoosesTheCloseOrTheWidePresets) {
    struct Case {
        int32_t a;
        std::set<int> presets;
    };
    // a is the percentage of close presets: a draw of 0 to 99 is wide when it is a or more, so 100
    // never gives a wide preset and 0 always does. That leaves only the pick among the five to
    // chance, and 300 runs are plenty to see each of them.
    const Case cases[] = {{100, {0, 1, 2, 3, 4}}, {0, {5, 6, 7, 8, 9}}};
    for (const Case& c : cases) {
        OneBlock s({{30, c.a, 0}, {0, 0, 0}});
        std::set<int> seen;
        for (int i = 0; i < 300; i++) {
            camDirRunScript(&s.script);
            seen.insert(CamDirState.preset);
        }
        EXPECT_EQ(seen, c.presets) << "a = " << c.a;
    }
}

// Runs `test` then sets mode 1 when the condition held, 2 when it failed.
int conditionOf(CamDirCommand test) {
    // Blocks are named by their index in the array. Command 4 goes to block a when the condition
    // holds and to block b when not, so {4, 1, 2} ends in pass or fail. A run that reached neither
    // would leave the mode at -1, or at what the test itself picked, and not pass for a failed
    // condition.
    const CamDirCommand pass[] = {{13, 1, 0}, {0, 0, 0}};
    const CamDirCommand fail[] = {{13, 2, 0}, {0, 0, 0}};
    const CamDirCommand first[] = {test, {4, 1, 2}};
    const CamDirBlock blocks[] = {{first, 2}, {pass, 2}, {fail, 2}};
    const CamDirScript s = {blocks, 3};
    camDirRunScript(&s);
    return CamDirState.mode;
}

TEST_F(Director, ConditionCommands) {
    struct Case {
        const char* name;
        CamDirCommand test;
        uint8_t featuredA;
        int expect;
    };
    // The cases lean on the reset values: shot count 0, phase 2, sequence time 0 and no mode.
    // Commands 45 and 46 refuse 200 as well as 26, so they check a range and not just the nobody
    // value. Command 47 fails without a mode even at a threshold of 0. Command 44 is tried at 0
    // and 100, where the draw cannot change the answer.
    const Case cases[] = {
        {"45 with nobody featured", {45, 0, 0}, 26, 2},
        {"46 with nobody featured", {46, 0, 0}, 26, 2},
        {"45 with person 25", {45, 0, 0}, 25, 1},
        {"46 with person 25", {46, 0, 0}, 25, 1},
        {"45 with 200", {45, 0, 0}, 200, 2},
        {"46 with 200", {46, 0, 0}, 200, 2},
        {"42 in the shot count's range", {42, 0, 0}, 26, 1},
        {"42 past it", {42, 1, 3}, 26, 2},
        {"43 the phase", {43, 2, 0}, 26, 1},
        {"43 another phase", {43, 1, 0}, 26, 2},
        {"41 the sequence time inside", {41, 0, 1000}, 26, 1},
        {"41 the sequence time outside", {41, 500, 1000}, 26, 2},
        {"47 without a mode", {47, 0, 0}, 26, 2},
        {"53 with a path table", {53, 0, 0}, 26, 1},
        {"44 with no chance", {44, 0, 0}, 26, 2},
        {"44 sure", {44, 100, 0}, 26, 1},
    };
    for (const Case& c : cases) {
        camDirReset();
        CamDirState.featuredA = c.featuredA;
        EXPECT_EQ(conditionOf(c.test), c.expect) << c.name;
    }
    camDirReset();
    // Tried apart from the list because its cases have no field for the path table, which is
    // present after SetUp.
    gPathTable = false;
    EXPECT_EQ(conditionOf({53, 0, 0}), 2) << "53 without a path table";
}

// The chance commands take the camera generator's next draw: command 38
// the second path option on a draw of 2 or 3 of 4, command 44 its condition
// on a draw below a of 100. Each is held against the draw it takes, and
// the match's generator is not drawn.
TEST_F(Director, ChanceCommandsTakeTheCamerasNextDraw) {
    // Command 34: path group a + a draw of b; command 30 at a = 40: a wide
    // preset on a draw of 40 or more of 100, else a close one.
    for (int i = 0; i < 50; i++) {
        // Keep the seed, make the expected draws, put the seed back, then let the script make the
        // same draws. The order must match the script's: the draw of 7 for command 34, the draw of
        // 100 for command 30, then the preset. The seed is not put back after the run, so each
        // round tests new numbers.
        const uint32_t seed = camGetRandomSeed();
        const int group = 3 + camRandom(7);
        const int wide = camRandom(100) >= 40;
        // The masks name the presets by bit: 0x3e0 is bits 5 to 9, the wide ones, and 0x1f is bits
        // 0 to 4, the close ones.
        const int preset = camDirRandomBit(wide ? 0x3e0u : 0x1fu);
        camSetRandomSeed(seed);
        OneBlock s({{34, 3, 7}, {30, 40, 0}, {0, 0, 0}});
        camDirRunScript(&s.script);
        EXPECT_EQ(CamDirState.pathGroup, group) << "run " << i;
        EXPECT_EQ(CamDirState.preset, preset) << "run " << i;
    }
    // A known seed for the match's generator; finding it unchanged at the end shows that the 200
    // runs of commands 38 and 44 drew nothing from it.
    mtSetRandomSeed(99u);
    int options = 0, holds = 0;
    constexpr int kRuns = 200;
    for (int i = 0; i < kRuns; i++) {
        const uint32_t seed = camGetRandomSeed();
        const bool option = camRandom(4) >= 2;
        camSetRandomSeed(seed);
        OneBlock s({{38, 0, 0}, {0, 0, 0}});
        camDirClearShot();
        camDirRunScript(&s.script);
        EXPECT_EQ(CamDirState.pathOption, option ? 2 : -1) << "run " << i;
        options += option;
        const uint32_t seed2 = camGetRandomSeed();
        const bool holdsNow = camRandom(100) < 30;
        camSetRandomSeed(seed2);
        EXPECT_EQ(conditionOf({44, 30, 0}), holdsNow ? 1 : 2) << "run " << i;
        holds += holdsNow;
    }
    // The checks inside the loop would also hold for a generator stuck on one value, so the totals
    // are bounded too. Of 200 runs about 100 should take the option (allowed 51 to 149) and about
    // 60 should hold (allowed 21 to 99).
    EXPECT_GT(options, kRuns / 4);
    EXPECT_LT(options, 3 * kRuns / 4);
    EXPECT_GT(holds, kRuns / 10);
    EXPECT_LT(holds, kRuns / 2);
    EXPECT_EQ(mtGetRandomSeed(), 99u);
}

TEST_F(Director, InterestCommandsReadTheModesEntry) {
    // Mode 3 has interest 40, the second table 15.
    const CamDirCommand pick[] = {{13, 3, 0}, {1, 1, 0}};
    struct Case {
        // conditionOf does not serve here: a run starts by clearing the shot, so the mode must be
        // set within the same script. Block 0 sets mode 3 and jumps to block 1, which tests and
        // branches to 2 or 3.
        CamDirCommand test;
        int expect;
    };
    // Each threshold is tried at the value and one above, so reaching it is enough. Command 49
    // takes the difference of the two tables, 40 - 15 = 25: 25 holds and 26 fails.
    const Case cases[] = {{{47, 40, 0}, 1}, {{47, 41, 0}, 2}, {{48, 15, 0}, 1}, {{48, 16, 0}, 2},
                          {{49, 25, 0}, 1}, {{49, 26, 0}, 2}};
    for (const Case& c : cases) {
        camDirReset();
        CamDirState.interest[3] = 40;
        CamDirState.interest2[3] = 15;
        const CamDirCommand pass[] = {{13, 1, 0}, {0, 0, 0}};
        const CamDirCommand fail[] = {{13, 2, 0}, {0, 0, 0}};
        const CamDirCommand test[] = {c.test, {4, 2, 3}};
        const CamDirBlock blocks[] = {{pick, 2}, {test, 2}, {pass, 2}, {fail, 2}};
        const CamDirScript s = {blocks, 4};
        camDirRunScript(&s);
        EXPECT_EQ(CamDirState.mode, c.expect) << "command " << c.test.op << " a " << c.test.a;
    }
    // Command 8 scores by the mode's interest: 100 + 40 x (300 - 100) / 100.
    camDirReset();
    CamDirState.interest[3] = 40;
    OneBlock s({{13, 3, 0}, {8, 100, 300}, {0, 0, 0}});
    camDirRunScript(&s.script);
    EXPECT_EQ(CamDirState.shotScore, 180u);
    // Mode 0 has interest of its own.
    camDirReset();
    CamDirState.interest[0] = 50;
    OneBlock zero({{13, 0, 0}, {8, 100, 300}, {0, 0, 0}});
    camDirRunScript(&zero.script);
    EXPECT_EQ(CamDirState.shotScore, 200u);
    // Without a mode the score stays.
    OneBlock none({{8, 100, 300}, {0, 0, 0}});
    // There is no reset before this run, though the last one left mode 0 and score 200. The 0
    // below shows that a run clears both before its first command.
    camDirRunScript(&none.script);
    EXPECT_EQ(CamDirState.shotScore, 0u);
}

TEST_F(Director, PickCandidateTakesTheTiesOfItsLastEntry) {
    // With n = 3 the last entry taken has interest 7, and entry 3 ties with it, so four modes can
    // come up; entry 4 with 5 cannot. Without the tie rule mode 3 would never be chosen, only
    // because of its place in the order.
    uint8_t interest[CAM_DIR_CANDIDATES] = {9, 7, 7, 7, 5};
    uint8_t order[CAM_DIR_CANDIDATES];
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) order[i] = uint8_t(i);
    std::set<int> seen;
    for (int i = 0; i < 400; i++) {
        int8_t mode = -1;
        ASSERT_TRUE(camDirPickCandidate(&mode, 3, ~0u, interest, order, 5));
        seen.insert(mode);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    int8_t mode = -1;
    // The mask has one bit for each mode and narrows the candidates after n and the ties have
    // fixed them: mode 3 is found through its tie, while mode 4 alone leaves nothing to pick.
    EXPECT_TRUE(camDirPickCandidate(&mode, 3, 1u << 3, interest, order, 5));
    EXPECT_EQ(mode, 3);
    EXPECT_FALSE(camDirPickCandidate(&mode, 3, 1u << 4, interest, order, 5)) << "entry 4 is not among them";
    EXPECT_FALSE(camDirPickCandidate(&mode, 0, ~0u, interest, order, 5));
    EXPECT_TRUE(camDirPickCandidate(&mode, 40, 1u << 4, interest, order, 5)) << "n past the list takes it all";
    EXPECT_EQ(mode, 4);
}

TEST_F(Director, CommandSixteenLeavesUsedModesOutAndSeventeenDoesNot) {
    CamDirState.interest[0] = 9;
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) CamDirState.order[i] = uint8_t(i);
    CamDirState.usedModes = 1u << 0;
    // The pick sets the condition that command 4 reads. conditionOf then overwrites the mode with
    // 1 or 2, so it can tell whether a mode was found but not which; the run of command 17 below
    // uses a plain block for that.
    EXPECT_EQ(conditionOf({16, 1, 0}), 2) << "mode 0, the only candidate, is used";
    camDirReset();
    CamDirState.interest[0] = 9;
    CamDirState.usedModes = 1u << 0;
    OneBlock s({{17, 1, 0}, {0, 0, 0}});
    camDirRunScript(&s.script);
    EXPECT_EQ(CamDirState.mode, 0);
    // The two masks differ: usedModes binds command 16 alone, while excludedModes stops command 17
    // too.
    CamDirState.excludedModes = 1u << 0;
    EXPECT_EQ(conditionOf({17, 1, 0}), 2) << "excluded";
}

TEST_F(Director, RandomBitTakesTheSetBitsBelowTwentyNine) {
    EXPECT_EQ(camDirRandomBit(0), -1);
    // Bits 29 and 31 are set but lie outside the range, so this counts as an empty mask and gives
    // -1. Bit 28 is the highest that can be returned.
    EXPECT_EQ(camDirRandomBit(1u << 29 | 1u << 31), -1);
    EXPECT_EQ(camDirRandomBit(1u << 28), 28);
    std::set<int> seen;
    for (int i = 0; i < 200; i++) seen.insert(camDirRandomBit(0x24));
    EXPECT_EQ(seen, (std::set<int>{2, 5}));
}

TEST_F(Director, SortIsStableByFallingKey) {
    // Against a stable sort, for every length (bisection from 5 on).
    uint32_t seed = 7;
    for (int n = 1; n <= CAM_DIR_CANDIDATES; n++) {
        for (int round = 0; round < 20; round++) {
            // order is left unset on purpose of the check: the sort must write all n indices
            // itself and take nothing from what was there. The keys stay where they are and only
            // the indices are arranged.
            uint8_t keys[CAM_DIR_CANDIDATES], order[CAM_DIR_CANDIDATES];
            for (int i = 0; i < n; i++) {
                seed = seed * 1103515245u + 12345u;
                // Only six key values, so equal keys are frequent and the order among them is
                // really tested. The high bits are used because the low bits of such a generator
                // repeat after a short period.
                keys[i] = uint8_t((seed >> 16) % 6);
            }
            camDirSortByScore(order, keys, n);
            std::vector<int> want(static_cast<size_t>(n));
            for (int i = 0; i < n; i++) want[size_t(i)] = i;
            std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return keys[a] > keys[b]; });
            std::vector<int> got(order, order + n);
            ASSERT_EQ(got, want) << "n " << n << " round " << round;
        }
    }
    const uint8_t keys[] = {5, 5, 5, 5, 5, 5, 5, 5};
    const uint8_t order[] = {0, 1, 2, 3, 4, 5, 6, 7};
    // Inserting behind equal keys is what keeps the sort stable: among eight keys of 5 another 5
    // goes to place 8, past the end, and a 6 goes to place 0.
    EXPECT_EQ(camDirFindInsertPos(5, keys, order, 8), 8) << "after the equal ones";
    EXPECT_EQ(camDirFindInsertPos(6, keys, order, 8), 0);
}

TEST_F(Director, EventScoresAddTheWeightsOfTheRules) {
    mtPersonsReset();
    for (int p = 1; p < 23; p++) mtPersons[p].side = p <= 11 ? 0 : 1;
    // Static, so that the lambda below can read it without a capture; a lambda with a capture
    // would not convert to the plain function pointer the table holds.
    static int classes[23];
    for (int p = 0; p < 23; p++) classes[p] = p % 4;
    const CamDirPersonReads reads = {[](int p) { return classes[p % 23]; }, [](int) { return 0; }};
    camDirSetPersonReads(&reads);
    uint8_t scores[23] = {};
    // Pairs of rule and weight, ended by rule 0, so the 9 after it is not used. Rule 1 adds to
    // side 0, rule 2 to side 1 and rule 4 to those of class 2; rule 7 matches nobody here. Person
    // 2 gets 10 + 100 = 110, person 14 gets 3 + 100 = 103 and person 12 just 3.
    const uint8_t rules[] = {1, 10, 2, 3, 4, 100, 7, 50, 0, 9};
    camDirAddEventScores(scores, rules);
    EXPECT_EQ(scores[0], 0) << "the referee";
    for (int p = 1; p < 23; p++) {
        const int want = (p <= 11 ? 10 : 3) + (classes[p] == 2 ? 100 : 0);
        EXPECT_EQ(scores[p], want) << "person " << p;
    }
    // A null rule list is accepted.
    camDirAddEventScores(scores, nullptr);
}

TEST_F(Director, UnknownCommandsAndEndlessScriptsEndTheRun) {
    // The mode set before the unknown command stays and the one after it is never reached, so the
    // run ends there instead of skipping the command.
    OneBlock unknown({{13, 5, 0}, {99, 0, 0}, {13, 6, 0}, {0, 0, 0}});
    camDirRunScript(&unknown.script);
    EXPECT_EQ(CamDirState.mode, 5);
    OneBlock quiet({{13, 5, 0}, {31, 0, 0}, {50, 0, 0}, {52, 0, 0}, {13, 6, 0}, {0, 0, 0}});
    camDirRunScript(&quiet.script);
    EXPECT_EQ(CamDirState.mode, 6) << "31 to 33 and 50 to 52 do nothing";
    // Command 1 with a = 0 jumps back to its own block for ever. The run has to give up by itself;
    // without that this test would hang.
    OneBlock loop({{13, 7, 0}, {1, 0, 0}});
    camDirRunScript(&loop.script);
    EXPECT_EQ(CamDirState.mode, 7);
    OneBlock away({{13, 8, 0}, {1, 9, 0}, {13, 9, 0}});
    camDirRunScript(&away.script);
    EXPECT_EQ(CamDirState.mode, 8) << "a jump to no block";
    OneBlock open({{13, 4, 0}});
    camDirRunScript(&open.script);
    EXPECT_EQ(CamDirState.mode, 4) << "a block that runs out";
    // A null script still clears the shot: the mode goes from the 4 of the last run to -1.
    camDirRunScript(nullptr);
    EXPECT_EQ(CamDirState.mode, -1);
    // Setting a mode only changes the director's state, so none of these runs reached the camera.
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Director, MainScriptFirstCutIsAPresetShot) {
    CamDirState.sequenceEnd = 30.0f;
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) CamDirState.interest[i] = uint8_t(i == 7 ? 50 : 0);
    // The order must be sorted again whenever the interest changes, since the picks go by order.
    // After this mode 7 comes first and the modes of interest 0 follow by index.
    camDirSortByScore(CamDirState.order, CamDirState.interest, CAM_DIR_CANDIDATES);
    camDirRunScript(&camDirMainScript);
    const CamDirStateRecord& d = CamDirState;
    ASSERT_FALSE(gCalls.empty());
    EXPECT_EQ(gCalls[0], "reset");
    EXPECT_EQ(countOf("preset "), 1);
    const int preset = d.preset;
    EXPECT_GE(preset, 0);
    EXPECT_LE(preset, 9);
    EXPECT_EQ(countOf("mode "), 1);
    EXPECT_EQ(countOf("clip 1"), 1);
    EXPECT_EQ(countOf("anim 1"), 1);
    EXPECT_EQ(countOf("flags 3"), 1);
    EXPECT_EQ(countOf("path "), 0);
    EXPECT_EQ(countOf("p1 0.899 3"), 1);
    EXPECT_EQ(countOf("p2 0.5"), 1);
    EXPECT_EQ(countOf("smoothing "), 1);
    EXPECT_GE(d.smoothing, 0.0f);
    EXPECT_LE(d.smoothing, 0.8f);
    EXPECT_EQ(d.shotCount, 1u);
    EXPECT_FLOAT_EQ(d.earliestCut, 2.4f);
    EXPECT_FLOAT_EQ(d.latestCut, 5.0f);
    EXPECT_FLOAT_EQ(d.shotElapsed, 0.0f);
    EXPECT_GE(d.viewDistance, 1200.0f);
    EXPECT_LE(d.viewDistance, 2200.0f);
    // The first shot is not noted as used (command 23).
    EXPECT_EQ(d.usedModes, 0u);
    EXPECT_EQ(d.history[0].score, d.shotScore);
    // 300, and the chosen mode's interest (50 for mode 7, else 0).
    EXPECT_EQ(d.shotScore, d.mode == 7 ? 350u : 300u);
    EXPECT_EQ(d.history[0].mode, d.mode);
    // Straight after, the shot is too young to cut.
    gCalls.clear();
    // Elapsed is 0 and the earliest cut 2.4, so 1000 would be needed and the script's score of 300
    // to 350 is short. The camera must not be touched at all.
    camDirRunScript(&camDirMainScript);
    EXPECT_TRUE(gCalls.empty());
    // Past its latest cut the next shot goes in, noted as used.
    const CamDirHistoryEntry first = CamDirState.history[0];
    CamDirState.shotElapsed = 6.0f;
    camDirRunScript(&camDirMainScript);
    EXPECT_EQ(countOf("reset"), 1);
    EXPECT_EQ(CamDirState.shotCount, 2u);
    EXPECT_EQ(CamDirState.usedModes, 1u << uint32_t(CamDirState.mode));
    EXPECT_EQ(CamDirState.recentModes[0], CamDirState.mode);
    EXPECT_EQ(CamDirState.history[1].score, first.score);
    EXPECT_EQ(CamDirState.history[1].mode, first.mode);
    EXPECT_EQ(CamDirState.history[0].mode, CamDirState.mode);
}

TEST_F(Director, HighlightScriptFilmsTheFeaturedPersons) {
    // The reset leaves no time in the sequence, so each filmed case has to set an end first; the
    // last case leaves it out to show that nothing is filmed.
    CamDirState.sequenceEnd = 10.0f;
    camDirRunHighlight(4, 15, 6);
    // The whole log is compared, so the order of the calls is tested as well. The smoothing is
    // drawn at random and is therefore read back from the state.
    const std::vector<std::string> want = {"reset",     "mode 4",    "slot 1 15", "smoothing " + num(CamDirState.smoothing),
                                           "farclip 0", "path 10 6", "flags 3",   "viewclip 25 16000"};
    EXPECT_EQ(gCalls, want);
    EXPECT_GE(CamDirState.smoothing, 0.0f);
    EXPECT_LE(CamDirState.smoothing, 0.4f);
    EXPECT_EQ(CamDirState.shotScore, 1000u) << "a sure cut";
    EXPECT_FLOAT_EQ(CamDirState.earliestCut, 3.0f);
    EXPECT_FLOAT_EQ(CamDirState.latestCut, 7.0f) << "the path's 10 s are longer";
    // A shorter path brings the latest cut in.
    camDirReset();
    CamDirState.sequenceEnd = 10.0f;
    gPathLength = 120.0f;
    camDirRunHighlight(4, -1, 6);
    // The path length counts 60 to the second: 120 is 2 s, and the latest cut falls 0.1 s before
    // its end, at 1.9. The earliest cut of 3 is brought down with it, so it never lies after the
    // latest.
    EXPECT_FLOAT_EQ(CamDirState.latestCut, 1.9f);
    EXPECT_FLOAT_EQ(CamDirState.earliestCut, 1.9f);
    EXPECT_EQ(CamDirState.featuredB, CAM_DIR_NOBODY);
    // Without room left in the sequence nothing is filmed.
    camDirReset();
    gCalls.clear();
    camDirRunHighlight(4, 15, 6);
    EXPECT_TRUE(gCalls.empty());
}

// A scene program's shot request is the highlight script on its persons,
// its shot code the path group base; its draws are the camera's, so the
// match's generator is where it was. A request for no shot (-1) leaves the
// camera's path as it is.
TEST_F(Director, ASceneShotRequestFilmsItsPersonsOnTheCamerasOwnNumbers) {
    CamDirState.sequenceEnd = 10.0f;
    mtSetRandomSeed(1234u);
    camSetRandomSeed(77u);
    ovlShotRequest(4, 15, 6);
    const std::vector<std::string> want = {"reset",     "mode 4",    "slot 1 15", "smoothing " + num(CamDirState.smoothing),
                                           "farclip 0", "path 10 6", "flags 3",   "viewclip 25 16000"};
    EXPECT_EQ(gCalls, want);
    EXPECT_EQ(mtGetRandomSeed(), 1234u);
    EXPECT_NE(camGetRandomSeed(), 77u) << "the smoothing is drawn";
    camDirReset();
    CamDirState.sequenceEnd = 10.0f;
    gCalls.clear();
    ovlShotRequest(7, -1, -1);
    EXPECT_EQ(CamDirState.featuredB, CAM_DIR_NOBODY);
    EXPECT_EQ(countOf("mode 7"), 1);
    // Without the trailing space the prefix covers "pathflags" as well as "path ".
    EXPECT_EQ(countOf("path"), 0) << "no shot code, no path";
}

TEST_F(Director, MainScriptLeavesTheUsedModesOut) {
    CamDirState.sequenceEnd = 30.0f;
    CamDirState.usedModes = ~(1u << 3);
    for (int round = 0; round < 20; round++) {
        // A first shot is not noted as used, so a count of 0 keeps usedModes as set above and mode
        // 3 stays free in every round. The elapsed time of 100 lies past any latest cut, so each
        // round does cut.
        CamDirState.shotCount = 0;
        CamDirState.shotElapsed = 100.0f;
        camDirRunScript(&camDirMainScript);
        EXPECT_EQ(CamDirState.mode, 3) << "the one mode not used yet";
    }
}

TEST_F(Director, HighlightScriptTakesThePersonsPathOptionAndPersonZero) {
    static int flagged = 9;
    const CamDirPersonReads reads = {[](int) { return 0; }, [](int p) { return p == flagged ? 1 : 0; }};
    camDirSetPersonReads(&reads);
    CamDirState.sequenceEnd = 10.0f;
    camDirRunHighlight(9, 15, 2);
    EXPECT_EQ(countOf("pathflags 2"), 1) << "the featured person's flag";
    camDirReset();
    CamDirState.sequenceEnd = 10.0f;
    gCalls.clear();
    // Person 0 is a person and not an empty value: a test for zero in place of the nobody value
    // would film nothing here.
    camDirRunHighlight(0, 15, 2);
    EXPECT_EQ(CamDirState.featuredA, 0);
    EXPECT_EQ(countOf("mode 0"), 1) << "person 0 is filmed";
    EXPECT_EQ(countOf("pathflags"), 0);
}

TEST_F(Director, TimersRunScriptATenTimesASecond) {
    OneBlock s({{13, 3, 0}, {23, 0, 0}, {29, 1, 0}, {5, 0, 0}});
    CamDirState.sequenceEnd = 100.0f;
    camDirSetScript(&s.script);
    camDirTick();
    EXPECT_EQ(countOf("preset 1"), 1) << "at once";
    // A tick is 1/60 s, so the script is due again after about six. Six ticks in all must still
    // show one run and nine must show two; the slack allows for rounding in the summed timer.
    for (int i = 1; i < 6; i++) camDirTick();
    EXPECT_EQ(countOf("preset 1"), 1) << "not again within 0.1 s";
    for (int i = 6; i < 9; i++) camDirTick();
    EXPECT_EQ(countOf("preset 1"), 2);
    for (int i = 9; i < 60; i++) camDirTick();
    EXPECT_NEAR(CamDirState.sequenceTime, 1.0f, 1e-4f);
    EXPECT_EQ(CamDirState.scriptB, nullptr);
}

// What the ticks film (a replay) draws on the director's own numbers, which
// start from the cameras' at the reset: the scene cameras, whose shots a
// stoppage waits out, draw next as they would with nothing filmed.
TEST_F(Director, TicksDrawTheirOwnNumbersAndLeaveTheCamerasAsTheyWere) {
    camSetRandomSeed(4242u);
    // The reset must come between the seeding and the draw below: it copies the cameras' seed, and
    // after that draw the director would start one number further on.
    camDirReset();
    const int first = camRandom(7);  // the draw a tick's command 34 takes first
    // Puts back the number just drawn, so that any draw the ticks made from the cameras' generator
    // would show as a changed seed. A script run directly draws from that generator, but one run
    // by a tick draws from CamDirState.seed.
    camSetRandomSeed(4242u);
    OneBlock s({{34, 3, 7}, {0, 0, 0}});
    camDirSetScript(&s.script);
    camDirTick();
    EXPECT_EQ(CamDirState.pathGroup, 3 + first) << "the director's first number";
    EXPECT_EQ(camGetRandomSeed(), 4242u) << "the cameras' numbers untouched";
    EXPECT_NE(CamDirState.seed, 4242u) << "the director's moved on";
    // Half a second more, in which the timer runs the script several times, still without a draw
    // from the cameras.
    for (int i = 0; i < 30; i++) camDirTick();
    EXPECT_EQ(camGetRandomSeed(), 4242u);
}

}  // namespace
