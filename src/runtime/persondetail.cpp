// Person model details: levels of detail, face expressions, face and decal
// textures, node masks.
#include "runtime/persondetail.h"

#include <cstring>
#include <initializer_list>

#include "render/person.h"
#include "runtime/appearance.h"
#include "runtime/fade.h"
#include "runtime/objnode.h"
#include "runtime/texture.h"
#include "ui/cluster.h"

// Switches a person model between five levels of detail, plays its face expressions and points its
// texture nodes at the right textures and palettes. The level routines choose body, shadow and
// meshes and store the level in the object; the expression player reads that level back and moves
// the face at level 0 only. objExprUpdate settles the expression mode, then objExprStep turns it
// into three tracks and reports when they have run out. Track sets, slots, side and decal offsets
// are file-wide state shared by the persons, so they must be set before the calls that use them.
const float objPersonLodTable[PERSON_LEVELS] = {0.056f, 0.6f, 2.0f, 2.4f, 4.0f};

namespace {

// Far bodies have fewer layers and hang the head mesh on the body's nodes.
const uint8_t kHeadLayer[PERSON_LEVELS] = {16, 16, 16, 11, 6};
const uint8_t kHeadNodeKind[PERSON_LEVELS] = {0, 0, 0, 1, 2};

enum : int {
    NODE_HEAD_SKIN = 113,
    NODE_FACE = 114,
    NODE_FACE_SMALL = 104,
    NODE_EYES = 123,
    NODE_MOUTH = 1050,
    NODE_DECAL_A = 124,
    NODE_DECAL_B = 125,
};
enum : uint32_t {
    TEX_HEAD_NEAR = 1100,
    TEX_HEAD_FAR = 1101,
    TEX_FACE_LARGE = 1400,  // + texture-A record
    TEX_FACE_SMALL = 1450,  // + texture-A record
    TEX_MOUTH = 1051,       // five mouth steps, 1051..1055
    TEX_DECALS = 9940,      // four a variant: 9940.., 9944..
    TEX_BLANK = 9101,       // 8 x 8, nothing drawn
};
constexpr uint32_t kMaskNone = 0x20000000u, kMaskNear = 0x20001111u, kShowAll = 0x20011111u;

const ObjExprTrackSet* gSets;
const ObjExprRecord* gSlots;
int gSlotCount;
int8_t gSide;
// One u, v pair per decal variant. objApplyDecals copies the pair into a model, so a changed
// offset shows only after it runs again.
float gDecalOffset[2][2];

// Node parameters travel as 32-bit words. Copying the bytes keeps the float's exact bits, where a
// cast would convert the value: 0.5f must arrive as 0x3F000000, not as 0.
uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// A model with fewer bodies than levels keeps its last one: with three bodies, k = 4 takes body 2,
// while the head settings and the stored level still follow k. A model without parts returns 0 and
// keeps its old level.
int lodLevel(EngineObject* obj, int k) {
    ObjModel* m = obj ? obj->model : nullptr;
    if (!m || m->partCount < 1) return 0;
    const int body = k < m->partCount ? k : m->partCount - 1;
    ObjPart* part = &m->parts[body];
    grObjLockMatrices(part->inst);
    m->curBody[0] = m->curBody[1] = part;
    if (m->shadowCount > 0) {
        // Level 0 casts from shadow record 0 and the coarser levels share record 1; a model with a
        // single record uses it throughout.
        const int s = (k == 0 || m->shadowCount < 2) ? 0 : 1;
        m->curShadow = &m->shadows[s];
        m->curShadow->body = part->inst;
    }
    // The skinned face parts show at level 0 only, which matches objExprStep leaving their tracks
    // alone at the other levels.
    for (int i = 0; i < m->skinnedCount; i++) m->skinned[i].shown = k == 0;
    // Mesh 0 shows at level 1 only, mesh 1 up to level 2 if the object wants it. The flags are
    // rewritten on each switch, so nothing shown by the previous level lingers.
    if (m->meshCount > 0) m->meshes[0].shown = k == 1;
    if (m->meshCount > 1) m->meshes[1].shown = obj->extraMesh && k <= 2;
    if (m->meshCount > 2) {
        ObjMesh& head = m->meshes[2];
        head.shown = 1;
        head.layer = kHeadLayer[k];
        head.nodeKind = kHeadNodeKind[k];
        const uint32_t texA = uint32_t(objTexARecordIndex(obj));
        objModelMeshSetValueA(m, 2, NODE_HEAD_SKIN, k == 0 ? TEX_HEAD_NEAR : TEX_HEAD_FAR);
        // With texture-A record 7 the face is 1407 at level 0 and 1457 at the others.
        objModelMeshSetValueA(m, 2, NODE_FACE, (k == 0 ? TEX_FACE_LARGE : TEX_FACE_SMALL) + texA);
    }
    obj->level = uint8_t(k);
    return k;
}

const void* ownOrSet(const ObjExprRecord* rec, int part, int set, int index) {
    if (rec && rec->tracks[part]) return rec->tracks[part];
    return objExprTrack(set, index);
}
bool hasOwnTracks(const ObjExprRecord* rec) { return rec && (rec->tracks[0] || rec->tracks[1] || rec->tracks[2]); }

}  // namespace

