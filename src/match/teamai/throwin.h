// The throw-in (situation 3): the stoppage, the walk to places, the checks of
// the restart chain, the set-piece bank, the wait until the thrower and the
// receivers are ready, and the ball put into the thrower's hands.
#pragma once
#include <cstdint>
#include "match/core/actionstates.h"
#include "match/core/restartsteps.h"  // ThrowInStep


extern uint8_t ThrowInTaker;     // the thrower's person index
extern uint8_t ThrowInTurnSteps;  // the thrower's turns the same way in a row, up to 8
extern uint8_t ThrowInFlags;     // bit 0 throw decided, 1 into the run, 3 last turn side, 4 second long command, 5 request shown
extern uint8_t RestartSkipFlag;  // set: no walk to places, fast-forward
extern uint32_t BallEventTimer;  // steps since the restart ball was put into play


void taiThrowInSituation();
void taiThrowInBegin();
void taiThrowInWaitPlaces();
void taiThrowInLoadBank();
void taiThrowInPrepare();
void taiThrowInRedressDone();
void taiThrowInStart();
void taiThrowInRun();

int plPickThrowInTaker(int person);
int taiThrowInGiveBall(int thrower);
void taiPickBothActivePairs(float x, float z);
int taiThrowInCrowded();
// The throwing direction, kept within 48 degrees of straight into the pitch.
uint32_t taiThrowInFacing(int person, uint32_t angle);
uint8_t taiGetThrowInTaker();
void taiThrowInReset();  // the throw-in globals to a fresh match

// The restart's taker gets his side's control: at the match's first restart
// by the hand-over `firstReason`, later by the free hand-over and then, when
// that leaves a switching pad elsewhere, by binding him to it (he would wait
// for a press that never reaches him).
void taiHandControlToTaker(int taker, int firstReason);
