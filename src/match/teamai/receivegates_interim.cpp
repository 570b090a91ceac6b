// Least body until the touch on the run is built: a running person never
// plays the ball on the run (answering for every ground ball took attackers
// past their markers).
#include "match/teamai/receivegates.h"

uint8_t taiInterimTouchOnRun = 0;

int taiMayTouchOnRun(int) { return taiInterimTouchOnRun; }