int objLodLevel0(EngineObject* obj) { return lodLevel(obj, 0); }
int objLodLevel1(EngineObject* obj) { return lodLevel(obj, 1); }
int objLodLevel2(EngineObject* obj) { return lodLevel(obj, 2); }
int objLodLevel3(EngineObject* obj) { return lodLevel(obj, 3); }
int objLodLevel4(EngineObject* obj) { return lodLevel(obj, 4); }

const ObjMethod objPersonMethods[PERSON_LEVELS] = {objLodLevel0, objLodLevel1, objLodLevel2, objLodLevel3, objLodLevel4};
// The second person kind has three bodies: its far levels keep the last one.
const ObjMethod objPerson2Methods[PERSON_LEVELS] = {objLodLevel0, objLodLevel1, objLodLevel2, objLodLevel2,
                                                    objLodLevel2};

void objInstallPersonLevels(EngineObject* obj) {
    if (!obj) return;
    objSetLodTable(obj, objPersonLodTable, PERSON_LEVELS);
    // For type 2, levels 3 and 4 run the level-2 routine, so obj->level stays at 2 and the head
    // keeps layer 16 and node kind 0.
    objSetMethods(obj, obj->type == 2 ? objPerson2Methods : objPersonMethods);
}

void objSetExprTrackSets(const ObjExprTrackSet* sets) { gSets = sets; }
void objSetExprSlots(const ObjExprRecord* slots, int count) {
    gSlots = slots;
    gSlotCount = slots ? count : 0;
}
void objSetExprSide(int side) { gSide = int8_t(side); }

// In a set of 12 tracks, indexes 0 and 1 give track 0, index 5 gives track 5, and 12 or more,
// EXPR_NONE included, gives track 11. Null comes back only for a bad set number or an empty set.
const void* objExprTrack(int set, int index) {
    if (!gSets || set < 0 || set >= EXPR_SETS) return nullptr;
    const ObjExprTrackSet& s = gSets[set];
    if (s.count == 0 || !s.tracks) return nullptr;
    if (index < 2) return s.tracks[0];
    return s.tracks[uint32_t(index) < s.count ? uint32_t(index) : s.count - 1];
}

// Chooses the three tracks by mode, then moves the face to the frame. Returns 1 once no chosen
// track has frames beyond the given one, and also when there is no model to play on.
int objExprStep(EngineObject* obj, const ObjExprRecord* rec, int frame, int variant) {
    if (!obj || !obj->model) return 1;
    const void* t[3] = {nullptr, nullptr, nullptr};
    switch (obj->exprMode) {
        case EXPR_SLOT:
            // Slot mode replaces the caller's record. An index outside the table leaves the record
            // null, and so all three tracks null.
            rec = (gSlots && obj->exprIndex[0] < gSlotCount) ? &gSlots[obj->exprIndex[0]] : nullptr;
            [[fallthrough]];
        case EXPR_DRIVEN:
            if (hasOwnTracks(rec)) {
                for (int p = 0; p < 3; p++) t[p] = rec->tracks[p];
            } else if (rec) {
                t[0] = objExprTrack(0, rec->index[0]);
                t[1] = objExprTrack(1, rec->index[1]);
                t[2] = objExprTrack(2, rec->index[1]);
            }
            break;
        case EXPR_INDEXED:
            t[0] = objExprTrack(0, obj->exprIndex[0]);
            t[1] = objExprTrack(1, obj->exprIndex[1]);
            t[2] = objExprTrack(2, obj->exprIndex[1]);
            break;
        case EXPR_RANDOM:
            t[0] = objExprTrack(3, obj->exprIndex[0]);
            t[1] = ownOrSet(rec, 1, 1, obj->exprIndex[1]);
            t[2] = ownOrSet(rec, 2, 2, obj->exprIndex[1]);
            // A random expression runs on the object's own counter, because it starts at its own
            // moment and not with the caller's frame.
            frame = obj->exprFrame;
            break;
        default: break;
    }
    // The variant exchanges the tracks of the second and third face parts; the first part is
    // unaffected.
    if (variant) {
        const void* swap = t[1];
        t[1] = t[2];
        t[2] = swap;
    }
    int ended = 1;
    for (const void* track : t)
        if (clusterSetFrameCount(track) > uint32_t(frame < 0 ? 0 : frame)) ended = 0;
    // The end is worked out before this exit, so the expression of a culled or distant person
    // still finishes and objExprUpdate can pick the next one.
    if (obj->culled || obj->level > 0) return ended;
    ObjModel* m = obj->model;
    for (int p = 0; p < 3 && p < m->skinnedCount; p++) {
        auto* slot = static_cast<ClusterWork*>(m->skinned[p].track);
        if (!slot) continue;
        // Binding happens only when the track changes; in other frames the slot is just moved on.
        if (slot->set != t[p]) clusterWorkBind(slot, t[p]);
        clusterWorkSetFrame(slot, frame);
        clusterWorkStep(slot, 0);
    }
    return ended;
}

