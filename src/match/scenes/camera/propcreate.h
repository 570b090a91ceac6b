// Scene props by prop type: the record's model and set-up for its type.
#pragma once
#include <cstdint>

struct ScenePropRecord;

// Fills the record for a prop of the type: its type, a cleared counter word
// and the parameter; its model built from the model slot, switched off at
// the origin; the vector (or null) is the type's colour or scale.
void scrPropCreate(ScenePropRecord* record, int modelSlot, uint8_t type, uint32_t param, const float* vector);
