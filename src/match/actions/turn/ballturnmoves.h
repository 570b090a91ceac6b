// The special moves a person may play instead of an ordinary turn with the
// ball, and the small routines of the turn choice: the turn level, the turn
// limiter and the nearest opponent of a point.
#pragma once
#include <cstdint>

struct PersonRecord;

int actIsTurnMotion(const PersonRecord* p);  // motions 38, 50, 51, 52, 64, 68
// The start-frame offset of a turn, 0..4: 4 with an opponent close or in a turn motion.
int actBallTurnLevel(int person);
uint32_t actClampTurn(int person, uint32_t dir, uint32_t base, uint32_t maxTurn);
int actNearestOppTo(int person, float x, float z);  // person 1 when none

// Each answers 1 when it started its move (action state 2 at the move's step).
int actTryDragBackTurn(int person, uint32_t dir, int mirror);  // motions 69 / 70
int actTrySoleDrag(int person, uint32_t dir, int mirror, float pace);  // 507 / 744
int actTryFlickTurn(int person, uint32_t dir, uint32_t d2, float pace, int mirror);  // 59
int actTryChestTurn(int person, uint32_t dir, uint32_t unused, float pace);  // 56
// 1 when a turn toward the pressing opponent's back pays (or the ball would run out).
int actTurnTowardPressure(int person, int step, uint32_t turn);
