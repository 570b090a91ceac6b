// The ball holder's pass searches the plan handlers ask each frame: each
// leaves the plan alone and answers 0, or sets a pass plan toward a chosen
// team-mate and answers 1.
#pragma once
#include <cstdint>

int aiTryForwardPass(int person);           // along the run or into space ahead
int aiTryLeadPass(int person);              // the lead player to a free mate ahead, or a third man
int aiPassLaneState(int person, int mate);  // 0 blocked, 1 half open, 2 open
int aiTryThroughPass(int person, int flag);
int aiTryOverlapPass(int person);
int aiTryGiveAndGo(int person);             // a close mate for a one-two when the way ahead is shut
int aiTryPassByKind(int person, int kind);  // the five fixed patterns 0..4
int aiTryPassMenu(int person, int flag);    // the whole menu in order
int aiFindReceiverAhead(int person);        // along the facing, for a first-time pass; 0 none
