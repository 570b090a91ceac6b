// Least bodies until the team step routines and the frame steps land.
#include "match/teamai/pending_tteam.h"

#include "match/control/padcontrol.h"

int taiFewInactiveAfter(int, int, int) { return 0; }  // game mode 5 is not played yet
void taiPruneNearestPair(int) {}
int taiMarkCodeA(int) { return 3; }  // a class that adds nothing
int taiMarkCodeB(int) { return 3; }
int taiMarkCodeC(int) { return 3; }
int taiSupportCount(int) { return 0; }
int taiHoldLineCheck(int) { return 0; }
int32_t taiScaleMarkDistance(int, int32_t value, int) { return value; }
void taiTeamOrderTimersStep() {}
void taiPadMentalityStep() {}
int taiCpuMinuteCheckAll() { return 0; }
void taiPickThrowInRunner() {}
int taiControllerKind(int person) { return taiActiveControllerOf(person) == 255 ? 0 : 2; }
uint8_t AiExcludedPerson;
