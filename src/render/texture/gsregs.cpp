// Console register words to device render and texture-stage states.
#include "render/texture/gsregs.h"

#include "platform/host/gfx/device.h"
#include "platform/win32/device.h"
#include "render/renderer.h"
#include "render/view/view.h"

// Unpacks register words into device states, each function sending its states straight to the
// device. Only the scissor is remembered: grSetGsScissor unpacks two words, grSetScissor scales
// them to render pixels and stores them here, and grApplyScissor turns the stored rectangle into a
// viewport and projection. The alpha test and grDepthWriteOff share the depth-write and
// stencil-write states, so the later call wins.
GrScissor grScissor;

namespace {

// Indexed by a two-bit field; every mode but 0 ends up as clamp.
constexpr uint32_t kAddressMode[4] = {HG_TADDRESS_WRAP, HG_TADDRESS_CLAMP, HG_TADDRESS_CLAMP, HG_TADDRESS_CLAMP};
constexpr uint32_t kAlphaTest[8] = {HG_CMP_NEVER, HG_CMP_ALWAYS,       HG_CMP_LESS,    HG_CMP_LESSEQUAL,
                                    HG_CMP_EQUAL, HG_CMP_GREATEREQUAL, HG_CMP_GREATER, HG_CMP_NOTEQUAL};
// The console's depth grows towards the viewer, the device's away from it.
constexpr uint32_t kDepthTest[4] = {HG_CMP_NEVER, HG_CMP_ALWAYS, HG_CMP_LESSEQUAL, HG_CMP_LESS};

constexpr uint32_t kAlphaOpaque = 0x2a;
constexpr uint32_t kAlphaAdditive = 0x48;
constexpr uint32_t kFailFrameOnly = 1;
constexpr uint32_t kFailColourOnly = 3;
constexpr uint32_t kAtstNever = 0;

constexpr int32_t kLogicalWidth = 512;
constexpr int32_t kLogicalHeight = 448;

void stencilWrites(uint32_t mask) {
    if (pcHasStencil()) hostGfxSetRenderState(HG_RS_STENCILWRITEMASK, mask);
}

// Callers pass a most of at least 0, which grSetScissor ensures by leaving early when the render
// size is not positive.
int32_t clampTo(int32_t v, int32_t most) { return v < 0 ? 0 : v > most ? most : v; }

// The viewport transform of a rectangle, as a row-vector matrix.
void viewportMatrix(float m[16], float sx, float sy, float tx, float ty) {
    // Row-vector layout: x becomes x * sx + tx, with the translation in elements 12 and 13. The
    // callers' arrays start uninitialised, so every element has to be written.
    for (int i = 0; i < 16; i++) m[i] = 0.0f;
    m[0] = sx;
    m[5] = sy;
    m[10] = 1.0f;
    m[12] = tx;
    m[13] = ty;
    m[15] = 1.0f;
}

}  // namespace

// Looks at the low byte only. One value turns blending off, one adds the source to the target, and
// every other value falls back to ordinary source-alpha blending.
void grSetGsAlpha(uint32_t word) {
    const uint32_t low = word & 0xffu;
    if (low == kAlphaOpaque) {
        hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 0);
        return;
    }
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, low == kAlphaAdditive ? HG_BLEND_ONE : HG_BLEND_INVSRCALPHA);
}

void grSetGsClamp(uint32_t word) {
    // Bits 0 and 1 choose U, bits 2 and 3 choose V: word 4 wraps U and clamps V.
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, kAddressMode[word & 3]);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, kAddressMode[(word >> 2) & 3]);
}

void grSetGsAlphaTest(uint32_t word) {
    const bool enabled = word & 1;
    const uint32_t test = (word >> 1) & 7, reference = (word >> 4) & 0xff, fail = (word >> 12) & 3;
    // A test that never passes, with a fail action that still writes colour, means colour without
    // depth. The device gets the same result with the test off and depth and stencil writes off;
    // leaving the test on as "never" would drop every pixel. Word 0x1001 takes this path.
    if (enabled && test == kAtstNever && (fail == kFailFrameOnly || fail == kFailColourOnly)) {
        hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
        stencilWrites(0);
        return;
    }
    if (enabled) {
        // Undoes an earlier colour-only word or grDepthWriteOff, whose states would otherwise last
        // into this draw.
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        stencilWrites(0xffffffffu);
        hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 1);
        hostGfxSetRenderState(HG_RS_ALPHAFUNC, kAlphaTest[test]);
        // Console alpha reaches full at 128, the device's at 255, so the reference is doubled and
        // capped: 64 becomes 128, and 128 becomes 255.
        hostGfxSetRenderState(HG_RS_ALPHAREF, reference * 2 > 255 ? 255 : reference * 2);
        return;
    }
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    stencilWrites(0xffffffffu);
}

