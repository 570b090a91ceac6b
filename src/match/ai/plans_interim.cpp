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
void aiPlan3(int person) { handBack(3, person); }
void aiPlanStepFromCode(int person) { handBack(8, person); }
void aiPlan10(int person) { handBack(10, person); }
void aiPlanTurnAndPass(int person) { handBack(11, person); }
void aiPlanEscape(int person) { handBack(12, person); }
void aiPlan13(int person) { handBack(13, person); }
void aiPlan14(int person) { handBack(14, person); }
void aiPlanKickOutWide(int person) { handBack(17, person); }
void aiPlanKickOutDeep(int person) { handBack(18, person); }
