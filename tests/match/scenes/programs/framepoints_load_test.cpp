// The frame points come with the scenes' data: a match's preparation asks
// for the file of the mounted folder and takes its points in when it
// arrives; a folder without it leaves every motion at the default point,
// also after a folder that had it.
#include <gtest/gtest.h>

#include <string>

#include "framepointgen.h"
#include "match/scenes/programs/framepoints.h"
#include "support/match.h"

namespace {

std::string str(const MotionFramePoint& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

TEST(SceneFramePointsInMatch, ThePreparationInstallsTheFolderFile) {
    struct Case {
        const char* what;
        bool sceneData;
        bool installedBefore;  // a table taken in before this match's preparation
        const char* pickUp;    // bank 1174 at entry 37
        const char* fixed;     // bank 1266's fixed point
        const char* contact;   // scene motion 35 past its track, by alias of a loaded file or not
    };
    const Case kCases[] = {
        {"the default folder", true, false, "7,-33,-101", "-26,-411,-158", "0,-32,-152"},
        {"a folder without the scenes' data", false, false, "0,-32,-152", "0,-32,-152", "0,-32,-152"},
        {"the same after a table held before", false, true, "0,-32,-152", "0,-32,-152", "0,-32,-152"},
        {"the default folder after a table held before", true, true, "7,-33,-101", "-26,-411,-158", "0,-32,-152"},
    };
    for (const Case& c : kCases) {
        scrFramePointsClear();
        if (c.installedBefore) {
            const PackBytes file = framepointgenBuild();
            ASSERT_EQ(scrFramePointsInstall(file.data(), uint32_t(file.size())), 1);
        }
        c9MatchStart(0, 1, nullptr, c.sceneData);
        c9RunQueue();
        EXPECT_EQ(str(scrMotionFramePoint(1174, 37)), c.pickUp) << c.what;
        EXPECT_EQ(str(scrMotionFramePoint(1266, 0)), c.fixed) << c.what;
        // No scene-motion file is in slot 5 yet: an alias names no scene motion.
        EXPECT_EQ(str(scrMotionFramePoint(1434, 40)), c.contact) << c.what;
    }
    scrFramePointsClear();
}

}  // namespace
