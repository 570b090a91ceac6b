// Engine objects: creation and the object list, parameters and the body
// shape derived from them, set-up from the type descriptor, update, destroy,
// level of detail and the object heap number.
#include "runtime/object.h"

#include <cstring>
#include <initializer_list>

#include "runtime/memory.h"
#include "runtime/objcache.h"
#include "runtime/view.h"

namespace {

// Newest object first. An object destroyed with its keep flag set stays linked here in the idle
// state.
EngineObject* gHead;
uint8_t gHeap = 1;  // the object heap starts as heap 1
const ObjBodyShape* gShapeOverride;

// Moving to the next coarser level needs this margin beyond its distance.
constexpr float kLodMargin = 0.033f;

const ObjBodyShape* bodyShape() { return gShapeOverride ? gShapeOverride : objBodyShape(); }

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// Row index into a table of count rows; an index past the table takes its last row.
uint32_t rowIndex(uint32_t i, uint32_t count) { return i < count ? i : count - 1; }

// Walks the links rather than the objects, so removing the head needs no special case. An object
// that is not on the list leaves the list as it was.
void unlinkObject(EngineObject* obj) {
    EngineObject** at = &gHead;
    while (*at && *at != obj) at = &(*at)->next;
    if (*at) *at = obj->next;
    obj->next = nullptr;
}

}  // namespace

void objSetBodyShapeOverride(const ObjBodyShape* shape) { gShapeOverride = shape; }

void objStateReset() {
    gHead = nullptr;
    gHeap = 1;
    gShapeOverride = nullptr;
}

EngineObject* objListHead() { return gHead; }

// Returns a zeroed, idle object that already owns an empty model. It is linked only once both
// allocations have succeeded, so a failure leaves the list untouched and returns null.
EngineObject* objCreate(int index) {
    // Every per-object cache table is indexed by the slot number.
    if (index < 0 || index >= OBJ_SLOTS) return nullptr;
    auto* obj = static_cast<EngineObject*>(memCalloc(1, sizeof(EngineObject)));
    if (!obj) return nullptr;
    obj->model = objModelCreate(0, 0, 0, 0, 0);
    if (!obj->model) {
        memFree(obj);
        return nullptr;
    }
    obj->index = uint8_t(index);
    obj->visible = 1;
    obj->position = obj->inlinePos;
    // Seven is the base value: objSetParams adds signed offsets to it, and objApplyParams takes
    // the sum as a row index.
    std::memset(obj->partBytes, 7, sizeof obj->partBytes);
    obj->linked = 1;
    obj->next = gHead;
    gHead = obj;
    return obj;
}

void objSetVisible(EngineObject* obj, int flag) {
    if (obj) obj->visible = uint8_t(flag);
}

// Stores and decodes the record only; the scales change when objApplyParams runs afterwards.
void objSetParams(EngineObject* obj, const uint8_t record[OBJ_PARAM_BYTES]) {
    if (!obj || !record) return;
    std::memcpy(obj->params, record, OBJ_PARAM_BYTES);
    uint8_t* parts = obj->params + OBJP_PARTS;
    // Folds part 3 into the low bit of part 2: 3 with a part 3 of 5 becomes 7, with 4 it becomes
    // 6. The change is made in the object's copy, so setting the caller's record again gives the
    // same result.
    parts[2] = uint8_t(parts[3] >= 5 ? parts[2] * 2 + 1 : parts[2] * 2);
    const uint8_t preset = obj->params[OBJP_BUILD];
    const ObjBodyShape* shape = bodyShape();
    // Presets count from 1, ten offsets each, so preset 3 reads entries 20 to 29. Preset 0, or one
    // past the table, leaves the part bytes as they were.
    if (preset && shape && shape->buildRows && uint32_t(preset - 1) < shape->buildRowCount) {
        const int8_t* row = shape->buildRows + 10 * (preset - 1);
        for (int i = 0; i < 10; i++) obj->partBytes[i] = uint8_t(7 + row[i]);
    }
}

