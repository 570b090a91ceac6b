// Scene prop looks: a prop model dressed in a side's appearance (face,
// number and kit textures on its nodes) and the model word a prop takes
// over from the display object it follows.
#pragma once
#include <cstdint>

struct ScenePropRecord;
struct ObjModel;
struct EngineObject;

// Textures and nodes of a side's look on a prop model.
enum : uint32_t {
    PROP_NODE_FACE = 104,
    PROP_NODE_NUMBER = 106,
    PROP_NODE_KIT = 124,
    PROP_TEX_FACE = 4000,        // + appearance record
    PROP_TEX_SMALL_FACE = 4025,  // + appearance record
    PROP_TEX_NUMBER = 9400,      // + team
    PROP_TEX_LOOKUP = 9490,      // + appearance record
    PROP_TEX_KIT = 9940,         // the full kit image, the next one its second layer
    PROP_TEX_KIT_REDUCED = 9942,
    PROP_TEX_BLANK = 9101,       // 8 x 8, nothing drawn
};
constexpr float PROP_KIT_LAYER_OPACITY = 0.5f;  // the kit's second layer, half transparent

// A side's look as a prop wears it.
struct ScenePropTeam {
    uint8_t appearance;  // the side's appearance record
    uint8_t team;        // whose number texture
    uint8_t reducedKit;  // 1: the reduced kit image
    uint8_t spare;
};
static_assert(sizeof(ScenePropTeam) == 4, "team look record");

// Nodes 104 and 106 from the side's appearance values; the full form also
// node 124 from the kit image (blank when it is not registered) with the
// next texture as a half-transparent second layer.
void scrPropSetTeamLook(ScenePropRecord* prop, const ScenePropTeam* team);
void scrPropSetTeamLookSimple(ScenePropRecord* prop, const ScenePropTeam* team);
// The look of person `person` (255 person 1, else modulo 23): his
// appearance record (0 unbound) and his own number texture.
ScenePropTeam scrPropTeamOfPerson(uint32_t person);
// The display object's model light-scene word (which lights shade it), so
// that a prop that follows a person is lit as he is.
void scrPropCopyModelWord(ObjModel* propModel, const EngineObject* object);
