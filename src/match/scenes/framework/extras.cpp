/*
 * Moves display objects through scene motions by dead reckoning, and loads the data that figures
 * share. An extra actor is begun, given a motion and then stepped: each step advances the frame,
 * turns the facing by a table row, reads direction and speed from the motion data, and poses the
 * object. The figure half works on two shared buffers, which file completions fill and replace;
 * their readers get null until a delivery arrives.
 */
#include "match/scenes/framework/extras.h"

#include <cmath>
#include <cstring>

#include "match/core/match.h"
#include "match/core/random.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/alias.h"
#include "match/scenes/framework/resources.h"
#include "match/teamai/environment.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "render/track.h"

namespace {

ExtraSceneActor gExtras[SCENE_EXTRA_ACTORS];

void* gFigureScene;  // the scene file the figures share
void* gFigureKit;    // the one kit buffer

bool inPool(int n) { return n >= 0 && n < SCENE_EXTRA_ACTORS; }

EngineObject* findObject(int index) {
    for (EngineObject* o = objListHead(); o; o = o->next)
        if (o->index == index) return o;
    return nullptr;
}

// A fixed turn of the facing over the frames [start, end).
struct Turn {
    int16_t degrees;
    uint16_t start, end;
};
// What a motion of an alias set does under the extra actors' step.
struct ExtraMotionRow {
    uint16_t firstSet, lastSet;
    uint16_t firstMotion, lastMotion;
    int32_t speedScale;
    Turn turns[3];
};
// Officials walking on and off, bearers with the stretcher, the winners' walk.
constexpr ExtraMotionRow kRows[] = {
    {1, 6, 1441, 1441, 1536, {{-110, 88, 216}, {125, 240, 328}, {}}},
    {1, 6, 1442, 1442, 1280, {{115, 68, 134}, {-180, 212, 328}, {65, 480, 520}}},
    {7, 7, 1440, 1440, 1280, {{-202, 164, 288}, {}, {}}},
    {8, 9, 1436, 1436, 1280, {{-202, 164, 288}, {}, {}}},
    {10, 10, 1440, 1440, 1792, {{-166, 280, 336}, {}, {}}},
    {11, 12, 1436, 1436, 1792, {{-166, 280, 336}, {}, {}}},
    {16, 16, 1436, 1436, 1280, {{-202, 164, 288}, {}, {}}},
    {16, 16, 1438, 1438, 1792, {{-166, 280, 336}, {}, {}}},
    {71, 71, 1436, 1443, 0, {{}, {}, {}}},
    {142, 142, 1434, 1434, 1792, {{90, 96, 148}, {}, {}}},
};
// Motions 1436 to 1443 of this set have a row with speed scale 0, so they are still posed while
// standing still.
constexpr int kPlaceOnlySet = 71;  // its other motions do not step at all

// Must admit each set named in kRows, since scrExtraActorStep returns here before it looks for a
// row.
bool setSteps(int set) { return (set >= 1 && set <= 12) || set == 16 || set == 71 || set == 142; }

int32_t turnIncrement(const ExtraSceneActor& a, const Turn& t) {
    const int f = int(std::floor(a.frame + 0.5f));
    if (t.degrees == 0 || f < t.start || f >= t.end) return 0;
    // A motion that does not advance never leaves the window: no turn.
    if (a.frameStep <= 0.0f) return 0;
    // Spreads the turn evenly over the window, n being half the number of steps. For -202 degrees
    // over 164 to 288 with both step values at 1.0, n is 62 and inc comes to -296, where 182 is
    // about 65536 / 360. The 124 steps then add -36704, close to -201.6 degrees; the small loss is
    // integer truncation.
    int32_t n = int32_t(float((t.end - t.start) / 2) / a.frameStep / scrBaseFrameStep());
    // A step longer than the half window would otherwise divide by zero below.
    if (n == 0) n = 1;
    const int32_t inc = int32_t(t.degrees) * 1000 / n * 182 / 2000;
    return a.mirror ? -inc : inc;
}

// The movement pair {direction, speed} at the frame rounded down to even.
void movePair(uint16_t motion, float frame, uint8_t* d, uint8_t* s) {
    *d = *s = 0;
    if (!sysMotionBankPtr || motion >= MOTION_DATA_IDS) return;
    const auto* t = static_cast<const uint8_t*>(sysMotionGetData(motion));
    const int frames = motion < MOTION_HEADER_IDS ? sysMotionBankPtr->frameCount[motion] : 0;
    if (!t || frames <= 0) return;
    const int entries = (frames + 1) / 2;
    // One byte pair serves two frames, so frame 7 reads pair 3, bytes 6 and 7. With 101 frames
    // there are 51 pairs, and a frame beyond the end stays on pair 50.
    int e = frame > 0.0f ? int(frame) / 2 : 0;
    if (e >= entries) e = entries - 1;
    *d = t[2 * e];
    *s = t[2 * e + 1];
}

void posePlayer(ExtraSceneActor& a) {
    EngineObject* o = a.object;
    o->position[0] = a.x;
    o->position[2] = a.z;
    o->facing = a.facing;
    const MotionHeader* h = sysMotionGetHeader(a.motion);
    if (o->model && h) {
        objModelStartTracks(o->model, h, a.frameStep);
        const int count = o->model->skeletonCount;
        for (int i = 0; i < count && o->model->skeletons; i++) {
            if (AnimTrack* t = objSkeletonTrack(&o->model->skeletons[i])) t->time = a.frame;
        }
    }
    objRequestRefresh(o);
}

void completion(FileDone* done) {
    void** target;
    std::memcpy(&target, done->caller, sizeof target);
    // A failed load leaves the earlier buffer in place. On success the old one is freed first,
    // because the global owns what it points to.
    if (done->error != FILE_OK || !done->data) return;
    memFreeIfSet(*target);
    *target = done->data;
}

void requestInto(FileId id, void** target) {
    if (!id) return;
    fileRequest(id, completion, &target, sizeof target, nullptr);
}

}  // namespace

