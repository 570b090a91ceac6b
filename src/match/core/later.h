// Match-core routines the frame calls whose own modules come later: the match
// start set-up of persons, the highlight store, the goal frame and net, the
// the referee's foul flag and the look-at pass.
#pragma once
#include <cstdint>

void mtSetupPersons();        // builds the persons for the period
void mtResetTiredness();
uint8_t mtGetMatchOptionByte();
void mtHighlightStoreReset();
void mtGoalFrameStep();       // the goal net's per-step relaxation and hits
extern uint8_t refFoulFlag;
void mtPersonSetAttention(int person, int mode);
void mtPersonAttendTo(int person, int target);
uint8_t mtPersonGetAttendTarget(int person);
void mtSceneFreeCamSequence();
extern uint16_t refPendingValue;  // the referee's pending value, 32767 none
void mtGoalNetSetRestFlag();      // the net back to rest at the next step
void mtGoalUpdateRegion();        // the goal-line test of the ball
void hlStep(int mode);            // the highlight capture of the attack before a restart
void refKnockStep();
int refStopChecks();              // 1 when play stopped
void refCardStep();               // the referee's card step of a restart
int refCardPendingAtStop();
void refHoldRestart(const uint8_t* seqState);
int taiHasHeldRestart();
