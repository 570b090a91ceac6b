/*
 * Builds prop records from descriptor lists, then places and animates them, either in the shared
 * ScenePropList or in a list the caller passes. A load runs one state per call through the global
 * ScenePropLoadState and ends in scrPropsBuild, which fills the records. After that scrPropStep or
 * scrPropPlace turns a position, a person or an extra actor into a matrix that goes to the record
 * and from there to its model. The first such call on a record, told by a stepCount of 0, also
 * switches the model on. On unloading, the props are freed before the resource slots are released.
 */
#include "match/scenes/framework/proplists.h"

#include <cmath>
#include <cstring>

#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/scenes/camera/crowdfx.h"
#include "match/scenes/camera/propcreate.h"
#include "match/scenes/framerate.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/extras.h"
#include "match/scenes/framework/resources.h"
#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/mathlib.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "runtime/objdraw.h"
#include "runtime/object.h"
#include "runtime/objmodel.h"

ScenePropRecord ScenePropList[SCENE_PROPS];
uint8_t ScenePropLoadState;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kModelUnit = 0.2f;  // pitch units to model units
constexpr int kStandardHeight = 183;  // the model's own stature in cm
constexpr uint16_t kFigureLoopMotion = 1284;

// Brings an angle into the range above -pi up to pi: 3pi/2 is 0.75 of a turn, more than half, so
// it becomes -0.25 or -pi/2. Floor carries negative angles into 0..1 first, which a cast would
// not.
float wrapAngle(float v) {
    float t = v / kTwoPi;
    t -= std::floor(t);
    if (t > 0.5f) t -= 1.0f;
    return t * kTwoPi;
}

// Row-vector rotations about the x, vertical and z axes.
void rotate(float m[16], int axis, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    float r[16];
    std::memcpy(r, sysIdentityMatrix, sizeof r);
    if (axis == 0) {
        r[5] = c, r[6] = s, r[9] = -s, r[10] = c;
    } else if (axis == 1) {
        r[0] = c, r[2] = -s, r[8] = s, r[10] = c;
    } else {
        r[0] = c, r[1] = s, r[4] = -s, r[5] = c;
    }
    objMatrixMul(m, r, m);
}

// The model holds its own copy of the placement, so a change to prop->matrix shows only after this
// runs. The angles are stored as passed in, not wrapped as they are for the matrix.
void handToModel(ScenePropRecord* prop, float rx, float ry, float rz) {
    ObjModel* m = prop->model;
    if (!m) return;
    std::memcpy(m->world, prop->matrix, sizeof m->world);
    m->pos[0] = prop->matrix[12];
    m->pos[1] = prop->matrix[13];
    m->pos[2] = prop->matrix[14];
    m->pos[3] = 1.0f;
    m->rot[0] = rx, m->rot[1] = ry, m->rot[2] = rz;
}

// From the model's base matrix: about x, then z, then the vertical axis.
void buildMatrix(ScenePropRecord* prop, float rx, float ry, float rz) {
    float m[16];
    // Starting from the base matrix at each placement keeps rotations from piling up from step to
    // step.
    std::memcpy(m, prop->model ? prop->model->base : sysIdentityMatrix, sizeof m);
    if (rx != 0.0f) rotate(m, 0, wrapAngle(rx));
    if (rz != 0.0f) rotate(m, 2, wrapAngle(rz));
    if (ry != 0.0f) rotate(m, 1, wrapAngle(ry));
    std::memcpy(prop->matrix, m, sizeof m);
}

void place(ScenePropRecord* prop, float rx, float ry, float rz, float x, float y, float z) {
    buildMatrix(prop, rx, ry, rz);
    prop->matrix[12] = x;
    prop->matrix[13] = y;
    prop->matrix[14] = z;
    prop->matrix[15] = 1.0f;
    handToModel(prop, rx, ry, rz);
}