void objExprUpdate(EngineObject* obj, const ObjExprRecord* rec, int frame, int variant) {
    if (!obj || !obj->model || obj->model->skinnedCount < 1) return;
    // Indexes 0 and 1 do not drive the face by themselves: they only steer the random choice
    // below. An index of 2 or more, or an own track, takes over from whatever mode was running.
    const bool driven = hasOwnTracks(rec) || (rec && (rec->index[0] >= 2 || rec->index[1] >= 2));
    if (driven)
        obj->exprMode = EXPR_DRIVEN;
    else if (obj->exprMode == EXPR_DRIVEN)
        obj->exprMode = EXPR_IDLE;
    // A driven expression that has just stopped was set to idle above, so its random successor is
    // chosen and played from frame 0 in this same call.
    if (obj->exprMode == EXPR_IDLE) {
        if (!rec || rec->index[0] == 0) {
            obj->exprIndex[0] = uint8_t(9 + sysRandomN(1, 3));
            obj->exprIndex[1] = uint8_t(sysRandomN(1, 2));
        } else if (int32_t(obj->variant) == gSide) {
            obj->exprIndex[0] = uint8_t(sysRandomN(1, 5));
            obj->exprIndex[1] = EXPR_NONE;
        } else {
            obj->exprIndex[0] = uint8_t(5 + sysRandomN(1, 4));
            obj->exprIndex[1] = EXPR_NONE;
        }
        obj->exprMode = EXPR_RANDOM;
        obj->exprFrame = 0;
    } else {
        obj->exprFrame++;
    }
    // Only a random expression goes back to idle at its end. Slot and indexed modes stay as they
    // are until a driving record replaces them.
    if (objExprStep(obj, rec, frame, variant) && obj->exprMode == EXPR_RANDOM) obj->exprMode = EXPR_IDLE;
}

// The referee's model kind: he is bound to no appearance record.
constexpr uint32_t kRefereeType = 2;

void objApplyFaceTextures(EngineObject* obj) {
    if (!obj || !obj->model) return;
    AppRecord* r = obj->index < APP_PERSONS ? appBinding(obj->index) : nullptr;
    if (!r) {
        // Left alone the referee would wear record 0's atlas and kit, a
        // player's; each slot moves only when his own texture is in.
        if (obj->type != kRefereeType) return;
        if (TexGetHandle(APP_TEX_REF_ATLAS)) objModelSetNodeValueAB(obj->model, APP_TEX_FACE, APP_TEX_REF_ATLAS);
        if (TexGetHandle(APP_TEX_REF_KIT)) objModelSetNodeValueAB(obj->model, APP_TEX_KIT1, APP_TEX_REF_KIT);
        return;
    }
    ObjModel* m = obj->model;
    // The whole model gets the small face first, then part 0 alone is given the large one; in the
    // reverse order the small face would overwrite it.
    objModelSetNodeValueAB(m, NODE_FACE_SMALL, APP_TEX_SMALL_FACE + r->index);
    objModelPartSetValueA(m, 0, NODE_FACE_SMALL, APP_TEX_FACE + r->index);
    objModelSetNodeValueAB(m, NODE_EYES, APP_TEX_EYES + r->eyeSet);
    objModelSetNodeValueB(m, NODE_MOUTH, TEX_MOUTH);
    // The person models name their atlas and kit by record 0's textures:
    // each person wears his own record's, in their own palettes.
    objModelSetNodeValueAB(m, APP_TEX_FACE, APP_TEX_FACE + r->index);
    objModelSetNodeValueAB(m, APP_TEX_KIT1, APP_TEX_KIT1 + r->index);
    // A drawn kit's atlas is pasted from parts without a palette of its own:
    // the cache paints the kit's colours into the small face, which the
    // atlas is then drawn in.
    if (r->data[APPB_FACE_KIND] == APP_FACE_PARTS) objModelSetNodeValueB(m, APP_TEX_FACE, APP_TEX_SMALL_FACE + r->index);
    // The plain kit's one set of files serves its white and its dark: the
    // cache tints the small face's first entries with the kit's first
    // colour, and the atlas and the shirt are drawn in them.
    if (r->data[APPB_FACE_KIND] == APP_FACE_FIXED) {
        objModelSetNodeValueB(m, APP_TEX_FACE, APP_TEX_SMALL_FACE + r->index);
        objModelSetNodeValueB(m, APP_TEX_KIT1, APP_TEX_SMALL_FACE + r->index);
    }
}

