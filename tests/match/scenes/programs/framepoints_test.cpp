// Scene motion frame points: the data tools' file passes its check and is
// taken in; lookups by bank id and by alias, the default point, the bound of
// scene motion 35's track, indexes past a list; a faulty file refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framepointgen.h"
#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/paths.h"
#include "match/scenes/programs/framepoints.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {

constexpr int kSet34To36 = 129;  // the scene-motion file of scene motions 34, 35 and 36

// Each test starts with the generated file installed and its bytes kept in file, so a test can
// damage a copy and still compare against the table built from the sound bytes. The table and the
// resource slots are global and outlive the fixture, which is why TearDown has to empty both.
class SceneFramePoints : public ::testing::Test {
protected:
    // Stands in for a loaded scene-motion file. Its bytes stay zero, so the points the tests
    // expect come from the installed table and not from this buffer.
    uint8_t block[16]{};
    PackBytes file;
    void SetUp() override {
        sysMotionBankReset();
        sysMotionBankSetFileTable(sysMotionExtraFileTable);
        file = framepointgenBuild();
        // A fatal failure here keeps the test body from running, so no test looks points up in a
        // table that was not taken in.
        ASSERT_EQ(scrFramePointsInstall(file.data(), uint32_t(file.size())), 1);
    }
    void TearDown() override {
        scrFramePointsClear();
        // The slot points into this fixture's own block, so the pointer is dropped before the
        // slots are reset and before the fixture is destroyed.
        resSlots[5].data = nullptr;
        resSlotsReset();
    }
    // Makes slot 5 look as if the given motion set had been loaded: a file id from the bank and a
    // data pointer that is not null. Aliases resolve to scene motions only after this.
    void loadSet(int set) {
        resSlots[5].fileId = sysMotionBankFileId(set);
        resSlots[5].data = block;
    }
    // Points are compared as text, so a mismatch prints all three coordinates at once.
    static std::string str(const MotionFramePoint& p) {
        return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
    }
};

TEST_F(SceneFramePoints, TheGeneratedFilePassesItsCheck) {
    std::string why;
    EXPECT_EQ(framepointgenCheck(file, &why), 1) << why;
}

