/*
 * Culls, places, poses and draws the object models and casts their shadows. objDrawPrepare decides
 * which models are shown and leaves the answer in their drawn flag, next to the fade and fog
 * factors. objUpdateModelLists, objDrawShadows and objDrawScene read that flag, so they work from
 * the last prepare. Matrices are for row vectors, with the translation in elements 12 to 14, and
 * height above the ground is negative y. The cull focus, the view-projection copy and the detail
 * values are module state that objDrawStateReset clears.
 */
#include "runtime/objdraw.h"

#include <cmath>
#include <cstring>

#include "platform/win32/effects.h"
#include "render/modeldraw.h"
#include "render/objcalls.h"
#include "render/renderer.h"
#include "render/track.h"
#include "runtime/light.h"
#include "runtime/mathlib.h"
#include "runtime/object.h"
#include "runtime/view.h"

ObjBlobQuad objBlob;

namespace {

float gObjMatrix[16];
ObjModel* gCullFocus;
uint32_t gDetail[2];
float gDetailProj;

// Pitch units to model units, x mirrored.
constexpr float kPitchToModel[3] = {-0.2f, 0.2f, 0.2f};
// A 16-bit angle (65536 to the turn) in radians.
constexpr float kAngleToRadians = 9.58738e-05f;
// Depth of a person's eye line above its feet, per height unit.
constexpr float kEyeLine = 0.512f;
// Cull focus: objects this near it (model units, x and z) stay drawn.
constexpr float kFocusReach = 100.0f;
// Render-state words (console TEST layout) of the shadow and scene passes.
constexpr uint32_t kShadowAlpha = 0x1001, kShadowAlphaDone = 0x1000, kShadowDepth = 0x30000, kSceneAlpha = 13;
constexpr uint32_t kProjectorFlag = 4;  // projectors the shadow meshes are cast from
constexpr float kProjectorFar = 999.9f;

// The left matrix is applied first. The output may be one of the inputs, because objMatrixMul
// builds the product in a local array.
void mul4(const float a[16], const float b[16], float o[16]) { objMatrixMul(a, b, o); }

void rotY(float t, float m[16]) {
    const float c = std::cos(t), s = std::sin(t);
    const float r[16] = {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}
void rotX(float t, float m[16]) {
    const float c = std::cos(t), s = std::sin(t);
    const float r[16] = {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}
void rotZ(float t, float m[16]) {
    const float c = std::cos(t), s = std::sin(t);
    const float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}

// Rotation matrix of a unit quaternion (x, y, z, w), row vectors.
void quatMatrix(const float q[4], float m[16]) {
    const float x = q[0], y = q[1], z = q[2], w = q[3];
    const float r[16] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), 0,
                         2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), 0,
                         2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y), 0,
                         0, 0, 0, 1};
    std::memcpy(m, r, sizeof r);
}

