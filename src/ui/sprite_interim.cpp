// Least bodies of the 2D device state calls of the 3D effects drawn through
// the sprite device, until the device set-up of the 3D primitives is built:
// alpha blending on.
#include "platform/host/gfx/device.h"
#include "ui/sprite.h"

void sprDevBeginDraw() {
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
}
