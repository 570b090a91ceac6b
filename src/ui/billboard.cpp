// Camera-facing billboards.
#include "ui/billboard.h"

#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/regwords.h"
#include "render/renderer.h"
#include "render/view/gscoords.h"
#include "render/view/view.h"
#include "ui/sprite.h"

SprScreenBounds sprScreenBounds;
// Written by sprBillboardMatrix and read by sprBillboardProject, so it holds one billboard at a
// time and the matrix must be built before its corners are projected.
float sprBillboardM[16];

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr int32_t kScreenCentre = 2048;
constexpr int32_t kWordLimit = 65536;
constexpr int kCorners = 4;
constexpr int32_t kPresetTextureTimesDiffuse = 6;

// Per world mode: the scale of x, y, z (x and y mirrored by their sign).
constexpr float kWorldScale[3][3] = {{1.0f, 1.0f, 1.0f}, {-20.0f, -20.0f, 20.0f}, {-0.2f, 0.2f, 0.2f}};
// The billboard's own scale: what its rotation's diagonal is set to.
constexpr float kBillboardScale[3] = {0.0f, 20.0f, 0.2f};

}  // namespace

// Bounds lie around the centre 2048, in sixteenths. A 512 x 448 screen gives left (2048 - 256) *
// 16 = 28672, right 36864, top 29184 and bottom 36352.
void sprSetScreenBounds(int width, int height) {
    sprScreenBounds.left = (kScreenCentre - width / 2) * 16;
    sprScreenBounds.right = (kScreenCentre + width / 2) * 16;
    sprScreenBounds.top = (kScreenCentre - height / 2) * 16;
    sprScreenBounds.bottom = (kScreenCentre + height / 2) * 16;
}

float sprBillboardAngle(float angle) {
    const float t = angle / kTwoPi;
    // floor keeps f in 0..1 for negative angles too. An angle of 3 pi / 2 gives f = 0.75, so the
    // result is -0.25 turns, -pi / 2; exactly half a turn stays +pi.
    const float f = t - std::floor(t);
    return f <= 0.5f ? f * kTwoPi : (f - 1.0f) * kTwoPi;
}

void sprBillboardMatrix(const SprBillboard* b, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    float r[16] = {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const int mode = sprPrim3D.worldMode;
    float centre[4] = {b->centre[0], b->centre[1], b->centre[2], 1.0f};
    if (mode == 1 || mode == 2) {
        // In mode 1 a centre of (1, 2, 3) becomes (-20, -40, 60). This comes before the view
        // transform, so the mirroring acts on scene axes.
        for (int a = 0; a < 3; a++) centre[a] *= kWorldScale[mode][a];
        r[0] = r[5] = r[10] = kBillboardScale[mode];
    }
    // Only the centre goes through the view matrix. The quad's own axes stay those of view space,
    // so it faces the camera however the view is turned.
    const float* view = grViewGetViewMatrix();
    for (int a = 0; a < 3; a++)
        r[12 + a] = centre[0] * view[a] + centre[1] * view[4 + a] + centre[2] * view[8 + a] + view[12 + a];
    grMatrixMultiply(sprBillboardM, r, grViewGetScreenProjMatrix());
}

void sprBillboardProject(const float (*corners)[4], int32_t (*words)[4], float* rhw, int n) {
    const RenderView& v = grView;
    for (int i = 0; i < n; i++) {
        float q[4];
        for (int a = 0; a < 4; a++)
            q[a] = corners[i][0] * sprBillboardM[a] + corners[i][1] * sprBillboardM[4 + a] +
                   corners[i][2] * sprBillboardM[8 + a] + corners[i][3] * sprBillboardM[12 + a];
        // rhw keeps the sign of w, which is how sprBillboardVisible later tells corners behind the
        // eye from those in front.
        rhw[i] = 1.0f / q[3];
        words[i][0] = int32_t(q[0] * rhw[i] * 16.0f);
        words[i][1] = int32_t(q[1] * rhw[i] * 16.0f);
        words[i][2] = int32_t(q[2] * rhw[i]);
        int32_t fog = int32_t(v.fogB * rhw[i] + v.fogA);
        words[i][3] = fog < 0 ? 0 : fog > 255 ? 255 : fog;
    }
}

int sprBillboardVisible(const float* rhw, const int32_t (*words)[4], int n) {
    int left = 0, right = 0, above = 0, below = 0, behind = 0;
    const SprScreenBounds& s = sprScreenBounds;
    for (int i = 0; i < n; i++) {
        const int32_t x = words[i][0], y = words[i][1];
        // One corner outside the word range, or with a negative depth, rejects the whole quad even
        // when the other corners are on screen.
        if (x < 0 || x > kWordLimit || y < 0 || y > kWordLimit || words[i][2] < 0) return 0;
        left += x < s.left;
        right += x > s.right;
        above += y < s.top;
        below += y > s.bottom;
        behind += rhw[i] < 0.0f;
    }
    // The quad is off screen only when all its corners lie beyond the same edge. One larger than
    // the screen has corners past different edges and is kept.
    if (left == n || right == n || above == n || below == n) return 0;
    // Partly behind the camera: the quad would fold through the eye.
    return behind == 0 || behind == n;
}

void sprBillboardSubmit(const uint32_t colours[4], const int32_t (*words)[4], const float (*uv)[2]) {
    VertexTL v[kCorners];
    // Each vertex gets a constant 1 as its rhw, so the texture is interpolated linearly across the
    // screen.
    for (int i = 0; i < kCorners; i++)
        v[i] = VertexTL{grGsToScreenX(uint32_t(words[i][0])), grGsToScreenY(uint32_t(words[i][1])),
                        grGsDepthToZ(words[i][2]), 1.0f, colours[i], uv[i][0], uv[i][1]};
    grApplyPreset(kPresetTextureTimesDiffuse);
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 0);
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    hostGfxDrawPrimitiveUP(HG_PT_TRIANGLEFAN, 2, v, sizeof(VertexTL));
}

int sprBillboardDraw(const SprBillboard* b) {
    if (!b || !b->texCoords || !b->colours) return 0;
    sprBillboardMatrix(b, sprBillboardAngle(b->angle));
    const float hw = b->width * 0.5f, hh = b->height * 0.5f;
    const float corners[kCorners][4] = {{-hw, -hh, 0, 1}, {hw, -hh, 0, 1}, {hw, hh, 0, 1}, {-hw, hh, 0, 1}};
    int32_t words[kCorners][4];
    float rhw[kCorners];
    sprBillboardProject(corners, words, rhw, kCorners);
    if (!sprBillboardVisible(rhw, words, kCorners)) return 0;
    uint32_t colours[kCorners];
    // Without the four-colour flag the index stays 0, so the array needs just one colour.
    for (int i = 0; i < kCorners; i++)
        colours[i] = sprColourToDevice(b->colours[b->flags & SPR_BILLBOARD_FOUR_COLOURS ? i : 0]);
    sprBillboardSubmit(colours, words, b->texCoords);
    return 1;
}
