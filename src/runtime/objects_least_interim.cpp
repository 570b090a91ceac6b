// Least bodies of the engine-object routines the person dressing calls, until
// the object code is built: the list, the level-of-detail table and methods,
// and the node setters applied to the object's model.
#include "runtime/memory.h"
#include "runtime/object.h"
#include "runtime/objnode.h"

namespace {
EngineObject* gHead;
}

EngineObject* objCreate(int index) {
    auto* obj = static_cast<EngineObject*>(memCalloc(1, sizeof(EngineObject)));
    if (!obj) return nullptr;
    obj->index = uint8_t(index);
    obj->visible = 1;
    obj->position = obj->inlinePos;
    for (uint8_t& b : obj->partBytes) b = 7;
    obj->model = objModelCreate(0, 0, 0, 0, 0);
    obj->linked = 1;
    obj->next = gHead;
    gHead = obj;
    return obj;
}

EngineObject* objListHead() { return gHead; }

void objSetLodTable(EngineObject* obj, const float* table, int count) {
    if (!obj) return;
    obj->levelTable = table;
    obj->levelCount = uint8_t(count);
}
void objSetMethods(EngineObject* obj, const ObjMethod* table) {
    if (obj) obj->methods = table;
}
int objCallMethod(EngineObject* obj, int slot) {
    if (!obj || !obj->methods || !obj->methods[slot]) return 0;
    return obj->methods[slot](obj);
}

void objSetNodeValueAB(EngineObject* obj, int node, uint32_t value) {
    if (obj) objModelSetNodeValueAB(obj->model, node, value);
}
void objSetNodeValueB(EngineObject* obj, int node, uint32_t value) {
    if (obj) objModelSetNodeValueB(obj->model, node, value);
}

void objDestroy(EngineObject* obj) {
    if (!obj) return;
    for (EngineObject** at = &gHead; *at; at = &(*at)->next)
        if (*at == obj) {
            *at = obj->next;
            break;
        }
    objModelFree(obj->model);
    memFree(obj);
}

void objDestroyAll() {
    while (gHead) objDestroy(gHead);
}
