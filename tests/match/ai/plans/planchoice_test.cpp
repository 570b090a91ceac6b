// The plan chooser's last resort: a back pass, tried only while the team
// step's focus has followed a ball in flight for no longer than the limit.
#include <gtest/gtest.h>

#include "match/ai/attackcode.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planchoice.h"
#include "match/core/plans.h"
#include "match/setpiece/teamstep.h"
#include "match/teamai/teamai.h"
#include "support/passlanes.h"

namespace {

class PlanChoice : public PassLanes {};

TEST_F(PlanChoice, LastResortBackPassWaitsOnTheTeamStepsFlightCount) {
    // A holder alone on the centre spot with no attack code finds no plan; the
    // last resort clears the pick lock before it tries its passes.
    struct Case {
        uint8_t flight;  // steps the focus has followed a ball in flight
        bool tried;
    };
    const Case kCases[] = {{0, true}, {1, true}, {uint8_t(taiFramesToSteps(15) + 1), false}, {200, false}};
    for (const Case& c : kCases) {
        SetUp();
        aiHolderLevel = 2;
        aiSideCode[0] = 0;
        mtPersons[kHolder].plan = 0;
        PassLockTimer[0] = 7;
        FocusRefreshCounter = c.flight;
        aiChoosePlan(kHolder);
        EXPECT_EQ(mtPersons[kHolder].plan, PLAN_0_NONE) << int(c.flight) << ": no plan found";
        EXPECT_EQ(PassLockTimer[0], c.tried ? 0 : 7) << int(c.flight);
    }
    FocusRefreshCounter = 0;
}

}  // namespace
