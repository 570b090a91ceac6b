// Least bodies of the match camera operations: a preset puts the eye on its
// point, the subject is looked at, no path table is loaded (a path has run
// to its end at once), no clip plays.
#include "match/camera/scenecam.h"

#include <algorithm>
#include <cstring>

#include "match/core/person.h"
#include "match/scenes/camera/campoints.h"
#include "runtime/view.h"

CameraStateRecord CameraState;

void camSceneReset() {
    std::memset(&CameraState, 0, sizeof CameraState);
    CameraState.subjects[0] = CameraState.subjects[1] = 25;
    sysViewGetEye(CameraState.eye);
}
void camGetFrameEye(float out[3]) { std::memcpy(out, CameraState.eye, sizeof(float) * 3); }
float camGetShotSizeSetting() { return CameraState.shotSizeSetting; }
void camSetShotSize(float d) { CameraState.shotSizeSetting = d == 0.0f ? 0.0f : std::clamp(d, 200.0f, 30000.0f); }
void camSetFlags(uint8_t flags) { CameraState.flags = (CameraState.flags & ~0xffu) | flags; }
void camClearFlags(uint32_t mask) { CameraState.flags &= ~mask; }
void camSetSubject(int subject) { CameraState.subjects[0] = CameraState.subjects[1] = uint8_t(subject); }
int camGetSubject() { return CameraState.subjects[0]; }
void camClearBoundsMode(uint16_t mask) { CameraState.boundsMode &= uint16_t(~mask); }
void camSetShake(float) {}
void camStartPathPlain(int, const void*, int, int) {}
void camSetSubjectSlot(int slot, int subject) { CameraState.subjects[slot ? 1 : 0] = uint8_t(subject); }
void camStartPreset(int n) {
    if (n < 0 || n >= CAM_POINTS) return;
    const CamPoint& p = CameraPointTable[n];
    CameraState.keyEye[0][0] = p.x;
    CameraState.keyEye[0][1] = p.y;
    CameraState.keyEye[0][2] = p.z;
    CameraState.keyEye[0][3] = 1.0f;
    CameraState.flags |= 0x400;
}
void camUpdate() {
    float target[3];
    sysViewGetTarget(target);
    const uint8_t s = CameraState.subjects[0];
    if (s < MT_PERSONS) std::memcpy(target, mtPersons[s].pos, sizeof target);
    else if (s == 24) std::memcpy(target, CameraState.fixedPoint, sizeof target);
    if (CameraState.flags & 0x400) std::memcpy(CameraState.eye, CameraState.keyEye[0], sizeof(float) * 3);
    else sysViewGetEye(CameraState.eye);
    sysViewSetEyeV(CameraState.eye);
    sysViewSetTargetV(target);
}
void camSetSmoothing(float frames) { CameraState.smoothFrames = std::clamp(frames, 0.0f, 120.0f); }
void camSetOffsetMode(uint16_t mode) { CameraState.offsetMode = mode; }
void camSetViewOffset(float x, float y, float z) {
    CameraState.viewOffset[0] = x;
    CameraState.viewOffset[1] = y;
    CameraState.viewOffset[2] = z;
}
void camSetFixedTarget(float x, float y, float z) {
    CameraState.fixedPoint[0] = x;
    CameraState.fixedPoint[1] = y;
    CameraState.fixedPoint[2] = z;
}
void camSetFixedTargetModel(float x, float y, float z) { camSetFixedTarget(-5.0f * x, 5.0f * y, 5.0f * z); }
void camSetAnchorAngle(float radians) { CameraState.anchorAngle = uint16_t(int32_t(49152.0f - radians * 10430.378f)); }
void camPlayPathGroup(int option, int group) {
    CameraState.option = option;
    CameraState.groupNumber = group;
    CameraState.pathTime = CameraState.pathLength = 0.0f;
}
void camSetPathFlags(uint8_t flags) { CameraState.playFlags = flags; }
float camGetPathTime() { return CameraState.pathTime; }
float camGetPathLength() { return CameraState.pathLength; }
void camStartAnimClip(int n) { CameraState.animClip = n; }
void camSetAnimEnable(int on) { CameraState.animEnable = uint8_t(on ? 1 : 0); }
void camGetKeyEye(int n, float out[3]) { std::memcpy(out, CameraState.keyEye[n & 3], sizeof(float) * 3); }
void camSetKeyEye(int n, float x, float y, float z) {
    float* k = CameraState.keyEye[n & 3];
    k[0] = x;
    k[1] = y;
    k[2] = z;
    k[3] = 1.0f;
}
