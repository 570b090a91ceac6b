// Whether two bodies touch by mode: the trunk parts reach farther across the
// ground than the limbs, the limbs must also meet in height, and the low
// challenge counts only the toucher's parts below his knee line.
#include "match/teamai/bodytouch.h"

#include <gtest/gtest.h>

#include "support/fallpersons.h"

namespace {

// Upright bodies: the pelvis and the joints hung from it 230 up, the feet on
// the grass. Both face the same way, so each foot is the width of the gap
// from the other's same foot and farther from his other one.
class BodyTouch : public FallsTest {
protected:
    void SetUp() override {
        FallsTest::SetUp();
        for (PosedBody& b : bodies) b.setRootY(-46.0f);
    }
};

TEST_F(BodyTouch, PartsByModeReachAndHeight) {
    struct Case {
        const char* name;
        int mode;
        float apart;   // along x, on the ground plane
        float pLift;   // the toucher's position height (positive is lower)
        float qLift;
        int want;
    };
    const Case cases[] = {
        {"keeper's trunk reaches 66", 4, 60.0f, 0.0f, 0.0f, 1},
        {"keeper's trunk short at 70", 4, 70.0f, 0.0f, 0.0f, 0},
        // 45 apart the toucher's trunk is 60 from the other's nearer foot
        // (within 66), his feet 45 from the other's (past 32).
        {"low challenge: an upright trunk is above the knee line", 0, 45.0f, 0.0f, 0.0f, 0},
        {"low challenge: a sliding body's trunk counts", 0, 45.0f, 150.0f, 150.0f, 1},
        {"low challenge: an upright foot is below it", 0, 20.0f, 0.0f, 0.0f, 1},
        {"limbs meet within 32", 1, 30.0f, 0.0f, 0.0f, 1},
        {"limbs miss at 40", 1, 40.0f, 0.0f, 0.0f, 0},
        {"limbs at one spot but 40 apart in height", 1, 0.0f, 0.0f, -40.0f, 0},
        {"limbs 31 apart in height still meet", 1, 0.0f, 0.0f, -31.0f, 1},
        {"limbs 32 apart in height miss", 1, 0.0f, 0.0f, -32.0f, 0},
    };
    for (const Case& c : cases) {
        PersonRecord& p = place(2, 0.0f, 0.0f, 0, 0, 0);
        PersonRecord& q = place(14, c.apart, 0.0f, 0, 0, 0);
        p.pos[1] = c.pLift;
        q.pos[1] = c.qLift;
        const uint32_t seed = mtGetRandomSeed();
        EXPECT_EQ(taiBodyPartsTouch(2, 14, c.mode), c.want) << c.name;
        EXPECT_EQ(mtGetRandomSeed(), seed) << c.name << ": no draw";
    }
}

}  // namespace
