// The match camera operations the scene camera films through, until the
// match camera is built: the camera record with the framed group's two
// subject slots, the key eyes, the shot size setting, the flags and a
// running path.
#pragma once
#include <cstdint>

struct CameraStateRecord {
    uint8_t subjects[2];  // 0..22 a person, 24 the fixed point, 25 none
    uint8_t playFlags;
    uint8_t animEnable;
    uint32_t flags;         // 0x1 started, 0x2 mirrored to the view, 0x400 preset view, 0x800 path
    uint16_t boundsMode;    // which bounds limit the look-at point
    float shotSizeSetting;  // 0 none, else 200..30000
    float keyEye[4][4];     // key eyes; key 0 the preset's eye
    float fixedPoint[3];
    float eye[3];
    float smoothFrames;
    uint16_t offsetMode;
    uint16_t anchorAngle;
    float viewOffset[3];
    float pathTime, pathLength;
    int32_t groupNumber, option, animClip;
};
extern CameraStateRecord CameraState;

void camSceneReset();  // the record camReset clears (subjects 25, flags 0, shot size 0)
void camGetFrameEye(float out[3]);
float camGetShotSizeSetting();
void camSetShotSize(float d);
void camSetFlags(uint8_t flags);
void camClearFlags(uint32_t mask);
void camSetSubject(int subject);
void camSetSubjectSlot(int slot, int subject);
int camGetSubject();  // the first subject slot
void camClearBoundsMode(uint16_t mask);
void camSetShake(float amplitude);  // 0..4000
// A camera path of a table, turned to the quadrant (play-flag bits 0-1), over the frames.
void camStartPathPlain(int kind, const void* data, int playFlags, int duration);
void camStartPreset(int n);
void camUpdate();
void camSetSmoothing(float frames);
void camSetOffsetMode(uint16_t mode);
void camSetViewOffset(float x, float y, float z);
void camSetFixedTarget(float x, float y, float z);
void camSetFixedTargetModel(float x, float y, float z);  // model coordinates: (-5x, 5y, 5z)
void camSetAnchorAngle(float radians);
void camPlayPathGroup(int option, int group);
void camSetPathFlags(uint8_t flags);
float camGetPathTime();
float camGetPathLength();
void camStartAnimClip(int n);
void camSetAnimEnable(int on);
void camGetKeyEye(int n, float out[3]);  // key n's eye; key 0 the preset's eye
void camSetKeyEye(int n, float x, float y, float z);