// Turns height and weight into the body scales: height gives t, the weight's place between the
// limits for that height gives u, and the two blend the width range. The region rows then shape
// the single bones. If a needed table is missing, the old scales stay.
void objApplyParams(EngineObject* obj) {
    const ObjBodyShape* s = bodyShape();
    // Zero row counts are refused because rowIndex takes count - 1, which would wrap round.
    if (!obj || !s || !s->heightRange || !s->weightLimits || !s->rows || !s->rowCount || !s->widthRange ||
        !s->regionRows || !s->regionRowCount)
        return;
    const float height = obj->params[OBJP_HEIGHT];
    // A height of 180 gives about 0.979.
    const float H = height * 0.005441022f;  // height in cm to the model's scale
    const float h0 = s->heightRange[0], h1 = s->heightRange[1];
    const float t = h1 != h0 ? clamp01((height - h0) / (h1 - h0)) : 0.0f;
    const float* wl = s->weightLimits;
    const float lo = wl[0] + (wl[2] - wl[0]) * t;
    const float hi = wl[1] + (wl[3] - wl[1]) * t;
    float weight = obj->params[OBJP_WEIGHT];
    if (weight < lo) weight = lo;
    if (weight > hi) weight = hi;
    // The fraction goes after the clamp, so the weight can end just below the limit: 60.5 becomes
    // 60 with a lower limit of 60.5. The clamp on u then brings it back to 0.
    weight = float(int32_t(weight));
    const float u = hi != lo ? clamp01((weight - lo) / (hi - lo)) : 0.0f;
    const float* R = s->widthRange;
    const float a = R[0] + (R[3] - R[0]) * t;
    const float b = R[1] + (R[4] - R[1]) * t;
    // With ends 0.9 and 1.1 for the shortest, 1.0 and 1.2 for the tallest, and t and u both 0.5, a
    // is 0.95, b is 1.15 and W is 1.05.
    const float W = a + (b - a) * u;
    const float D = W;
    obj->heightScale = H;
    obj->widthScale = W;
    obj->depthScale = D;

    // Short and tall players count only half in the body's height axis.
    float hc = H;
    // A scale of 0.80 becomes 0.835 here, and 1.05 becomes 1.028 on the next line.
    if (hc < 0.87f) hc = (hc - 0.87f) * 0.5f + 0.87f;
    if (hc > 1.006f) hc = (hc - 1.006f) * 0.5f + 1.006f;
    const float* wrow = s->rows + 3 * rowIndex(obj->params[OBJP_WIDTH_ROW], s->rowCount);
    const float* hrow = s->rows + 3 * rowIndex(obj->params[OBJP_HEIGHT_ROW], s->rowCount);
    obj->axisScales[0] = W * wrow[0] * 1.07f;
    obj->axisScales[1] = hc * hrow[1] * 1.11f;
    obj->axisScales[2] = D * wrow[2] * 1.07f;
    obj->axisScales[3] = H;

    auto P = [&](int region) { return s->regionRows + 18 * rowIndex(obj->partBytes[region], s->regionRowCount); };
    const float L = 2.0f * P(9)[17];
    float (*B)[4] = obj->boneScales;
    auto set = [B](int k, float x, float y, float z, float w) {
        B[k][0] = x;
        B[k][1] = y;
        B[k][2] = z;
        B[k][3] = w;
    };
    // Every bone gets the plain scales first and the lines below overwrite most of them; bones 17
    // and 18 keep these.
    for (int k = 0; k < OBJ_BONES; k++) set(k, H, W, D, H);
    set(0, L * H, P(5)[9] * W, P(5)[10] * D, L * H);
    set(1, L * H, P(5)[11] * W, P(5)[12] * D, L * H);
    for (int k : {2, 3}) set(k, L * H, P(7)[13] * W, P(7)[14] * D, L * H);
    for (int k : {4, 5}) set(k, L * H, P(8)[15] * W, P(8)[16] * D, L * H);
    set(6, H, P(4)[7] * W, P(4)[8] * D, H);
    for (int k : {7, 8}) set(k, P(3)[4] * H, P(4)[2] * W, P(2)[3] * D, P(2)[3] * H);
    for (int k : {9, 10, 14, 15}) set(k, H, P(6)[6] * W, P(6)[5] * D, H);
    set(11, H, P(1)[1] * W, P(1)[1] * D, H);
    for (int k : {12, 13}) set(k, L * H, W, D, L * H);
    set(16, obj->axisScales[0], obj->axisScales[1], obj->axisScales[2], P(0)[0] * obj->axisScales[3]);
    // Runs last, after bone 16 has taken the axis scales, so those stay at full size. The bones
    // are rewritten on each call, so the factor does not build up.
    for (auto& bone : obj->boneScales)
        for (float& c : bone) c *= OBJ_BODY_NODE_SCALE;
}