TEST_F(SceneFramePoints, BankMotionsByIdTheirTracksFixedPointsAndTheDefault) {
    struct Case {
        uint16_t motion;
        uint32_t index;
        const char* point;
    };
    // Motion 1174 has a track whose last entry is 76, so 77 and 5000 both give entry 76. Motion
    // 1266 has one fixed point, so index 99 gives the same as index 0. The motions in the last row
    // have no point of their own and get the default 0,-32,-152.
    const Case kCases[] = {
        {1174, 0, "6,-30,-103"},  {1174, 36, "6,-30,-103"},  // the ball lies before the keeper
        {1174, 37, "7,-33,-101"},                             // until the pick-up starts
        {1174, 76, "-2,-269,-63"}, {1174, 77, "-2,-269,-63"}, {1174, 5000, "-2,-269,-63"},  // past it: the last
        {1175, 0, "2,-30,-100"},   {1176, 32, "-38,-513,-351"}, {1384, 9, "-74,-296,-29"},
        {1266, 0, "-26,-411,-158"}, {1266, 99, "-26,-411,-158"}, {1267, 3, "-156,-411,-95"},
        {1300, 0, "0,-32,-152"},   {1173, 0, "0,-32,-152"},   {1385, 0, "0,-32,-152"}, {749, 4, "0,-32,-152"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(str(scrMotionFramePoint(c.motion, c.index)), c.point) << c.motion << " at " << c.index;
    // Pairs meet at one height.
    EXPECT_EQ(scrMotionFramePoint(1260, 0).y, -328);
    // 1260 and 1261 are partners in one pair. Moving either height alone breaks the match that the
    // file's check also enforces.
    EXPECT_EQ(scrMotionFramePoint(1261, 0).y, -328);
}

TEST_F(SceneFramePoints, AliasesByTheirSceneMotionAndTheBoundOfTrack35) {
    // Nothing in slot 5: an alias names no scene motion.
    EXPECT_EQ(str(scrMotionFramePoint(1435, 0)), "0,-32,-152");
    // The lookup above has to come before this call, as it shows the same alias 1435 giving the
    // default point while the slot is empty.
    loadSet(kSet34To36);
    struct Case {
        uint16_t alias;
        uint32_t index;
        const char* point;
    };
    // With this set in the slot, aliases 1434 to 1436 stand for scene motions 34 to 36. Track 35
    // is the exception to repeating the last entry: index 34 gives -75,-284,-14, but index 35 and
    // beyond switch to the separate point 0,-256,-728.
    const Case kCases[] = {
        {1434, 0, "-76,-304,-25"}, {1434, 60, "-72,-284,-18"},  // scene 34
        {1435, 0, "-72,-284,-18"}, {1435, 34, "-75,-284,-14"},  // scene 35, its last entry
        {1435, 35, "0,-256,-728"}, {1435, 90, "0,-256,-728"},   // past it: the contact with 36
        {1436, 0, "132,-256,-83"}, {1436, 7, "132,-256,-83"},   // scene 36's fixed point
        {1437, 0, "0,-32,-152"},                                // outside the file's list
    };
    for (const Case& c : kCases)
        EXPECT_EQ(str(scrMotionFramePoint(c.alias, c.index)), c.point) << c.alias << " at " << c.index;
}

// Scene motion 20 holds three contacts, and contact k belongs to scene motion 22 + k. The two
// points of a contact share their y: for k = 1, 96,-335,-54 meets -160,-335,-137 of motion 23.
TEST_F(SceneFramePoints, AContactListGivesTheContactThatMeetsEachPartner) {
    const FramePointEntry* lead = scrFramePointEntry(FRAMEPOINT_SCENE, 20);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->kind, FRAMEPOINT_CONTACTS);
    ASSERT_EQ(lead->count, 3u);
    const char* contacts[3] = {"-65,-271,15", "96,-335,-54", "-28,-384,-163"};
    const char* partners[3] = {"21,-271,-130", "-160,-335,-137", "-55,-384,-144"};
    for (uint32_t k = 0; k < 3; k++) {
        // An entry's first is an index into the one point array shared by all entries, so contact
        // k lies at first + k.
        EXPECT_EQ(str(scrFramePointData()[lead->first + k]), contacts[k]) << k;
        const FramePointEntry* p = scrFramePointEntry(FRAMEPOINT_SCENE, uint16_t(22 + k));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(str(scrFramePointData()[p->first]), partners[k]) << k;
    }
}

TEST_F(SceneFramePoints, AFaultyFileIsRefusedWholeAndTheTableKept) {
    FramePointHead head;
    std::memcpy(&head, file.data(), sizeof head);
    const size_t entries = sizeof head;
    const size_t firstEntry = entries, secondEntry = entries + sizeof(FramePointEntry);
    auto entryAt = [&](PackBytes& f, size_t at) { return reinterpret_cast<FramePointEntry*>(f.data() + at); };
    struct Case {
        const char* what;
        // The spoilers are plain function pointers, so their lambdas cannot capture; the offsets
        // of the first and second entry are passed in instead.
        void (*spoil)(PackBytes&, size_t, size_t);
    };
    const Case kCases[] = {
        {"bad magic", [](PackBytes& f, size_t, size_t) { f[0] ^= 1; }},
        {"newer version", [](PackBytes& f, size_t, size_t) { f[4] = 2; }},
        {"cut short", [](PackBytes& f, size_t, size_t) { f.pop_back(); }},
        {"one byte more", [](PackBytes& f, size_t, size_t) { f.push_back(0); }},
        {"too many entries", [](PackBytes& f, size_t, size_t) { f[8] = 0xff; f[9] = 0xff; }},
        {"an entry past the points",
         [](PackBytes& f, size_t a, size_t) { reinterpret_cast<FramePointEntry*>(f.data() + a)->count = 0x7fffffff; }},
        {"an empty entry", [](PackBytes& f, size_t a, size_t) { reinterpret_cast<FramePointEntry*>(f.data() + a)->count = 0; }},
        {"entries out of order",
         [](PackBytes& f, size_t a, size_t b) {
             std::swap(*reinterpret_cast<FramePointEntry*>(f.data() + a), *reinterpret_cast<FramePointEntry*>(f.data() + b));
         }},
        {"a bank key outside the keyed ids",
         [](PackBytes& f, size_t a, size_t) {
             FramePointEntry* e = reinterpret_cast<FramePointEntry*>(f.data() + a);
             e->space = FRAMEPOINT_BANK;
             e->key = 1000;
         }},
        {"an unknown kind", [](PackBytes& f, size_t a, size_t) { reinterpret_cast<FramePointEntry*>(f.data() + a)->kind = 9; }},
    };
    for (const Case& c : kCases) {
        // Each case damages a fresh copy, so a refusal is never due to the fault of an earlier
        // case.
        PackBytes bad = file;
        c.spoil(bad, firstEntry, secondEntry);
        EXPECT_EQ(scrFramePointsInstall(bad.data(), uint32_t(bad.size())), 0) << c.what;
        // 7,-33,-101 differs from the default point, so this fails if a refused file clears the
        // table as well as if it replaces part of it.
        EXPECT_EQ(str(scrMotionFramePoint(1174, 37)), "7,-33,-101") << c.what << ": the table held before stays";
    }
    EXPECT_EQ(scrFramePointsInstall(nullptr, 0), 0);
    // A fixed point listing two points is refused too.
    PackBytes bad = file;
    for (uint32_t i = 0; i < head.entryCount; i++) {
        FramePointEntry* e = entryAt(bad, entries + i * sizeof(FramePointEntry));
        // Only the first fixed entry is changed. If the file had none, the copy would stay sound,
        // the install would return 1 and the expectation below would fail.
        if (e->kind == FRAMEPOINT_FIXED) {
            e->count = 2;
            break;
        }
    }
    EXPECT_EQ(scrFramePointsInstall(bad.data(), uint32_t(bad.size())), 0);
    // Without a table every motion gives the default point.
    scrFramePointsClear();
    EXPECT_EQ(str(scrMotionFramePoint(1174, 37)), "0,-32,-152");
}

TEST_F(SceneFramePoints, TheCheckNamesAMovedPointAShortTrackAndAPartnerOffHeight) {
    struct Case {
        uint16_t key;
        uint8_t space;
        uint32_t index;
        int16_t dy;
        bool shorten;
        const char* named;
    };
    // The name reported depends on which rule breaks. In motion 1174 a shift at index 0 is
    // reported as the track, while shifts at 20 and 37 are reported as the pick-up. A shift in
    // 1261 is reported under 1260, the first of its pair.
    const Case kCases[] = {
        {1174, FRAMEPOINT_BANK, 0, 1, false, "track 1174"},
        {573, FRAMEPOINT_SCENE, 240, 1, false, "track 573"},
        {1174, FRAMEPOINT_BANK, 20, 1, false, "pick-up"},
        {1174, FRAMEPOINT_BANK, 37, 1, false, "pick-up"},
        {344, FRAMEPOINT_SCENE, 0, 0, true, "track 344"},
        {23, FRAMEPOINT_SCENE, 0, 2, false, "partner 23"},
        {1261, FRAMEPOINT_BANK, 0, 1, false, "pair 1260"},
    };
    for (const Case& c : kCases) {
        PackBytes bad = file;
        // The entry comes from the installed table, which was built from the same bytes as the
        // copy, so its first is also valid for the copy. The entry itself is not part of the copy,
        // so changing a count means searching for the entry again in bad.
        const FramePointEntry* e = scrFramePointEntry(c.space, c.key);
        ASSERT_NE(e, nullptr) << c.key;
        FramePointHead head;
        std::memcpy(&head, bad.data(), sizeof head);
        // The points follow directly after the head and the entry array.
        const size_t pointsAt = sizeof head + head.entryCount * sizeof(FramePointEntry);
        if (c.shorten) {
            // The entry claims one point fewer.
            for (uint32_t i = 0; i < head.entryCount; i++) {
                auto* be = reinterpret_cast<FramePointEntry*>(bad.data() + sizeof head + i * sizeof(FramePointEntry));
                // Only the count changes; the point bytes stay in place, so the file's size and
                // every other entry's first are as before.
                if (be->space == c.space && be->key == c.key) be->count--;
            }
        } else {
            auto* p = reinterpret_cast<MotionFramePoint*>(bad.data() + pointsAt + (e->first + c.index) * sizeof(MotionFramePoint));
            p->y = int16_t(p->y + c.dy);
        }
        std::string why;
        EXPECT_EQ(framepointgenCheck(bad, &why), 0) << c.named;
        EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
}

TEST_F(SceneFramePoints, TheRootPointStandsOnThePitchByPositionFacingAndMirror) {
    scrBindActors();
    PersonRecord& p = mtPersons[4];
    const PersonRecord saved = p;
    // With unit size the expected values are plain sums of position and turned point.
    p.motion = nullptr;  // no model: unit size
    p.pos[0] = 1000.0f;
    p.pos[1] = 0.0f;
    p.pos[2] = 2000.0f;
    struct Case {
        uint16_t motion;
        int frame;
        uint16_t facing;
        uint8_t mirror;
        float x, y, z;
    };
    // At facing 0 the result is x = 1000 - point z, y = point y and z = 2000 - point x, so 1266
    // with -26,-411,-158 gives 1158,-411,2026. Mirroring flips the sign of point x, giving z =
    // 1974. A facing of 16384 is a quarter turn. Tracks hold one entry for every two frames: frame
    // 74 reads entry 37, and frame 73 averages 6,-30,-103 and 7,-33,-101 to 6.5,-31.5,-102.
    const Case kCases[] = {
        {1300, 0, 0, 0, 1152, -32, 2000},         // the ball at rest, ahead along +x
        {1300, 9, 16384, 0, 1000, -32, 1848},     // facing -z: ahead along -z
        {1266, 0, 0, 0, 1158, -411, 2026},        // a point to the left is turned with him
        {1266, 0, 0, 1, 1158, -411, 1974},        // and mirrored to the right
        {1174, 73, 0, 0, 1102, -31.5f, 1993.5f},  // an odd frame: entries 36 and 37 averaged
        {1174, 74, 0, 0, 1101, -33, 1993},
    };
    for (const Case& c : kCases) {
        float out[3];
        scrMotionRootPoint(scrGetContext(4), c.motion, c.frame, c.facing, c.mirror, 0, out);
        EXPECT_NEAR(out[0], c.x, 0.01f) << c.motion << " frame " << c.frame;
        EXPECT_NEAR(out[1], c.y, 0.01f) << c.motion << " frame " << c.frame;
        EXPECT_NEAR(out[2], c.z, 0.01f) << c.motion << " frame " << c.frame;
    }
    // Person 4 is global match state, so he is put back for later tests. The checks above are
    // non-fatal, so a mismatch still reaches this line.
    p = saved;
}

}  // namespace
