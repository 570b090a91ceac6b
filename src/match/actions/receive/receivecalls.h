// Receive helpers the neighbouring states call by the receive's own names.
#pragma once
#include <cstdint>

// Frames left in the running motion from its current frame; x is added
// (the turn of step 129 ends x frames before the motion does).
int actFramesToMotionEnd(int person, int x);
// An immediate one-touch play of the arriving ball; 1 when started. Tried
// at most once per handler call.
int actTryOneTouchPlay(int person);
// Ends the dummy of step 131 when the person has to react; 1 when it took over.
int actDummyEnd(int person);
// The touch direction of the quick receives, corrected.
uint32_t actQuickTouchDir(int person, uint32_t dir);

// The receive starters' once-per-handler-call guard bits (cleared by the
// action switch with the rest of the word). The low byte is taken: bit 0 the
// receive chooser, 1 the turn chooser, 2-3 and 4-5 cached team-AI answers,
// 6 the quick receive, 7 the side touch; the one-touch play goes above it.
constexpr uint32_t RCV_TRY_ONE_TOUCH = 0x100;
constexpr uint32_t RCV_TRY_QUICK = 0x40;
