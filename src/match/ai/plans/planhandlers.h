// The plan handlers the dispatcher's table names (plans 1..15, 17, 18).
#pragma once

void aiPlanDribble(int person);       // 1
void aiPlan2(int person);
void aiPlan3(int person);            // wing play (planwing.h)
void aiPlan4(int person);
void aiPlan5(int person);
void aiPlan6(int person);
void aiPlan7(int person);
void aiPlanStepFromCode(int person);  // 8
void aiPlan9(int person);
void aiPlan10(int person);
void aiPlanTurnAndPass(int person);   // 11
void aiPlanEscape(int person);        // 12
void aiPlan13(int person);           // shooting approach (planshoot.h)
void aiPlan14(int person);           // forward ball (planforward.h)
void aiPlan15(int person);
void aiPlanKickOutWide(int person);   // 17
void aiPlanKickOutDeep(int person);   // 18
