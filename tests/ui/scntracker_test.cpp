// The tracker camera's calls on the camera director: a scene's reset, the
// interest tables' rebuild and copies, the persons' records and the persons
// out of the picture.
#include "ui/scntracker.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/camdir.h"

namespace {

void scribbleDirector() {
    std::memset(&CamDirState.interest, 0x5a, 4 * CAM_DIR_CANDIDATES);  // interest, order and their second pair
    CamDirState.groupBaseA = CamDirState.groupBaseB = 7;
    CamDirState.shotCount = 9;
    for (CamDirPersonRecord& p : CamDirPersons) p = {50, 1234};
}

// Either variant: the director as reset, with the scene's seconds as its end,
// no person's record set and both path group bases 0.
TEST(SceneTracker, AScenesResetIsTheDirectorsWithTheScenesTimeLeft) {
    for (uint8_t variant : {0, 1}) {
        scribbleDirector();
        camDirTrackerReset(4.5f, 3, variant);
        EXPECT_FLOAT_EQ(CamDirState.sequenceEnd, 4.5f) << int(variant);
        EXPECT_FLOAT_EQ(CamDirState.sequenceTime, 0.0f) << int(variant);
        EXPECT_EQ(CamDirState.shotCount, 0u) << int(variant);
        EXPECT_EQ(CamDirState.groupBaseA, 0) << int(variant);
        EXPECT_EQ(CamDirState.groupBaseB, 0) << int(variant);
        EXPECT_EQ(CamDirState.scriptA, nullptr) << int(variant);
        for (int i = 0; i < CAM_DIR_CANDIDATES; i++) {
            EXPECT_EQ(CamDirPersons[i].flag, 0) << "person " << i;
            EXPECT_EQ(CamDirPersons[i].word, 0) << "person " << i;
        }
    }
    camDirTrackerStart();
    EXPECT_EQ(CamDirState.scriptA, &camDirMainScript);
    camDirReset();
}

// Rebuilt: no interest and the persons in their own order, in both pairs;
// each frame the second pair is copied back over the first.
TEST(SceneTracker, TheTablesAreRebuiltToTheSecondPairAndCopiedBack) {
    scribbleDirector();
    camDirTrackerTables(1, 1);
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) {
        EXPECT_EQ(CamDirState.interest[i], 0) << i;
        EXPECT_EQ(CamDirState.order[i], i) << i;
        EXPECT_EQ(CamDirState.interest2[i], 0) << i;
        EXPECT_EQ(CamDirState.order2[i], i) << i;
    }
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) {
        CamDirState.interest2[i] = uint8_t(100 - i);
        CamDirState.order2[i] = uint8_t(CAM_DIR_CANDIDATES - 1 - i);
    }
    camDirTrackerTables(0, 0);
    for (int i = 0; i < CAM_DIR_CANDIDATES; i++) {
        EXPECT_EQ(CamDirState.interest[i], 100 - i) << i;
        EXPECT_EQ(CamDirState.order[i], CAM_DIR_CANDIDATES - 1 - i) << i;
    }
    // Without a rebuild the first pair goes to the second as it stands.
    CamDirState.interest[3] = 77;
    camDirTrackerTables(0, 1);
    EXPECT_EQ(CamDirState.interest2[3], 77);
    EXPECT_EQ(CamDirState.order2[0], CAM_DIR_CANDIDATES - 1);
    camDirReset();
}

// A person's scene data is his record: the byte its flag, command 39's
// mirror; the persons out of the picture are modes not picked. A person past
// the records is ignored.
TEST(SceneTracker, PersonsEntriesAreTheirRecordsAndTheOutMaskTheExcludedModes) {
    std::memset(CamDirPersons, 0, sizeof CamDirPersons);
    struct Case {
        int person, kind, value;
        bool kept;
    } cases[] = {{0, 90, 0x10f, true}, {25, 50, 4, true}, {-1, 50, 9, false}, {26, 50, 9, false}};
    for (const Case& c : cases) camDirTrackerEntry(c.person, c.kind, c.value);
    EXPECT_EQ(CamDirPersons[0].flag, 90);
    EXPECT_EQ(CamDirPersons[0].word, 0x10f);
    EXPECT_EQ(CamDirPersons[25].flag, 50);
    EXPECT_EQ(CamDirPersons[25].word, 4);
    for (int i = 1; i < 25; i++) EXPECT_EQ(CamDirPersons[i].flag, 0) << i;
    camDirTrackerEntry(25, 0, 73);
    EXPECT_EQ(CamDirPersons[25].flag, 0) << "a person without a part has no flag";
    // Command 39 of the highlight script mirrors the path of a featured
    // person whose record has its flag (no time left: nothing is cut).
    for (int person : {0, 25}) {
        camDirReset();
        camDirRunHighlight(person, -1, 0);
        EXPECT_EQ(CamDirState.pathOption, person == 0 ? 2 : -1) << "person " << person;
        EXPECT_EQ(CamDirState.shotCount, 0u);
    }
    camDirTrackerOut(0x129);
    EXPECT_EQ(CamDirState.excludedModes, 0x129u);
    camDirReset();
    std::memset(CamDirPersons, 0, sizeof CamDirPersons);
}

}  // namespace
