// The person look-at pass: after the motions have posed the skeletons, each
// visible person's chest, neck and head bend towards what it attends to (the
// ball, a person, the restart kicker, the referee, a fixed direction), faded
// in and out and smoothed; its eyes follow. The attention setters the action
// states and scenes call, and two display operations of the match: the pitch
// line marker and a matrix turn.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/primitive.h"

struct ObjModel;

// Look modes.
enum : uint8_t {
    LOOK_NONE = 0,
    LOOK_BALL = 1,       // the ball, with wide limits
    LOOK_PERSON = 2,     // the look target person (31: a fixed point)
    LOOK_CAMERA = 3,     // the pass's fixed camera-facing direction
    LOOK_KICKER = 4,     // the restart kicker
    LOOK_REFEREE = 5,    // the referee, or the kicker when the referee is not shown
    LOOK_DIRECTION = 6,  // the given yaw and pitch
    LOOK_BALL_WIDE = 7,  // the ball, with the widest pitch range
};
constexpr uint8_t LOOK_TARGET_FIXED = 31;  // a fixed point ahead in the person's attack direction
constexpr uint8_t LOOK_WEIGHT_FULL = 80;

// The pass's words in a person's motion controller (MotionCtrl::look).
struct LookFields {
    uint8_t unused0;
    uint8_t mode;
    uint8_t target;
    uint8_t weight;   // 0..80: how far the turn is faded in
    uint8_t byteA;    // attenuation of the whole turn: 0 full, 255 none
    uint8_t byteB;    // 1 suspends the look
    uint8_t shown;    // the look mode whose turn is shown
    uint8_t next;     // the look mode to show next
    uint16_t yaw, pitch;  // the direction of LOOK_DIRECTION (u16 angles)
    float turnYaw, turnPitch;  // the smoothed head angles (radians)
    float eyeAngle;   // radians, within 45 degrees
    float eyeTurn;    // -1..1, read by the face renderer
    uint32_t unused7;
};
static_assert(sizeof(LookFields) == 32);
static_assert(offsetof(LookFields, turnYaw) == 12);

// The pass state; its first five words are saved with match snapshots.
struct LookPassState {
    uint32_t passOn;
    uint32_t turningOn;     // 0 stops all turning
    uint32_t request;       // the next pass snaps every look
    uint32_t blendStep;     // 0, or 4..16: weight added or removed per frame
    uint32_t cameraFacing;  // with the pass off: the first person's eyes follow the camera
    float limitCos;         // eyes do not follow a target behind the head
    float faceMatrix[16];   // the camera-facing direction
    float mode1PitchTop;    // the upper pitch limit of LOOK_BALL (nothing sets it)
};

// The frames the pass measures and bends the neck (node 16) and the chest
// (node 6) in, as the person models lie: row-vector rotations from the
// pass's frame (x down the body, y where the face looks, z across) into the
// node's own axes. This game's person models keep every node in the model's
// axes (y down, z where the person faces), which is the default; a skeleton
// whose nodes already lie in the pass's frame gives the identity.
struct LookRestFrames {
    float neck[9];
    float chest[9];
};
extern LookRestFrames mtLookRestFrames;
extern const LookRestFrames MT_LOOK_MODEL_AXES;

// Attention, per person 0..22 (others are ignored, getters answer 0).
void mtPersonSetAttention(int person, int mode);
int mtPersonGetAttention(int person);
void mtPersonAttendTo(int person, int target);
uint8_t mtPersonGetAttendTarget(int person);
void mtPersonLookDirection(int person, uint16_t yaw, uint16_t pitch);
uint16_t mtPersonGetLookYaw(int person);
uint16_t mtPersonGetLookPitch(int person);
void mtPersonSetLookByteA(int person, int v);
int mtPersonGetLookByteA(int person);
void mtPersonSetLookByteB(int person, int v);
void mtSetAllLookByteB(int v);
// The pass's words of a person's controller as they are now.
LookFields mtPersonLookFields(int person);

// Pass control.
void mtPersonFxEnable(int on);
void mtPersonFxRequest();
void mtSetLookBlendStep(int n);
void mtSetCameraFacing(int v);
LookPassState* mtLookPassState();
void mtLookCameraSetup();  // the pass's start-up

// Per frame, after the persons are posed (the draw list).
void mtPersonLookPass();

// Steps of the pass, for the pass and its tests.
// Where mode m of the person looks (renderer units).
void mtPersonLookTarget(int mode, float out[3], int person);
// The head point of a shown and loaded model: 1 and the point, or 0 and zero.
int mtPersonHeadPoint(const ObjModel* model, float out[3]);
// The yaw and pitch (radians) of the target seen from a bone (world matrix,
// and its inverse rotation).
void mtLookAngles(const float target[3], const float bone[16], const float inverse[16], float* yaw, float* pitch);
// out = a x (rotation about y by angle radians), row-vector matrices.
void mtMatrixOp(float out[16], const float a[16], float angle);

// The pitch line marker: a strip across the pitch at x, drawn in the
// marker's colour.
constexpr int MT_PITCH_LINE_VERTICES = 198;
struct MtPitchLine {
    int16_t x;
    uint32_t word;  // the marker word its caller stores with it
    PrimRecord prim;
    GameVertex vertices[MT_PITCH_LINE_VERTICES];
};
extern MtPitchLine mtPitchLine;
void mtPitchLineSet(int x, uint32_t word);

// The ground marker's z word (its x, 32767 hiding it, is the open play's).
extern int16_t mtMarkerZ;

void mtLookPassReset();  // tests: a fresh start
