// The breath puffs' draw: the match's records as white camera-facing quads
// of the puff texture, after the 3D scene's models.
#include <cstring>

#include "match/camera/breath.h"
#include "match/teamai/environment.h"
#include "render/prim3d.h"
#include "runtime/primitive.h"

void brDrawAll() {
    if (!taiIsVeryCold()) return;
    sprDevResetState();
    sprDevBeginDraw();
    grSetDrawTexture(BR_TEXTURE);
    for (int i = 0; i < 23; i++) {
        BrQuad quads[BR_PUFFS];
        const int n = brPuffQuads(i, quads);
        for (int k = 0; k < n; k++) {
            const uint8_t colour[4] = {255, 255, 255, quads[k].alpha};
            GrBillboard b{};
            std::memcpy(b.centre, quads[k].centre, sizeof b.centre);
            b.width = b.height = quads[k].size;
            b.uv = quads[k].uv;
            b.flags = GR_BILLBOARD_ONE_COLOUR;
            b.colour = colour;
            grDrawBillboard(&b);
        }
    }
}
