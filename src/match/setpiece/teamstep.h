// The team step: the first thing of every logic step of the person step.
// It keeps the team-level state that player AI and the action states read:
// the focus point, each side's ball pair and supporters, the shape flags and
// the player AI's time-sliced team routines.
#pragma once
#include <cstdint>

extern float TeamFocusPoint[2];     // x, z the team AI works around this step
extern uint8_t FocusRefreshCounter; // steps the focus follows a ball in flight
// Written for the side handled this step: 0 nearBallLine, 1 focusInOwnHalf, 2 tooManyBehind.
extern uint8_t TeamShapeFlags[3];
extern uint16_t DefendingSteps[2];  // per side, steps without the ball, up to 255
extern uint8_t ActiveTurnFlag[2];   // per side: the chaser faces away from the ball's line

// One team step. The argument is not used (restart set-ups call it too).
void taiTeamStep(int flag);
// Rewrites the side's taiSideActivePair (first outfield person 2 or 13).
void taiChooseActivePair(int first);
void taiChoosePairForFlight(int first);
void taiChooseSupportPair(int first);
// The pair of a defending side while an opponent holds the ball.
void taiChoosePressingPair(int person);
extern uint8_t taiPressOverride;  // while set the chaser is not kept and support adds less
// What a pressing or support class 0..2 adds to a pressing-pair score
// (smaller while the override byte is set); any other class adds nothing.
int64_t taiPressClassAdd(int cls, bool reduced);
// What a pressing class adds to a loose ball's chaser and second-man scores.
void taiLoosePressAdd(int cls, int64_t& chase, int64_t& second);
