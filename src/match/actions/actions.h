// Player action states: the calls the match core makes.
#pragma once

#include "match/actions/common/motionface.h"
#include "match/actions/receive/meet.h"
#include "match/actions/shared.h"

void gkReturnToReady(int person);  // ends a keeper action: back to the ready state

#include <cstdint>

// The per-frame motion movement of a person.
void actApplyMotionMovement(int person);
// The turn per step that reaches dir in the given frames (at 60 per second).
int32_t actTurnPerStep(int person, uint32_t dir, int frames);
// In the turn 192: the lunge at an opponent holding the ball; 1 when started.
int actTurnLungeAtHolder(int person, int flag);
// With the assist option on, a receiving outfield player gets the assist
// buttons held.
void actAutoAssistButtons(int person);
extern uint8_t actAssistOption;
// Prepares the support run of a team-mate the caller sent to state 69.
void actSupportSetup(int mate, int caller);
extern uint32_t actInterimSupportSetups;  // tests: calls of the above
// Mode five's filter of a person's command words.
void taiModeFiveInputHook(void* modeContext, int person);
// The kick kind: the action state when it is a kick state, else the saved
// state when that is one, else the action state.
int actKickKind(int person);

// Motion timing the turns with the ball fit their run speeds to.
float actRunFrameStep(int person);  // the person's running frame step
// (event frame x 2 - current frame) / steps: the playback step that puts the
// playing motion's event frame the given steps ahead.
float actFramesToEventPer(int person, int steps);
// Time in 1/256 frames until the motion started at start reaches its event
// frame at the pace (0 or less: it never does).
int32_t actFramesToMotionEvent(int person, int motion, float start, int n, float pace);
// The aim that meets the ball's predicted point at the step for a person turning toward dir.
uint32_t actDirToMeetPoint(int person, uint32_t dir, int steps);

// Turns of subsystem 6 specified with its other share.
int actTryChaseTurn(int person, uint32_t dir, uint32_t diff);
