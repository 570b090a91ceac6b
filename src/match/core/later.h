// Match-core routines the frame calls whose own modules come later: the match
// start set-up of persons, the highlight store, the referee's foul flag and
// the look-at pass.
#pragma once
#include <cstdint>

void mtSetupPersons();        // builds the persons for the period
void mtResetTiredness();
uint8_t mtGetMatchOptionByte();
void mtHighlightStoreReset();
extern uint8_t refFoulFlag;
void mtPersonSetAttention(int person, int mode);
void mtPersonAttendTo(int person, int target);
uint8_t mtPersonGetAttendTarget(int person);
void mtSceneFreeCamSequence();
extern int16_t mtMarkerX;          // the ground marker's x word, 32767 hides it
extern int16_t mtMarkerZ;          // and its z
extern uint8_t mtReplayAvailable;  // a restart that is replayed before it is taken
// The referee's handball test and the challenge judgement; the offside touch
// call and the marking at a pass.
int refCheckHandball(int person);
struct RefChallengeEval {
    uint32_t kind, severity;  // severity 0: no foul
};
RefChallengeEval taiEvalChallenge(int offender, int victim, int flag);
uint32_t taiJudgeFoul(int offender, int victim, uint32_t kind, uint32_t severity);
int taiCheckOffsideOnTouch(int person);
void taiMarkOffsidePlayers(int passer);
