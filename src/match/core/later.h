// Match-core routines the frame calls whose own modules come later: the match
// start set-up of persons, the highlight store, the look-at pass, the restart
// globals, offside and the pitch-zone tests.
#pragma once
#include <cstdint>

void mtSetupPersons();        // builds the persons for the period
void mtResetTiredness();
uint8_t mtGetMatchOptionByte();
void mtHighlightStoreReset();
void mtPersonSetAttention(int person, int mode);
void mtPersonAttendTo(int person, int target);
uint8_t mtPersonGetAttendTarget(int person);
void mtSceneFreeCamSequence();
extern int16_t mtMarkerX;          // the ground marker's x word, 32767 hides it
extern int16_t mtMarkerZ;          // and its z
extern uint8_t mtReplayAvailable;  // a restart that is replayed before it is taken
// The offside touch call and the marking at a pass.
int taiCheckOffsideOnTouch(int person);
void taiMarkOffsidePlayers(int passer);
// The restart spot and the restart kicker pair (kicker, its opponent).
extern float RestartPoint[3];
extern uint8_t SetPieceKicker;
extern uint8_t SetPiecePartner;
extern uint8_t mtIndirectFreeKick;  // 1: the free kick is indirect
int refOffsideStep();          // 1 when it started the offside restart
int refOffsideIsPending();     // an offside call is counting down
void refOffsideDropPending();  // nothing pending any more
int recPenaltyAreaSide(float x, float z);  // +1 / -1 the area at +x / -x, else 0
int ballPredictGoalSide(int n, float dx, float dz, float dy);  // +1 / -1 the goal entered
int mtAheadOfSideMarker(int person);  // beyond its direction's marker person
