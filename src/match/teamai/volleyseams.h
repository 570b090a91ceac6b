// The marking test the volley entry asks before it commits.
#pragma once

// 1 when the ball arrives ahead of the person's marker (mode a, within frames).
int taiBallAheadOfMarker(int person, int a, int frames);

// Tests: what the least body answers (1 until set), and how often it was asked.
extern int taiInterimMarkerAnswer, taiInterimMarkerCalls;
