// The match scenes' generated data: every scene-motion file and scene file
// passes the checker and loads through the game's own slots; each kind of
// fault a file can carry is reported against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include <zlib.h>

#include "match/camera/scenecam.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/aliastable.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/scenefiles.h"
#include "motioncheck.h"
#include "presdress.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/resslot.h"
#include "clipwrite.h"
#include "content3d.h"
#include "match/core/scene.h"
#include "scenegen.h"
#include "scenegenfiles.h"
#include "support/archive.h"
#include "support/motiondata.h"

namespace {

using Files = std::map<uint32_t, PackBytes>;

// The data folder's files as c9mkdata writes them: the bank, then the
// scenes' files in the places the bank leaves free.
const Files& folder() {
    static const Files f = [] {
        Files all = generatedMotionFiles();
        for (const auto& [id, bytes] : generatedSceneFiles()) all[id] = bytes;
        // The stadium's main file and its groups' files, as the data folder holds them.
        scenegenBuild([&all](uint32_t id, const PackBytes& bytes) { all[id] = bytes; });
        return all;
    }();
    return f;
}

bool reports(const SceneCheckReport& r, const std::string& what) {
    return std::any_of(r.problems.begin(), r.problems.end(),
                       [&](const std::string& p) { return p.find(what) != std::string::npos; });
}

int sceneFileCount() {
    int n = 0;
    for (uint32_t i = 0; i < SCENE_FILE_NUMBERS; i++) n += scrSceneFileKind(i) != SCENE_FILE_NONE;
    return n;
}

PackBytes unpacked(const PackBytes& stored) {
    uint32_t size;
    std::memcpy(&size, stored.data() + 8, 4);
    PackBytes out(size);
    uLongf n = size;
    uint32_t packed;
    std::memcpy(&packed, stored.data() + 4, 4);
    EXPECT_EQ(uncompress(out.data(), &n, stored.data() + 32, packed), Z_OK);
    return out;
}
void put32(PackBytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }
uint32_t get32(const PackBytes& b, uint32_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Changes the stadium's scene texture of that number where it lies in the
// main file's block (at: its header's first byte), and stores the file again.
template <typename Change>
void crowdTexture(Files& f, uint32_t number, Change change) {
    PackBytes b = unpacked(f[SCENE_MAIN_FILE]);
    bool found = false;
    for (uint32_t at = 0; at + 64 <= b.size() && !found; at += 4)
        if (get32(b, at) == 0x29857294u && get32(b, at + 12) == number) {
            change(b, at);
            found = true;
        }
    ASSERT_TRUE(found) << "texture " << number;
    f[SCENE_MAIN_FILE] = packBlock(b, 1);
}

TEST(SceneData, TheGeneratedFolderPassesTheCheck) {
    const SceneCheckReport r = scenegenCheckFiles(folder());
    for (const std::string& p : r.problems) ADD_FAILURE() << p;
    int sets = 0;
    for (const SceneAliasSet& s : kSceneAliasSets) sets += s.count != 0;
    EXPECT_EQ(sets, 117);
    EXPECT_EQ(r.aliasFiles, sets);
    EXPECT_EQ(r.sceneFiles, sceneFileCount() + 2);  // and the camera animation set and the stadium
    // The scene files sit where the match's table says, the table's other numbers none.
    for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++)
        EXPECT_EQ(scrDefaultSceneFiles[n] != 0, scrSceneFileKind(n) != SCENE_FILE_NONE) << n;
    EXPECT_EQ(scrDefaultSceneFiles[151], SCENE_FILE_FIRST + 151);
    EXPECT_EQ(scrSceneFileKind(151), SCENE_FILE_PATHS);
}

TEST(SceneData, EachFaultOfAFileIsReportedAgainstIt) {
    using Change = void (*)(Files&);
    struct Case {
        const char* what;
        Change change;
        const char* report;
    };
    static const Case kCases[] = {
        {"a set's file missing", [](Files& f) { f.erase(sysMotionExtraFileTable[17]); }, "set 17: file missing"},
        {"a set's file one motion short",
         [](Files& f) {
             const SceneAliasSet& a = kSceneAliasSets[1];
             std::vector<MotionGenMotion> m;
             for (int k = 0; k + 1 < a.count; k++) m.push_back(motionGenForScene(a.numbers[k]));
             f[sysMotionExtraFileTable[1]] = motionFileWrite(m, true);
         },
         "set 1: 8 motions, the set has 9"},
        {"a set's file head past its end", [](Files& f) { put32(f[sysMotionExtraFileTable[2]], 4, 0x7fffffffu); },
         "set 2: file head does not fit"},
        {"a set's motion header off its file",
         [](Files& f) {
             PackBytes& b = f[sysMotionExtraFileTable[107]];
             MotionFileHead h;
             std::memcpy(&h, b.data() + MOTION_FILE_HEAD, sizeof h);
             put32(b, MOTION_FILE_HEAD + h.headerTable + 4 * 3, 0x00fffff0u);
         },
         "set 107: alias 1437 (scene motion 330) has no sound motion"},
        {"a scene file missing", [](Files& f) { f.erase(scrDefaultSceneFiles[151]); }, "scene file 151: missing"},
        {"a scene file cut short",
         [](Files& f) { f[scrDefaultSceneFiles[140]].resize(40); }, "scene file 140: stored block does not unpack"},
        {"an entry offset past the block",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[151]]);
             put32(b, get32(b, 4) + 4, uint32_t(b.size()) + 64);
             f[scrDefaultSceneFiles[151]] = packBlock(b, 1);
         },
         "scene file 151: block refused"},
        {"a texture count past the block",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[36]]);
             put32(b, 8, 5000);
             f[scrDefaultSceneFiles[36]] = packBlock(b, 1);
         },
         "scene file 36: block refused"},
        {"a model list longer than the block",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[34]]);
             put32(b, get32(b, get32(b, 4)), 4000);
             f[scrDefaultSceneFiles[34]] = packBlock(b, 1);
         },
         "scene file 34: model list does not fit"},
        {"a model that does not open",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[40]]);
             const uint32_t list = get32(b, get32(b, 4)), model = get32(b, list + 4 + 4 * 2);
             put32(b, model + 8, 0xdeadbeefu);  // the model file's magic
             f[scrDefaultSceneFiles[40]] = packBlock(b, 1);
         },
         "scene file 40: model 2 does not open"},
        {"an animation track that does not check",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[37]]);
             const uint32_t e = get32(b, get32(b, 4) + 4 * 5);
             MotionHeader h;
             std::memcpy(&h, b.data() + e, sizeof h);
             put32(b, e + h.trackOffset, 0xffc00000u);  // its length: not a number
             f[scrDefaultSceneFiles[37]] = packBlock(b, 1);
         },
         "scene file 37: animation 5 has no sound track"},
        {"a path group's clips past the table",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[154]]);
             const uint32_t header = get32(b, get32(b, 4)), table = get32(b, header + 4);
             b[table + 2 * 2] = 200;  // group 3's first clip
             f[scrDefaultSceneFiles[154]] = packBlock(b, 1);
         },
         "scene file 154: path group 3 does not fit"},
        {"a path group's clip that is not one",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[151]]);
             const uint32_t header = get32(b, get32(b, 4)), table = get32(b, header + 4);
             const uint32_t clip = get32(b, get32(b, 4) + 4 * b[table + 2 * 6]);
             put32(b, clip, 0);  // group 7's first clip's magic
             f[scrDefaultSceneFiles[151]] = packBlock(b, 1);
         },
         "scene file 151: path group 7 does not fit"},
        {"a path group table past the block",
         [](Files& f) {
             PackBytes b = unpacked(f[scrDefaultSceneFiles[154]]);
             put32(b, get32(b, get32(b, 4)) + 4, uint32_t(b.size()));
             f[scrDefaultSceneFiles[154]] = packBlock(b, 1);
         },
         "scene file 154: path group table does not fit"},
        {"the camera animation set missing", [](Files& f) { f.erase(SCENE_CAM_ANIM_FILE); },
         "camera animation set: missing"},
        {"the camera animation set's first clip looping",
         [](Files& f) {
             PackBytes b = unpacked(f[SCENE_CAM_ANIM_FILE]);
             put32(b, get32(b, get32(b, 4)) + 4, 1);  // clip 0's loop word, an offset to slot 4
             f[SCENE_CAM_ANIM_FILE] = packBlock(b, 1);
         },
         "camera animation set: clip 0's second word would be relocated"},
        {"a camera animation that is not a clip",
         [](Files& f) {
             PackBytes b = unpacked(f[SCENE_CAM_ANIM_FILE]);
             put32(b, get32(b, get32(b, 4) + 4 * 5), 0);  // clip 5's magic
             f[SCENE_CAM_ANIM_FILE] = packBlock(b, 1);
         },
         "camera animation set: clip 5 is not a camera clip"},
        {"no stadium", [](Files& f) { f.erase(SCENE_MAIN_FILE); }, "stadium main file: missing"},
        {"a rainy group holding the snowy group's scene",
         [](Files& f) { f[mtSceneGroupBase(3, 1, 1) + 10] = f[mtSceneGroupBase(3, 1, 2) + 10]; },
         "weather 1 with falling rain 0"},
        {"a snowy group holding the fine day's placeholder",
         [](Files& f) { f[mtSceneGroupBase(0, 0, 2) + 10] = f[mtSceneGroupBase(0, 0, 0) + 10]; },
         "weather 2 with a wet pitch 0"},
        {"a stadium whose stored block is cut short",
         [](Files& f) { f[SCENE_MAIN_FILE].resize(f[SCENE_MAIN_FILE].size() / 2); },
         "stadium main file: stored block does not unpack"},
        {"a crowd texture missing",
         [](Files& f) { crowdTexture(f, 10538, [](PackBytes& b, uint32_t at) { put32(b, at + 12, 10999); }); },
         "stadium main file: texture 10538 missing"},
        {"a crowd texture whose supporters never wear block 4's colours",
         [](Files& f) {
             crowdTexture(f, 10541, [](PackBytes& b, uint32_t at) {
                 uint16_t texels, w, h;
                 std::memcpy(&texels, b.data() + at + 16, 2);
                 std::memcpy(&w, b.data() + at + 20, 2);
                 std::memcpy(&h, b.data() + at + 22, 2);
                 for (uint32_t k = 0; k < uint32_t(w) * h; k++) {
                     uint8_t& p = b[at + texels + k];
                     if (p >= 128 && p < 160) p = uint8_t(p - 32);
                 }
             });
         },
         "stadium main file: texture 10541 shows no supporter of colour block 4"},
    };
    for (const Case& c : kCases) {
        Files f = folder();
        c.change(f);
        const SceneCheckReport r = scenegenCheckFiles(f);
        EXPECT_TRUE(reports(r, c.report)) << c.what;
        EXPECT_EQ(r.problems.size(), 1u) << c.what << ": " << (r.problems.empty() ? "" : r.problems[0]);
    }
}