// v[3] chooses between a point and a direction: 1 adds the translation row, 0 leaves it out.
void transform(const float v[4], const float m[16], float out[4]) {
    for (int j = 0; j < 4; j++) out[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + v[3] * m[12 + j];
}

// Placement of an object's model: the position always, the facing and the
// world matrix when full.
void placeModel(EngineObject* o, bool full) {
    ObjModel* m = o->model;
    // Pitch position (100, 0, 50) becomes model position (-20, 0, 10).
    for (int i = 0; i < 3; i++) m->pos[i] = o->position[i] * kPitchToModel[i];
    if (!full) return;
    // The quarter turn (16384) is added in 16 bits so that it wraps, and the signed cast brings
    // the result into half a turn either way. Facing 0 gives about -1.5708 radians; facing 16384
    // wraps to -32768 and gives about 3.1416.
    m->rot[1] = -float(int16_t(uint16_t(o->facing + 16384))) * kAngleToRadians;
    rotY(m->rot[1], m->world);
    m->world[12] = m->pos[0];
    m->world[13] = m->pos[1];
    m->world[14] = m->pos[2];
    m->world[15] = 1.0f;
}

// A square test around the focus, not a circle, and height is ignored. Without a focus no model
// counts as near.
bool nearFocus(const ObjModel* m) {
    return gCullFocus && std::fabs(m->pos[0] - gCullFocus->pos[0]) < kFocusReach &&
           std::fabs(m->pos[2] - gCullFocus->pos[2]) < kFocusReach;
}

// A factor of 1 gives the first value and 0 the second, the reverse of the usual order. With 10,
// 20 and 0.25 the result is 17.5.
float blend(float first, float second, float f) { return (first - second) * f + second; }

// The light set's lights and ambient, blended between their two states by the model's light factor.
void setModelLights(const ObjModel* m) {
    const LightSet* set = lightCurrentSet();
    if (!set) return;
    const float f = m->lightFactor;
    // k is the device light slot and j the place in the set. An entry of type 0 is skipped without
    // using a slot, so the lights that are set sit in consecutive slots from 0.
    int k = 0;
    for (int j = 0; j < 3; j++) {
        const LightSetLight& a = set->lights1[j];
        const LightSetLight& b = set->lights2[j];
        // The type comes from the first state alone; the second state supplies only a position and
        // a colour to blend with.
        if (!a.type) continue;
        float pos[3], colour[4] = {0, 0, 0, 1.0f};
        for (int i = 0; i < 3; i++) {
            pos[i] = blend(a.pos[i], b.pos[i], f);
            // Set colours are percentages: 100 becomes 1.0. The fourth component stays 1 and is
            // not blended.
            colour[i] = blend(a.colour[i], b.colour[i], f) * 0.01f;
        }
        switch (a.type) {
            case 1:
                lightDevSetPoint(k, pos, colour);
                break;
            case 2: {
                const float axis[3] = {0, 1, 0};
                const float dir[3] = {pos[0] * 0.01f, pos[1] * 0.01f, pos[2] * 0.01f};
                lightDevSetSpot(k, axis, dir, colour);
                break;
            }
            case 3: {
                // The fourth component is 0, so the view matrix turns this direction but does not
                // shift it by the camera position.
                const float d[4] = {pos[0] * 0.01f, pos[1] * 0.01f, pos[2] * 0.01f, 0.0f};
                float v[4];
                transform(d, grViewGetViewMatrix(), v);
                pcSetEffectLight(k, v, colour);
                const float bright[4] = {colour[0] * 1000, colour[1] * 1000, colour[2] * 1000, colour[3] * 1000};
                grLightSetColour(k, bright);
                break;
            }
            case 4:
            case 5: {
                // These types are stored relative to the model, so the light travels with it; type
                // 1 above is used at its stored position.
                const float at[3] = {pos[0] + m->pos[0], pos[1] + m->pos[1], pos[2] + m->pos[2]};
                if (a.type == 5) {
                    // Fades with the light's distance from the model.
                    const float fall = std::sqrt(pos[0] * pos[0] + pos[1] * pos[1] + pos[2] * pos[2] + 1.0f);
                    // The 1 under the root keeps the divisor at 1 or more, even for a light at the
                    // model's own origin. An offset of (30, 40, 0) divides the colour by about 50.
                    for (int i = 0; i < 3; i++) colour[i] /= fall;
                }
                lightDevSetPoint(k, at, colour);
                break;
            }
            default:
                break;
        }
        k++;
    }
    grViewSetAmbient(blend(set->ambient1[0], set->ambient2[0], f) * 0.01f,
                     blend(set->ambient1[1], set->ambient2[1], f) * 0.01f,
                     blend(set->ambient1[2], set->ambient2[2], f) * 0.01f);
}

// A mesh hung on a body node: node l + 1 of the body = local x node l.
void attachNodeMesh(ObjModel* m) {
    ObjPart* body = m->curBody[0];
    if (!body || !body->inst) return;
    for (int i = 0; i < m->meshCount; i++) {
        const ObjMesh& e = m->meshes[i];
        if (!e.nodeKind) continue;
        const uint32_t l = e.layer;
        // Node l + 1 has to exist as well, since it is the one written; with 20 nodes the highest
        // usable layer is 18.
        if (l + 1 >= body->inst->nodeCount) return;
        float local[16];
        // rotZ fills the whole matrix, so the x offset must be stored after it. Kind 1 turns by 70
        // degrees and shifts by 30; other kinds turn by 90 degrees and shift by 140.
        rotZ(e.nodeKind == 1 ? 1.2217305f : 1.5707964f, local);
        local[12] = e.nodeKind == 1 ? 30.0f : 140.0f;
        float* nodes = body->inst->nodeMatrices;
        mul4(local, nodes + 16 * l, nodes + 16 * (l + 1));
        return;
    }
}

// The matrix of a body node placed by the world matrix (the world matrix for a node the body lacks).
void nodeWorld(const ObjModel* m, const ObjPart* body, uint32_t node, float out[16]) {
    if (body->inst && node < body->inst->nodeCount)
        mul4(body->inst->nodeMatrices + 16 * node, m->world, out);
    else
        std::memcpy(out, m->world, 64);
}

// Models without parts draw each piece on its own, placed by its own matrix or else by the model's
// base. Models with parts draw the body first and pass its instance to every attached piece. If
// there are parts but no current body file, no geometry is drawn, yet both hooks still run. The
// lights are set before preDraw, so what the hook changes stays in force for the draw.
void drawModel(ObjModel* m) {
    setModelLights(m);
    if (m->preDraw) m->preDraw(m->preArg);
    float mat[16];
    if (m->partCount == 0) {
        for (int i = 0; i < m->skinnedCount; i++) {
            ObjSkinned& s = m->skinned[i];
            if (!s.shown || !s.file) continue;
            mul4(s.attach ? s.attach : m->base, m->world, mat);
            grModelDrawFresh(s.file, s.inst, mat);
        }
        for (int i = 0; i < m->meshCount; i++) {
            ObjMesh& e = m->meshes[i];
            if (!e.shown || !e.file) continue;
            mul4(e.parent ? e.parent : m->base, m->world, mat);
            grModelDrawFresh(e.file, e.inst, mat);
        }
    } else if (m->curBody[0] && m->curBody[0]->file) {
        ObjPart* body = m->curBody[0];
        attachNodeMesh(m);
        grModelDrawFresh(body->file, body->inst, m->world);
        // Skinned parts follow the body's pose; meshes hang on the node of their layer.
        for (int i = 0; i < m->skinnedCount; i++) {
            ObjSkinned& s = m->skinned[i];
            if (!s.shown || !s.file) continue;
            nodeWorld(m, body, s.layer, mat);
            grModelDraw(body->inst, s.file, s.inst, mat);
        }
        for (int i = 0; i < m->meshCount; i++) {
            ObjMesh& e = m->meshes[i];
            if (!e.shown || !e.file) continue;
            nodeWorld(m, body, e.layer + (e.nodeKind ? 1u : 0u), mat);
            grModelDraw(body->inst, e.file, e.inst, mat);
        }
        grModelDrawEnd();
    }
    if (m->postDraw) m->postDraw(m->postArg);
}

// The projectors shadow meshes are cast from, relative to the model: the
// light set's four fixed ones (kind 3), else one at each point light.
int shadowProjectors(const LightSet* set, const ObjModel* m, float matrices[4][16]) {
    static const float kFixed[4][3] = {
        {5120, -5120, -5120}, {-5120, -5120, -5120}, {5120, -5120, 5120}, {-5120, -5120, 5120}};
    float pos[4][3];
    uint32_t flag[4];
    int n = 0;
    if (set->kind == 3) {
        for (int k = 0; k < 4; k++, n++) {
            std::memcpy(pos[n], kFixed[k], sizeof pos[n]);
            flag[n] = kProjectorFlag;
        }
    } else if (set->kind == 0 || set->kind == 2) {
        for (int j = 0; j < 3; j++) {
            if (set->lights1[j].type != 1) continue;
            for (int i = 0; i < 3; i++) pos[n][i] = set->lights1[j].pos[i];
            flag[n++] = set->lights1[j].type;
        }
    }
    int count = 0;
    const float up[3] = {0, 0, 1};  // the projectors look down the y axis
    for (int k = 0; k < n; k++) {
        if (flag[k] != kProjectorFlag) continue;
        // The model's position is taken off, so the projector is seen from the model. For a model
        // at (20, 0, 10) the first fixed projector becomes (5100, -5120, -5130).
        const float rel[3] = {pos[k][0] - m->pos[0], pos[k][1] - m->pos[1], pos[k][2] - m->pos[2]};
        grLookAtProjection(matrices[count++], rel, up, kProjectorFar, 0, 0);
    }
    return count;
}

// Models without parts put the blob at their world position; the others put it under the first
// matrix of part 0, so that it follows the pose, or at the model origin when that part has no
// matrices.
void drawBlob(const ObjModel* m, const ObjShadow& sh, float strength) {
    float c[3];
    if (m->partCount == 0) {
        c[0] = m->world[12];
        c[1] = m->world[13];
        c[2] = m->world[14];
        // A model off the ground casts a fainter blob.
        const float lift = 1.0f + c[1] * 0.005f;
        strength *= lift > 0.2f ? lift : 0.2f;
    } else {
        const MeshInstance* inst = m->parts[0].inst;
        const float* node = inst && inst->nodeMatrices ? inst->nodeMatrices : sysIdentityMatrix;
        const float at[4] = {node[12], node[13], node[14], 1.0f};
        float w[4];
        transform(at, m->world, w);
        std::memcpy(c, w, sizeof c);
    }
    // Strengths of 1 and more are capped first, because the narrowing to 8 bits would otherwise
    // wrap. A strength of 0.5 gives 127.
    const uint8_t alpha = strength >= 1.0f ? 255 : uint8_t(int32_t(strength * 255.0f));
    const float s = sh.blobSize;
    // The corners are in strip order, and the bits of i give the texture coordinates: bit 0 is u
    // and bit 1 is v.
    const float corner[4][2] = {{-s, -s}, {s, -s}, {-s, s}, {s, s}};
    for (int i = 0; i < 4; i++)
        objBlob.v[i] = GameVertex{c[0] + corner[i][0], c[1], c[2] + corner[i][1], {255, 255, 255, alpha},
                                  i & 1 ? 1.0f : 0.0f, i & 2 ? 1.0f : 0.0f};
    // The primitive points at the vertices inside objBlob itself, and each blob overwrites the one
    // before.
    objBlob.prim = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED | PRIM_STRIP), 2, {255, 255, 255, alpha},
                              objBlob.v, nullptr};
    objBlob.sprite = sh.blob;
    sprDevDrawPrimitive(&objBlob.prim);
}

}  // namespace

