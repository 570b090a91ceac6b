// Least bodies of match-core routines built with later modules.
#include "match/core/later.h"

#include <cmath>

#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

namespace {
// Attended target per person, index 0 to 22. mtPersonAttendTo writes it, cut to a byte, and
// mtPersonGetAttendTarget reads it back; a person outside the range changes nothing and reads 0,
// like one never given a target.
uint8_t gAttend[23];
}

uint8_t mtGetMatchOptionByte() { return 0; }
void mtPersonSetAttention(int, int) {}
void mtPersonAttendTo(int person, int target) {
    if (person >= 0 && person < 23) gAttend[person] = uint8_t(target);
}
uint8_t mtPersonGetAttendTarget(int person) { return person >= 0 && person < 23 ? gAttend[person] : 0; }
void mtSceneFreeCamSequence() {}
int16_t mtMarkerZ;
float RestartPoint[3];
uint8_t mtIndirectFreeKick;
uint8_t mtWhistleRequest;
uint16_t mtRestartWait;
float mtSavedViewEye[3];
float mtSavedViewTarget[3];
uint8_t mtCameraStateByte;

void refCardStep() {}
