// The celebrations' scene motions as the data builder writes them: each
// runs past the last frame its routine waits for or jumps to, so that no
// performer is left waiting for a frame the motion never reaches.
#include <gtest/gtest.h>

#include <cstring>

#include "match/scenes/framework/aliastable.h"
#include "match/scenes/programs/celebration/celebset.h"
#include "match/scenes/programs/goalscene.h"
#include "motionbank.h"
#include "motiongen.h"
#include "runtime/fade.h"
#include "runtime/mathlib.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

// The lengths of a scene-motion file's motions as the game's bank takes
// them in: alias 1434 + k is motion k of the file.
std::vector<int> aliasLengths(int set) {
    PackBytes f = motionGenSceneFile(set);
    std::vector<int> out;
    uint32_t payload = 0;
    if (f.size() < MOTION_FILE_HEAD) return out;
    std::memcpy(&payload, f.data() + 4, 4);
    if (payload > f.size() - MOTION_FILE_HEAD) return out;
    PackBytes p(f.begin() + MOTION_FILE_HEAD, f.begin() + MOTION_FILE_HEAD + payload);
    if (!sysRelocateOffsets(p.data(), payload)) return out;
    // Lengths in frames at the match's 60 a second.
    const float scale = sysFrameTimeScale();
    sysSetFrameTimeScale(60.0f);
    sysMotionBankReset();
    const int n = sysMotionBankEnter(p.data(), payload, MOTION_ALIAS_FIRST);
    for (int k = 0; k < n; k++) out.push_back(sysMotionLength(int(MOTION_ALIAS_FIRST) + k));
    sysMotionBankReset();
    sysSetFrameTimeScale(scale);
    return out;
}

// The line-ups, the group routines and the escort: members start, loop or
// leave at frames of the scorer's scene motion (or their own).
TEST(SceneMotionReach, EachCelebrationsSceneMotionsRunPastTheFramesItWaitsFor) {
    const uint8_t kIds[] = {106, 107, 108, 109, 7, 8, 9, 10, 39};
    for (uint8_t id : kIds) {
        const uint32_t set = scrGoalMotionSet(id);
        ASSERT_LT(set, uint32_t(SCENE_ALIAS_SETS)) << "celebration " << int(id);
        const SceneAliasSet& a = kSceneAliasSets[set];
        const std::vector<int> lengths = aliasLengths(int(set));
        ASSERT_EQ(lengths.size(), size_t(a.count)) << "celebration " << int(id);
        int waited = 0;
        for (int k = 0; k < a.count; k++) {
            const int alias = int(MOTION_ALIAS_FIRST) + k;
            const int reach = scrCelebMotionReach(id, alias);
            waited += reach > 0;
            // Past the frame, by more than a frame step at 50 fps.
            EXPECT_GT(lengths[size_t(k)], reach + 2)
                << "celebration " << int(id) << " alias " << alias << " (scene motion " << a.numbers[k] << ")";
            EXPECT_GE(motionSceneReach(a.numbers[k]), reach) << "scene motion " << a.numbers[k];
        }
        EXPECT_GT(waited, 0) << "celebration " << int(id) << " waits on none of its motions";
    }
}

// The frames read off the routines' tables: a line-up's scorer motion to
// the last member's start plus his lead, a member's to his lead; a group
// routine's to its final sections (a solo ending only plays through); the
// escort's to the frame that sends the team-mates off.
TEST(SceneMotionReach, FramesComeFromTheRoutinesTables) {
    struct Case { uint8_t id; int alias, reach; };
    const Case kCases[] = {
        {106, 1434, 268}, {106, 1438, 268}, {107, 1434, 956}, {107, 1440, 112}, {107, 1439, 48},
        {108, 1434, 188}, {108, 1435, 68},  {109, 1434, 284}, {109, 1437, 52},
        {7, 1434, 520},   {7, 1435, 392},   {7, 1436, 22},
        {9, 1434, 510},   {9, 1435, 370},   {9, 1436, 330},   {9, 1437, 58},   {9, 1438, 0},
        {8, 1434, 404},   {8, 1435, 260},   {8, 1436, 184},   {8, 1437, 44},
        {10, 1434, 596},  {10, 1435, 0},    {10, 1436, 388},  {10, 1437, 316}, {10, 1438, 36},
        {39, 1437, 160},  {39, 1434, 0},    {11, 1434, 0},    {1, 1434, 0},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(scrCelebMotionReach(c.id, c.alias), c.reach) << "celebration " << int(c.id) << " alias " << c.alias;
}

}  // namespace