void objDrawStateReset() {
    gCullFocus = nullptr;
    gDetail[0] = gDetail[1] = 0;
    // Zero is never accepted as a screen distance, so the next valid one makes
    // objUpdateDetailValues compute again.
    gDetailProj = 0.0f;
    std::memset(gObjMatrix, 0, sizeof gObjMatrix);
    objBlob = ObjBlobQuad{};
}

const float* objCurrentMatrix() { return gObjMatrix; }
uint32_t objDetailValue(int k) { return (k == 0 || k == 1) ? gDetail[k] : 0; }

// Only the pointer is kept, and objCullAll reads through it. Set another focus or null before the
// model goes away.
void objSetCullFocus(ObjModel* model) { gCullFocus = model; }

void objCullAll() {
    for (EngineObject* o = objListHead(); o; o = o->next) {
        if (!o->visible || o->state != OBJ_SETUP || !o->model) {
            o->culled = 1;
            continue;
        }
        // The position is refreshed even for objects that skip the test, since objDrawPrepare
        // projects from it.
        placeModel(o, false);
        if (o->cullExempt || o->refresh) {
            // Not tested this frame: drawn, and the refresh remembers whether it was culled before.
            o->refresh = o->culled == 1;
            o->culled = 0;
            continue;
        }
        // The outside test needs this frame's world matrix. An object without a current body file
        // cannot be tested and stays drawn.
        placeModel(o, true);
        o->culled = 0;
        ObjPart* body = o->model->curBody[0];
        if (body && body->file && grModelOutside(body->file, body->inst, o->model->world) && !nearFocus(o->model))
            o->culled = 1;
    }
}