EngineObject* scrExtraActorBegin(int n) {
    if (!inPool(n)) return nullptr;
    ExtraSceneActor& a = gExtras[n];
    a = ExtraSceneActor{};
    a.active = 1;
    a.object = findObject(SCENE_EXTRA_OBJECT_FIRST + n);
    return a.object;
}

void scrExtraActorEnd(int n) {
    if (inPool(n)) gExtras[n].active = 0;
}

ExtraSceneActor* scrExtraActor(int n) { return inPool(n) ? &gExtras[n] : nullptr; }

void scrExtraActorSetMotion(ExtraSceneActor* a, uint16_t motion, float startFrame) {
    if (!a) return;
    a->motion = motion;
    a->frame = startFrame;
    a->frameStep = scrBaseFrameStep();
    // Mirroring is switched off here, so a caller that wants it must set it after this call.
    a->mirror = 0;
}

void scrExtraActorStep(ExtraSceneActor* a) {
    if (!a || !a->object || !a->active) return;
    a->frame += a->frameStep;
    const int set = scrAliasSet();
    if (!setSteps(set)) return;
    const ExtraMotionRow* row = nullptr;
    for (const ExtraMotionRow& r : kRows)
        if (set >= r.firstSet && set <= r.lastSet && a->motion >= r.firstMotion && a->motion <= r.lastMotion) row = &r;
    if (!row && set == kPlaceOnlySet) return;
    if (row) {
        // Without a row the record keeps its previous speedScale, which scrExtraActorSetMotion
        // does not reset either.
        a->speedScale = row->speedScale;
        for (const Turn& t : row->turns) a->facing = uint16_t(a->facing + turnIncrement(*a, t));
    }
    uint8_t d, s;
    movePair(a->motion, a->frame, &d, &s);
    // The direction byte counts 256ths of a full turn, so 64 adds a quarter turn to the facing, or
    // takes it away when mirrored. The sum wraps in 16 bits.
    a->moveDirection = a->mirror ? uint16_t(a->facing + 65536 - d * 256) : uint16_t(a->facing + d * 256);
    // A speed byte of 128 with scale 1280 gives 640.
    a->speed = a->speedScale * s / 256;
    if (a->speed != 0) {
        // The fallback keeps the divisions below from dividing by zero while no frame rate factor
        // is set.
        const float factor = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
        a->velX = float(mtCosMul(a->moveDirection, a->speed)) / factor;
        a->velZ = float(mtNegSinMul(a->moveDirection, a->speed)) / factor;
        a->x += a->velX;
        a->z += a->velZ;
    } else {
        a->velX = a->velZ = 0.0f;
    }
    posePlayer(*a);
}

void scrExtraActorsReset() {
    for (ExtraSceneActor& a : gExtras) a = ExtraSceneActor{};
}

void scrFigureSetup(EngineObject* obj, uint32_t kind, const uint8_t record[OBJ_PARAM_BYTES]) {
    if (!obj || !record) return;
    obj->type = kind;
    objSetParams(obj, record);
    objApplyParams(obj);
    if (kind != 3) {
        objRebindTexB(obj);
        objRebindTexA(obj);
    }
    objRebindModelFile(obj);
}

void scrFigureRequestSceneFile(uint32_t number) {
    if (number == 0) return;
    requestInto(scrSceneFile(number), &gFigureScene);
}

void scrFigureRequestKit(uint32_t kind, const uint8_t* record, uint32_t recordSize) {
    constexpr uint32_t kKitByte = 49;  // its low two bits pick one of four kit files
    // Only kind 20 is varied: a byte value of 6 leaves 2, so file 22 is requested. A record too
    // short to hold the byte keeps 20.
    if (kind == 20 && record && recordSize > kKitByte) kind += record[kKitByte] & 3u;
    requestInto(scrSceneFile(kind), &gFigureKit);
}

void scrFigureUpdate(EngineObject* obj) {
    if (!obj) return;
    objSetup(obj);
    objCallUpdate(obj);
    if (obj->state != 2) objSetLodFixed(obj, 1);
}

void scrFigureDestroy(EngineObject* obj, int flag) {
    if (!obj) return;
    if (obj->state == 3) {
        memFreeIfSet(gFigureKit);
        // The kit buffer is shared, so scrFigureKitData gives null from here on. Clearing the
        // pointer also stops the next completion from freeing the same block twice.
        gFigureKit = nullptr;
    }
    if (obj->state != 2 && obj->state != 3) objUnbindAll(obj, flag);
    objDestroy(obj);
}

const void* scrFigureSceneData() { return gFigureScene; }
const void* scrFigureKitData() { return gFigureKit; }

// Nothing is freed here: the old blocks went with their heap, and a null pointer keeps a later
// completion from freeing them.
void scrFigureDataReset() { gFigureScene = gFigureKit = nullptr; }

void scrModelNodeShow(EngineObject* obj, int node, int on) {
    if (obj && obj->model) objModelSetNodeFlag(obj->model, node, on ? 1 : 0);
}
