// Person and ball questions the turns with the ball ask.
#pragma once

// 1 for the ball holder; else, with the other side's nearest pair to the
// predicted ball at step (keeper included), 1 when that opponent is down or
// staggering (states 16, 20) more than 320 from it, or when the person is at
// least as near it.
int taiIsFirstToBallPoint(int person, int step);
// Bit 18 of the player's packed skill word: he turns on the ball with the
// step-in turn.
int taiHasSkillFlagA(int person);
