// The small routines every action state leans on: ending a finished motion
// into the next state, the time to a motion's event, turn rates, the running
// frame step, the weak-foot scale, the pending kick, a run speed by distance
// and the run-on after an action.
#pragma once
#include <cstdint>

struct PersonRecord;

// When the running motion has ended: its follow-on starts (blended over 4
// frames) and the follow-on decides the state; 1 when it did, else 0.
int actFinishMotionToState(int person);
// Time in 1/256 frames from startFrame to the motion's event at frameStep;
// the motion's own travel (its movement table) for the ball-contact motions.
// Also sets the needed-speed word (ContactSpeed).
int32_t actFramesToMotionEvent(int person, int motion, float startFrame, int target, float frameStep);
// (event frame x 2 - frame) / divisor: the frame step that puts the running
// motion's event divisor steps ahead; the bank's step for a divisor of 0 or less.
float actFramesToEventPer(int person, int divisor);
// mtAngleDiff(dir, facing) / steps, a magnitude; 0 for steps of 0 or less.
int32_t actTurnPerStep(int person, uint32_t dir, int steps);
// The running frame step the two step abilities give.
float actRunFrameStep(int person);
// Sets the running motion's frame step from the step abilities, never below minStep.
void actSetRunFrameStep(int person, float minStep);
// v x (130, 120, 110, 108, 106, 104, 102, 101 by the weak-foot attribute) / 100.
int32_t actAttr3Scale(int person, int32_t v);
int32_t actAttr3Bonus(int person, int32_t v);  // actAttr3Scale(v) - v
// The kick kind: the action state when it is a kick state, else the saved
// state when that is one, else the action state.
// The kick states (shot, kick, pass, cross, clearance, keeper's kick, the
// dribble move's kick).
bool actIsKickState(int state);
// Whether a person may start a touch or turn on the ball now: a motion that
// is not the stand turn, no kick state or forced shot, nothing to resume.
bool actFreeForBallPlay(const PersonRecord* p);
int actKickKind(int person);
// topSpeed beyond 2048, speed below 513, else max(speed, 6400 - 12 x tiredness).
int32_t actRunSpeedForDistance(int person, int32_t distance, int32_t speed);
// Ends an action by running on: a buffered state resumes, a person neither
// holding nor receiving goes back to the keeper's ready handling, otherwise
// the run-off motion 554 at position (0..9999) in state 1.
void actContinueRun(int person, int position);

// What a follow-on motion hands the person to once the motion before it ended.
struct FollowOnState {
    uint16_t motion;
    uint8_t state;
    uint8_t step;
    uint8_t stands;  // the person stops: runSpeed 0
};
extern const FollowOnState actFollowOnStates[5];
extern const FollowOnState actFollowOnOther;  // every motion not in the table
// The weak-foot percentages by the 3-bit attribute (0 the best).
extern const int32_t actAttr3Percent[8];
