// Player motion and actions: the calls the match core makes each step.
#pragma once
#include <cstdint>

void mtReadPads();             // pads into the match controller records
void taiUpdateStickStates();   // stick angles and strengths of the 8 controller records
void plCaseMarkSameFrame();    // marks a play case that happened in this step
// The person's position class (index mod 23; 255: the defending side's second person).
uint8_t plGetFieldZone(int person);
// The motion's frame point at a table index (clamped to its last entry), and its body node.
const int16_t* motFramePoint(int motionId, int index, uint8_t* bodyNode);
// Evaluates the latest play case at the end of each live ball frame.
int plRefCaseCommit();
// The ball hit the goal frame or net (value: the part code): case code 11,
// or 16 when it repeats or the reception guard is set.
void plRefCaseNoteCode11(uint8_t value);
// 1 when the person is its side's selected person or controlled by a pad.
int taiIsHumanControlled(int person);
// Updates the controller record of the person's pad; reason 8: it receives the ball.
void taiSwitchControlledPlayer(int person, int reason);
// Ball focus tests of the person's own half: anywhere in it, or more than 8729 into it.
int plFocusInOwnHalf(int person);
int plFocusOwnBeyond8729(int person);
// 1 when the person stands in the penalty area of the goal its group defends.
int plInDefendedPenaltyArea(int person);
// The person's signed word read by the side's hold decision.
int32_t plGetDword348(int person);
