// Least bodies of match-core routines built with later modules.
#include "match/core/later.h"

uint8_t refFoulFlag;
namespace {
uint8_t gAttend[23];
}

void mtSetupPersons() {}
void mtResetTiredness() {}
uint8_t mtGetMatchOptionByte() { return 0; }
void mtHighlightStoreReset() {}
void mtPersonSetAttention(int, int) {}
void mtPersonAttendTo(int person, int target) {
    if (person >= 0 && person < 23) gAttend[person] = uint8_t(target);
}
uint8_t mtPersonGetAttendTarget(int person) { return person >= 0 && person < 23 ? gAttend[person] : 0; }
void mtSceneFreeCamSequence() {}
int16_t mtMarkerX = 32767;
int16_t mtMarkerZ;
uint8_t mtReplayAvailable;
int refCheckHandball(int) { return 0; }
RefChallengeEval taiEvalChallenge(int, int, int) { return RefChallengeEval{0, 0}; }
uint32_t taiJudgeFoul(int, int, uint32_t, uint32_t) { return 0; }
int taiCheckOffsideOnTouch(int) { return 0; }
void taiMarkOffsidePlayers(int) {}
