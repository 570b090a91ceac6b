// Where a person or the play stands: the penalty areas, the own goal box,
// the ball focus point and the field zone byte the AI of both sides reads.
#pragma once
#include <cstdint>

// Position tests (1 or 0). |z| is truncated before it is compared.
int plInAttackedPenaltyArea(int person);
int plInDefendedPenaltyArea(int person);
int plNearOwnGoalBox(int person);
int plPosInPenaltyArea(int person, uint8_t end);  // end 0: x > 9241, else x < -9241

// The point of interest of the play as the person sees it (16-bit integers).
void plBallFocusPoint(int person, int32_t* fx, int32_t* fz);
int plFocusOwnBeyond3008(int person);
int plFocusOwnBeyond6016(int person);
int plFocusOwnBeyond8729(int person);
int plFocusBeyond3008(int person);
int plFocusBeyond6016(int person);
int plFocusBeyond8729(int person);
int plFocusInOwnHalf(int person);
int plFocusInAttackHalf(int person);

void plUpdateFieldZones();      // once per frame, from the team step
uint8_t plGetFieldZone(int index);  // 255: the reference person of recGetSideSecondPerson(1)

int plSideFirstPerson(int index);       // 12 above 11, else 1
int plOtherSideFirstPerson(int index);  // 1 above 11, else 12
int32_t plClampInt(int32_t v, int32_t hi, int32_t lo);
