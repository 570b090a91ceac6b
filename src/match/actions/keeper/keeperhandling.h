// The goalkeeper's ball handling: whether he may take the ball in his hands,
// whether it is too hard to hold or within his reach, where a parried ball
// goes, when he reacts, how he lets a ball go and his guess at a penalty.
#pragma once
#include <cstdint>

extern float CatchPoint[3];       // the ball point where a catch or parry happens
extern uint32_t KeeperReachDist;  // the last horizontal distance from the keeper's hands to the ball
extern uint8_t PenaltyKeeperGuess;  // the penalty keeper's guess bits (held word & 0xE0)

int actKeeperMayHandle(int keeper, uint32_t checkArea);
int actKeeperMustParry(int keeper);
int actKeeperBallInReach(int keeper, uint32_t radius);
void actKeeperKeepInArea(int keeper);
void actPenaltyKeeperDive();
uint16_t actKeeperParryDir(int keeper, uint16_t turn, uint32_t strong);
int actKeeperReactNow(int keeper);
void actKeeperLoseBall(int keeper);
void actKeeperParryBall(int keeper, uint16_t turn, int32_t speed, int32_t lift);
