// The motion bank filled from motion files: the slot loads enter the generated
// sets at their first ids with their lengths, empty and malformed entries take
// the default header, released blocks leave the bank, and a person plays,
// blends and loops motions into node poses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "motiongen.h"
#include "runtime/trackclip.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/archive.h"
#include "support/motiondata.h"
#include "support/skeleton.h"

namespace {

int framesOf(const MotionGenMotion& m) { return int(m.seconds * 60.0f + 0.5f); }

class Bank : public ::testing::Test {
protected:
    void boot(const std::map<uint32_t, PackBytes>& files) { c9MountMotionFiles(files); }
    static void load(int slot) { c9LoadSlot(slot); }
};

TEST_F(Bank, GeneratedSlotFilesEnterTheirMotionsAtFirstIdPlusI) {
    boot(generatedMotionFiles());
    struct Case {
        int slot, first, count;
    };
    const Case cases[] = {{0, 0, 541}, {1, 541, 466}, {2, 1007, 201}, {3, 1208, 226}, {7, 1506, 48}, {8, 1434, 48}};
    for (const Case& k : cases) {
        load(k.slot);
        const auto* base = static_cast<const uint8_t*>(resSlots[k.slot].data);
        for (int i = 0; i < k.count; i++) {
            int id = k.first + i;
            const MotionHeader* h = sysMotionGetHeader(id);
            ASSERT_NE(h, nullptr) << id;
            ASSERT_NE(h, sysMotionDefaultHeader()) << id;
            EXPECT_GE(reinterpret_cast<const uint8_t*>(h), base) << "inside the slot's block, id " << id;
            MotionGenMotion want = motionGenFor(id);
            EXPECT_EQ(sysMotionLength(id), framesOf(want)) << id;
            EXPECT_EQ(h->flags, want.flags) << id;
            EXPECT_EQ(h->followId, want.followId) << id;
            if (id < MOTION_DATA_IDS) {
                ASSERT_NE(sysMotionGetData(id), nullptr) << id;
                EXPECT_EQ(static_cast<const uint8_t*>(sysMotionGetData(id))[1], want.moveTable[1]) << id;
            }
        }
    }
    EXPECT_EQ(sysMotionGetHeader(1482), nullptr) << "the extra set of slot 4 is not loaded";
    EXPECT_EQ(sysMotionLength(MOTION_STAND), 60);
    EXPECT_EQ(sysMotionGetHeader(MOTION_STAND)->flags & MOTION_LOOP, MOTION_LOOP);
}

// Besides the cycles whose phase the playback keeps, the match keeps these
// in their loop while they move the person: the positioning and guarded
// runs, the guarding side-steps, the referee's short run and the sideways
// jog past a watched person, the scene driver's third run.
bool keptInLoop(int id) {
    static const int kRuns[] = {277, 278, 279, 280, 281, 283, 284, 285, 286, 287, 290, 291, 292, 293, 294, 296, 298,
                                299, 300, 301, 420, 421, 422, 705, 714, 715, 716, 717, 718, 719, 720, 978, 1160,
                                1196};
    for (int r : kRuns)
        if (r == id) return true;
    return false;
}

TEST_F(Bank, GeneratedSetLoopsEveryCycleAndFollowsOnToMotionsItHas) {
    for (int id = 0; id < MOTION_HEADER_IDS; id++) {
        if (id >= MOTION_EXTRA_FIRST && id < 1506) continue;  // the extra sets come from elsewhere
        MotionGenMotion m = motionGenFor(id);
        bool loops = m.flags & MOTION_LOOP;
        EXPECT_EQ(loops, sysMotionIsCycle(id) || id == MOTION_STAND || keptInLoop(id)) << id;
        if (!loops) {
            // Falls go through a get-up; every chain comes to a stand within a few motions.
            int at = m.followId;
            for (int hop = 0; hop < 3 && at != MOTION_STAND && at != 0; hop++) at = motionGenFor(at).followId;
            EXPECT_TRUE(at == MOTION_STAND || at == 0) << id << " follows on to " << m.followId;
        }
        int frames = framesOf(m);
        EXPECT_LE(m.sectionEnd * 2, frames) << id;
        EXPECT_LT(m.sectionStart, m.sectionEnd ? m.sectionEnd : 255) << id;
        EXPECT_LE(m.eventFrame * 2, frames) << id;
    }
}

TEST_F(Bank, ResidentFileIsABareDefaultMotion) {
    PackBytes bare = generatedMotionFiles().at(0x10308);
    ASSERT_GE(bare.size(), sizeof(MotionHeader) + sizeof(MotionTrack));
    uint16_t trackAt;
    std::memcpy(&trackAt, bare.data() + 20, 2);
    EXPECT_EQ(trackClipCheck(bare.data() + trackAt, uint32_t(bare.size() - trackAt)), 1);
    EXPECT_FLOAT_EQ(trackClipLength(bare.data() + trackAt), 1.0f);
}

// A file of three motions: the second empty, the third's track running past
// the payload.
PackBytes fileWithHoles(bool withData) {
    std::vector<MotionGenMotion> m(3, motionGenFor(30));
    m[1].present = false;
    return motionFileWrite(m, withData);
}

TEST_F(Bank, EmptyEntriesTakeTheDefaultAndMalformedOnesToo) {
    PackBytes f = fileWithHoles(true);
    // Spoil the third motion: its track offset runs past the end.
    uint32_t payload;
    std::memcpy(&payload, f.data() + 4, 4);
    const uint8_t* p = f.data() + MOTION_FILE_HEAD;
    MotionFileHead fh;
    std::memcpy(&fh, p, sizeof fh);
    uint32_t third;
    std::memcpy(&third, p + fh.headerTable + 8, 4);
    uint16_t far = 0xfff0;
    std::memcpy(f.data() + MOTION_FILE_HEAD + third + 20, &far, 2);
    boot({{0x10307, f}});
    load(2);
    EXPECT_NE(sysMotionGetHeader(1007), sysMotionDefaultHeader());
    EXPECT_EQ(sysMotionLength(1007), framesOf(motionGenFor(30)));
    EXPECT_EQ(sysMotionGetHeader(1008), sysMotionDefaultHeader()) << "empty entry";
    EXPECT_EQ(sysMotionLength(1008), 60) << "the default's own length";
    EXPECT_EQ(sysMotionGetHeader(1009), sysMotionDefaultHeader()) << "malformed entry";
    EXPECT_EQ(sysMotionGetHeader(1010), nullptr) << "nothing past the file's count";
    EXPECT_EQ(sysMotionGetData(1008), nullptr);
}

TEST_F(Bank, LengthsFollowTheFrameTimeScale) {
    PackBytes f = motionFileWrite({motionGenFor(30)}, false);
    boot({{0x10307, f}});
    sysSetFrameTimeScale(30.0f);  // half the frames a second
    load(2);
    EXPECT_EQ(sysMotionLength(1007), int(motionGenFor(30).seconds * 30.0f + 0.5f));
    EXPECT_EQ(sysMotionGetData(1007), nullptr) << "a file without a second table leaves the data";
}

TEST_F(Bank, PayloadsThatAreNotMotionFilesEnterNothing) {
    PackBytes good = motionFileWrite({motionGenFor(30), motionGenFor(31)}, true);
    const uint32_t size = uint32_t(good.size() - MOTION_FILE_HEAD);
    // Payload copies kept 4-byte aligned, as a loaded block is.
    std::vector<uint32_t> words((size + 3) / 4);
    auto enter = [&](const PackBytes& file, uint32_t n) {
        std::memcpy(words.data(), file.data() + MOTION_FILE_HEAD, n);
        return sysMotionBankEnter(words.data(), n, 1007);
    };
    EXPECT_EQ(enter(good, size), 2);
    sysMotionBankReset();
    // Every cut of the payload is read without running past it (the
    // sanitizer build checks the reads).
    for (uint32_t n = 0; n < size; n++) {
        int entered = enter(good, n);
        EXPECT_LE(entered, 2);
        for (int id = 1007; id < 1007 + entered; id++)
            ASSERT_NE(sysMotionGetHeader(id), nullptr) << "cut " << n;
        sysMotionBankReset();
    }
    struct Case {
        const char* what;
        size_t at;
        uint32_t value;
    };
    const Case cases[] = {
        {"magic", 8, 0x12345678u},
        {"count past the payload", 12, 0x40000000u},
        {"header table outside", 16, size},
        {"data table outside", 20, size - 4},
    };
    for (const Case& k : cases) {
        PackBytes bad = good;
        std::memcpy(bad.data() + MOTION_FILE_HEAD + k.at, &k.value, 4);
        EXPECT_EQ(enter(bad, size), 0) << k.what;
        EXPECT_EQ(sysMotionGetHeader(1007), nullptr) << k.what;
    }
    EXPECT_EQ(sysMotionBankEnter(nullptr, 100, 0), 0);
    // Ids past the bank are not entered.
    EXPECT_EQ(enter(good, size), 2);
    std::memcpy(words.data(), good.data() + MOTION_FILE_HEAD, size);
    EXPECT_EQ(sysMotionBankEnter(words.data(), size, MOTION_HEADER_IDS - 1), 1);
}

TEST_F(Bank, ReleasedAndReplacedBlocksLeaveTheBank) {
    std::vector<MotionGenMotion> set(24, motionGenFor(30));
    std::vector<MotionGenMotion> next(24, motionGenFor(31));
    boot({{0x10200, motionFileWrite(set, true)}, {0x10201, motionFileWrite(next, true)}});
    resSetFileId(4, 0x10200);
    load(4);
    ASSERT_NE(sysMotionGetHeader(1482), nullptr);
    EXPECT_EQ(sysMotionLength(1505), framesOf(motionGenFor(30)));
    resRelease(4);
    EXPECT_EQ(sysMotionGetHeader(1482), nullptr) << "no header into a released block";
    EXPECT_EQ(sysMotionLength(1482), 0);
    EXPECT_EQ(sysMotionGetData(1505), nullptr);
    resSetFileId(4, 0x10201);
    load(4);
    EXPECT_EQ(sysMotionLength(1482), framesOf(motionGenFor(31)));

    // The staged scene set replaces slot 5's at the commit.
    resSetFileId(5, 0x10200);
    load(5);
    EXPECT_EQ(sysMotionLength(1434), framesOf(motionGenFor(30)));
    resSetFileId(6, 0x10201);
    load(6);
    EXPECT_EQ(sysMotionLength(1434), framesOf(motionGenFor(30))) << "staged: not entered yet";
    resCommitPending();
    ASSERT_EQ(resIsLoaded(5), 1);
    EXPECT_EQ(sysMotionLength(1434), framesOf(motionGenFor(31)));
    EXPECT_EQ(reinterpret_cast<const void*>(sysMotionGetHeader(1434)) >= resSlots[5].data, true);
}

// A person's controller plays a two-motion set into a two-node skeleton.
TEST_F(Bank, PersonPlaysBlendsAndLoopsIntoNodePoses) {
    const float quarter = 1.5707963f;
    MotionGenMotion walk;  // loops over 40 frames: the root goes 0 -> 20 -> 0 along x
    walk.flags = MOTION_LOOP;
    walk.seconds = 40.0f / 60.0f;
    walk.nodes.resize(1);
    walk.nodes[0].keys = {yawKey(0, 0, 0, 0, 0), yawKey(20.0f / 60, 0, 20, 0, 0), yawKey(40.0f / 60, 0, 0, 0, 0)};
    MotionGenMotion turn;  // plays once over 30 frames: a quarter turn, root held at z 6
    turn.seconds = 0.5f;
    turn.nodes.resize(1);
    turn.nodes[0].keys = {yawKey(0, 0, 0, 0, 6), yawKey(0.5f, quarter, 0, 0, 6)};
    boot({{0x10307, motionFileWrite({walk, turn}, false)}});
    load(2);
    const int kWalk = 1007, kTurn = 1008;
    TestSkeleton sk({-1, 0}, {{{0, 0, 0}}, {{0, 0, 4}}});
    MotionCtrl c{};
    sysMotionInit(&c, nullptr);
    sysMotionStart(&c, kWalk, 0);
    for (int i = 0; i < 10; i++) sysMotionStep(&c);
    sk.show(c);
    EXPECT_NEAR(sk.origin(0)[0], 10.0f, 1e-3f) << "frame 10 of the walk";
    EXPECT_NEAR(sk.origin(1)[2], 4.0f, 1e-3f) << "the child keeps its rest offset";
    EXPECT_EQ(c.shownId, kWalk);
    EXPECT_EQ(c.shownFrame, 10.0f);

    for (int i = 0; i < 35; i++) sysMotionStep(&c);  // 45: wrapped to 5
    EXPECT_FLOAT_EQ(c.frame, 5.0f);
    sk.show(c);
    EXPECT_NEAR(sk.origin(0)[0], 5.0f, 1e-3f) << "looped";

    // Blend into the turn over 8 frames: the first shown pose is 13.75 % turn.
    sysMotionBlendTo(&c, kTurn, 0.0f, 8);
    sk.show(c);
    // The root goes from the walk's (5, 0, 0) towards the turn's (0, 0, 6):
    // x = 5 x (1 - 0.1375) = 4.3125, z = 6 x 0.1375 = 0.825.
    EXPECT_NEAR(sk.origin(0)[0], 4.3125f, 1e-3f);
    EXPECT_NEAR(sk.origin(0)[2], 0.825f, 1e-3f);
    for (int i = 0; i < 7; i++) sysMotionStep(&c);  // the blend ends and the turn runs
    EXPECT_EQ(c.blendFrames, 0);
    EXPECT_EQ(c.frame, 1.0f);
    for (int i = 0; i < 29; i++) sysMotionStep(&c);
    EXPECT_EQ(c.frame, 30.0f);
    EXPECT_EQ(sysMotionEnded(&c), 1);
    sk.show(c);
    EXPECT_NEAR(sk.origin(0)[0], 0.0f, 1e-3f);
    EXPECT_NEAR(sk.origin(0)[2], 6.0f, 1e-3f);
    // The child 4 along z turns a quarter with the root: it lands 4 along x.
    EXPECT_NEAR(sk.origin(1)[0], 4.0f, 1e-3f);
    EXPECT_NEAR(sk.origin(1)[2], 6.0f, 1e-3f);
}

}  // namespace