// The folder mounted as the game reads it, the bank with the match's file table.
class SceneDataLoaded : public MotionData {
protected:
    void SetUp() override {
        boot(folder());
        scrUnpackBuffersReset();
        scrInstallDefaultSceneFiles();
    }
    void TearDown() override {
        for (int s = 0; s < SCENE_RES_SLOTS; s++) scrSlotRelease(s);
        scrSetSlotVariant(0);
        scrSetSceneFileTable(nullptr, 0);
        resRelease(5);
        resSlotsReset();
    }
    static void loadSet(int set) {
        resRelease(5);
        resSetFileId(5, sysMotionBankFileId(set));
        ASSERT_EQ(resLoad(5), 1) << set;
        c9RunQueue();
        ASSERT_EQ(resIsLoaded(5), 1) << set;
    }
};

TEST_F(SceneDataLoaded, AliasesOfTheLoadedSetPlayTheirSceneMotions) {
    struct Case { int set; uint32_t number; uint32_t alias; int32_t frames; };
    const Case kCases[] = {
        {14, 365, 1434, 150}, {14, 38, 1441, 150},   // a goal set's plain motions
        {148, 3, 1440, 150}, {156, 3, 1443, 150},    // one motion at two places
        {123, 10, 1434, 670},                        // long enough for its authored turn
        {107, 344, 1459, 1644},                      // and for its held frame-point track
        {151, 570, 1434, 150}, {159, 8, 1445, 150},  // the first and the last of a list
    };
    for (const Case& c : kCases) {
        loadSet(c.set);
        EXPECT_EQ(scrAliasOfSceneMotion(c.number), c.alias) << "set " << c.set;
        EXPECT_EQ(scrSceneMotionOfAlias(c.alias), int32_t(c.number)) << "set " << c.set;
        const MotionHeader* h = sysMotionGetHeader(int(c.alias));
        ASSERT_TRUE(h && h != sysMotionDefaultHeader()) << "set " << c.set;
        EXPECT_EQ(sysMotionLength(int(c.alias)), c.frames) << "set " << c.set << " motion " << c.number;
        EXPECT_EQ(h->flags & MOTION_LOOP, 0) << c.number;   // it ends,
        EXPECT_EQ(h->followId, MOTION_STAND) << c.number;  // into the stand
    }
}

