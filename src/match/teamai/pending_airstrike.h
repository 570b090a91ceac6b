// Team AI tests the aerial states ask before the team AI's own is built.
#pragma once

// 1 when the ball lies beyond 13320 from the centre line, within 1024 of the
// long axis and at least 592 up.
int taiIsBallOverGoalMouth();
