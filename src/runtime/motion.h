// Motion playback: the motion bank the resource slots fill, and the motion
// controller that plays, loops, chains and blends one motion at a time for a
// person or a scene model.
#pragma once
#include <cstdint>

#include "runtime/file.h"
#include "runtime/motionfile.h"

struct EngineObject;
struct AnimTrack;
struct TrackClipRest;

// Motion ids: 0..1433 bank motions, 1434..1481 scene aliases, 1482 and up
// the extra motions of the set in resource slot 4; 65535 none.
using MotionId = uint16_t;
constexpr MotionId MOTION_NONE = 65535;
constexpr MotionId MOTION_STAND = 447;
constexpr MotionId MOTION_ALIAS_FIRST = 1434;
constexpr MotionId MOTION_EXTRA_FIRST = 1482;
constexpr int MOTION_DATA_IDS = 1506;    // ids with a data pointer
constexpr int MOTION_HEADER_IDS = 1554;  // ids with a header and a length
constexpr int MOTION_FILE_TABLE = 160;   // extra-motion file table entries
constexpr uint16_t MOTION_ENDED = 32767;  // play counter on an end or wrap

struct MotionBank {
    float baseFrameStep;  // frame advance per update at normal speed, >= 1.0
    const void* moveTable[MOTION_DATA_IDS];  // per-motion data (second table)
    const MotionHeader* headers[MOTION_HEADER_IDS];
    int32_t frameCount[MOTION_HEADER_IDS];  // lengths in frames
    const FileId* fileTable;                // 160 entries, null until set
};
extern MotionBank* sysMotionBankPtr;  // the bank in use
// The bank's frame advance per update; 1.0 when there is no bank or it left
// the step unset, so the frames-to-steps conversions never divide by zero.
inline float sysMotionBaseStep() {
    return sysMotionBankPtr && sysMotionBankPtr->baseFrameStep > 0.0f ? sysMotionBankPtr->baseFrameStep : 1.0f;
}

struct MotionCtrl {
    EngineObject* object;
    const MotionHeader* header;
    uint32_t look[8];  // the person-model pass's words (attention mode, target)
    float speed;
    uint8_t active;  // the owner takes part
    uint8_t mirror;  // half-cycle side last given to sysMotionSwitchSide
    MotionId motionId;
    uint16_t playCount;  // steps since the start; MOTION_ENDED on an end or wrap
    float frame;
    MotionId blendSrcId;
    float blendSrcFrame;
    uint16_t blendSrcWord;
    uint8_t blendSrcByte;
    float blendWeight;  // share of the current motion, 0..1
    uint8_t blendFrames;  // 0: no blend
    uint8_t blendRuns;    // the frame advances while blending
    uint8_t poseBlend;
    uint8_t poseFlag;
    uint8_t changed;
    uint8_t startFlag;  // a blend was started; cleared by the next advance
    uint8_t modelFlag;  // a byte of the model record the controller plays on; tested for zero only
    MotionId shownId;
    float shownFrame;
    uint16_t shownWord;
    uint8_t shownByte;
    uint8_t poseToggled;
    uint8_t foot;  // the kicking foot of a set piece (the preferred-foot bit)
};

// Bank.
void sysMotionBankReset();  // an empty bank: base step 1.0, no headers (tests, match set-up)
const MotionHeader* sysMotionGetHeader(int id);
const void* sysMotionGetData(int id);
int32_t sysMotionLength(int id);
int sysMotionSectionStart(int id);
int sysMotionSectionEnd(int id);
int sysMotionSectionLength(int id);
int sysMotionIsCycle(int id);  // one of the 43 locomotion cycles
void sysMotionBankSetFileTable(const FileId* table);
FileId sysMotionBankFileId(int i);
int sysMotionBankFindFile(FileId id);  // 160 when absent
extern const FileId* const sysMotionExtraFileTable;  // 160 ids, installed by the match set-up
// Header entered for a motion a file leaves empty: the resident motion
// file's default once it is loaded, a built-in standing header before.
void sysMotionSetDefaultHeader(const MotionHeader* header);
const MotionHeader* sysMotionDefaultHeader();
// Enters a relocated motion-file payload of size bytes at firstId + i; the
// lengths are the track lengths x the frame-time scale + 0.5. Returns the
// number of motions entered; 0 (nothing entered) for a payload that is not a
// motion file. Malformed headers or tracks enter the default header.
int sysMotionBankEnter(const void* payload, uint32_t size, uint32_t firstId);
// Clears every header, length and data entry that points into the block (a
// slot's block about to be released or reused).
void sysMotionBankForget(const void* block, uint32_t size);

// Starting.
void sysMotionInit(MotionCtrl* c, EngineObject* object);
void sysMotionStart(MotionCtrl* c, int id, uint8_t start);
void sysMotionStartAtFrame(MotionCtrl* c, int id, float frame);
float sysMotionStartAtPos(MotionCtrl* c, int id, int pos);
float sysMotionStartChained(MotionCtrl* c, int id, int pos);
float sysMotionStartAtWholePos(MotionCtrl* c, int id, int pos);
void sysMotionChainNext(MotionCtrl* c);
void sysMotionChainNextBlend(MotionCtrl* c);
void sysMotionSwitchKeepPhase(MotionCtrl* c, int id, float frame);
void sysMotionSwitchSide(MotionCtrl* c, int id, uint8_t side);
void sysMotionSwitchBlend(MotionCtrl* c, int id, float frame);

// Per update.
void sysMotionStep(MotionCtrl* c);
void sysMotionSetSpeedPct(MotionCtrl* c, int pct);

// Blending.
void sysMotionBlendTo(MotionCtrl* c, int id, float start, int frames);
void sysMotionBlendToPose(MotionCtrl* c, int id, float start, int frames);
void sysMotionBlendFromPose(MotionCtrl* c, int frames);
void sysMotionBlendDone(MotionCtrl* c);

// Tests (0 or 1).
int sysMotionIsAtFrame(const MotionCtrl* c, float f);
int sysMotionIsAtPos(const MotionCtrl* c, int pos);
int sysMotionAtEventFrame(const MotionCtrl* c);
int sysMotionEnded(const MotionCtrl* c);
void sysMotionKeepInLoop(MotionCtrl* c);

// Queries.
int sysMotionGetPos(const MotionCtrl* c);
int sysMotionPosToFrame(int id, int pos, int whole);

// World point of one or two motion frame points (the contact lookups).
struct MotionPointQuery {
    const EngineObject* object;  // gives the position and the body node scale
    MotionId motionId;
    uint8_t mirror;
    float frame;
    uint16_t facing;
    uint8_t bodyNode;
    uint8_t pointCount;  // 1 or 2
    const int16_t* points[2];  // three i16 each
};
void sysMotionPointToWorld(float out[3], const MotionPointQuery* q);

// The controller's motion posed on a skeleton's track, the controller left
// untouched (the joint queries of the match logic pose on demand): the
// track's nodes posed from the motion's clip for the rest pose (blended from
// its blend source while a blend runs, mirrored by the track's own mirror),
// world data and matrices built.
void sysMotionPoseTrack(const MotionCtrl* c, AnimTrack* track, const TrackClipRest* rest);
// As sysMotionPoseTrack; then the shown pose is this one and the
// once-per-shown-frame flags (changed, pose toggled) are cleared.
void sysMotionPoseNodes(MotionCtrl* c, AnimTrack* track, const TrackClipRest* rest);
