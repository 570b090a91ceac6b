// The team AI's stored reach predictions and its contact-driven motion
// group, as the support operations read them.
#pragma once
#include <cstdint>

// Restores the person's stored ball prediction (its meet frames into
// plMeetFrames); 1 while it is fresh.
int taiRestoreReachPrediction(int person, int holder);
extern int32_t taiInterimReachFrames[23];  // tests: the frames each person's restore gives
// 1 for the motions whose movement is driven by their contact data.
int taiIsMotionInGroupA(int motion);
extern uint8_t taiInterimGroupA;  // tests: the answer for every motion
