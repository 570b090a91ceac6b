// The stadium's camera-cut players and the cut command stream, watched
// through the players' call table.
#include "render/camcut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "render/scenefx.h"

namespace {

// The call table holds plain functions without a context argument, so the log has to be at file
// scope. SetUp empties it before each test.
std::vector<std::string> gCalls;
std::vector<float> gDist;
std::vector<std::vector<float>> gEyes, gTargets;

void note(const std::string& s) { gCalls.push_back(s); }
void showAll() { note("all"); }
void showLayer(int l, uint8_t on) { note("layer " + std::to_string(l) + " " + std::to_string(on)); }
void showPart(int l, int p, uint8_t on) {
    note("layer " + std::to_string(l) + " piece " + std::to_string(p) + " " + std::to_string(on));
}
void create(uint32_t m) { note("create " + std::to_string(m)); }
void enable(uint32_t m) { note("enable " + std::to_string(m)); }
void disable(uint32_t m) { note("disable " + std::to_string(m)); }
void flags(int v) { note("flags " + std::to_string(v)); }
void ribbons(int v) { note("ribbons " + std::to_string(v)); }
void flash(uint32_t m) { note("flash " + std::to_string(m)); }
void smoke() { note("smoke"); }
void snow() { note("snow"); }
void layerFlags() { note("layerflags"); }
void dist(float d) { gDist.push_back(d); }
void eye(const float v[3]) { gEyes.push_back({v[0], v[1], v[2]}); }
void target(const float v[3]) { gTargets.push_back({v[0], v[1], v[2]}); }
// The entries are matched to the table by position. Several share a signature, such as create,
// enable, disable and flash, so swapping two of them would still compile and only the logs would
// show it.
constexpr FxCutOps kWatch = {showAll, showLayer, showPart, create, enable, disable, flags, ribbons,
                             flash,   smoke,     snow,     layerFlags, dist, eye, target};

// A list built the way the stadium generator writes one.
struct Cut {
    int32_t duration;
    float d0, d1;
    std::vector<uint32_t> stream;
};
// Writes a 4-byte count, one offset per cut, then each cut's record directly followed by its
// stream words.
std::vector<uint8_t> buildList(const std::vector<Cut>& cuts) {
    std::vector<uint8_t> b(FX_CUT_LIST_HEAD + 4 * cuts.size());
    const int32_t n = int32_t(cuts.size());
    std::memcpy(b.data(), &n, 4);
    for (size_t i = 0; i < cuts.size(); i++) {
        // Offsets count from the start of the list. The size is taken before the vector grows, so
        // it is exactly where the record will go.
        const uint32_t off = uint32_t(b.size());
        std::memcpy(b.data() + FX_CUT_LIST_HEAD + 4 * i, &off, 4);
        FxCutRecord r{};
        r.duration = cuts[i].duration;
        r.dist0 = cuts[i].d0;
        r.dist1 = cuts[i].d1;
        // The ends differ on each axis, (0, 0, 0) to (100, 200, 300), so mixed-up axes or ends
        // show in the logged eye.
        for (int k = 0; k < 3; k++) {
            r.eye0[k] = 0.0f;
            r.eye1[k] = 100.0f * float(k + 1);
            r.target0[k] = 10.0f;
            r.target1[k] = -10.0f;
        }
        const size_t at = b.size();
        b.resize(at + sizeof r + 4 * cuts[i].stream.size());
        std::memcpy(b.data() + at, &r, sizeof r);
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!cuts[i].stream.empty())
            std::memcpy(b.data() + at + sizeof r, cuts[i].stream.data(), 4 * cuts[i].stream.size());
    }
    return b;
}

// The call table, the bound list and the active flag are global to the players, so each test has
// to start and finish with them cleared.
class CutPlayers : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        gDist.clear();
        gEyes.clear();
        gTargets.clear();
        fxCutSetOps(&kWatch);
        fxCutListClear();
    }
    void TearDown() override {
        // By now the list vectors of the test body are destroyed, so nothing may stay bound to
        // them.
        fxCutSetOps(nullptr);
        fxCutListClear();
        fxCutStop();
    }
    // Runs a stream directly, without a bound list, and returns just the calls that stream made.
    std::vector<std::string> run(std::vector<uint32_t> words) {
        gCalls.clear();
        fxCutRunCommands(words.data(), uint32_t(words.size()));
        return gCalls;
    }
};

