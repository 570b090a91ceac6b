// The replay recorder: one ring frame per logic step, read from the live
// persons and ball, with the frame before it rewritten as the difference to
// the new one. Recording only reads the match; the controllers' one-shot
// flags are left for their own next advance to clear.
#include "match/camera/replay/recorder.h"

#include <cmath>
#include <cstring>

#include "match/camera/camera.h"
#include "match/camera/replay/cursor.h"
#include "match/camera/replay/replay.h"
#include "match/camera/replay/replaydirector.h"
#include "match/core/ball.h"
#include "match/core/frame.h"
#include "match/core/goal.h"
#include "match/core/highlight.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/rewind.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/resslot.h"

ReplayCursor rpCursor;
ReplayRing rpRing;
uint8_t rpShowing;
float rpSavedPositions[MT_PERSONS + 1][3];

namespace {

constexpr uint16_t kFrames = RP_RING_FRAMES;
constexpr int16_t kAbsentZ = 8729;        // an absent person stands on the touch line's z
constexpr uint32_t kAbsentMotion = 274;   // the standing motion an absent person is written with
constexpr uint32_t kMotionIdMask = 0x7ff;
constexpr uint32_t kSrcMirrorBit = 1u << 11;
constexpr uint32_t kFlagByteBit = 1u << 12;
constexpr int kSrcIdShift = 13;
constexpr uint32_t kKeptBits = 0xff000000u;  // bits 24..31 are not the recorder's
constexpr uint8_t kBlendModeMask = 3;
constexpr uint8_t kMirrorFlag = 4, kBlendingFlag = 8, kBlendStartedFlag = 16;
constexpr float kQuatScale = 32768.0f;
constexpr uint16_t kGameMode10 = 10;  // the mode that plays no replays
constexpr int kExtraSlotA = 4, kExtraSlotB = 5;
// Both net values 0 (region 0 + 1, no faces): the state before anything happened.
constexpr uint8_t kNetAtRest = 1;

uint16_t before(uint16_t f) { return f == 0 ? kFrames - 1 : uint16_t(f - 1); }

// Rewrites the previous frame's position as its difference to the new one
// in sixteenths; a jump the 16 bits cannot hold stays absolute, marked a cut.
void codePrevious(int16_t* prev, uint8_t* prevCut, const float now[3], float saved[3]) {
    if (prev[0] != RP_EMPTY_X) {
        int32_t d[3];
        bool fits = true;
        for (int a = 0; a < 3; a++) {
            d[a] = int32_t((saved[a] - now[a]) * 16.0f);
            fits = fits && rpFitsDifference(d[a]);
        }
        if (fits) {
            for (int a = 0; a < 3; a++) prev[a] = int16_t(d[a]);
            *prevCut = 0;
        } else {
            *prevCut = RP_CUT;  // it holds its own truncated position already
        }
    }
    std::memcpy(saved, now, sizeof(float) * 3);
}

uint16_t bankIndex(int slot) { return uint16_t(sysMotionBankFindFile(resGetLoadedFileId(slot))); }

void recordPerson(ReplayFrame& fr, ReplayFrame& pf, int i) {
    ReplayPersonEntry& e = fr.persons[i];
    const PersonRecord& per = mtPersons[i];
    const MotionCtrl* c = per.motion;
    if (!c || !c->active) {
        e.x = RP_EMPTY_X;
        e.z = kAbsentZ;
        e.motionWord = (e.motionWord & ~kMotionIdMask) | kAbsentMotion;
        return;
    }
    const bool blending = c->blendFrames != 0;
    uint8_t flags = uint8_t(c->blendRuns & kBlendModeMask);
    if (c->mirror) flags |= kMirrorFlag;
    if (blending) flags |= kBlendingFlag;
    if (c->startFlag) flags |= kBlendStartedFlag;
    e.flags = flags;
    e.blendW = blending ? uint8_t(int32_t(c->blendWeight * 255.0f)) : 1;
    e.frame = c->frame;
    e.facing = per.facing;
    for (int a = 0; a < 3; a++) (&e.x)[a] = int16_t(int32_t(per.pos[a]));
    e.cut = 0;
    codePrevious(&pf.persons[i].x, &pf.persons[i].cut, per.pos, rpSavedPositions[i]);
    e.cueByte = 0;  // the controller keeps no cue byte
    uint32_t w = (e.motionWord & kKeptBits) | (c->motionId & kMotionIdMask) |
                 uint32_t(c->blendSrcId & kMotionIdMask) << kSrcIdShift;
    if (c->blendSrcByte) w |= kSrcMirrorBit;
    if (c->modelFlag >= 1 && c->modelFlag <= 127) w |= kFlagByteBit;
    e.motionWord = w;
    e.srcFrame = c->blendSrcFrame;
    e.aux = c->blendSrcWord;
}

void recordBall(ReplayFrame& fr, ReplayFrame& pf) {
    for (int a = 0; a < 3; a++) (&fr.ballX)[a] = int16_t(int32_t(mtBall->pos[a]));
    fr.ballCut = 0;
    codePrevious(&pf.ballX, &pf.ballCut, mtBall->pos, rpSavedPositions[MT_PERSONS]);
    fr.ballTouch = uint8_t(mtBall->touchKind);
    if (const ObjModel* m = mtBall->model)
        for (int a = 0; a < 4; a++) fr.ballQuat[a] = rpCodeQuatPart(m->quat[a]);
}

}  // namespace

