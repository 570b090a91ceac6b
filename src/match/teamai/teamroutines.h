// The team step's small decisions: the marking, pressing and support codes
// the pair choice turns into scores, the pad-set mentality, the timed team
// orders and the pruning of a side's nearest pair in game mode 5.
#pragma once
#include <cstdint>

// Team words these routines keep or read; none has another home.
extern uint8_t teamMentality[2];   // per team 0 (defensive) .. 4 (attacking)
extern uint8_t teamMainPad[2];     // per team the pad 0..7 that leads it; other values none
extern uint8_t teamOrderFlags[2];  // per team bit k while order slot k is on
extern uint8_t teamOrderTimer[2];  // per team the countdown of a timed order (code 10)
extern uint8_t teamSupportByte;    // how many forwards the side pushes up, 0..5
extern uint8_t defendOpts[3];      // the defence option bytes
extern uint8_t markHalfFlag;       // 1 while the ball is behind both pressing men
extern uint8_t passThreat[2];      // the two receivers a pass most threatens, 0 none
extern uint8_t aiSpecialFlag;
extern uint8_t aiPassState;        // the pass being played (5: a through ball)
extern uint8_t padLock;            // while set, pad mentality changes are ignored
// Per person the marking state (3: the marked opponent is released), kept
// beside the person record by index.
extern uint8_t markState[23];

int taiHoldLineCheck(int person);
int32_t taiScaleMarkDistance(int cls, int32_t value, int person);
// In game mode 5: 1 when at most limit of the persons after this one in its
// side (itself too when inclusive) are inactive; 0 in every other mode.
int taiFewInactiveAfter(int person, int limit, int inclusive);
void taiPruneNearestPair(int side);  // game mode 5's pruning of SideNearestPair
void taiPadMentalityStep();
void taiClearTeamOrderBits(int team, int mask);
void taiTeamOrderTimersStep();
int taiSupportCount(int index);
int taiMarkCodeA(int person);  // support class
int taiMarkCodeB(int person);  // pressing class (16 added for forwards while the focus is in the own half)
int taiMarkCodeC(int person);
