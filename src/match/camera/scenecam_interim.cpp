// Least bodies of the camera's path player and per-frame update until they
// are built: no path table is read (a path has run to its end at once), a
// preset puts the eye on its point and the subject is looked at.
#include <cstring>

#include "match/camera/scenecam.h"
#include "match/core/person.h"
#include "runtime/view.h"

void camBeginPath(uint8_t kind, const void*) {
    CameraState.pathKind = kind;
    CameraState.pathTime = CameraState.pathLength;
    CameraState.runState = 1;
}
void camPlayPathGroup(int option, int group) {
    CameraState.option = uint8_t(option);
    CameraState.groupNumber = uint16_t(group);
    CameraState.pathTime = CameraState.pathLength = 0.0f;
}
void camUpdate() {
    float target[3];
    sysViewGetTarget(target);
    const uint8_t s = CameraState.subjects[0][0];
    if (s < MT_PERSONS) std::memcpy(target, mtPersons[s].pos, sizeof target);
    else if (s == CAM_SUBJECT_FIXED) std::memcpy(target, CameraState.fixedPoint, sizeof target);
    if (CameraState.flags & CAM_FLAG_PRESET) std::memcpy(CameraState.eye, CameraState.keyEye[0], sizeof(float) * 3);
    else sysViewGetEye(CameraState.eye);
    sysViewSetEyeV(CameraState.eye);
    sysViewSetTargetV(target);
}