void switchOn(ScenePropRecord* prop, int on) {
    if (prop->model) prop->model->drawn = uint8_t(on ? 1 : 0);
}

// A turn has 65536 steps, and a quarter turn is added: 16384 gives pi/2 + pi/2 = pi. The callers
// subtract the result from the prop's own angle.
float personFacing(uint16_t facing) { return float(facing) * kTwoPi / 65536.0f + kPi / 2.0f; }

// What a prop follows: a person of the match or an extra actor.
struct Reference {
    bool active = false, visible = false, person = false;
    float frame = 0.0f, speed = 1.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    uint16_t facing = 0;
    uint8_t mirror = 0;
    uint8_t height = kStandardHeight;
    const float* nodes = nullptr;  // four values per node
};

Reference reference(uint8_t ref) {
    Reference r;
    const EngineObject* o = nullptr;
    // Numbers below 23 pick a person and the rest an extra actor, so 25 is actor 2.
    // SCENE_PROP_NO_REF would land among the actors too, which is why scrPropStep rules it out
    // before calling.
    if (ref < SCENE_PROP_REF_EXTRA) {
        const PersonRecord& p = mtPersons[ref];
        const MotionCtrl* m = p.motion;
        r.person = true;
        r.active = m && m->active;
        r.frame = m ? m->frame : 0.0f;
        r.speed = m ? m->speed : 0.0f;
        r.mirror = m ? m->mirror : 0;
        r.x = p.pos[0], r.y = p.pos[1], r.z = p.pos[2];
        r.facing = p.facing;
        o = m ? m->object : nullptr;
    } else {
        const ExtraSceneActor* a = scrExtraActor(ref - SCENE_PROP_REF_EXTRA);
        if (!a) return r;
        r.active = a->active && a->object;
        r.frame = a->frame;
        r.speed = a->frameStep;
        r.x = a->x, r.z = a->z;
        r.facing = a->facing;
        o = a->object;
    }
    r.visible = o && o->visible;
    if (o) {
        r.height = o->params[OBJP_HEIGHT];
        if (o->model) r.nodes = o->model->nodeScales;
    }
    return r;
}

// Part i of the prop takes the four values of the reference's node map[i].
void copyNodes(ScenePropRecord* prop, const Reference& r, const uint8_t* map) {
    ObjModel* m = prop->model;
    if (!m || !m->nodeScales || !r.nodes) return;
    const int parts = m->partCount < int(OBJ_MODEL_SCALED_NODES) ? m->partCount : int(OBJ_MODEL_SCALED_NODES);
    for (int i = 0; i < parts; i++) {
        // Each kind's own map is the identity until the prop types carry one.
        const uint8_t n = map ? map[i] : uint8_t(i);
        float* out = m->nodeScales + 4 * i;
        // A number past the array is treated like 255: three values of 0.125, and the fourth taken
        // from the reference's node 0.
        if (n == 255 || n >= OBJ_MODEL_SCALED_NODES) {
            out[0] = out[1] = out[2] = 0.125f;
            out[3] = r.nodes[3];
        } else {
            std::memcpy(out, r.nodes + 4 * n, 4 * sizeof(float));
        }
    }
}

// At a scale of 0.5, frame 140 becomes 280. A scale of zero or less leaves the value as it is.
float frameTimeDiv(float x) {
    const float s = sysFrameTimeScale();
    return s > 0.0f ? x / s : x;
}

void buildRow(int count, uint8_t kind, uint32_t param, const uint8_t* slots, float scale) {
    scrPropsFreeAll();
    ScenePropDesc d[SCENE_PROPS + 1] = {};
    for (int i = 0; i < count; i++) d[i] = {slots ? slots[i] : uint8_t(0), kind, param, {0, 0}, {scale, scale, scale, 1.0f}};
    scrPropsBuildDefault(d);
}

}  // namespace

int scrPropDescCount(const ScenePropDesc* descs) {
    int n = 0;
    while (descs && n < SCENE_PROPS && descs[n].kind != 0) n++;
    return n;
}

