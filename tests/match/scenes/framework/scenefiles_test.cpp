// The match's scene file table as a whole match's preparation installs it:
// the default table's files where the mounted folder holds them, none where
// it lacks them, and no table at all for a folder without the scenes' data.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "match/core/match.h"
#include "match/scenes/framework/resources.h"
#include "match/scenes/framework/scenefiles.h"
#include "support/motiondata.h"

namespace {

// A folder holding the bank and, of the scene files, those numbered here.
void mountWithSceneFiles(const std::set<uint32_t>& numbers) {
    std::map<uint32_t, PackBytes> files = generatedMotionFiles();
    const std::map<uint32_t, PackBytes>& scene = generatedSceneFiles();
    for (uint32_t n : numbers) files[scrDefaultSceneFiles[n]] = scene.at(scrDefaultSceneFiles[n]);
    c9MountMotionFiles(files);
}

TEST(SceneFileInstall, TheTableHoldsTheFilesTheFolderHolds) {
    std::set<uint32_t> all;
    for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++)
        if (scrDefaultSceneFiles[n]) all.insert(n);
    ASSERT_FALSE(all.empty());
    struct Case {
        const char* what;
        std::set<uint32_t> held;
    };
    const Case kCases[] = {
        {"every scene file", all},
        {"the goal's paths and the foul cut-scenes' only", {140, 151}},
        {"none", {}},
    };
    // Both ways in: the installer itself, and the match state's reset that
    // a whole match's preparation goes through.
    for (const bool byReset : {false, true}) {
        for (const Case& c : kCases) {
            mountWithSceneFiles(c.held);
            scrSetSceneFileTable(nullptr, 0);
            if (byReset) mtMatchStateReset();
            else scrInstallDefaultSceneFiles();
            for (uint32_t n = 0; n < SCENE_FILE_NUMBERS; n++) {
                const FileId want = c.held.count(n) ? SCENE_FILE_FIRST + n : 0;
                EXPECT_EQ(scrSceneFile(n), want) << c.what << ": scene file " << n << (byReset ? " (reset)" : "");
            }
        }
    }
    // A table installed for one folder is not left behind for the next.
    mountWithSceneFiles(all);
    mtMatchStateReset();
    ASSERT_NE(scrSceneFile(151), 0u);
    mountWithSceneFiles({});
    mtMatchStateReset();
    EXPECT_EQ(scrSceneFile(151), 0u);
    scrSetSceneFileTable(nullptr, 0);
}

}  // namespace
