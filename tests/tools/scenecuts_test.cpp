// The stadium's camera-cut lists as the generator writes them, played by the
// effects' cut players, and the check c9scenecheck runs over them.
#include "scenecuts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "match/core/scene.h"
#include "objpack.h"
#include "render/camcut.h"
#include "scenegen.h"

namespace {

using Files = std::map<uint32_t, PackBytes>;

// The build runs once, on first use, and every later call returns the same map. It is const, so a
// test that wants a damaged file changes a copy.
const Files& stadiumFiles() {
    static const Files f = [] {
        Files all;
        scenegenBuild([&all](uint32_t id, const PackBytes& bytes) { all[id] = bytes; });
        return all;
    }();
    return f;
}

// FxCutOps takes plain function pointers, which carry no context, so what the callbacks see goes
// into these globals. They keep their values between plays and have to be emptied before one.
std::vector<uint32_t> gStarts;
std::vector<int> gFlagVariants;
int gFrames;
void none() {}
void noLayer(int, uint8_t) {}
void noPart(int, int, uint8_t) {}
void noMask(uint32_t) {}
void enable(uint32_t m) { gStarts.push_back(m); }
void flags(int v) { gFlagVariants.push_back(v); }
void noVariant(int) {}
void noFloat(float) {}
void eye(const float*) { gFrames++; }
void noVec(const float*) {}
// The entries are matched to FxCutOps by position. Several share a signature, such as enable and
// noMask, so two of them swapped would still compile and record the wrong calls.
constexpr FxCutOps kWatch = {none,   noLayer, noPart, noMask, enable,  noMask, flags, noVariant,
                             noMask, none,    none,   none,   noFloat, eye,    noVec};

TEST(StadiumCutLists, EveryStadiumGroupCarriesTheFiveListsAndTheyCheckOut) {
    std::vector<std::string> problems;
    EXPECT_EQ(scenecutsCheckFiles(stadiumFiles(), problems), int(SCENE_STADIUMS) * 2 * 3);
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_EQ(stadiumFiles().at(mtSceneGroupBase(0, 0, 0) + 8), scenecutsGroupFile());
}

TEST(StadiumCutLists, TheKickOffPresentationPlaysItsCutsAndStartsTheStandsParts) {
    const PackBytes list = scenecutsList(SCENECUTS_KICKOFF);
    ASSERT_EQ(fxCutListRelocate(list.data(), uint32_t(list.size())), 2u);
    gStarts.clear();
    gFlagVariants.clear();
    gFrames = 0;
    fxCutSetOps(&kWatch);
    fxCutReset();
    // The call that reports the end is not counted. A cut of 240 frames takes 241 calls, since
    // frames 0 and 240 both play. The limit of 1000 stops a list that never ends from hanging the
    // test.
    int calls = 0;
    while (!fxCutPlayOnce() && calls < 1000) calls++;
    fxCutSetOps(nullptr);
    fxCutStop();
    fxCutListClear();
    EXPECT_EQ(calls, 241 + 181) << "each cut on its frames 0 to N";
    // The eye is set once in each counted call and not in the one that ends the play.
    EXPECT_EQ(gFrames, calls);
    // The first cut: side flags (variant 0), ribbons, banner, flashes; the
    // second: side flags, smoke, flare.
    EXPECT_EQ(gStarts, (std::vector<uint32_t>{0x2, 0x4, 0x8, 0x80, 0x2, 0x40, 0x10}));
    EXPECT_EQ(gFlagVariants, (std::vector<int>{0, 0}));
}

TEST(StadiumCutLists, TheCheckReportsWhatTheListsMustNotHold) {
    // Every case damages this one group's file, so the report must carry its number.
    const uint32_t id = mtSceneGroupBase(3, 1, 2) + 8;
    // A group file whose kick-off list is the one given.
    auto withList = [&](uint32_t at, const PackBytes& list) {
        Files f = stadiumFiles();
        std::vector<PackBytes> lists;
        // Each list is packed by itself and the table of them packed again, so a damaged list
        // still unpacks and its contents are what gets reported.
        for (uint32_t n = 0; n < SCENECUTS_LISTS; n++) lists.push_back(packBlock(n == at ? list : scenecutsList(n), 1));
        f[id] = packBlock(packReloc(lists), 1);
        return f;
    };
    auto withKickoff = [&](const PackBytes& list) { return withList(SCENECUTS_KICKOFF, list); };
    auto word = [](PackBytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    const PackBytes good = scenecutsList(SCENECUTS_KICKOFF);
    // A list is a count word, one offset word per cut, then the records. With two cuts the first
    // record is at 4 + 8 = 12 and its stream follows directly.
    const uint32_t cut0 = 4 + 4 * 2, stream0 = cut0 + uint32_t(sizeof(FxCutRecord));
    struct Case {
        const char* what;
        Files files;
        const char* report;
    };
    std::vector<Case> cases;
    {
        Files f = stadiumFiles();
        f.erase(id);
        cases.push_back({"a missing file", f, "missing"});
    }
    {
        Files f = stadiumFiles();
        f[id] = PackBytes(16, 0);
        cases.push_back({"a file that does not unpack", f, "does not unpack"});
    }
    {
        Files f = stadiumFiles();
        f[id] = packBlock(packReloc({packBlock(good, 1)}), 1);
        cases.push_back({"a table of one list", f, "five lists"});
    }
    {
        PackBytes b = good;
        // The word at 4 is the first cut's offset. It still points inside the list, but only ten
        // bytes remain there for the record.
        word(b, 4, uint32_t(b.size()) - 10);
        cases.push_back({"a cut past the list's end", withKickoff(b), "bind no cut"});
    }
    {
        PackBytes b = good;
        word(b, cut0 + 4, 0);
        cases.push_back({"a cut of no frames", withKickoff(b), "no frames"});
    }
    {
        PackBytes b = good;
        b.resize(stream0 + 8);  // the first cut's stream alone, without its end word; the second cut gone
        // The second cut's offset stays in the table and now points past the end. Lowering the
        // count to 1 leaves the missing end word as the only fault.
        word(b, 0, 1);
        cases.push_back({"a stream without its end word", withKickoff(b), "no end word"});
    }
    {
        PackBytes b = good;
        word(b, stream0, FX_CUT_HIDE_LAYERS);
        word(b, stream0 + 4, 1u << 27);
        cases.push_back({"a layer past 26", withKickoff(b), "does not have"});
    }
    {
        PackBytes b = good;
        word(b, stream0, 0x1234);
        cases.push_back({"a word that is no command", withKickoff(b), "does not have"});
    }
    // The command is followed by a layer number and a mask of parts. The first round gives layer
    // 27 with part 0, the second layer 3 with part 10, so each has a single bad value.
    for (uint32_t pair : {0u, 1u}) {
        PackBytes b = scenecutsList(SCENECUTS_FULL_TIME);
        const uint32_t stream = 4 + 4 * 2 + uint32_t(sizeof(FxCutRecord));
        word(b, stream, FX_CUT_HIDE_PARTS);
        word(b, stream + 4, pair ? 3 : 27);  // layer 27 is past the stadium's
        word(b, stream + 8, pair ? 1u << 10 : 1);  // part 10 is past a model's
        cases.push_back({pair ? "a pair naming part 10, in the full-time list" : "a pair naming layer 27, in the full-time list",
                         withList(SCENECUTS_FULL_TIME, b), "does not have"});
    }
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        scenecutsCheckFiles(c.files, problems);
        // Exactly one problem means the damage set off no further reports. The assertion must stop
        // the test here, because the lines below read problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.what << (problems.empty() ? "" : ": " + problems[0]);
        EXPECT_NE(problems[0].find(c.report), std::string::npos) << c.what << ": " << problems[0];
        EXPECT_NE(problems[0].find(std::to_string(id)), std::string::npos) << c.what;
    }
}

}  // namespace
