// The foul cut-scenes' scene-motion files of the generated bank, loaded into
// resource slot 5 the way the foul stoppage loads them: each file answers
// for its alias set, the scene motions the scenes play by number are there,
// long enough for every frame the scenes wait for on them, with the events
// and follow-ons the scenes read.
#include <gtest/gtest.h>

#include <set>

#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/aliastable.h"
#include "motiongen.h"
#include "runtime/motion.h"
#include "runtime/resslot.h"
#include "support/motiondata.h"

namespace {

class FoulMotions : public MotionData {
protected:
    void SetUp() override { boot(generatedMotionFiles()); }
    // The scene-motion file of a set of the file table into slot 5.
    static void loadScene(int set) {
        resRelease(5);
        resSetFileId(5, sysMotionExtraFileTable[set]);
        load(5);
    }
};

// The file each cut-scene kind loads (1 booking 74, 2 sending-off 80, 3
// penalty 81, 4 injury 78, 5 booking of an injuring foul 75, 7 fall 73, 6
// and 9 warning and second reaction 76, 8 face-off 82 or 83), and frames the
// scenes wait for on its scene motions: each must run past its frame.
struct Cue {
    int set;
    uint16_t number;
    int frame;
};
constexpr Cue kCues[] = {
    // The referee's cards come out, the hand prop is put away.
    {74, 107, 38}, {74, 111, 56}, {74, 112, 58}, {80, 110, 110}, {75, 113, 468}, {82, 108, 262}, {83, 109, 230},
    {81, 123, 162}, {74, 117, 64}, {80, 118, 112}, {80, 119, 60}, {80, 121, 36}, {80, 126, 42}, {75, 115, 56},
    {73, 130, 48}, {73, 131, 80}, {80, 132, 40}, {74, 133, 80}, {80, 134, 34}, {74, 135, 114}, {81, 122, 156},
    {76, 125, 40},
    // The offender's ball, his cues to the others, the victim of a fall.
    {74, 196, 56}, {74, 195, 156}, {76, 71, 144}, {75, 154, 304}, {75, 157, 304}, {81, 300, 148}, {78, 162, 60},
    {76, 221, 24}, {83, 50, 140}, {82, 52, 60}, {73, 61, 100}, {73, 57, 56}, {73, 59, 120},
    // The look-ons.
    {74, 197, 86}, {80, 198, 100}, {80, 199, 84}, {80, 200, 84},
};

TEST_F(FoulMotions, EachFileAnswersForItsSetWithEveryMotionOfIt) {
    for (int set = MOTIONGEN_SCENE_SET_FIRST; set <= MOTIONGEN_SCENE_SET_LAST; set++) {
        loadScene(set);
        ASSERT_EQ(scrAliasSet(), set);
        const SceneAliasSet& a = kSceneAliasSets[set];
        for (int k = 0; k < a.count; k++) {
            const int id = MOTION_ALIAS_FIRST + k;
            EXPECT_EQ(scrAliasOfSceneMotion(a.numbers[k]), uint32_t(id)) << "set " << set << " motion " << k;
            const MotionHeader* h = sysMotionGetHeader(id);
            ASSERT_NE(h, nullptr) << "set " << set << " motion " << k;
            EXPECT_NE(h, sysMotionDefaultHeader()) << "set " << set << " motion " << k;
            EXPECT_EQ(sysMotionLength(id), int(motionGenForScene(a.numbers[k]).seconds * 60.0f + 0.5f))
                << "set " << set << " motion " << k;
            EXPECT_NE(sysMotionGetData(id), nullptr) << "a movement table, set " << set << " motion " << k;
        }
        // Past the set's motions the slot holds none of its own.
        if (a.count < MOTION_EXTRA_FIRST - MOTION_ALIAS_FIRST) {
            EXPECT_EQ(scrSceneMotionOfAlias(MOTION_ALIAS_FIRST + a.count), int32_t(MOTION_NONE)) << set;
        }
    }
}

TEST_F(FoulMotions, SceneMotionsRunPastTheFramesTheScenesWaitFor) {
    std::set<int> sets;
    for (const Cue& c : kCues) {
        loadScene(c.set);
        const uint32_t id = scrAliasOfSceneMotion(c.number);
        ASSERT_NE(id, MOTION_NONE) << "scene motion " << c.number << " in set " << c.set;
        EXPECT_GT(sysMotionLength(int(id)), c.frame) << "scene motion " << c.number << " in set " << c.set;
        sets.insert(c.set);
    }
    EXPECT_EQ(sets.size(), 9u) << "every file a foul kind loads: 73 to 76 and 78, 80 to 83";
}

// The card motions' events fall on the frame the card is shown; the
// referee's turns walk off through 135 of the same file, which walks on.
TEST_F(FoulMotions, CardEventsAndTheTurnsIntoTheWalkOff) {
    struct Card {
        int set;
        uint16_t number;
        int shownAt;
    };
    const Card cards[] = {{74, 107, 38}, {80, 110, 110}, {74, 111, 56}, {75, 112, 58},
                          {75, 113, 360}, {82, 108, 146}, {83, 109, 52}, {81, 123, 52}};
    for (const Card& c : cards) {
        loadScene(c.set);
        const uint32_t id = scrAliasOfSceneMotion(c.number);
        ASSERT_NE(id, MOTION_NONE) << c.number;
        EXPECT_EQ(sysMotionGetHeader(int(id))->eventFrame * 2, c.shownAt) << c.number;
    }
    struct Turn {
        int set;
        uint16_t number;
    };
    const Turn turns[] = {{73, 131}, {73, 133}, {74, 131}, {74, 133}, {80, 132}, {80, 134}};
    for (const Turn& t : turns) {
        loadScene(t.set);
        const uint32_t id = scrAliasOfSceneMotion(t.number);
        ASSERT_NE(id, MOTION_NONE) << t.number;
        const MotionHeader* h = sysMotionGetHeader(int(id));
        EXPECT_EQ(h->followId, scrAliasOfSceneMotion(135)) << "set " << t.set << " turn " << t.number;
        EXPECT_EQ(sysMotionGetHeader(h->followId)->followId, 1166) << "set " << t.set;
    }
    // The turn 130 walks straight on.
    loadScene(74);
    EXPECT_EQ(sysMotionGetHeader(int(scrAliasOfSceneMotion(130)))->followId, 1166);
}

}  // namespace
