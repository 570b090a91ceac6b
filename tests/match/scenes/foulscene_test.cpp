// Which restart a punished foul leads to.
#include <gtest/gtest.h>

#include "match/core/foul.h"
#include "match/core/later.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/scenes/programs.h"
#include "support/reset.h"

namespace {

// Person 3 plays for side 0 and defends the -x goal; person 14 the +x one.
TEST(FoulScene, PenaltyOnlyInTheAreaTheOffenderDefends) {
    // A row's x and z become RestartPoint[0] and [2]. Most rows vary the first: at z 0, x -12000
    // lies inside the area and -8000 does not; at x -12000, z 6000 is too wide.
    struct Case {
        const char* what;
        uint8_t offender;
        float x, z;
        bool held;
        int want;
    } cases[] = {
        {"in his own area", 3, -12000.0f, 0.0f, false, 1},
        {"in the area he attacks", 3, 12000.0f, 0.0f, false, 0},
        {"the other side's defender at +x", 14, 12000.0f, 0.0f, false, 1},
        {"outside the area", 3, -8000.0f, 0.0f, false, 0},
        {"wide of the area", 3, -12000.0f, 6000.0f, false, 0},
        {"a held restart is no penalty", 3, -12000.0f, 0.0f, true, 0},
        {"no offender counts as person 1", 255, -12000.0f, 0.0f, false, 1},
    };
    for (const Case& c : cases) {
        // The inputs are globals, so each row starts from a reset before setting its own.
        c9Reset();
        mtAssignPersonSides();
        SetPieceKicker = c.offender;
        RestartPoint[0] = c.x;
        RestartPoint[2] = c.z;
        refHeldRestartFlag = c.held ? 1 : 0;
        EXPECT_EQ(scrFoulIsPenalty(), c.want) << c.what;
    }
    // The flag outlives the test. The last row already leaves it 0; this still holds if a held row
    // is moved last.
    refHeldRestartFlag = 0;
}

}  // namespace
