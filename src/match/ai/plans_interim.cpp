// Least plan bodies until the plans are built: each hands the holder back to
// the plan chooser (plan 0), keeping the held command; the dispatcher counts
// the runs.
#include "match/ai/plans.h"
#include "match/teamai/plansetters.h"

void aiPlan2(int person) { aiSetPlan(person, 0); }
void aiPlan4(int person) { aiSetPlan(person, 0); }
void aiPlan5(int person) { aiSetPlan(person, 0); }
void aiPlan6(int person) { aiSetPlan(person, 0); }
void aiPlan7(int person) { aiSetPlan(person, 0); }
void aiPlan9(int person) { aiSetPlan(person, 0); }
void aiPlan15(int person) { aiSetPlan(person, 0); }
