// Plan 13 of the ball holder: the shooting approach, and the aims and tests
// its steps share (the wing plan asks some of them too).
#pragma once
#include <cstdint>

// The dispatcher's handler while the plan word is 13.
void aiPlan13(int person);

// The shot direction: the goal centre, from level 3 the octant edge on the
// foot's side or the run aim.
uint16_t aiShotAim(int person, uint16_t runAim);
// 1 when a and b lie within limit and, from level 3, foot and half agree with their order.
int aiAimSideOk(int person, uint16_t a, uint16_t b, uint32_t limit);
// 1 when the goal lane or a near-post lane is free close in (d: run aim against the goal, 256ths).
int aiPostLaneOpen(int person, uint32_t d);
// The shoot-now test of a step kind: 0 nothing, 1 shot or plan left, 2 a feint, 3 a move before the shot.
int aiShootNow(int person, int kind);
int aiNearPostShot(int person);     // 1 when it shot at the near post
int aiOpenSideShot(int person);     // 1 shot, 2 a feint
int aiKeeperCommitted(int person);  // 1 when the keeper has come too far to turn
int aiDribbleFeint(int person);     // 1 when it started a feint
int aiBeatDefender(int person, uint16_t c);  // 1 when it shot or passed
int aiWingCross(int person, uint32_t a);     // 1 when it crossed (the wing plan goes on), gave the plan up or passed