int16_t rpCodeQuatPart(float q) {
    // 1.0 gives 32768, which the 16 bits wrap to -32768.
    return int16_t(uint16_t(uint32_t(int32_t(q * kQuatScale))));
}

bool rpFitsDifference(int32_t d) { return d >= INT16_MIN && d <= INT16_MAX; }

void rpRecordFrame() {
    hlStep(0);
    const uint16_t f = uint16_t(rpCursor.frame % kFrames);
    const uint16_t p = before(f);
    ReplayFrame& fr = rpRing.frames[f];
    ReplayFrame& pf = rpRing.frames[p];
    rpCursor.lastWritten = f;
    rpRing.frames[0].netByte = kNetAtRest;
    for (int i = 0; i < MT_PERSONS; i++) recordPerson(fr, pf, i);
    fr.bankA = bankIndex(kExtraSlotA);
    fr.bankB = bankIndex(kExtraSlotB);
    recordBall(fr, pf);
    uint8_t* next = f == kFrames - 1 ? rpRing.spare : &rpRing.frames[f + 1].netByte;
    next[0] = mtGoal.packedState;
    rpRecordPlayState();
    rpCursor.frame = uint16_t((f + 1) % kFrames);
    // Mode five's long-record sampler has its turn in the recorder's step.
    rwSnapshotStep();
}

void rpResetRing() {
    if (mtGameModeWord == kGameMode10) return;
    for (ReplayFrame& fr : rpRing.frames) {
        fr.ballX = RP_EMPTY_X;
        fr.ballCut = 0;
        fr.bankA = fr.bankB = 0;
        for (ReplayPersonEntry& e : fr.persons) {
            e.motionWord = (e.motionWord & ~(kMotionIdMask | kMotionIdMask << kSrcIdShift)) | kAbsentMotion |
                           kAbsentMotion << kSrcIdShift;
            e.frame = e.srcFrame = 0.0f;
            e.cut = 0;
        }
    }
    rpCursor.frame = 0;
    rpCursor.lastWritten = 0;
    mtReplayRecording = 0;
    const uint16_t window[5] = {kFrames - 2, kFrames - 1, 0, 1, 2};
    std::memcpy(rpCursor.window, window, sizeof window);
    hlResetDetector();
}

uint16_t rpReplayWriteFrame() { return uint16_t(rpCursor.frame % kFrames); }

int rpReplaySnapBlocks(MtSnapBlock out[1]) {
    out[0] = {&rpCursor, sizeof rpCursor};
    return 1;
}

int rpHasLastFrame() { return rpHasPreviousFrame(); }

// The net follows a replay at the pace the cursor moved this step: 8 eighths
// is normal speed, 0 frozen, below 0 backwards.
int32_t recGetReplayTime() { return rpShowing ? rpStepDistance() : 8; }

uint8_t rpReplayNetByte() {
    const ReplayCursor& c = rpCursor;
    const uint16_t f = uint16_t(c.frame % kFrames);
    const bool inRange = c.oldest <= c.newest ? (f >= c.oldest && f <= c.newest) : (f <= c.newest || f >= c.oldest);
    if (!rpShowing || !inRange) return kNetAtRest;
    return f == kFrames - 1 ? rpRing.spare[0] : rpRing.frames[f + 1].netByte;
}
