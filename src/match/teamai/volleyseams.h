// The marking test the volley entry asks before it commits.
#pragma once

// 1 when the ball gets to its point `frames` path steps ahead before any of
// the person's a nearest opponents could be at it.
int taiBallAheadOfMarker(int person, int a, int frames);
