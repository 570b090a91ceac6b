// The match camera operations the scene camera films through, until the
// match camera is built: a camera state with two subject slots, the point
// slots, the distance word, the flags and a running path.
#pragma once
#include <cstdint>

struct SceneCamState {
    uint8_t subject[2];  // 0..22 a person, 24 the subject point, 25 the default
    uint8_t pathFlags;
    uint8_t animEnable;
    uint32_t flags;      // 0x1 started, 0x2 mirrored to the view, 0x400 preset view, 0x800 path
    float distance;      // 0 none, else 200..30000
    float point[4][4];   // point slots; slot 0 the preset's eye point
    float subjectPoint[3];
    float eye[3];
    float smoothing;
    uint16_t offsetMode;
    uint16_t heading;
    float offset[3];
    float pathTime, pathLength;
    int32_t pathGroup, pathOption, animClip;
};
extern SceneCamState camSceneState;

void camSceneReset();  // the state camReset clears (subjects 25, flags 0, distance 0)
void camGetFrameEye(float out[3]);
float camGetShotSizeSetting();
void camSetShotSize(float d);
void camSetFlags(uint8_t flags);
void camClearFlags(uint32_t mask);
void camSetSubject(int subject);
void camSetSubjectSlot(int slot, int subject);
int camGetSubject();  // the first subject slot
void camClearBoundsMode(uint32_t mask);  // clears bits of the second flag word
extern uint32_t camBoundsMode;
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

// The peers' shared random word the shot choices re-seed from online.
extern uint32_t NetSharedSeed;
