// Person model appearance: ramp walk, kit palette and kit node textures.
#include "runtime/persontex.h"

#include <cstring>

#include "render/person.h"
#include "runtime/appearance.h"
#include "runtime/flagtex.h"
#include "runtime/objnode.h"
#include "runtime/texture.h"

const uint8_t personRampLengths[PERSON_RAMP_SEGMENTS] = {6, 6, 6, 1, 5, 1, 3, 1, 4, 4, 4, 4, 0, 0, 0, 0, 0};
const uint8_t kitColourGroupSizes[PKIT_COLOUR_GROUPS] = {33, 32, 32, 32, 32, 32, 32, 16, 15};
const float kitAtlasColumns[3] = {0.0f, 0.33203125f, 0.6640625f};

namespace {

constexpr int kKitsPerSheet = 3;
constexpr int kSheetColumnWidth = 170;  // texels between the kits of a sheet

uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

}  // namespace

PersonRamp personRampLookup(int v) {
    int k = 0;
    while (k < PERSON_RAMP_SEGMENTS && v - personRampLengths[k] > 0) {
        v = v - personRampLengths[k] - 1;
        k++;
    }
    return PersonRamp{k, v};
}

void objComposeKitPalette(EngineObject* obj) {
    if (!obj) return;
    const uint32_t own = PKIT_TEX_OWN + obj->index;
    uint32_t start = 0;
    for (int i = 0; i < PKIT_COLOUR_GROUPS; i++) {
        const uint16_t* c = flagGetColourPtr(obj->params[14], obj->params[15], i);
        if (c) texTintLifted(own, PKIT_TEX_BASE, *c, start, kitColourGroupSizes[i]);
        start += kitColourGroupSizes[i];
    }
}

void objApplyKitTextures(EngineObject* obj) {
    if (!obj || !obj->model) return;
    ObjModel* m = obj->model;
    const uint8_t kit = obj->params[14];
    const uint32_t sheet = kit / kKitsPerSheet, col = kit % kKitsPerSheet;
    objModelSetNodeFlag(m, PKIT_NODE, 1);
    objModelSetNodeParams(m, PKIT_NODE, floatBits(kitAtlasColumns[col]), floatBits(0.0f));
    objComposeKitPalette(obj);
    if (const int marker = flagGetLayer(kit, 0)) {
        objModelSetNodeValueB(m, PKIT_NODE, marker > 2 ? PKIT_TEX_MARKED : PKIT_TEX_OWN + obj->index);
    } else {
        void* dst = TexGetHandle(PKIT_TEX_SHEET + sheet);
        void* src = TexGetHandle(PKIT_TEX_PLAIN);
        if (dst && src) texPasteIndexed(dst, src, int(kSheetColumnWidth * col), 0, 0);
        objModelSetNodeValueB(m, PKIT_NODE, PKIT_TEX_PLAIN);
    }
    objModelSetNodeValueA(m, PKIT_NODE, PKIT_TEX_SHEET + sheet);
    // A model with levels 3 and 4 draws them from the far sheet.
    for (int part = 3; part <= 4 && part < m->partCount; part++)
        objModelPartSetValueA(m, part, PKIT_NODE, PKIT_TEX_SHEET_FAR + sheet);
}