// The presentation's decoration data numbers: kinds 6-7 take 47, 8-9 48,
// the finals' ten kinds 49 to 58; the numbers around them are no decoration.
TEST(SceneFiles, TheDecorationsAreTheTwelveDataNumbersOfTheirKinds) {
    for (uint32_t n = 40; n < 70; n++)
        EXPECT_EQ(scrSceneFileKind(n) == SCENE_FILE_DECOR, n >= 47 && n <= 58) << n;
}

TEST_F(SceneDataLoaded, EverySceneFileFillsTheSlotOfItsKind) {
    for (uint8_t variant : {uint8_t(0), SCENE_VARIANT_PACKED}) {
        scrSetSlotVariant(variant);
        for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++) {
            const SceneFileKind kind = scrSceneFileKind(n);
            if (kind == SCENE_FILE_NONE) continue;
            const int slot = kind == SCENE_FILE_SET || kind == SCENE_FILE_DECOR ? 0 : kind == SCENE_FILE_ANIMS ? 2 : 5;
            scrSlotLoadSceneFile(n, slot, 0);
            c9RunQueue();
            const SceneResourceSlot& s = SceneResourceSlots[slot];
            ASSERT_TRUE(s.data) << "scene file " << n << " variant " << int(variant);
            EXPECT_EQ(s.fileId, scrSceneFile(n));
            if (kind == SCENE_FILE_SET) {
                for (int m = 0; m < 8; m++) EXPECT_TRUE(scrSlotModelFile(0, m)) << n << " model " << m;
                EXPECT_FALSE(scrSlotModelFile(0, 8)) << n;
                EXPECT_NE(s.textures[3], nullptr) << n;
                EXPECT_EQ(s.textures[4], nullptr) << n;
            } else if (kind == SCENE_FILE_DECOR) {
                // The dressing's meshes, then nothing: the object lists are block entries.
                for (int m = 0; m < PRES_MESHES; m++) EXPECT_TRUE(scrSlotModelFile(0, m)) << n << " mesh " << m;
                EXPECT_FALSE(scrSlotModelFile(0, PRES_MESHES)) << n;
                EXPECT_EQ(s.textureIds[0], PRES_PROP_TEXTURE) << n;
            } else {
                // the path slot: the header and every clip of the camera-path data
                const int entries = kind == SCENE_FILE_ANIMS ? 8 : int(c3dCameraPathEntries().size());
                for (int e = 0; e < entries; e++) EXPECT_TRUE(s.entries[e]) << n << " entry " << e;
                EXPECT_FALSE(s.entries[entries]) << n;
                // A path set is the camera's path table.
                if (slot == 5) {
                    for (int e = 0; e <= entries; e++)
                        EXPECT_EQ(camGetTableEntry(1, uint32_t(e)), s.entries[e]) << n << " entry " << e;
                }
            }
            scrSlotRelease(slot);
        }
    }
}