// What every run does before its first word takes effect: show everything, disable the nine parts
// with one mask, then snow and the layer flags. 7390 is the sum of the part bits 2, 4, 8, 16, 64,
// 128, 1024, 2048 and 4096. A cut therefore starts from the same state whatever the previous cut
// hid or started.
const std::vector<std::string> kOpening = {"all", "disable 7390", "snow", "layerflags"};

std::vector<std::string> opened(std::vector<std::string> rest) {
    std::vector<std::string> v = kOpening;
    v.insert(v.end(), rest.begin(), rest.end());
    return v;
}

TEST_F(CutPlayers, AnEndWordAloneShowsEverythingAndStopsTheNineParts) {
    EXPECT_EQ(run({FX_CUT_END}), kOpening);
    EXPECT_EQ(FX_CUT_STREAM_PARTS, 0x2u | 0x4 | 0x8 | 0x10 | 0x40 | 0x80 | 0x400 | 0x800 | 0x1000);
}

TEST_F(CutPlayers, CommandsOfTheStream) {
    struct Case {
        const char* name;
        std::vector<uint32_t> words;
        std::vector<std::string> calls;
    };
    // Operands are bit masks: 0x201 hides pieces 0 and 9. In the pairs, 0xfeffffff still counts as
    // a layer number and is skipped together with its mask, while 0xff000000 ends the pairs. A
    // part is created, given its variant, then enabled. The order of the parts is fixed and not
    // numeric: 16 comes after 1024.
    const Case cases[] = {
        {"layer mask: bits above 26 name no layer",
         {FX_CUT_HIDE_LAYERS, (1u << 0) | (1u << 26) | (1u << 27) | (1u << 31), FX_CUT_END},
         opened({"layer 0 0", "layer 26 0"})},
        {"pairs until a command word, which then runs",
         {FX_CUT_HIDE_PARTS, 3, 0x201, 26, 0x1, FX_CUT_HIDE_LAYERS, 0x2, FX_CUT_END},
         opened({"layer 3 piece 0 0", "layer 3 piece 9 0", "layer 26 piece 0 0", "layer 1 0"})},
        {"a pair naming a layer past 26 is skipped, pieces past 9 too",
         {FX_CUT_HIDE_PARTS, 27, 0x1, 0xfeffffff, 0x1, 2, 0x400, 4, 0x2, FX_CUT_END},
         opened({"layer 4 piece 1 0"})},
        {"side flags with bits 0 and 1: variant 0",
         {FX_CUT_START_PARTS, 0x3, FX_CUT_END},
         opened({"create 2", "flags 0", "enable 2"})},
        {"side flags with bit 1 alone: variant 1; ribbons with bit 3: variant 1",
         {FX_CUT_START_PARTS, 0x2 | 0x8, FX_CUT_END},
         opened({"create 2", "flags 1", "enable 2", "create 4", "ribbons 1", "enable 4"})},
        {"every group in its order",
         {FX_CUT_START_PARTS, 0x7ff, FX_CUT_END},
         opened({"create 2",    "flags 0",     "enable 2",    "create 4",    "ribbons 0",  "enable 4",
                 "create 8",    "enable 8",    "create 64",   "enable 64",   "create 128", "flash 4",
                 "enable 128",  "create 1024", "enable 1024", "create 16",   "smoke",      "enable 16",
                 "create 2048", "enable 2048", "create 4096", "enable 4096"})},
        {"other words are skipped one by one",
         {0x12345678, 0xff000009, FX_CUT_HIDE_LAYERS, 0x4, FX_CUT_END, FX_CUT_HIDE_LAYERS, 0x8},
         opened({"layer 2 0"})},
        {"a word of 0xff000000 ends the pairs and is skipped as a command",
         {FX_CUT_HIDE_PARTS, 5, 0x1, 0xff000000u, 0x2, FX_CUT_HIDE_LAYERS, 0x8, FX_CUT_END},
         opened({"layer 5 piece 0 0", "layer 3 0"})},
        {"a stream cut short stops at its last word",
         {FX_CUT_HIDE_PARTS, 5, 0x1, 6},
         opened({"layer 5 piece 0 0"})},
        {"a command whose operand is missing does nothing", {FX_CUT_HIDE_LAYERS}, kOpening},
    };
    // Whole logs are compared, so an extra call or a changed order fails as well as a missing one.
    for (const Case& c : cases) EXPECT_EQ(run(c.words), c.calls) << c.name;
}

