// Team-AI routines the team step and the nearest-pair searches call before
// their owners land them.
#pragma once
#include <cstdint>

// In game mode 5: 1 when at most limit of the persons after this one in its
// side (itself too when inclusive) are inactive; 0 in every other mode.
int taiFewInactiveAfter(int person, int limit, int inclusive);
void taiPruneNearestPair(int side);  // game mode 5's pruning of SideNearestPair
int taiMarkCodeA(int person);        // support class
int taiMarkCodeB(int person);        // pressing class
int taiMarkCodeC(int person);
int taiSupportCount(int index);
int taiHoldLineCheck(int person);
int32_t taiScaleMarkDistance(int cls, int32_t value, int person);
void taiTeamOrderTimersStep();
void taiPadMentalityStep();
int taiCpuMinuteCheckAll();          // 1 when a computer side changed something this minute
void taiPickThrowInRunner();
// 0 no controller record holds the person; 1 its record assists; 2 it does not.
int taiControllerKind(int person);
extern uint8_t AiExcludedPerson;     // the player AI's excluded person, 0 none
