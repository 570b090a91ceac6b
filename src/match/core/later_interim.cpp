// Least bodies of match-core routines built with later modules.
#include "match/core/later.h"

uint8_t refFoulFlag;
namespace {
uint8_t gAttend[23];
}

uint8_t mtGetMatchOptionByte() { return 0; }
void mtHighlightStoreReset() {}
void mtGoalFrameStep() {}
void mtPersonSetAttention(int, int) {}
void mtPersonAttendTo(int person, int target) {
    if (person >= 0 && person < 23) gAttend[person] = uint8_t(target);
}
uint8_t mtPersonGetAttendTarget(int person) { return person >= 0 && person < 23 ? gAttend[person] : 0; }
void mtSceneFreeCamSequence() {}

int refFoulIsPending() { return 0; }
uint8_t SetPieceKicker;
uint8_t SetPiecePartner;
float RestartPoint[3];
uint8_t mtIndirectFreeKick;
uint8_t mtWhistleRequest;
uint16_t mtRestartWait;
float mtSavedViewEye[3];
float mtSavedViewTarget[3];
uint8_t mtCameraStateByte;
namespace {
uint8_t gKitDesc[4][100];
}
uint8_t* mtSideKitDesc(int index) { return gKitDesc[index >= 0 && index < 4 ? index : 0]; }