// Duration 1 takes two frames, at times 0 and 1, and so shows both ends. Done is reported by the
// call after the last frame, and that call sends nothing: four calls leave just two distances.
TEST_F(CutPlayers, OneCutOfDurationOneShowsBothEndsThenIsDone) {
    const std::vector<uint8_t> list = buildList({{1, 500.0f, 900.0f, {FX_CUT_END}}});
    ASSERT_EQ(fxCutListRelocate(list.data(), uint32_t(list.size())), 1u);
    fxCutReset();
    EXPECT_EQ(fxCutIsActive(), 1u);
    EXPECT_EQ(fxCutPlayOnce(), 0);
    EXPECT_EQ(fxCutPlayOnce(), 0);
    EXPECT_EQ(fxCutPlayOnce(), 1);
    EXPECT_EQ(fxCutPlayOnce(), 1);
    ASSERT_EQ(gDist.size(), 2u);
    EXPECT_FLOAT_EQ(gDist[0], 500.0f);
    EXPECT_FLOAT_EQ(gDist[1], 900.0f);
    EXPECT_EQ(gEyes[0], (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(gEyes[1], (std::vector<float>{100, 200, 300}));
    EXPECT_EQ(gTargets[1], (std::vector<float>{-10, -10, -10}));
    // The stream ran once, on the cut's first frame.
    EXPECT_EQ(gCalls, kOpening);
    fxCutStop();
    EXPECT_EQ(fxCutIsActive(), 0u);
}

// A duration of 0 can't be divided by, so the cut takes its end values, 900 and not 500, and lasts
// one frame. Duration 2 takes three frames, with distances 1, 2 and 3, which makes four frames in
// all.
TEST_F(CutPlayers, ACutOfNoLengthStandsAtItsEndAtOnce) {
    const std::vector<uint8_t> list = buildList({{0, 500.0f, 900.0f, {FX_CUT_END}}, {2, 1.0f, 3.0f, {FX_CUT_END}}});
    ASSERT_EQ(fxCutListRelocate(list.data(), uint32_t(list.size())), 2u);
    fxCutReset();
    // The limit of 20 frames turns a player that never finishes into a failed expectation instead
    // of a hang.
    int done = 0, frames = 0;
    while (!(done = fxCutPlayOnce()) && frames < 20) frames++;
    EXPECT_EQ(frames, 4) << "one frame of the first cut, three of the second";
    ASSERT_EQ(gDist.size(), 4u);
    EXPECT_FLOAT_EQ(gDist[0], 900.0f);
    EXPECT_FLOAT_EQ(gDist[1], 1.0f);
    EXPECT_FLOAT_EQ(gDist[2], 2.0f);
    EXPECT_FLOAT_EQ(gDist[3], 3.0f);
}

// With no cuts the one-time player is done at once, while the loop returns 0 since it has no pass
// to finish. Not even the opening calls are made.
TEST_F(CutPlayers, AnEmptyListPlaysNothing) {
    fxCutReset();
    EXPECT_EQ(fxCutPlayOnce(), 1);
    EXPECT_EQ(fxCutPlayLoop(), 0);
    EXPECT_TRUE(gDist.empty());
    EXPECT_TRUE(gCalls.empty());
    const std::vector<uint8_t> none = buildList({});
    // A valid list of no cuts returns 0 just as a refused one does, so the result alone can't tell
    // the two apart.
    EXPECT_EQ(fxCutListRelocate(none.data(), uint32_t(none.size())), 0u);
    fxCutReset();
    EXPECT_EQ(fxCutPlayOnce(), 1);
    EXPECT_TRUE(gDist.empty());
}

// Two cuts of duration 1 make a pass of four frames. The loop returns 1 already on the frame that
// shows the last distance, 3, and on each later call, whereas the one-time player reports one call
// after its last frame.
TEST_F(CutPlayers, TheLoopReportsFromTheFrameItsFirstPassEnds) {
    const std::vector<uint8_t> list =
        buildList({{1, 0.0f, 1.0f, {FX_CUT_END}}, {1, 2.0f, 3.0f, {FX_CUT_HIDE_LAYERS, 1, FX_CUT_END}}});
    ASSERT_EQ(fxCutListRelocate(list.data(), uint32_t(list.size())), 2u);
    fxCutReset();
    std::vector<int> got;
    for (int i = 0; i < 8; i++) got.push_back(fxCutPlayLoop());
    EXPECT_EQ(got, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1}));
    const std::vector<float> dists = {0, 1, 2, 3, 0, 1, 2, 3};
    EXPECT_EQ(gDist, dists);
    // Each cut's stream runs as the cut starts, on every pass.
    int streams = 0;
    // Each stream run opens with one "all", so counting those counts the runs: two cuts in two
    // passes.
    for (const std::string& s : gCalls) streams += s == "all";
    EXPECT_EQ(streams, 4);
}

