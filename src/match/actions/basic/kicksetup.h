// The kick request of the kick states: its set-up when a kick state begins,
// the mode change while the kick motion runs, the charge of an aimed kick,
// and the hand-over to the receiver once the ball has flown long enough.
#pragma once
#include <cstdint>

extern uint8_t KickAimFlag;  // cleared when a kick starts

void actKickSetup(int person);
void actKickModeUpdate(int person);
// While the user gives the aimed-kick command: +512 distance and +8 gauge up
// to 8192 and 128; 1 while it charged, 0 at the top or without the command.
int actChargeKickSpeed(int person);
// 1 when the person may be handed the ball (a knocked-down one gets the pad instead).
int actReceiverAvailable(int person);
// The ball's travel count: the first even path step beyond the landing point.
void actKickTravelFrames();
void actKickHandOver(int person);
