// Team-AI answers the chasing and receiving states ask: who goes for the
// ball, who presses, whether the ball is taken and who may still play.
#pragma once

// 1 when another person holds the ball, a BallOwner exists, or play is not open.
int taiIsBallTaken(int person);
// 0 in the action states 16, 17, 20, 24 and 69 (down, lying, staggering, out
// of the play, supporting), else 1.
int taiIsActionFree(int person);
// The side's persons with an active motion controller in the action state.
int taiCountSideInState(int side, int state);
// 1 when the person is in its side's active pair, or both of that pair are
// driven by pads.
int taiIsActiveOrHumanPair(int person);
// 1 for the first of the side's active pair and the side's two chasers.
int taiIsSideLeadPerson(int person);
// 1 when a covering person should go for the ball now: a loose ball his
// side's lead is not at, or a holder whose pass runs past him.
int taiShouldPressHolder(int person);
// 1 when the person should join the press: its side touched last while the
// ball is held, or it is an unselected computer player outside the pair.
int taiIsPressCandidate(int person);
// State 67: non-zero when the person keeps its present action this frame.
int taiPressHold(int person);
// State 15's chase step; non-zero when it acted.
int taiPressStep(int person);
