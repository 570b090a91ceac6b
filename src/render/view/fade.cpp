// The screen fade: a colour over the whole picture whose opacity follows the
// level on the console's alpha scale (128 clear, 0 covered). Drawn once per
// frame by the frame-picture step, after everything but the last 2D layer.
#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/fade.h"

// Covers the picture with one alpha-blended quad whose colour and opacity come from a single
// shared record, grFade. The setters only write that record, and grFadeDraw turns its level and
// colour into vertices when it is called. The state field serves the two rest queries alone:
// drawing goes by the level and never looks at the state.
ScreenFadeState grFade{0, 128.0f, 0, 0, 0};

namespace {

// Member order and size must match the vertex format and stride given in grFadeDraw: position with
// rhw, then the packed colour.
struct FadeVertex {
    float x, y, z, rhw;
    uint32_t colour;
};
static_assert(sizeof(FadeVertex) == 20, "a pre-transformed vertex with its colour");

}  // namespace

void grFadeInit() { grFade = ScreenFadeState{GR_FADE_COVERED, 128.0f, 0, 0, 0}; }
void grFadeMarkReady(uint32_t) { grFade.state = GR_FADE_READY; }
void grFadeSetColour(uint32_t, uint32_t, uint32_t red, uint32_t green, uint32_t blue) {
    grFade.red = red;
    grFade.green = green;
    grFade.blue = blue;
    // Neither rest query answers true after this until a level at or beyond either end is set.
    grFade.state = GR_FADE_COLOUR_SET;
}
void grFadeSetLevel(float level) {
    // Values past the ends are clamped, so the two rest states go with exactly 0 and 128.
    if (level <= 0.0f) {
        grFade.level = 0.0f;
        grFade.state = GR_FADE_COVERED;
    } else if (level >= 128.0f) {
        grFade.level = 128.0f;
        grFade.state = GR_FADE_CLEAR;
    } else {
        grFade.level = level;
        grFade.state = GR_FADE_PARTWAY;
    }
}
int grFadeIsAtRest() { return grFade.state == GR_FADE_CLEAR || grFade.state == GR_FADE_COVERED; }
int grFadeIsClear() { return grFade.state == GR_FADE_CLEAR; }

uint32_t grFadeOpacity(float level) {
    // Rounds to a whole level, then doubles the distance from 128: level 100.4 gives (128 - 100) *
    // 2 = 56. Level 0 gives 256, which the cap below brings to 255.
    const int32_t a = (128 - int32_t(level + 0.5f)) * 2;
    if (a <= 0) return 0;
    return a > 255 ? 255u : uint32_t(a);
}

void grFadeDraw() {
    const uint32_t a = grFadeOpacity(grFade.level);
    // A clear fade leaves the device state untouched; any other changes the states below and does
    // not restore them.
    if (a == 0) return;
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    if (pcHasStencil()) hostGfxSetRenderState(HG_RS_STENCILENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_INVSRCALPHA);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    hostGfxSetRenderState(HG_RS_COLORVERTEX, 1);
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    // At stage 0 the current colour is the interpolated vertex colour, so the quad needs no
    // texture.
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_CURRENT);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_CURRENT);
    hostGfxSetTexture(0, 0);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
    hostGfxSetTextureStageState(1, HG_TSS_ALPHAOP, HG_TOP_DISABLE);
    hostGfxSetTexture(1, 0);
    const float w = float(pcGetRenderWidth()), h = float(pcGetRenderHeight());
    // Packed as alpha, red, green, blue from the top byte down; opacity 128 with pure red gives
    // 0x80ff0000. The masks keep a channel above 255 from spilling into its neighbour.
    const uint32_t colour = a << 24 | (grFade.red & 0xffu) << 16 | (grFade.green & 0xffu) << 8 | (grFade.blue & 0xffu);
    const FadeVertex quad[4] = {
        {0.0f, 0.0f, 1.0f, 1.0f, colour}, {w, 0.0f, 1.0f, 1.0f, colour},
        {0.0f, h, 1.0f, 1.0f, colour},    {w, h, 1.0f, 1.0f, colour},
    };
    // The corners are already in pixels, so no transform applies; four in strip order make the two
    // triangles.
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE);
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, quad, sizeof(FadeVertex));
}
