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
void mtGoalFrameStep() {}
void mtPersonSetAttention(int, int) {}
void mtPersonAttendTo(int person, int target) {
    if (person >= 0 && person < 23) gAttend[person] = uint8_t(target);
}
uint8_t mtPersonGetAttendTarget(int person) { return person >= 0 && person < 23 ? gAttend[person] : 0; }
void mtSceneFreeCamSequence() {}

uint16_t refPendingValue = 32767;
void mtGoalNetSetRestFlag() {}
void mtGoalUpdateRegion() {}
void hlStep(int) {}
void refKnockStep() {}
int refStopChecks() { return 0; }
void refCardStep() {}
int refCardPendingAtStop() { return 0; }
void refHoldRestart(const uint8_t*) {}
int taiHasHeldRestart() { return 0; }
