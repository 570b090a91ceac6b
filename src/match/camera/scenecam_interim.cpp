// Least bodies of the match camera operations: a preset puts the eye on its
// point, the subject is looked at, no path table is loaded (a path has run
// to its end at once), no clip plays.
#include "match/camera/scenecam.h"

#include <algorithm>
#include <cstring>

#include "match/core/person.h"
#include "match/scenes/camera/campoints.h"
#include "runtime/view.h"

SceneCamState camSceneState;
uint32_t NetSharedSeed;

void camSceneReset() {
    std::memset(&camSceneState, 0, sizeof camSceneState);
    camSceneState.subject[0] = camSceneState.subject[1] = 25;
    sysViewGetEye(camSceneState.eye);
}
void camGetFrameEye(float out[3]) { std::memcpy(out, camSceneState.eye, sizeof(float) * 3); }
float camGetShotSizeSetting() { return camSceneState.distance; }
void camSetShotSize(float d) { camSceneState.distance = d == 0.0f ? 0.0f : std::clamp(d, 200.0f, 30000.0f); }
void camSetFlags(uint8_t flags) { camSceneState.flags = (camSceneState.flags & ~0xffu) | flags; }
void camClearFlags(uint32_t mask) { camSceneState.flags &= ~mask; }
void camSetSubject(int subject) { camSceneState.subject[0] = camSceneState.subject[1] = uint8_t(subject); }
int camGetSubject() { return camSceneState.subject[0]; }
uint32_t camBoundsMode;
void camClearBoundsMode(uint32_t mask) { camBoundsMode &= ~mask; }
void camSetShake(float) {}
void camStartPathPlain(int, const void*, int, int) {}
void camSetSubjectSlot(int slot, int subject) { camSceneState.subject[slot ? 1 : 0] = uint8_t(subject); }
void camStartPreset(int n) {
    if (n < 0 || n >= CAM_POINTS) return;
    const CamPoint& p = CameraPointTable[n];
    camSceneState.point[0][0] = p.x;
    camSceneState.point[0][1] = p.y;
    camSceneState.point[0][2] = p.z;
    camSceneState.point[0][3] = 1.0f;
    camSceneState.flags |= 0x400;
}
void camUpdate() {
    float target[3];
    sysViewGetTarget(target);
    const uint8_t s = camSceneState.subject[0];
    if (s < MT_PERSONS) std::memcpy(target, mtPersons[s].pos, sizeof target);
    else if (s == 24) std::memcpy(target, camSceneState.subjectPoint, sizeof target);
    if (camSceneState.flags & 0x400) std::memcpy(camSceneState.eye, camSceneState.point[0], sizeof(float) * 3);
    else sysViewGetEye(camSceneState.eye);
    sysViewSetEyeV(camSceneState.eye);
    sysViewSetTargetV(target);
}
void camSetSmoothing(float frames) { camSceneState.smoothing = std::clamp(frames, 0.0f, 120.0f); }
void camSetOffsetMode(uint16_t mode) { camSceneState.offsetMode = mode; }
void camSetViewOffset(float x, float y, float z) {
    camSceneState.offset[0] = x;
    camSceneState.offset[1] = y;
    camSceneState.offset[2] = z;
}
void camSetFixedTarget(float x, float y, float z) {
    camSceneState.subjectPoint[0] = x;
    camSceneState.subjectPoint[1] = y;
    camSceneState.subjectPoint[2] = z;
}
void camSetFixedTargetModel(float x, float y, float z) { camSetFixedTarget(-5.0f * x, 5.0f * y, 5.0f * z); }
void camSetAnchorAngle(float radians) { camSceneState.heading = uint16_t(int32_t(49152.0f - radians * 10430.378f)); }
void camPlayPathGroup(int option, int group) {
    camSceneState.pathOption = option;
    camSceneState.pathGroup = group;
    camSceneState.pathTime = camSceneState.pathLength = 0.0f;
}
void camSetPathFlags(uint8_t flags) { camSceneState.pathFlags = flags; }
float camGetPathTime() { return camSceneState.pathTime; }
float camGetPathLength() { return camSceneState.pathLength; }
void camStartAnimClip(int n) { camSceneState.animClip = n; }
void camSetAnimEnable(int on) { camSceneState.animEnable = uint8_t(on ? 1 : 0); }
void camGetKeyEye(int n, float out[3]) { std::memcpy(out, camSceneState.point[n & 3], sizeof(float) * 3); }
void camSetKeyEye(int n, float x, float y, float z) {
    float* k = camSceneState.point[n & 3];
    k[0] = x;
    k[1] = y;
    k[2] = z;
    k[3] = 1.0f;
}
