// Questions the team AI, the action states and the set pieces ask of one
// person many times a step: may it take part, is it busy or locked in its
// motion, has the motion finished, is the ball within reach.
#pragma once
#include <cstdint>

#include "match/teamai/refcalls.h"  // taiIsPersonLocked, taiIsPersonBusy, taiTeamLacksBall
#include "match/teamai/reach.h"     // taiIsMotionInGroupA
#include "match/teamai/teamai.h"    // taiIsBallInReach, taiIsOutOfReach, taiIsMotionFinished, taiMin, taiMax

// Mode five's drills that bench players (sub-mode 0, sub-mode 2, sub-mode
// 1's tasks 5 and 6): there only the drill's participants take part.
bool taiModeFiveBenchesPlayers();
// 1 unless a mode-five exercise leaves the person out of its participation mask.
int taiIsPersonEnabled(int person);
extern uint32_t Mode5ParticipationMask[2];  // per team: bit k for the side's person k + 1
// Tests: a person marked here is busy whatever his motion and state.
extern uint8_t taiBusyForced[23];
// 1 for action states with the person off the ground.
int taiIsInAirState(int person);
int taiIsDribbleCycle(int person);
int taiCanTurnWithBall(int person);
int taiIsStepMotion(int person);
int taiIsActionFree(int person);   // 0 in the run, chase and move states
int taiIsReadyForChase(int person);
int taiCanStartAction(int person);

// 1 when the person may go and take the loose ball now.
int taiMayTakeLooseBall(int person);
// 1 when the person's angle to the ball is more than 47 off the ball's
// travel and the ball moves at 8192 or more.
int taiIsBallComingFast(int person);