void scrPropsBuild(ScenePropRecord* list, const ScenePropDesc* descs) {
    // Props are numbered within their kind in list order: kinds 9, 4, 9, 9 get 0, 0, 1, 2. Once
    // the table holds 16 kinds, props of a further kind are all numbered 0.
    uint8_t kinds[SCENE_PROP_KINDS] = {};
    uint8_t counts[SCENE_PROP_KINDS] = {};
    int used = 0;
    const int n = scrPropDescCount(descs);
    for (int i = 0; i < n; i++) {
        const ScenePropDesc& d = descs[i];
        int k = 0;
        while (k < used && kinds[k] != d.kind) k++;
        uint8_t number = 0;
        if (k < used) {
            number = counts[k]++;
        } else if (used < SCENE_PROP_KINDS) {
            kinds[used] = d.kind;
            counts[used++] = 1;
        }
        list[i].number = number;
        scrPropCreate(&list[i], d.modelSlot, d.kind, d.param, d.vector);
        list[i].number = number;
    }
}

void scrPropsBuildDefault(const ScenePropDesc* descs) { scrPropsBuild(ScenePropList, descs); }

// The state is shared by all lists, so two loads cannot run side by side. A null scene goes
// through the same states but loads and builds nothing. The call that returns 1 also sets the
// state back to 0, so a further call would start the load again.
int scrPropsLoadStep(ScenePropRecord* list, const ScenePropScene* scene, int releaseAnimSets) {
    switch (ScenePropLoadState) {
    case 0: {
        scrSlotReleaseTextureSets();
        if (releaseAnimSets) scrSlotReleaseAnimSets();
        const FileId id = scene ? scrSceneFile(scene->sceneFile) : 0;
        if (id) scrSlotLoad(id, 0);
        ScenePropLoadState = 1;
        return 0;
    }
    case 1:
        // Holds here until the file queues are idle, because the next state creates props from
        // what was loaded.
        if (fileQueuesIdle()) ScenePropLoadState = 2;
        return 0;
    case 2:
        if (scene) scrPropsBuild(list, scene->props);
        ScenePropLoadState = 3;
        return 0;
    default:
        ScenePropLoadState = 0;
        return 1;
    }
}

int scrPropsCreate(ScenePropRecord* list, const ScenePropScene* scene) { return scrPropsLoadStep(list, scene, 1); }
uint8_t scrPropsLoadState() { return ScenePropLoadState; }
void scrPropsLoadReset() { ScenePropLoadState = 0; }

void scrPropsFree(ScenePropRecord* list, const ScenePropDesc* descs) {
    const int n = scrPropDescCount(descs);
    for (int i = 0; i < n; i++) {
        scrPropFree(&list[i]);
        list[i] = ScenePropRecord{};
    }
}

void scrPropsFreeAll() {
    for (ScenePropRecord& p : ScenePropList) {
        scrPropFree(&p);
        p = ScenePropRecord{};
    }
}

void scrPropsListReset() {
    for (ScenePropRecord& p : ScenePropList) p = ScenePropRecord{};
    ScenePropLoadState = 0;
    scrCrowdFxReset();  // the crowd's pool lives in the same heap
}

void scrPropsUnload(ScenePropRecord* list, const ScenePropScene* scene) {
    // Props go before the slots: an animation started by scrPropPlaySlotAnim keeps a header
    // pointer into slot 2's block, and scrPropFree clears it.
    if (scene) scrPropsFree(list, scene->props);
    for (int s = 0; s <= 3; s++) scrSlotRelease(s);
}

