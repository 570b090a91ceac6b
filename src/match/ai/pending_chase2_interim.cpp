// Until the player AI plans one-touch play, no plan, no shot, no mate.
#include "match/ai/pending_chase2.h"

int aiOneTouchPlan(int) { return 0; }
int aiShotChanceNearGoal(int, float, float) { return 0; }
int aiFindReceiverAhead(int) { return 0; }
