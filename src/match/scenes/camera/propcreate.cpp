/*
 * Fills a scene prop's record according to its type. A row of ScenePropTypes decides whether the
 * prop gets a skinned model, a rigid one or none, and which set-up gives it a look. scrPropCreate
 * resets the record, has scrPropBuildModel make the model, applies the vector and runs the set-up
 * last, because setupFigure works on the record's finished model.
 */
#include "match/scenes/camera/propcreate.h"

#include <cstring>

#include "match/core/person.h"
#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/proplook.h"
#include "match/scenes/framework/props.h"
#include "match/scenes/framework/resources.h"
#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/motion.h"
#include "runtime/objmodel.h"

// Type 0 is no prop; 1 boards and stretchers; 2 the walk-on's hand-held
// objects; 3 to 7 the crowd reaction props (worn, held, touchline banner,
// stand flags, end figures); 8 the wide shot's foreground figures; 9 and 10
// the menu rows; 11 and 12 the competitions' figures and boards.
const ScenePropType ScenePropTypes[SCENE_PROP_TYPES] = {
    {0, 0, 0, PROP_SETUP_NONE, 0},
    {0, 1, 0, PROP_SETUP_NONE, 0},
    {0, 1, 1, PROP_SETUP_NONE, 0},
    {1, 0, 0, PROP_SETUP_PERSON_LOOK, 1},
    {1, 0, 1, PROP_SETUP_PERSON_LOOK, 1},
    {0, 1, 0, PROP_SETUP_KIT_LOOK, 0},
    {1, 0, 0, PROP_SETUP_KIT_LOOK, 2},
    {1, 0, 0, PROP_SETUP_PERSON_LOOK, 2},
    {1, 0, 0, PROP_SETUP_FIGURE, 3},
    {1, 0, 0, PROP_SETUP_KIT_LOOK, 0},
    {0, 1, 0, PROP_SETUP_NONE, 0},
    {1, 0, 0, PROP_SETUP_FIGURE, 3},
    {0, 1, 1, PROP_SETUP_NONE, 0},
};

namespace {

// Four floats for each scaled node.
constexpr int kColourValues = int(OBJ_MODEL_SCALED_NODES) * 4;
constexpr int kModelList = 0;

// A parameter of 0x1105 gives person 17 here and leaves model entry 5 in the low byte.
uint32_t personOf(uint32_t param) { return (param >> 8) & 0xFFu; }

void setupPersonLook(ScenePropRecord* r, uint32_t param) {
    const ScenePropTeam t = scrPropTeamOfPerson(personOf(param));
    scrPropSetTeamLookSimple(r, &t);
}

void setupKitLook(ScenePropRecord* r, uint32_t param) {
    const ScenePropTeam t = scrPropTeamOfPerson(personOf(param));
    scrPropSetTeamLook(r, &t);
}

// The word is copied from the object the person's motion drives, so a person without a motion
// skips that step and still passes on his look.
void setupFigure(ScenePropRecord* r, uint32_t param) {
    const PersonRecord& p = mtPersons[scrScenePersonIndex(personOf(param))];
    if (p.motion) scrPropCopyModelWord(r->model, p.motion->object);
    setupPersonLook(r, param);
}

using PropSetup = void (*)(ScenePropRecord* record, uint32_t param);
// Indexed by PROP_SETUP_*, so the order must follow that enum; the null entry stands for no
// set-up.
constexpr PropSetup kSetups[PROP_SETUPS] = {nullptr, setupPersonLook, setupKitLook, setupFigure};

}  // namespace

// The skinned bit wins when both kinds are set. A part whose file is missing stays empty and the
// model is still returned, so a non-null result doesn't prove that there is something to draw.
ObjModel* scrPropBuildModel(int modelSlot, int variant, int kind) {
    const bool skinned = kind & PROP_MODEL_SKINNED;
    if (!skinned && !(kind & PROP_MODEL_RIGID)) return nullptr;
    const int files = kind & PROP_MODEL_SECOND ? 2 : 1;
    ObjModel* m = skinned ? objModelCreate(1, files, 0, 0, 0) : objModelCreate(0, 0, 0, files, 0);
    if (!m) return nullptr;
    for (int f = 0; f < files; f++) {
        const MdlFile* file = scrSlotModelFile(modelSlot, variant + f);
        if (!file) continue;
        if (skinned) objModelAttachPart(m, f, file);
        else objModelAttachMesh(m, f, file);
    }
    if (skinned) {
        auto* colours = static_cast<float*>(memAlloc(kColourValues * sizeof(float)));
        if (!colours) {
            // The model is not yet in a list here, so it can be dropped whole.
            objModelFree(m);
            return nullptr;
        }
        for (int i = 0; i < kColourValues; i++) colours[i] = 1.0f;
        m->nodeScales = colours;
        objModelBuildSkeletons(m, nullptr);
    }
    std::memcpy(m->world, sysIdentityMatrix, sizeof m->world);
    objModelLinkList(m, kModelList);
    m->drawn = 0;
    return m;
}

// Entries 0, 5 and 10 are the diagonal of a 4x4 matrix; the vector needs three floats here,
// against four for a colour.
void scrPropSetScale(ScenePropRecord* record, const float* scale) {
    if (!record || !record->model || !scale) return;
    float* b = record->model->base;
    b[0] = scale[0], b[5] = scale[1], b[10] = scale[2];
}

// The record is overwritten whole without freeing a model it still holds, so a reused record must
// go through scrPropFree first, as scrFiguresCreate does.
void scrPropCreate(ScenePropRecord* record, int modelSlot, uint8_t type, uint32_t param, const float* vector) {
    if (!record) return;
    const uint8_t number = record->number;  // given by the prop list before
    *record = ScenePropRecord{};
    record->kind = type;
    record->number = number;
    record->param = param;
    record->motion = -1;
    std::memcpy(record->matrix, sysIdentityMatrix, sizeof record->matrix);
    if (type >= SCENE_PROP_TYPES) return;
    const ScenePropType& row = ScenePropTypes[type];
    if (row.modelA || row.modelB) {
        int kind = row.modelA ? PROP_MODEL_SKINNED : PROP_MODEL_RIGID;
        if (row.secondPart) kind |= PROP_MODEL_SECOND;
        ObjModel* m = scrPropBuildModel(modelSlot, int(param & 0xFFu), kind);
        record->model = m;
        if (m && row.modelA) {
            record->colours = m->nodeScales;
            m->lightScene = row.material;
            // The four floats repeat for every node: value 6 takes vector[2].
            if (vector)
                for (int i = 0; i < kColourValues; i++) m->nodeScales[i] = vector[i % 4];
        } else if (m && vector) {
            scrPropSetScale(record, vector);
        }
    }
    // Type 11 names the figure set-up in its row but is stopped by the first test.
    if (type < SCENE_PROP_SETUP_TYPES && row.setup < PROP_SETUPS && kSetups[row.setup]) kSetups[row.setup](record, param);
}
