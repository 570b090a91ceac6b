// The restarted drill's stances: every outfield person no scene holds stands
// (the stadium scene's own stand when it asks), at frame 0, still.
#include <gtest/gtest.h>

#include "match/core/scene.h"
#include "match/scenes/framework/actors.h"
#include "match/teamai/stances.h"
#include "support/fallpersons.h"

namespace {

// Persons 0 to MT_PERSONS - 1 start in motion 17 with nonzero speeds and turn rate. The test
// expects 447 or 1111 and zeros after the restart, so a person the restart skips is told apart
// from one it has put on a stand.
class Stances : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        ScenePersonMask = 0;
        mtSceneOptions.sceneFlag = 0;
        for (int i = 0; i < MT_PERSONS; i++) {
            play(i, 17, 12.0f);
            mtPersons[i].runSpeed = 3000;
            mtPersons[i].motionSpeed = 2500;
            mtPersons[i].turnRate = 300;
        }
    }
    // The mask and the flag are globals that outlive the fixture, so they are cleared again for
    // whatever test runs next.
    void TearDown() override {
        ScenePersonMask = 0;
        mtSceneOptions.sceneFlag = 0;
        FallsTest::TearDown();
    }
};

TEST_F(Stances, OutfieldPersonsStandUnlessASceneHoldsThem) {
    struct Case {
        const char* what;
        uint8_t sceneFlag;
        int stand;
    } cases[] = {{"the standing motion", 0, 447}, {"the stadium scene's stand", 1, 1111}};
    for (const Case& c : cases) {
        // The first case leaves persons stopped on 447. Setting up again puts them back in motion
        // 17, and it also zeroes sceneFlag, so the case's own flag has to be written after this
        // call.
        SetUp();
        mtSceneOptions.sceneFlag = c.sceneFlag;
        scrSetPersonMark(9, 1);
        mtRestartStances();
        for (int i = 1; i <= 22; i++) {
            const PersonRecord& p = mtPersons[i];
            if (i == 9) {
                EXPECT_EQ(ctrl[i].motionId, 17) << c.what << ": the scene's person is left";
                EXPECT_EQ(p.runSpeed, 3000) << c.what;
                continue;
            }
            EXPECT_EQ(ctrl[i].motionId, c.stand) << c.what << " person " << i;
            EXPECT_FLOAT_EQ(ctrl[i].frame, 0.0f) << c.what << " person " << i;
            EXPECT_EQ(p.runSpeed, 0) << c.what << " person " << i;
            EXPECT_EQ(p.motionSpeed, 0) << c.what << " person " << i;
            EXPECT_EQ(p.turnRate, 0) << c.what << " person " << i;
        }
        EXPECT_EQ(ctrl[0].motionId, 17) << c.what << ": the referee is no outfield person";
    }
}

}  // namespace
