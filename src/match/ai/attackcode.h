// A side's attack code: how the side in possession wants to attack for the
// next few seconds, chosen from its tactics, the score and the holder.
#pragma once
#include <cstdint>

extern uint8_t aiSideCodeTimer[2];  // steps until the code is chosen again
extern uint8_t aiTakeOnFlag[2];     // 1 lets the holder take defenders on
extern uint8_t aiTurnedFlag[2];     // the holder faces away from his heading
extern uint8_t aiPlan15Allowed[2];
extern uint8_t aiForceLongBall;
extern uint8_t aiDirectBoost[2];    // per team: lean to direct play

uint8_t aiChooseSideCode(int person);               // 1..15
uint8_t aiSideCodeWeight(int person, int code);     // 0..100 for 10, 11, 12, 13, 15
void aiAttackCodeReset();