void objUpdateMatrices() {
    for (EngineObject* o = objListHead(); o; o = o->next)
        if (o->model && o->state == OBJ_SETUP && !o->culled) placeModel(o, true);
}

// The view-projection matrix is copied first, then culling runs, then each object's level of
// detail and factors are set. The matrices come last because objects that skipped the cull test
// have only had their position updated. The whole step is skipped when the scene is not updating.
void objDrawPrepare() {
    if (!objGetSceneUpdate()) return;
    const float d = sysViewGetScreenDist();
    std::memcpy(gObjMatrix, grViewGetViewProjMatrix(), sizeof gObjMatrix);
    objCullAll();
    // Near factor: a camera low over the pitch fades the nearest models.
    const int16_t a = int16_t(int32_t(sysViewShownPitch() * 10430.4f));
    const int16_t b = int16_t(int32_t(sysViewShownEyeY()));
    float nearFactor = 1.0f;
    // The lower of the two values decides. -1850 gives 1 (no fade), -1600 gives 0.5 and -1350
    // gives 0; anything above goes negative and is clamped where the fade is stored.
    if (a > -1850 && b > -1850) nearFactor = float(-1350 - (a < b ? a : b)) * 0.002f;
    const LightSet* set = lightCurrentSet();
    for (EngineObject* o = objListHead(); o; o = o->next) {
        ObjModel* m = o->model;
        if (!m) continue;
        m->drawn = o->culled == 0;
        const float at[4] = {m->pos[0], m->pos[1] - float(o->params[OBJP_HEIGHT]) * kEyeLine, m->pos[2], 1.0f};
        float p[4];
        transform(at, gObjMatrix, p);
        // The screen words keep four fraction bits.
        for (float& v : p) v = float(int32_t(v * 16.0f)) / 16.0f;
        o->screenX = p[0] - 2048.0f;
        o->screenY = p[1] - 2048.0f;
        o->depth = p[3] / d;
        if (o->culled) continue;
        // A failed selection also marks the object as culled, so objUpdateMatrices below passes
        // over it.
        if (!objSelectLod(o)) {
            o->culled = 1;
            m->drawn = 0;
            continue;
        }
        objLightFactor(o);
        const float s = (2.0f - o->depth) * 2.0f;
        // Fading needs both factors below 1, and the larger one wins. Depth 1.75 gives s = 0.5,
        // while depths up to 1.5 never fade. When the test fails, fade keeps the value it had.
        if (s < 1.0f && nearFactor < 1.0f) {
            const float shade = nearFactor > s ? nearFactor : s;
            m->fade = shade < 0.0f ? 0.0f : shade;
        }
        if (set) {
            const float n = set->nearDistance, f = set->farDistance;
            if (o->depth <= n) {
                m->fogFactor = set->nearValue;
            } else if (o->depth >= f) {
                m->fogFactor = set->farValue;
            } else {
                // Reached only when depth lies strictly between the two distances, so the divisor
                // is not zero. With near 1, far 3 and depth 1.5, t is 0.75: three quarters of the
                // near value and one quarter of the far one.
                const float t = (o->depth - f) / (n - f);
                m->fogFactor = t * set->nearValue + (1.0f - t) * set->farValue;
            }
        }
    }
    objUpdateMatrices();
}

