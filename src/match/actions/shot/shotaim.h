// Around a shot: where in the goal to aim, the computer's power gauge, the
// kick alterations asked for during the wind-up, a tackler's block, the
// spread of the shot's direction and the set-up once the ball is struck.
#pragma once
#include <cstdint>

#include "match/actions/pass/passkick.h"  // LastKickKind: the kind byte of the latest kick

uint16_t actChooseShotAim(int person);  // sets strikeDir to the aimed z
int32_t actShotPostOffset(int person);
int32_t actUserShotAim(int person);
int32_t actCpuShotPower(int person);   // at most 128
int actReqChip(int person, int restart);
int actReqCutWindUp(int person, int restart);
int actReqRunOff(int person);
int actChipCancelled(int person);
int actReqPlacedShot(int person, int restart);
int actShotBlocked(int person);
uint16_t actShotSpread(int person, int32_t base, int32_t power);
void actAfterShot(int person, int kindByte);
int actKeeperScreened(int person);

// Match bytes the shot code reads or leaves.
extern uint8_t ShotReboundMark;   // 255 after a shot
