// The ball-taking clock the match core keeps (not on main yet).
#pragma once

// Set when a person takes the ball: 60.0 for a keeper's catch or take-over,
// taiFramesToSteps(60) for a ball won from behind.
extern float BallTakeClock;

#include <cstdint>

// Per side: set while the side defends in its shape (the close-down and cover
// hold off while it is clear).
extern uint8_t SideDefenceFlag[2];
// Per team: how many of its players defend behind the ball.
extern uint8_t SideDefenceCount[2];
// The team's attacking setting 0..4 from its tactics.
int mtTeamAttackSetting(int team);
// 1 when the person's side should hold its line rather than press: near the
// own goal, the ball deep, or the clock says so.
int mtSideShouldHold(int person);
// A team tactics value of the team (0..99).
int mtTeamTacticValue(int team);