// The match start's camera animation set fills slot 4 with the clips by
// number, each a camera clip, entry 0's loop word left as it was written.
TEST_F(SceneDataLoaded, TheCameraAnimationSetFillsSlotFour) {
    scrSlotLoad(SCENE_CAM_ANIM_FILE, 4);
    c9RunQueue();
    const SceneResourceSlot& s = SceneResourceSlots[4];
    ASSERT_TRUE(s.data);
    EXPECT_EQ(s.fileId, SCENE_CAM_ANIM_FILE);
    const size_t clips = c3dCameraAnimEntries().size();
    ASSERT_GE(clips, 3u);  // the scenes start clip 2
    for (size_t e = 0; e < clips; e++) {
        ASSERT_TRUE(s.entries[e]) << "clip " << e;
        uint32_t head[2];
        std::memcpy(head, s.entries[e], sizeof head);
        EXPECT_EQ(head[0], CLIPW_MAGIC) << "clip " << e;
        EXPECT_EQ(head[1], 0u) << "clip " << e;
        EXPECT_EQ(camGetTableEntry(0, uint32_t(e)), s.entries[e]) << "the camera's clip " << e;
    }
    EXPECT_FALSE(s.entries[clips]);
    EXPECT_FALSE(camGetTableEntry(0, uint32_t(clips)));
    scrSlotRelease(4);
    EXPECT_FALSE(camGetTableEntry(0, 0)) << "released with its slot";
}