void objApplyParamsAll() {
    for (EngineObject* o = gHead; o; o = o->next) objApplyParams(o);
}

// An object already set up keeps its model and list place and only has its parts renewed;
// otherwise a new model is made from the type's counts. Returns the type's init result, or 0 when
// there is none or set-up fails.
int objSetup(EngineObject* obj) {
    if (!obj || obj->type >= uint32_t(OBJ_TYPES)) return 0;
    const ObjTypeDesc* d = objTypeTable[obj->type];
    if (obj->state == OBJ_SETUP && obj->model) {
        objModelUnbindParts(obj->model);
    } else {
        objModelFree(obj->model);
        obj->model = objModelCreate(d->skeletons, d->parts, d->skinned, d->meshes, d->shadows);
        if (!obj->model) {
            // Not idle, so objSetupAll tries this object again, while objCallUpdate passes it
            // over.
            obj->state = OBJ_CREATED;
            return 0;
        }
        objModelLinkList(obj->model, 1);
        obj->model->drawn = 1;
        obj->state = OBJ_SETUP;
    }
    ObjModel* m = obj->model;
    // The model points into the object here, so it must not outlive it; objDestroy frees the model
    // first.
    m->nodeScales = &obj->boneScales[0][0];
    for (int i = 0; i < m->partCount; i++) {
        const MdlFile* file = objCacheModelMesh(obj, i);
        if (file) objModelAttachPart(m, i, file);
    }
    // Parts must be attached by now, since the skeleton chain is taken from them. Tracks need the
    // built skeletons, and posing comes last.
    if (m->skeletons) {
        objModelBuildSkeletons(m, static_cast<const ObjSkeletonData*>(d->skeletonData));
        objModelStartTracks(m, objResidentMotionFile(), 0.0f);
        for (int i = 0; i < m->partCount; i++)
            if (m->parts[i].file) objModelPoseNodes(&m->skeletons[0], m->parts[i].file, m->parts[i].inst, m->nodeScales);
    }
    // Cleared before init runs, so a table that init installs stays in force.
    obj->levelTable = nullptr;
    obj->levelCount = 0;
    obj->levelFixed = 0;
    objRequestRefresh(obj);
    return d->init ? d->init(obj) : 0;
}

void objSetupAll() {
    for (EngineObject* o = gHead; o; o = o->next)
        if (o->state != OBJ_IDLE) objSetup(o);
}

EngineObject* objCallUpdate(EngineObject* obj) {
    if (!obj || obj->state != OBJ_SETUP || !obj->model || obj->type >= uint32_t(OBJ_TYPES)) return obj;
    const ObjTypeDesc* d = objTypeTable[obj->type];
    return d->update ? d->update(obj) : obj;
}

EngineObject* objSetupAndUpdate(EngineObject* obj) {
    objSetup(obj);
    return objCallUpdate(obj);
}

void objUpdateAll() {
    for (EngineObject* o = gHead; o;) {
        // Read before the update, which may destroy the object.
        EngineObject* next = o->next;
        if (o->state == OBJ_SETUP && o->model) objCallUpdate(o);
        o = next;
    }
}

