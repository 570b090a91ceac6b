// Calls the kick code makes into the action states of the later chapters
// (meeting the ball, the set-up of a kick, the keepers' ball actions, the
// long kick, the clearance and the body contact).
#pragma once
#include <cstdint>

uint16_t actDirToMeetPoint(int person, uint32_t dir, int steps);
float actRunFrameStep(int person);
// (2 x event frame - current frame) / divisor: the playback step that lets
// the event fall after that many steps.
float actFramesToEventPer(int person, float divisor);
int32_t actAttr3Bonus(int person, int32_t v);  // the weak-foot part of v
void actSetupKick(int person);
int actPickBallAction(int person, int flag);    // the state entered, 10 a shot request, 255 none
int actHoldBallForAim(int person);
void actStartLongKick(int person);
int actTryHeader(int person);
int actChooseClearMotion(int person);
int actClearUnderPressure(int person);
void actBodyContact(int person, int other, int kind);
