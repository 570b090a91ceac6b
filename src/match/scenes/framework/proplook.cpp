/*
 * Dresses a prop's model by writing texture numbers into the two value slots of its nodes, A and
 * B. The look comes in as a small ScenePropTeam record, which scrPropTeamOfPerson can fill from a
 * person, and the setters do nothing without a prop, a look or a model.
 */
#include "match/scenes/framework/proplook.h"

#include <cstring>

#include "match/scenes/framework/actors.h"
#include "match/scenes/framework/props.h"
#include "runtime/appearance.h"
#include "runtime/objmodel.h"
#include "runtime/objnode.h"
#include "runtime/object.h"
#include "runtime/texture.h"

namespace {

// Hands over the bit pattern of the float, since node parameters are passed as words; a plain
// conversion would turn 0.5 into 0.
uint32_t floatWord(float f) {
    uint32_t w;
    std::memcpy(&w, &f, sizeof w);
    return w;
}

ObjModel* modelOf(ScenePropRecord* prop, const ScenePropTeam* team) {
    return prop && team ? prop->model : nullptr;
}

// Appearance 3 on team 1 gives textures 4003 and 4028 on the face node, 9401 and 9493 on the
// number node.
void faceAndNumber(ObjModel* m, const ScenePropTeam& t) {
    objModelSetNodeValueA(m, PROP_NODE_FACE, PROP_TEX_FACE + t.appearance);
    objModelSetNodeValueB(m, PROP_NODE_FACE, PROP_TEX_SMALL_FACE + t.appearance);
    objModelSetNodeValueA(m, PROP_NODE_NUMBER, PROP_TEX_NUMBER + t.team);
    objModelSetNodeValueB(m, PROP_NODE_NUMBER, PROP_TEX_LOOKUP + t.appearance);
}

}  // namespace

void scrPropSetTeamLookSimple(ScenePropRecord* prop, const ScenePropTeam* team) {
    if (ObjModel* m = modelOf(prop, team)) faceAndNumber(m, *team);
}

void scrPropSetTeamLook(ScenePropRecord* prop, const ScenePropTeam* team) {
    ObjModel* m = modelOf(prop, team);
    if (!m) return;
    faceAndNumber(m, *team);
    const uint32_t kit = team->reducedKit ? PROP_TEX_KIT_REDUCED : PROP_TEX_KIT;
    if (!TexGetHandle(kit)) {
        objModelSetNodeValueAB(m, PROP_NODE_KIT, PROP_TEX_BLANK);
        return;
    }
    objModelSetNodeValueA(m, PROP_NODE_KIT, kit);
    objModelSetNodeValueB(m, PROP_NODE_KIT, kit + 1);
    objModelSetNodeParams(m, PROP_NODE_KIT, floatWord(PROP_KIT_LAYER_OPACITY), 0);
}

ScenePropTeam scrPropTeamOfPerson(uint32_t person) {
    const int p = scrScenePersonIndex(person);
    // Zeroed first, so an unbound person keeps appearance 0 and the look asks for the full kit.
    ScenePropTeam t{};
    if (const AppRecord* r = appBinding(p)) t.appearance = uint8_t(r->index);
    t.team = uint8_t(p);
    return t;
}

void scrPropCopyModelWord(ObjModel* propModel, const EngineObject* object) {
    if (propModel && object && object->model) propModel->lightScene = object->model->lightScene;
}
