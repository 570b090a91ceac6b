// Least plan bodies until the plans are built: each counts its run and hands
// the holder back to the plan chooser (plan 0), keeping the held command.
#include <cstdint>

#include "match/ai/plans.h"
#include "match/teamai/plansetters.h"

uint32_t aiInterimPlanRuns[19];  // per plan number: handler runs

namespace {
void handBack(int plan, int person) {
    aiInterimPlanRuns[plan]++;
    aiSetPlan(person, 0);
}
}  // namespace

void aiPlanDribble(int person) { handBack(1, person); }
void aiPlan2(int person) { handBack(2, person); }
void aiPlan4(int person) { handBack(4, person); }
void aiPlan5(int person) { handBack(5, person); }
void aiPlan6(int person) { handBack(6, person); }
void aiPlan7(int person) { handBack(7, person); }
void aiPlanStepFromCode(int person) { handBack(8, person); }
void aiPlan9(int person) { handBack(9, person); }
void aiPlan10(int person) { handBack(10, person); }
void aiPlanTurnAndPass(int person) { handBack(11, person); }
void aiPlanEscape(int person) { handBack(12, person); }
void aiPlan15(int person) { handBack(15, person); }
void aiPlanKickOutWide(int person) { handBack(17, person); }
void aiPlanKickOutDeep(int person) { handBack(18, person); }