void grSetGsDepthTest(uint32_t word) {
    // Bit 16 enables the test and bits 17 and 18 choose it: 0x50000 selects entry 2, less or
    // equal.
    if (word & 0x10000u) {
        hostGfxSetRenderState(HG_RS_ZENABLE, 1);
        hostGfxSetRenderState(HG_RS_ZFUNC, kDepthTest[(word >> 17) & 3]);
    } else {
        hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    }
}

void grSetGsTest(uint32_t word) {
    grSetGsAlphaTest(word);
    grSetGsDepthTest(word);
}

// Lasts until the next alpha test word turns the writes back on, so it must follow grSetGsTest,
// not precede it.
void grDepthWriteOff() {
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
    stencilWrites(0);
}

void grSetGsScissor(uint32_t xWord, uint32_t yWord) {
    // The low half of each word is the first edge and the high half the last: 0x01ff0000 spans 0
    // to 511.
    grSetScissor(int(xWord & 0xffffu), int(yWord & 0xffffu), int(xWord >> 16), int(yWord >> 16));
}

void grSetScissor(int left, int top, int right, int bottom) {
    const int32_t w = int32_t(pcGetRenderWidth()), h = int32_t(pcGetRenderHeight());
    if (w <= 0 || h <= 0) return;
    GrScissor r;
    r.left = clampTo(int32_t(int64_t(w) * left / kLogicalWidth), w - 1);
    r.top = clampTo(int32_t(int64_t(h) * top / kLogicalHeight), h - 1);
    // The inclusive edge is scaled as the start of the next pixel, less one, so neighbouring
    // rectangles meet without gap or overlap. At a render width of 1024, right 255 gives 511 and
    // left 256 gives 512.
    r.right = clampTo(int32_t(int64_t(w) * (int64_t(right) + 1) / kLogicalWidth - 1), w - 1);
    r.bottom = clampTo(int32_t(int64_t(h) * (int64_t(bottom) + 1) / kLogicalHeight - 1), h - 1);
    // An empty rectangle is ignored and the previous scissor stays in force.
    if (r.left > r.right || r.top > r.bottom) return;
    // An unchanged rectangle sends nothing to the device; to send it again, call grApplyScissor
    // directly.
    if (r.left == grScissor.left && r.top == grScissor.top && r.right == grScissor.right &&
        r.bottom == grScissor.bottom)
        return;
    grScissor = r;
    grApplyScissor();
}

void grApplyScissor() {
    const int32_t l = grScissor.left, t = grScissor.top, r = grScissor.right, b = grScissor.bottom;
    const int32_t w = r - l + 1, h = b - t + 1;
    const float W = float(pcGetRenderWidth()), H = float(pcGetRenderHeight());
    const HostGfxViewport vp{uint32_t(l), uint32_t(t), uint32_t(w), uint32_t(h), 0.0f, 1.0f};
    grViewSetProjMatrix(nullptr);
    // Full-screen rectangles need no adjusted projection. At a width of 640 the right edge must
    // reach 638.5, so 639 passes and 638 does not.
    if (!(l <= 0 && t <= 0 && float(r) >= W - 1.5f && float(b) >= H - 1.5f)) {
        float a[16], aInverse[16], bm[16], p[16];
        viewportMatrix(a, float(w) / 2.0f, -float(h) / 2.0f, float(l + w / 2), float(t + h / 2));
        // A is a scale plus a translation: its inverse is the reciprocal scale, translated back.
        viewportMatrix(aInverse, 1.0f / a[0], 1.0f / a[5], -a[12] / a[0], -a[13] / a[5]);
        const float* view = grView.viewport;
        // Scales the view's own rectangle to render pixels; its width and height must not be zero.
        const float sx = W / view[2], sy = H / view[3];
        viewportMatrix(bm, sx * view[2] / 2.0f, -sy * view[3] / 2.0f, sx * (view[2] / 2.0f + view[0]),
                       sy * (view[3] / 2.0f + view[1]));
        grMatrixMultiply(p, grViewGetDeviceProjMatrix(), bm);
        // The product is projection, then full-screen viewport, then the inverse of the scissor
        // viewport. The device applies the scissor viewport last, which cancels the inverse and
        // leaves geometry at its full-screen place. For a scissor covering x 320 to 639, pixel 480
        // becomes (480 - 480) / 160 = 0, the centre of the smaller viewport.
        grMatrixMultiply(p, p, aInverse);
        grViewSetProjMatrix(p);
    }
    hostGfxSetViewport(&vp);
}