// Two values share one mouth step and high values stay on the last: 0 and 1 give 1051, 7 gives
// 1054, 10 and above give 1055.
void objSetMouthStep(EngineObject* obj, uint32_t value) {
    if (!obj || !obj->model) return;
    const uint32_t step = value / 2;
    objModelSetNodeValueB(obj->model, NODE_MOUTH, step < 5 ? TEX_MOUTH + step : TEX_MOUTH + 4);
}

void objSetConditionLook(EngineObject* obj, uint32_t value) {
    if (obj) obj->conditionLook = value > 2 ? 1 : 0;
}

void objSetDecalOffset(float u, float v, int variant) {
    const int k = variant ? 1 : 0;
    gDecalOffset[k][0] = u;
    gDecalOffset[k][1] = v;
}

void objApplyDecals(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    const int k = obj->variant ? 1 : 0;
    const uint32_t t = TEX_DECALS + 4u * uint32_t(k);
    objModelSetPartMask(m, NODE_DECAL_B, kShowAll);
    objModelSetNodeParams(m, NODE_DECAL_B, floatBits(gDecalOffset[k][0]), floatBits(gDecalOffset[k][1]));
    // The variant's first texture stands for the whole group. Without it both nodes go blank
    // instead of keeping a texture set earlier.
    if (!TexGetHandle(t)) {
        objModelSetNodeValueAB(m, NODE_DECAL_A, TEX_BLANK);
        objModelSetNodeValueAB(m, NODE_DECAL_B, TEX_BLANK);
        return;
    }
    objModelSetNodeValueAB(m, NODE_DECAL_A, t);
    objModelSetNodeValueAB(m, NODE_DECAL_B, t);
    objModelSetNodeValueB(m, NODE_DECAL_B, t + 1);
    // Types other than 0 switch to the second pair of the group, if it is in: for variant 1 that
    // is 9946 and 9947. Type 1 also draws parts 2 to 4 from that pair directly.
    if (obj->type != 0 && TexGetHandle(t + 2)) {
        objModelSetNodeValueB(m, NODE_DECAL_A, t + 2);
        objModelSetNodeValueB(m, NODE_DECAL_B, t + 3);
        if (obj->type == 1)
            for (int p = 2; p <= 4 && p < m->partCount; p++) {
                objModelPartSetValueA(m, p, NODE_DECAL_A, t + 2);
                objModelPartSetValueA(m, p, NODE_DECAL_B, t + 3);
            }
    }
}

void objSetPartMasks(EngineObject* obj, int level) {
    if (!obj || !obj->model || obj->maskLock) return;
    ObjModel* m = obj->model;
    // Nodes 20 and 21 take turns: up to level 2 the first has the near mask, beyond it the second
    // does.
    const bool far = level > 2;
    objModelSetPartMask(m, 20, far ? kMaskNone : kMaskNear);
    objModelSetPartMask(m, 21, far ? kMaskNear : kMaskNone);
    const uint8_t* a = obj->appearance;
    if (!a) return;
    // Styles 2 of bytes 7 and 12 swap a near piece for its far stand-in.
    struct Swap {
        int byte, nearNode, farNode;
    };
    for (const Swap& s : {Swap{APPB_NAME_STYLE, 16, 29}, Swap{APPB_STYLE12, 12, 26}})
        if (a[s.byte] == 2) {
            // Both masks are written on either side of the switch, so coming near again hides the
            // far piece. With another style the two nodes are not touched.
            objModelSetPartMask(m, s.nearNode, far ? 0x20001100u : kMaskNear);
            objModelSetPartMask(m, s.farNode, far ? 0x20000011u : kMaskNone);
        }
}

void personDetailReset() {
    gSets = nullptr;
    gSlots = nullptr;
    gSlotCount = 0;
    gSide = 0;
    std::memset(gDecalOffset, 0, sizeof gDecalOffset);
}
