// Small decisions of the keeper's states, the team AI and several action
// states: the body direction for the catching motion 955, the approach test
// of a strike, the ball gone over a goal line, a reaction delay and the
// ability class of the goal check.
#pragma once
#include <cstdint>

// wantDir for meeting the ball at the prediction step with motion 955.
void kpFaceBallDir(int person, int step);
// 1 when the strike motion kept in kickRunSpeed can meet the ball at the step
// from the present run; leaves the aim in wantDir and ContactDir.
int aiStrikeApproachOk(int person, int step, int mirror);
// 1 when the person may play on with a ball gone over a goal line.
int actBallOverGoalLine(int person);
// 1 when a landing may end on the feet: open play, the person within 13529
// of the centre line and not in one of the motions 588 to 594.
int actLandingIsStanding(int person);
// A reaction delay in simulation steps from the person's abilities.
int aiReactionFrames(int person);
// The class 5, 2, 1, 0 or -1 of the person's ability rescaled from 20.
int actAbilityClass24(int person);