// A prop animation set kept packed in slot 3 (data only, no tables) swaps
// into slot 2 unpacked with its tables, under its own file, and slot 3 is
// empty again; a swap with slot 3 empty leaves slot 2 as it is.
TEST_F(SceneDataLoaded, APackedAnimationSetSwapsIntoSlotTwo) {
    uint32_t n = 0;
    while (n < SCENE_FILE_NUMBERS && scrSceneFileKind(n) != SCENE_FILE_ANIMS) n++;
    ASSERT_LT(n, SCENE_FILE_NUMBERS);
    scrSlotLoadSceneFile(n, 3, 0);
    c9RunQueue();
    ASSERT_TRUE(SceneResourceSlots[3].data);
    EXPECT_FALSE(SceneResourceSlots[3].entries[0]) << "kept packed";
    scrSlotSwapInPacked();
    const SceneResourceSlot& s = SceneResourceSlots[2];
    ASSERT_TRUE(s.data);
    EXPECT_EQ(s.fileId, scrSceneFile(n));
    for (int e = 0; e < 8; e++) EXPECT_TRUE(s.entries[e]) << "entry " << e;
    EXPECT_EQ(SceneResourceSlots[3].fileId, 0u);
    EXPECT_FALSE(SceneResourceSlots[3].data);
    const uint8_t* kept = s.data;
    scrSlotSwapInPacked();
    EXPECT_EQ(SceneResourceSlots[2].data, kept);
}

// Scene files 38, 62 and 89 have a variant per mode: the mode's selector
// value raises the number; any other number loads as it is.
TEST_F(SceneDataLoaded, SelectorRaisesOnlyTheVariantSceneFiles) {
    struct Case { uint32_t number, selector, loaded; };
    const Case kCases[] = {{38, 1, 39}, {62, 2, 64}, {89, 1, 90}, {37, 1, 37}, {63, 1, 63}, {38, 0, 38}};
    // A file of its own under each number the cases name.
    std::vector<FileId> files;
    for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++)
        if (scrDefaultSceneFiles[n] && std::find(files.begin(), files.end(), scrDefaultSceneFiles[n]) == files.end())
            files.push_back(scrDefaultSceneFiles[n]);
    FileId table[SCENE_FILE_NUMBERS] = {};
    size_t next = 0;
    for (const uint32_t n : {37u, 38u, 39u, 62u, 63u, 64u, 89u, 90u}) {
        ASSERT_LT(next, files.size());
        table[n] = files[next++];
    }
    scrSetSceneFileTable(table, SCENE_FILE_NUMBERS);
    for (const Case& c : kCases) {
        scrSlotLoadSceneFile(c.number, 2, c.selector);
        EXPECT_EQ(SceneResourceSlots[2].fileId, table[c.loaded]) << c.number << " + " << c.selector;
        c9RunQueue();
        scrSlotRelease(2);
    }
}

// The shoot-out's scene resource goes to slot 5, the camera path set; a
// number the table does not hold loads nothing.
TEST_F(SceneDataLoaded, TheShootoutSceneResourceFillsThePathSlot) {
    FileId table[SCENE_FILE_NUMBERS] = {};
    table[153] = scrDefaultSceneFiles[154];  // a path set under the shoot-out's number
    scrSetSceneFileTable(table, SCENE_FILE_NUMBERS);
    scrLoadSceneResource(152);
    c9RunQueue();
    EXPECT_EQ(SceneResourceSlots[5].fileId, 0u);
    scrLoadSceneResource(153);
    c9RunQueue();
    const SceneResourceSlot& s = SceneResourceSlots[5];
    ASSERT_TRUE(s.data);
    EXPECT_EQ(s.fileId, scrDefaultSceneFiles[154]);
    EXPECT_EQ(scrSlotReady(5), 1);
    for (int e = 0; e < 4; e++) EXPECT_TRUE(s.entries[e]) << "entry " << e;
    for (int slot : {0, 2, 6}) EXPECT_EQ(SceneResourceSlots[slot].fileId, 0u) << "slot " << slot;
}

}  // namespace
