// The clearance (action states 10 and 65): the ball sent away from the own
// goal, toward a touch line, into space or out behind the own goal line.
#pragma once
#include <cstdint>

// The handler of the clearance states 10 and 65.
void actClearState(int person);
// Chooses and starts the striking motion and its step; 1 when one was
// started (or a header, volley or one-touch kick took over).
int actChooseClearMotion(int person);

// The starters the clearance hands a ball to, by table so that a test can
// see which it asked.
struct ActClearCalls {
    int (*tryVolley)(int person);      // the volley of state 33; 1 when started
    int (*tryAerialPass)(int person);  // the aerial pass of state 42; 1 when started
    int (*followThrough)(int person);  // the kicking leg against an opponent; 1 on a hit
    int (*planReceive)(int person, float frames);  // the aerial receive of state 36/37; 1 when started
    int (*jumpHeader)(int person);                 // the jumping header of state 40; 1 when started
};
extern ActClearCalls actClearCalls;
void actClearCallsReset();
// 1 when a header of a high ball was started.
int actTryHeader(int person);
// 1 when an opponent presses the person too hard for a clean clearance.
int actClearUnderPressure(int person);
// The clearance direction (may set stateWordA: a kick out of play).
uint16_t actChooseClearDir(int person);
// Launches the clearance along strikeDir, with the error, power and lift of
// the person's striking motion.
void actKickClear(int person);
