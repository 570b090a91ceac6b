// The team AI's answer the volley asks for, not built yet.
#pragma once

// 1 when neither the other side's chaser nor the person's nearest team-mate
// stands at or in front of the ball's point of prediction step t.
int taiIsPassLaneClear(int person, int mode, int t);
