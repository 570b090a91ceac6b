// The ball chase controller the chasing behaviours run each frame: it keeps
// a small mode on the person and drives him either straight into running and
// challenging action states (closing down) or like a pad toward where the
// ball comes down (intercepting).
#pragma once
#include <cstdint>

void aiChaseStep(int person);
void aiChaseCloseDown(int person);
void aiChaseIntercept(int person);
int aiChaseDecideHigh(int person);  // 0..5
int aiChaseDecideDeep(int person);  // 0..7
// The ball's meet point where it falls below height (or after its next
// bounce when the person cannot be there in time); with run, a run command to it.
void aiSteerToBallFall(int person, int32_t height, int run);
int aiKeepChasing(int person);
int aiShotLaneOpen(int person);
int aiShotChanceNearGoal(int person, float x, float z);
int aiBallNotLeaving(int person);
