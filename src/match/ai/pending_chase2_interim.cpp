// Until the player AI plans one-touch play: no plan.
#include "match/ai/pending_chase2.h"

int aiOneTouchPlan(int) { return 0; }
