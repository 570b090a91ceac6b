// Team AI services the run and stand states call.
#pragma once
#include "match/teamai/modefiveattempt.h"  // taiCountSideOnPitch
#include <cstdint>

// May hand the ball's path to the person (state 27 or 15); nonzero when it did.
int taiTryTakeOverChase(int person);
// 1 when the person may run to the ball's meet point in the direction.
int taiShouldChaseBall(int person, uint32_t dir);
// The speed capped at what the ball needs, unless the pad points along it.
int32_t taiCapSpeedNearBallDir(int person, int32_t speed);
// The ball carrier's tests: he wants to turn; the ball runs ahead of him.
int plCarrierWantsTurn(int person);
int plCarrierBallAhead(int person);
// The carrier's turn from facing toward dir is a sharp one he may make.
int taiIsSharpTurn(int person, uint32_t turn, uint32_t dir);
// A carry speed capped while the ball is close.
int32_t taiCapSpeedNearBall(int person, int32_t speed);
// Restores a buffered state and answers 1; 0 when nothing was buffered.
int taiResumeSavedState(int person);
// Plans the chase of a loose ball by the person (foot, the direction he
// plays it along, flag).
void taiChaseLooseBall(int person, int foot, uint32_t dir, int flag);
