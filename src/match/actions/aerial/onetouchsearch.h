// Planning a one-touch strike of a moving ball: the search of the next
// contact frames for one a kick motion can meet, the motion start and the
// switch into the strike state.
#pragma once
#include <cstdint>

// The air strike: 1 when planned (state 38-40 set), else the fallback's answer.
int actPlanOneTouchStrike(int person, uint16_t aim, int shot);
// The jumping header of a person clearing a high ball: the air strike
// planned on his clearance aim (strikeDir). A clearing person plays under
// pressure, so it goes up in state 40; 1 when a strike started.
int kpTryJumpHeader(int person);
// The headed first-time pass (motions 133-135) met after 4, 6, 8 or 10
// motion frames: 1 when started (state 38 step 3, or 39 with shot), else 0.
int actPlanStrikeFallback(int person, uint16_t aim, int shot);
// Whether the contact point (BodyPoint) meets the ball's predicted point at
// path entry frame: 0 no meet, 1 a meet with a jump (the vertical velocity
// was set), 2 a meet. heightMode 0 takes any height near by, 2 allows a
// wider jump; flag 128 asks for a tight meet, 254 takes any point within
// rangeSq, 255 skips the ground-speed test, 0 refuses far points.
uint8_t actCanMeetBallAt(int person, uint8_t frame, uint8_t heightMode, uint8_t flag, int32_t rangeSq);
// The meeting as the strike starters call it: the geometry above, or in a
// test of a starter's own rules a chosen answer.
extern uint8_t (*actMeetBallAtCall)(int person, uint8_t frame, uint8_t heightMode, uint8_t flag, int32_t rangeSq);
void actMeetBallAtCallReset();
