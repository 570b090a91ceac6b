/*
 * Creates and frees prop models and runs the one animation player in each record. Both play calls
 * check their data and then go through start, which resets the player; scrPropAnimStep advances
 * it, and the last two functions read its frame. A play call that finds no usable data leaves the
 * running animation as it was. The player keeps a pointer to the motion header, so the data behind
 * it must outlive the animation.
 */
#include "match/scenes/framework/props.h"

#include <cmath>
#include <cstring>

#include "match/scenes/framerate.h"
#include "match/scenes/framework/resources.h"
#include "render/track.h"
#include "runtime/trackclip.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"

namespace {

constexpr int kAnimSlot = 2;
constexpr float kFramesPerSecond = 60.0f;  // a track's seconds in motion frames

void start(ScenePropRecord* prop, const MotionHeader* h, float endFrame, float frame) {
    ScenePropAnim& a = prop->anim;
    a.header = h;
    a.active = 1;
    a.ended = 0;
    a.frame = frame;
    a.speed = scrBaseFrameStep();
    a.endFrame = endFrame;
    // Comes last because the model's tracks take the speed set above.
    if (prop->model) objModelStartTracks(prop->model, h, a.speed);
}

}  // namespace

ObjModel* scrBuildDescriptorModel(const ScenePropModelDesc* desc) {
    if (!desc) return nullptr;
    ObjModel* m = objModelCreate(desc->skeletons, desc->parts, desc->skinned, desc->meshes, desc->shadows);
    if (!m) return nullptr;
    for (int i = 0; i < desc->parts && desc->partFiles; i++)
        if (desc->partFiles[i]) objModelAttachPart(m, i, desc->partFiles[i]);
    // Keeps the new model hidden until its first placement or step switches it on.
    m->drawn = 0;
    return m;
}

// Pointers are cleared as they are freed, so a second call does nothing. Kind, matrix and
// stepCount stay; a caller reusing the record has to reset them.
void scrPropFree(ScenePropRecord* prop) {
    if (!prop) return;
    if (prop->model) {
        objModelFree(prop->model);  // unlinks it from its draw list too
        prop->model = nullptr;
    }
    if (prop->colours) {
        memFree(prop->colours);
        prop->colours = nullptr;
    }
    prop->anim = ScenePropAnim{};
}

void scrPropSetNode(ScenePropRecord* prop, uint32_t value) {
    ObjModel* m = prop ? prop->model : nullptr;
    if (!m) return;
    for (int i = 0; i < m->partCount; i++) {
        const ObjPart& part = m->parts[i];
        if (!part.file || !part.inst) continue;
        for (uint32_t n = 0; n < part.inst->nodeCount; n++) objModelPartSetValueAB(m, i, int(n), value);
    }
}

void scrPropPlaySlotAnim(ScenePropRecord* prop, int index, float frame) {
    if (!prop || index < 0 || index >= SCENE_RES_ENTRIES) return;
    const SceneResourceSlot& s = SceneResourceSlots[kAnimSlot];
    auto* e = static_cast<const uint8_t*>(s.entries[index]);
    if (!e || !s.data || e < s.data) return;
    // The entry is a motion header with its track, both inside the block.
    const uint64_t at = uint64_t(e - s.data);
    if (at + sizeof(MotionHeader) > s.size) return;
    MotionHeader h;
    std::memcpy(&h, e, sizeof h);
    // The track must start on a multiple of four and its header must end inside the block; these
    // offsets come from loaded data.
    if (h.trackOffset % 4 || at + h.trackOffset + sizeof(MotionTrack) > s.size) return;
    const float seconds = trackClipLength(e + h.trackOffset);
    // A length that is not a number would make every comparison with the end frame false, so the
    // animation would not end.
    if (!std::isfinite(seconds) || seconds < 0.0f) return;
    // A track of 2.5 seconds ends at frame 150.
    start(prop, reinterpret_cast<const MotionHeader*>(e), seconds * kFramesPerSecond, frame);
    prop->motion = -1;
}

void scrPropPlayMotion(ScenePropRecord* prop, int motionId, float frame) {
    if (!prop) return;
    const MotionHeader* h = sysMotionGetHeader(motionId);
    if (!h) return;
    start(prop, h, float(sysMotionLength(motionId)), frame);
    prop->motion = int16_t(motionId);
}

void scrPropAnimStep(ScenePropRecord* prop, int mode) {
    ScenePropAnim& a = prop->anim;
    if (!a.active) return;
    a.frame += a.speed;
    // The overshoot is dropped: at end frame 150, a step from 149.5 to 150.5 gives 0 in mode 1 and
    // 150 otherwise. The player stays active after its end.
    if (a.frame >= a.endFrame) a.frame = mode == 1 ? 0.0f : a.endFrame;
    a.ended = a.header && a.frame >= a.endFrame ? 1 : 0;
}

void scrPropSetAnimSpeed(ScenePropRecord* prop, float speed) {
    if (prop->anim.active) prop->anim.speed = speed;
}

// Frame 0 also counts as ended, so this returns 1 for an animation started at 0 until its first
// step.
int scrPropAnimEnded(const ScenePropRecord* prop) {
    const ScenePropAnim& a = prop->anim;
    if (a.frame == 0.0f || !a.header) return 1;
    return a.frame >= a.endFrame ? 1 : 0;
}

// Half a step either way lets a frame be found though steps pass over it: at speed 1, frame 140
// matches from 139.5 to 140.5.
int scrPropAnimAt(const ScenePropRecord* prop, float frame) {
    const ScenePropAnim& a = prop->anim;
    return std::fabs(frame - a.frame) <= std::fabs(a.speed) * 0.5f ? 1 : 0;
}
