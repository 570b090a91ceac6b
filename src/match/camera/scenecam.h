// The match camera record: what every camera user tells the camera to film
// (subjects, path, preset, clip, follow, shot size, shake), with its reset,
// setters and the look-at bounds. The per-frame update turns it into the
// view.
#pragma once
#include <cstdint>

// The scenes' shot choices draw from the camera's own generator.
#include "match/camera/camrandom.h"

constexpr uint8_t CAM_SUBJECT_BALL = 23, CAM_SUBJECT_FIXED = 24, CAM_SUBJECT_NONE = 25;
constexpr int CAM_PRESETS = 29;
constexpr float CAM_MIN_SCREEN_DIST = 444.0f;
constexpr float CAM_SHAKE_PERIOD = 0.31f;

// Camera flags.
enum : uint32_t {
    CAM_FLAG_ZOOM_LENS = 0x1,
    CAM_FLAG_DOF = 0x2,
    CAM_FLAG_FOCUS_FIXED = 0x4,
    CAM_FLAG_NO_NEAR_PUSH = 0x8,
    CAM_FLAG_ANIM = 0x100,
    CAM_FLAG_ZOOM_PENDING = 0x200,
    CAM_FLAG_PRESET = 0x400,
    CAM_FLAG_PATH = 0x800,
    CAM_FLAG_CLOSE = 0x1000,
};
// Bounds-mode bits of the look-at point.
enum : uint16_t {
    CAM_BOUND_GROUND = 0x1,
    CAM_BOUND_BAND = 0x2,
    CAM_BOUND_PITCH = 0x4,
    CAM_BOUND_X_LOW = 0x8,
    CAM_BOUND_X_HIGH = 0x10,
    CAM_BOUND_Z_HIGH = 0x20,
    CAM_BOUND_Z_LOW = 0x40,
};

struct CameraStateRecord {
    uint16_t groupNumber;      // path group or preset being played
    uint8_t option;            // option bits of the current path
    uint32_t flags;            // CAM_FLAG_ bits
    uint16_t boundsMode;       // CAM_BOUND_ bits, set by presets
    uint8_t subjects[2][2];    // the framed group's two subjects, the anchor group's two
    uint8_t subjectCount[2];
    uint16_t framingBits;      // bits 0-3 the neighbour sides
    uint32_t neighbourMask;
    float neighbourScale, neighbourPull;
    uint32_t subjectMaskLast;
    float fixedFramed[4];      // the frozen framed box: centre and radius
    float fixedPoint[4];
    uint16_t anchorAngle;
    uint16_t offsetMode;
    float viewOffset[4];
    float followTime;
    uint8_t pathKind, runState, playFlags, followState;
    float keyTarget[4][4], keyEye[4][4], keyShot[4], keyTime[4];
    float pathTime, pathLength;
    float smoothFrames[3], smoothOuter[3], smoothWeight[3], smoothCurrent[3];  // horizontal, vertical, depth
    uint16_t smoothLocked[3];
    uint8_t shakeState, shakeRoll;
    float shakeAmplitude, shakePeriod;
    float shotSizeSetting;     // 0 automatic, else 200..30000 (40000 as a zoom)
    float minScreenDist;
    float shotSize, focusDist, dofValue, groundDist;
    float target[4], eye[4];   // this frame's look-at point and eye
    float rollDeg, screenDist;
    float animTime;
    int32_t animClip;          // the camera-animation entry asked for, -1 none
    // The path queue: up to five paths played one after the other, each with
    // its cumulative end time.
    const void* queue[5];
    float queueEnd[5];
    uint8_t queueCount, queueCurrent;
    uint8_t startKind;         // the kind the queue's paths were started with
    float slack[4];            // room left by the framed subjects: left, top, right, bottom
};
extern CameraStateRecord CameraState;

struct CamPresetPos {
    int16_t x, y, z;
};

void camReset();
void camResetMatch();  // the match's cue byte as well
void camSceneReset();  // camReset under the scene tests' name
void camSetOption(uint8_t option);
uint8_t camGetOption();
void camSetSubject(int subject);
void camSetGroupSubject(int subject, int group);
void camSetSubjectSlot(int slot, int subject);
void camSetGroupSlot(int slot, int subject, int group);
int camGetSubject();  // the framed group's first subject
void camSetNeighbours(float scale, uint8_t sides);
void camSetNeighbourPull(float w);
void camSetFixedTarget(float x, float y, float z);
void camSetFixedTargetModel(float x, float y, float z);  // model coordinates: (-5x, 5y, 5z)
void camSetFixedFramed(float x, float y, float z);
void camSetAnchorAngle(float radians);
void camSetOffsetMode(uint16_t mode);
void camSetViewOffset(float x, float y, float z);
void camSetKeyEye(int n, float x, float y, float z);
void camGetKeyEye(int n, float out[3]);  // key n's eye; key 0 the preset's eye
void camSetKeyTarget(int n, float x, float y, float z);
void camSetPathLength(float len);
float camGetPathLength();
float camGetPathTime();
void camSetPathFlags(uint8_t flags);
uint8_t camGetPathFlags();
void camGetFrameEye(float out[3]);
void camSetSmoothing(float frames);
void camSetShake(float amplitude);  // 0..4000
void camSetShakeEx(float amplitude, float period, uint8_t roll);
void camSetShotSize(float d);
void camSetShotZoom(float dist);
float camGetShotSizeSetting();
float camGetShotSize();
void camSetFlags(uint8_t flags);  // bits 0-7
void camAddFlags(uint8_t flags);
void camClearFlags(uint32_t mask);
void camSetAnimEnable(int on);
void camClearBoundsMode(uint16_t mask);
const CamPresetPos* camGetPresetPos(int n);  // null beyond the table
// The loaded camera-animation (0) and camera-path (1) data: a table of
// entry offsets the loader hands over; kept across resets.
void camSetTable(int which, const uint8_t* data, uint32_t size);
const uint8_t* camGetTableEntry(int which, uint32_t i);  // null without data or beyond it
// The same tables as a loader's entry table read in place (count entries,
// null ones empty); the loader clears the entries when it releases them.
void camSetEntryTable(int which, void* const* entries, uint32_t count);
// An entry and the bytes that follow it to the end of its data (0 when
// that is not known).
const uint8_t* camGetTableEntrySized(int which, uint32_t i, uint32_t* avail);
// The block the entry table points into, for the offsets its entries hold.
void camSetEntryBlock(int which, const uint8_t* base, uint32_t size);
// The camera-path data's group table (two bytes a group from 1: first clip's
// entry, clip count) and its group count; 0 when none is loaded or it does
// not lie within the data.
int camGetPathGroups(const uint8_t** table, uint32_t* groups);

// Path, preset and clip starts.
void camStartPath(uint8_t option, uint8_t kind, const void* data, uint8_t playFlags, uint16_t duration);
void camStartPathPlain(int kind, const void* data, int playFlags, int duration);
void camStartPreset(int n);
void camStartAnimClip(int n);
void camPlayPathGroup(int option, int group);
void camBeginPath(uint8_t kind, const void* data);  // the path player's start of a path
// 1 in the frame in which a running path reaches its end.
uint8_t camUpdate();

// The look-at bounds: the look-at point p (x, y, z, w) kept within the
// bounds mode's limits; s is the shot size, 0.18618181 s the half-width of
// the picture at the subject.
void camLimitTarget(float p[4], float s);
void camBoundsReset();  // the blend counters