// Rebuilds the world matrix from the model's own rotation, a quaternion when rotationMode is set
// and angles otherwise. The angles apply in the order y, x, z; x and z are skipped when both are
// zero, which is the usual upright case placeModel produces.
void objModelUpdateWorld(ObjModel* m) {
    float r[16];
    if (m->rotationMode) {
        quatMatrix(m->quat, r);
    } else {
        rotY(m->rot[1], r);
        if (m->rot[0] != 0.0f || m->rot[2] != 0.0f) {
            float x[16], z[16];
            rotX(m->rot[0], x);
            rotZ(m->rot[2], z);
            mul4(r, x, r);
            mul4(r, z, r);
        }
    }
    std::memcpy(m->world, r, sizeof r);
    m->world[12] = m->pos[0];
    m->world[13] = m->pos[1];
    m->world[14] = m->pos[2];
    m->world[15] = 1.0f;
}

void objModelDrawList(int list) {
    for (ObjModel* m = objModelListHead(list); m; m = m->next)
        if (m->drawn) drawModel(m);
}

void objUpdateModelLists() {
    if (!objGetSceneUpdate()) return;
    for (int list = 0; list < 3; list++)
        for (ObjModel* m = objModelListHead(list); m; m = m->next) {
            if (!m->drawn) continue;
            // The world matrix is rebuilt for every drawn model, but only those with parts, a
            // skeleton track and a body file are posed.
            objModelUpdateWorld(m);
            ObjSkeletonPair* skel = m->curSkeleton[0];
            ObjPart* body = m->curBody[0];
            if (m->partCount > 0 && skel && skel->track && body && body->file) {
                // A track with a clip plays on (looping); one the motion code
                // posed has none and keeps its pose.
                AnimTrack* t = objSkeletonTrack(skel);
                if (t->clip) animStep(t, 1);
                animUpdate(t);
                objModelPoseNodes(skel, body->file, body->inst, m->nodeScales);
            }
        }
}

