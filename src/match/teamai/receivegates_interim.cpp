// Least bodies until the team AI's receive gates are built: a person may
// always receive, never plays the ball on the run and never flicks it first
// time.
#include "match/teamai/receivegates.h"

uint8_t taiInterimMayReceive = 1;
uint8_t taiInterimTouchOnRun = 0;

int taiMayReceiveNow(int) { return taiInterimMayReceive; }
int taiMayTouchOnRun(int) { return taiInterimTouchOnRun; }
int taiChooseStealTouch(int, int, uint32_t, int) { return 0; }
