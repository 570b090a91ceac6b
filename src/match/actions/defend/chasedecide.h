// The small tests of the ball chase and close-down states: the ball's zone
// along the pitch seen from a side, the reaction gates of a chase, the trap
// delay, the cut-off distance and the pressing opponent.
#pragma once
#include <cstdint>

// The zone 0..4 of the ball for the person's side, written each frame by the
// chase and close-down states and read by their decisions.
extern uint32_t ballZone;

// 0 far in the attacked half .. 4 in front of the own goal inside the box.
uint32_t ballZoneOf(int person);
// 1 while the current ball flight is still inside the person's reaction delay.
int actInReactionDelay(int person);
// The chaser's reaction bonus in steps: rescale(chase ability, 50) / 10.
int32_t actChaseReactSteps(int person);
// 1 when the chaser reacts to the flight now.
int st15ChaseReacts(int person);
// 1 while the side's first active person goes on pressing the opponent.
int st15KeepPressing(int person, uint32_t ballAngle);
// Steps the closer waits before he goes for a trapped ball.
int32_t st22TrapDelay(int person);
// 1 when the person is ahead of the opposing active person for the ball.
int st22AheadOfOpp(int person);
// 1 when the opposing active person presses the person about to take the
// ball; a the direction to the meet point, b the aim, d the distance to it.
int actOppPressesReceiver(int person, uint32_t a, uint32_t b, int32_t d);
// How far in front of opponent r toward the own goal the person can cut him
// off, searched in steps of step units: 64..4096.
int32_t st22CutOffDistance(int person, int r, int32_t step);
// The computer chaser's sprint decision: bA the ball angle, t the target
// direction, d the ball distance. Never 1 below level 2.
int st15SprintWanted(int person, uint32_t bA, uint32_t t, int32_t d);
// 1 when the computer chaser should kick the ball met at (x, z) away at once.
int st15WantClearance(int person, float x, float z);
