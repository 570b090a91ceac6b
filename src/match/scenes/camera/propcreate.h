// Scene props by prop type: the record's model and set-up for its type.
#pragma once
#include <cstdint>

struct ScenePropRecord;
struct ObjModel;

// Engine model kinds a prop is built as (bits).
enum : int {
    PROP_MODEL_SKINNED = 1,  // skinned, per-node colours 1.0 (model A)
    PROP_MODEL_RIGID = 2,    // rigid, unit scale (model B)
    PROP_MODEL_SECOND = 4,   // with its second part (the next model entry)
};

// Set-up routines a prop type may name.
enum : uint8_t {
    PROP_SETUP_NONE = 0,
    PROP_SETUP_PERSON_LOOK,  // the look of the person the parameter names
    PROP_SETUP_KIT_LOOK,     // the same with the kit image on node 124
    PROP_SETUP_FIGURE,       // lit as the person it stands for, in his look
    PROP_SETUPS
};

// One row of the prop type table.
struct ScenePropType {
    uint8_t modelA;      // skinned model; the material and the vector's colour
    uint8_t modelB;      // rigid model; the vector is its scale
    uint8_t secondPart;  // built with its second part
    uint8_t setup;       // PROP_SETUP_*
    uint32_t material;   // the model's light-scene word (model A)
};
constexpr int SCENE_PROP_TYPES = 13;
constexpr uint8_t SCENE_PROP_SETUP_TYPES = 11;  // types from 11 up never run a set-up
extern const ScenePropType ScenePropTypes[SCENE_PROP_TYPES];

// Fills the record for a prop of the type: its type, a cleared counter word
// and the parameter (byte 0 the model entry, byte 1 the person it concerns);
// its model built from the model slot, switched off at the origin; the
// vector (or null) is the type's colour or scale. A type past the table
// gives a record without a model.
void scrPropCreate(ScenePropRecord* record, int modelSlot, uint8_t type, uint32_t param, const float* vector);
// The engine model of model entry `variant` of texture and model set
// `modelSlot` (PROP_MODEL_* bits; entries without a model file leave their
// part empty), linked into model list 0 and switched off. A skinned model's
// per-node colours are allocated with it: the caller owns them (null when
// the kind names no model).
ObjModel* scrPropBuildModel(int modelSlot, int variant, int kind);
// A rigid prop's scale: the diagonal of its model's base matrix.
void scrPropSetScale(ScenePropRecord* record, const float* scale);