void objDestroy(EngineObject* obj) {
    if (!obj) return;
    // The empty model of an object never set up goes too, or it would leak with the object.
    if (obj->model) {
        objModelUnlinkList(obj->model);
        objModelFree(obj->model);
        obj->model = nullptr;
    }
    obj->cleared = 0;
    obj->state = OBJ_IDLE;
    if (obj->keep) {
        objUnbindAll(obj, 0);
        return;
    }
    objUnbindAll(obj, 1);
    obj->linked = 0;
    unlinkObject(obj);
    memFree(obj);
}

void objDestroyAll() {
    for (EngineObject* o = gHead; o;) {
        // Kept objects stay on the list, so the walk follows the links instead of waiting for an
        // empty list.
        EngineObject* next = o->next;
        objDestroy(o);
        o = next;
    }
}

void objRequestRefresh(EngineObject* obj) {
    if (!obj) return;
    obj->culled = 0;
    obj->refresh = 1;
}

void objRequestRefreshAll() {
    for (EngineObject* o = gHead; o; o = o->next)
        if (o->state != OBJ_IDLE) objRequestRefresh(o);
}

void objSetLodTable(EngineObject* obj, const float* table, int count) {
    if (!obj) return;
    obj->levelTable = table;
    obj->levelCount = uint8_t(table && count > 0 ? count : 0);
}

// The table is not copied, and objCallMethod has no upper bound for the slot: it needs an entry,
// null if unused, for each level that can be chosen.
void objSetMethods(EngineObject* obj, const ObjMethod* table) {
    if (obj) obj->methods = table;
}

void objSetLodFixed(EngineObject* obj, int flag) {
    if (obj) obj->levelFixed = uint8_t(flag);
}

int objCallMethod(EngineObject* obj, int slot) {
    if (!obj || !obj->methods || slot < 0 || !obj->methods[slot]) return 0;
    return obj->methods[slot](obj);
}

// Searches from the coarsest level down for the first distance the depth has passed, with level 0
// as the fallback. Returns 0 below the view's scale, leaving the level alone, and 1 otherwise.
int objSelectLod(EngineObject* obj) {
    if (!obj) return 0;
    if (obj->depth < sysViewGetLodScale()) return 0;
    if (obj->levelFixed) return 1;
    int n = obj->levelCount;
    if (obj->model && obj->model->partCount < n) n = obj->model->partCount;
    const float* table = obj->levelTable;
    int i = n - 1;
    if (obj->skipFirstLevel) {
        // Level i is now tested against entry i + 1 of the full table, so the search starts one
        // level lower to stay inside it.
        if (table) table++;
        i = n - 2;
    }
    int level = 0;
    for (; table && i > 0; i--) {
        if (table[i] < obj->depth) {
            // With a distance of 0.50 for level 2, an object at level 1 stays there at depth 0.52
            // and changes at 0.54. The way back has no margin.
            level = (obj->level == i - 1 && obj->depth - table[i] < kLodMargin) ? obj->level : i;
            break;
        }
    }
    if (level != obj->level) {
        // Stored before the call, so the method sees the new level.
        obj->level = uint8_t(level);
        objCallMethod(obj, level);
    }
    return 1;
}

void objSetNodeValueAB(EngineObject* obj, int node, uint32_t value) {
    if (obj && obj->model) objModelSetNodeValueAB(obj->model, node, value);
}

void objSetNodeValueB(EngineObject* obj, int node, uint32_t value) {
    if (obj && obj->model) objModelSetNodeValueB(obj->model, node, value);
}

uint8_t objGetFade(const EngineObject* obj) { return obj && obj->visible ? 255 : 0; }

void objSetHeap(uint8_t heap) { gHeap = heap; }
void objResetHeap() { gHeap = 1; }
uint8_t objGetHeap() { return gHeap; }
