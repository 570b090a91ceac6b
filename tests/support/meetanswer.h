// A strike starter's test of its own rules: the ball meeting answers as the
// case says (0 no meet, 1 with a jump, 2 a meet) instead of the geometry.
#pragma once
#include <cstdint>

#include "match/actions/aerial/onetouchsearch.h"

inline uint8_t c9MeetAnswerValue = 2;
inline uint8_t c9FakeMeet(int, uint8_t, uint8_t, uint8_t, int32_t) { return c9MeetAnswerValue; }
inline void c9MeetAnswer(uint8_t answer) {
    c9MeetAnswerValue = answer;
    actMeetBallAtCall = c9FakeMeet;
}
