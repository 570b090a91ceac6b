// The second active person's two behaviour handlers: the support run beside
// the ball (action state 67) and the press on the opposing active person
// (action state 27 with the kick held).
#pragma once
#include <cstdint>

int taiTrySupportRun(int person);
// 1 when the person, the side's second active person, presses the opposing
// active person (state 27 with the kick held), or is locked in his action.
int taiTrySecondManPress(int person);
// Match-core bytes the support run reads: the steps it waits before a
// computer-run second man may go, and the overlap setting (non-zero lets a
// wide run go along the holder's line).
extern uint8_t SupportRunDelay;
extern uint8_t SupportOverlapSetting;
