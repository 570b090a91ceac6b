#include "match/scenes/camera/propcreate.h"

#include <cstring>

#include "match/scenes/framework/props.h"
#include "runtime/objmodel.h"

// Least body until the prop type table is built: an empty model of the
// type, switched off at the origin.
void scrPropCreate(ScenePropRecord* record, int, uint8_t type, uint32_t param, const float*) {
    if (!record) return;
    const uint8_t number = record->number;
    *record = ScenePropRecord{};
    record->kind = type;
    record->number = number;
    record->param = param;
    record->motion = -1;
    record->model = objModelCreate(0, 0, 0, 0, 0);
    if (record->model) record->model->drawn = 0;
}
