// Positioning behaviours of the side with the ball: the basic shape, the
// cover of a team-mate's place, the holding midfielder, the zones, the
// back-line hold, the screen, the stand beside an opponent and the watch on
// an opponent forward.
#pragma once

void aiBehAttackShape(int person);    // 8
void aiBehCoverMate(int person);      // 16
void aiBehHoldingMid(int person);     // 20
void aiBehFlankZone(int person);      // 24
void aiBehCentreZone(int person);     // 25
void aiBehWatchForward(int person);   // 27
void aiBehBackLine(int person);       // 29
void aiBehScreen(int person);         // 31
void aiBehFlankOpponent(int person);  // 33
// A central forward high up the pitch may stay up when the ball is lost.
bool aiStayBackTest(int person);
bool aiBackLineCentreTest(int person);
// The opponent forward the person watches in behaviour 27, 0 none.
int aiWatchPick(int person);