// A list is bound whole or not at all: one bad offset in the second cut gives 0 cuts, not 1.
TEST_F(CutPlayers, ListsThatDoNotHoldTheirCutsBindAsEmpty) {
    std::vector<uint8_t> list = buildList({{1, 0.0f, 1.0f, {FX_CUT_END}}, {1, 0.0f, 1.0f, {FX_CUT_END}}});
    const uint32_t size = uint32_t(list.size());
    EXPECT_EQ(fxCutListRelocate(list.data(), size), 2u);
    EXPECT_EQ(fxCutListRelocate(list.data(), 3), 0u) << "shorter than its count";
    // Two cuts need 4 + 2 * 4 = 12 bytes before the first record, so 8 bytes end inside the
    // offsets.
    EXPECT_EQ(fxCutListRelocate(list.data(), 8), 0u) << "shorter than its offsets";
    EXPECT_EQ(fxCutListRelocate(nullptr, size), 0u);
    std::vector<uint8_t> bad = list;
    const uint32_t past = size - 60;  // a cut record running past the end
    // Byte 8 is the second cut's offset, after the count and the first offset.
    std::memcpy(bad.data() + 8, &past, 4);
    EXPECT_EQ(fxCutListRelocate(bad.data(), size), 0u);
    // Adding the record size to this offset in 32 bits would wrap round to a small number that
    // seems to fit.
    const uint32_t far = 0xfffffff0u;
    std::memcpy(bad.data() + 8, &far, 4);
    EXPECT_EQ(fxCutListRelocate(bad.data(), size), 0u);
    const int32_t negative = -1, many = FX_CUT_MAX + 1;
    bad = list;
    std::memcpy(bad.data(), &negative, 4);
    EXPECT_EQ(fxCutListRelocate(bad.data(), size), 0u);
    std::memcpy(bad.data(), &many, 4);
    EXPECT_EQ(fxCutListRelocate(bad.data(), size), 0u);
    // Here the offsets and a record really fit, and every offset points at that one record, so
    // only the limit on the number of cuts can refuse the list.
    std::vector<uint8_t> roomy(4 + 4 * (FX_CUT_MAX + 1) + sizeof(FxCutRecord) + 4, 0);
    std::memcpy(roomy.data(), &many, 4);
    for (int n = 0; n <= FX_CUT_MAX; n++) {
        const uint32_t at = 4 + 4 * (FX_CUT_MAX + 1);
        std::memcpy(roomy.data() + 4 + 4 * n, &at, 4);
    }
    EXPECT_EQ(fxCutListRelocate(roomy.data(), uint32_t(roomy.size())), 0u) << "more cuts than the players hold";
    // A cut record that ends the list exactly binds, with a stream of no words.
    std::vector<uint8_t> bare = buildList({{0, 0.0f, 1.0f, {}}});
    ASSERT_EQ(fxCutListRelocate(bare.data(), uint32_t(bare.size())), 1u);
    EXPECT_EQ(fxCut.streamWords[0], 0u);
    fxCutReset();
    gCalls.clear();
    // Even without any words the cut plays its frame and makes the opening calls.
    EXPECT_EQ(fxCutPlayOnce(), 0);
    EXPECT_EQ(gCalls, kOpening);
    // A stream without its end word stops at the list's end.
    std::vector<uint8_t> open = buildList({{0, 0.0f, 1.0f, {FX_CUT_HIDE_LAYERS, 1}}});
    ASSERT_EQ(fxCutListRelocate(open.data(), uint32_t(open.size())), 1u);
    fxCutReset();
    gCalls.clear();
    EXPECT_EQ(fxCutPlayOnce(), 0);
    EXPECT_EQ(gCalls, opened({"layer 0 0"}));
}

// No list is bound here: the flag does not depend on there being cuts. It can be set directly, a
// reset turns it on and a stop turns it off.
TEST_F(CutPlayers, TheActiveFlagIsTheStadiumPartsHold) {
    fxCutSetActive(1);
    EXPECT_EQ(fxCutIsActive(), 1u);
    fxCutSetActive(0);
    EXPECT_EQ(fxCutIsActive(), 0u);
    fxCutReset();
    EXPECT_EQ(fxCutIsActive(), 1u);
    fxCutStop();
    EXPECT_EQ(fxCutIsActive(), 0u);
}

}  // namespace