// List 0 is drawn whole under the shadow states, then each drawn model of list 1 casts a mesh
// shadow, a blob or both. The pass mode and depth test are put back at the end; the alpha test is
// left for objDrawScene to set.
void objDrawShadows() {
    if (!objGetSceneActive()) return;
    grCullOverrideSet(0, 0);
    grRequestAlphaTest(kShadowAlpha);
    grRequestDepthTest(kShadowDepth);
    objModelDrawList(0);
    grRequestAlphaTest(kShadowAlphaDone);
    grRequestDepthTest(kShadowDepth);
    const LightSet* set = lightCurrentSet();
    for (ObjModel* m = objModelListHead(1); m; m = m->next) {
        // Written as a negated comparison so that a NaN fade is skipped too.
        if (!m->drawn || !m->curShadow || m->shadowCount <= 0 || !(m->fade > 0.0f)) continue;
        const ObjShadow& sh = *m->curShadow;
        float strength = m->fogFactor * m->fade;
        if (strength > 0.0f && sh.file && set) {
            grModelPassOne();
            grModelPassShadow();
            lightApplyFog(m, strength);
            float matrices[4][16];
            const int count = shadowProjectors(set, m, matrices);
            // The shadow's own body instance takes precedence; otherwise the current body's
            // instance lends the shadow mesh its pose, and it may be null.
            MeshInstance* body = sh.body ? sh.body : (m->curBody[0] ? m->curBody[0]->inst : nullptr);
            if (count) grModelDrawMany(sh.file, sh.inst, m->world, 0, 0, body, count, &matrices[0][0]);
        }
        // The blob does not depend on the mesh shadow having been drawn, but without a light set
        // its factor is 0 and it is left out.
        const float blob = strength * (set ? set->blobFactor : 0.0f);
        if (blob > 0.0f && sh.blob) drawBlob(m, sh, blob);
    }
    grModelPassNormal();
    grRequestDepthTestDefault();
}

void objDrawScene() {
    if (!objGetSceneActive()) return;
    grCullOverrideSet(0, 0);
    grRequestDepthTestDefault();
    grRequestAlphaTest(kSceneAlpha);
    // Refreshed before the lists are drawn, so that they see values for the current screen
    // distance.
    objUpdateDetailValues();
    objModelDrawList(1);
    objModelDrawList(2);
}

void objUpdateDetailValues() {
    const float p = sysViewShownScreenDist();
    // Recomputes only when the distance changes. Zero, negative and NaN distances are refused, as
    // the logarithm needs a positive number, and the old values stay.
    if (p == gDetailProj || !(p > 0.0f)) return;
    gDetailProj = p;
    const float c[2] = {0.6f, 0.15f};
    // Minus the base-2 logarithm in sixteenths, kept as a 12-bit two's complement number. A
    // distance of 640 with 0.6 gives log2(384), about 8.585, so -137 after truncation, stored as
    // 3959.
    for (int k = 0; k < 2; k++) gDetail[k] = uint32_t(int32_t(-std::log2(p * c[k]) * 16.0f)) & 0xfffu;
}

void objMatrixMul(const float a[16], const float b[16], float out[16]) {
    // The product is collected here and copied at the end, so out may be the same array as a or b;
    // objModelUpdateWorld relies on that.
    float r[16];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++)
            r[i * 4 + j] = a[i * 4] * b[j] + a[i * 4 + 1] * b[4 + j] + a[i * 4 + 2] * b[8 + j] + a[i * 4 + 3] * b[12 + j];
    std::memcpy(out, r, sizeof r);
}