void scrPropPlace(ScenePropRecord* prop, const ScenePropPos* pos, const PersonRecord* person, const ScenePropPos* base) {
    if (!prop || !pos) return;
    // Only the first placement switches the model on, so a prop switched off later stays off
    // through further calls here. It also uses up the first-step branch of scrPropStep, the one
    // that starts the slot animation.
    if (prop->stepCount == 0) {
        switchOn(prop, 1);
        prop->stepCount = 1;
    }
    float x = pos->x, y = pos->y, z = pos->z, ry = pos->rotY;
    // A base wins when both are given. The offset is added along fixed axes, not turned with the
    // base or the person: a person at x 50 and an offset of 3 give -10 + 3 = -7.
    if (base) {
        ry = wrapAngle(ry + base->rotY);
        x += base->x, y += base->y, z += base->z;
    } else if (person) {
        ry = wrapAngle(ry - personFacing(person->facing));
        x += -person->pos[0] * kModelUnit;
        y += person->pos[1] * kModelUnit;
        z += person->pos[2] * kModelUnit;
    }
    place(prop, pos->rotX, ry, pos->rotZ, x, y, z);
}

void scrPropPlaceAlt(ScenePropRecord* prop, float rotX, float rotY, float rotZ) {
    if (!prop) return;
    float t[3] = {prop->matrix[12], prop->matrix[13], prop->matrix[14]};
    place(prop, rotX, rotY, rotZ, t[0], t[1], t[2]);
}

void scrPropStep(ScenePropRecord* prop, uint8_t animIndex, uint8_t ref, const uint8_t* nodeMap,
                 const ScenePropPos* pos, float angle, int animMode) {
    if (!prop) return;
    float ry = angle, x = 0.0f, y = 0.0f, z = 0.0f;
    const bool hasRef = ref != SCENE_PROP_NO_REF;
    Reference r;
    float frame = 0.0f;
    if (pos) {
        ry = wrapAngle(angle + pos->rotY);
        x = pos->x, y = pos->y, z = pos->z;
        if (hasRef) {
            r = reference(ref);
            // Someone of 173 cm is 10 below the standard, so y grows by 10 x 2.56 x 0.2 = 5.12; a
            // taller reference lowers it.
            y += float(int(r.height) - kStandardHeight) * -2.56f * kModelUnit;
            // Returning here leaves stepCount alone, so a prop whose reference is not active yet
            // makes its first step once it is.
            if (!r.active) {
                switchOn(prop, 0);
                return;
            }
            switchOn(prop, 1);
            frame = r.frame;
        }
    } else if (hasRef) {
        r = reference(ref);
        ry = wrapAngle(angle - personFacing(r.facing));
        x = -r.x * kModelUnit, y = r.y * kModelUnit, z = r.z * kModelUnit;
        if (r.person) prop->anim.mirror = r.mirror;
        if (!r.active || !r.visible) {
            switchOn(prop, 0);
            return;
        }
        frame = r.frame;
    }
    place(prop, 0.0f, ry, 0.0f, x, y, z);
    // The first step starts the animation on the reference's frame and does not advance it. The
    // speed must follow the start, which puts in the base step, and scrPropSetAnimSpeed ignores an
    // inactive player.
    if (prop->stepCount == 0) {
        switchOn(prop, 1);
        if (animIndex != SCENE_PROP_NO_ANIM) scrPropPlaySlotAnim(prop, animIndex, frame);
        if (hasRef && !pos) {
            scrPropSetAnimSpeed(prop, r.speed);
            copyNodes(prop, r, nodeMap);
        }
        prop->stepCount = 1;
        return;
    }
    // Land the coming animation step on the reference's frame.
    if (frame != 0.0f) prop->anim.frame = frame - prop->anim.speed;
    // With the reference at 42 and a speed of 0.5, the frame was just set to 41.5 and this step
    // brings it to 42. When the frame is 0, as it is without a reference, the player runs on by
    // itself.
    if (animIndex != SCENE_PROP_NO_ANIM) scrPropAnimStep(prop, animMode);
}

