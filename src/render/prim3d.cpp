// The 3D primitive state of the effects' draws and its begin.
#include "render/prim3d.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/regwords.h"
#include "render/view/view.h"
#include "runtime/primitive.h"

Prim3DState sprPrim3D = {0x44, 0x50003, 0, 0, 1};

namespace {

uint32_t floatBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Per draw space: the scale of x, y, z (x and y mirrored by their sign).
constexpr float kWorldScale[3][3] = {{1.0f, 1.0f, 1.0f}, {-20.0f, -20.0f, 20.0f}, {-0.2f, 0.2f, 0.2f}};

}  // namespace

void sprWorldMatrix(int mode, float out[16]) {
    std::memset(out, 0, 16 * sizeof(float));
    const float* s = mode >= 0 && mode < 3 ? kWorldScale[mode] : kWorldScale[0];
    out[0] = s[0];
    out[5] = s[1];
    out[10] = s[2];
    out[15] = 1.0f;
}

void sprDevSetWorldTransform() {
    grViewGetViewProjMatrix();  // the view's matrices current first
    float world[16];
    sprWorldMatrix(sprPrim3D.worldMode, world);
    hostGfxSetTransform(HG_TS_WORLD, world);
}

// The kit's culling follows the state's: a reset leaves no culling behind for
// the next user's draws.
void sprDevResetState() {
    sprPrim3D = Prim3DState{0x44, 0x50003, 0, 0, 1};
    sprDevSetCull(0);
}

// The blend register's fixed value sits in its high word.
void grSetDrawBlend(uint32_t word, uint32_t fixed) { sprPrim3D.blendWord = uint64_t(fixed) << 32 | word; }
// The test word's low 14 bits: depth tested, colour written, depth not.
void grDrawDepthWritesOff() { sprPrim3D.testWord = (sprPrim3D.testWord & ~uint64_t(0x3FFF)) | 0x1001; }
void grDrawDepthOff() { sprPrim3D.testWord = (sprPrim3D.testWord & ~uint64_t(0x73FFF)) | 0x31001; }
void grSetDrawSpace(uint8_t mode) { sprPrim3D.worldMode = mode; }
void grSetDrawCull(uint8_t on) {
    sprPrim3D.cullOn = on == 1 ? 1 : 0;
    sprDevSetCull(sprPrim3D.cullOn);  // the kit's draws cull by it
}

void sprDevBeginDraw() {
    // Untransformed positions with a colour and one texture coordinate set.
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, 0);
    if (sprPrim3D.fogOn) {
        hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
        hostGfxSetRenderState(HG_RS_FOGSTART, floatBits(grView.fogStart));
        hostGfxSetRenderState(HG_RS_FOGEND, floatBits(grView.fogEnd));
        hostGfxSetRenderState(HG_RS_FOGTABLEMODE, HG_FOG_LINEAR);
    } else {
        hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    }
    grSetBlendReg(uint32_t(sprPrim3D.blendWord), uint32_t(sprPrim3D.blendWord >> 32));
    grSetTestReg(uint32_t(sprPrim3D.testWord), uint32_t(sprPrim3D.testWord >> 32));
    hostGfxSetTextureStageState(0, HG_TSS_TEXCOORDINDEX, 0);
    hostGfxSetTextureStageState(0, HG_TSS_TEXTURETRANSFORMFLAGS, 0);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, HG_TADDRESS_CLAMP);
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
    hostGfxSetTexture(1, 0);
    // The kit's draws take their points in the state's draw space.
    sprDevSetWorldTransform();
}