int scrPropWaitCue(ScenePropRecord* prop, int16_t cueFrame, int16_t restartFrame, uint32_t count) {
    ScenePropAnim& a = prop->anim;
    const MotionHeader* h = a.header;
    float cue = float(cueFrame), restart = float(restartFrame);
    if (cueFrame < 0) cue = h ? 2.0f * float(h->sectionEnd) : 0.0f;
    if (restartFrame < 0) restart = h ? 2.0f * float(h->sectionStart) : 0.0f;
    cue = frameTimeDiv(cue);
    restart = frameTimeDiv(restart);
    const bool ended = h && a.frame >= a.endFrame;
    // A cue of 0 is not tested, so then only the end frame counts as a pass. That is also the
    // result of a negative cue without a header.
    const bool passed = ended || (cue != 0.0f && scrPropAnimAt(prop, cue));
    if (!passed) return 0;
    // With count 3 the first two passes jump back to the restart frame and return 0; the third
    // clears the counter, leaves the frame alone and returns 1. A count of 0 is not met by the
    // incremented counter, so the animation keeps looping.
    if (++prop->passCount == count) {
        prop->passCount = 0;
        return 1;
    }
    a.frame = restart;
    return 0;
}

// The wide shot's figures: the scene camera creates them in these records
// and its shot step is this one.
void scrPropsStepAll() {
    for (int i = SCENE_FIGURE_PROP_FIRST; i < SCENE_FIGURE_PROP_FIRST + SCENE_FIGURE_PROPS; i++) {
        ScenePropRecord* p = &ScenePropList[i];
        // Mode 0 holds the end frame so that scrPropWaitCue can see it; mode 1 would already have
        // wrapped to 0. An empty record has no active player and no header, and both calls leave
        // it unchanged.
        scrPropAnimStep(p, 0);
        if (p->motion == kFigureLoopMotion) scrPropWaitCue(p, 140, 20, 0);
        else scrPropWaitCue(p, -1, -1, 0);
    }
}

void scrPropsEight(uint32_t param) { buildRow(8, 9, param, nullptr, 1.0f); }

void scrPropsTen(uint32_t param) {
    static constexpr uint8_t kSlots[10] = {0, 1, 0, 1, 1, 0, 1, 0, 1, 1};
    buildRow(10, 10, param, kSlots, 0.390625f);
}

void scrPropsFacePersons() {
    for (int i = 0; i < 10; i++) {
        ScenePropRecord* p = &ScenePropList[i];
        if (!p->param) continue;
        const PersonRecord& q = mtPersons[scrScenePersonIndex((p->param >> 8) & 0xFFu)];
        // Undoes the placement scale to get back to pitch units: a matrix x of -10 becomes 50, and
        // z is multiplied by 5 without the sign change.
        const uint32_t a = mtAngleTo(-p->matrix[12] * 5.0f, p->matrix[14] * 5.0f, q.pos[0], q.pos[2]);
        scrPropPlaceAlt(p, 0.0f, kPi / 2.0f - float(a) * kTwoPi / 65536.0f, kPi);
    }
}

void scrPropsPairRow() {
    for (int k = 0; k < 4; k++) {
        const ScenePropPos front{88.0f * float(k), 2000.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        const ScenePropPos back{88.0f * float(k), 1900.0f, -150.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        // The back row plays the next animation along, 1, 2, 3, 0 against 0, 1, 2, 3 in front. The
        // speed is set after each step because the first step starts the player at the unscaled
        // base step.
        scrPropStep(&ScenePropList[k], uint8_t(k), SCENE_PROP_NO_REF, nullptr, &front, 0.0f, 1);
        scrPropSetAnimSpeed(&ScenePropList[k], frameTimeDiv(scrBaseFrameStep()));
        scrPropStep(&ScenePropList[k + 4], uint8_t((k + 1) % 4), SCENE_PROP_NO_REF, nullptr, &back, 0.0f, 1);
        scrPropSetAnimSpeed(&ScenePropList[k + 4], frameTimeDiv(scrBaseFrameStep()));
    }
}
