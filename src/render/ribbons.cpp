// The ribbons: each held edge is turned by its swing or twirl and the
// half's base turn; every lower vertex hangs 10 below the one above it.
#include "render/ribbons.h"

#include <cmath>
#include <cstring>

#include "render/banner.h"
#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/view.h"

RibbonRecord* fxRibbons;

namespace {

RibbonRecord gRibbons;

// Half 0 asks the crowd queries for side 1, and half 1 for side 0.
constexpr int kSideCode[2] = {1, 0};
constexpr float kPi = 3.14159265f;
constexpr float kDeg = 0.017453292f;
constexpr float kHalfTurn[2] = {0.0f, kPi};
constexpr float kTilt = -35.0f * kDeg;
constexpr float kSwing = 35.0f * kDeg;
constexpr float kSway = 10.0f;
constexpr float kHeldLow = -150.0f, kHeldHigh = -120.0f;
constexpr float kRowStep = 10.0f;
constexpr float kHang = 10.0f;
constexpr float kLift = 150.0f - 50.0f;
constexpr float kBoxMargin = 120.0f;
constexpr float kV = 0.74f;
constexpr uint8_t kSwingBase = 80, kSwingRandom = 5, kTwirlBase = 100, kTwirlRandom = 10;
constexpr float k50HzPeriod = 0.8333333f;
constexpr uint16_t kVideo50Hz = 1;
constexpr uint32_t kTextures[2] = {28990, 28991};

// A distance added to y on each step, not an acceleration: 0.3 x 60 and 0.36 x 50 both give 18 a
// second.
float gravity() { return sysGetVideoRate() == kVideo50Hz ? 0.36f : 0.3f; }

void setPos(GameVertex& v, const float p[3]) {
    v.x = p[0];
    v.y = p[1];
    v.z = p[2];
}

// anchor + (p turned by m, moved by t, then turned by the base).
void place(GameVertex& v, const float anchor[3], const float m[9], const float t[3], const float base[9], float y,
           float z) {
    const float p[3] = {0.0f, y, z};
    float q[3], r[3];
    fxTurnApply(p, m, q);
    for (int a = 0; a < 3; a++) q[a] += t[a];
    fxTurnApply(q, base, r);
    for (int a = 0; a < 3; a++) r[a] += anchor[a];
    setPos(v, r);
}

// Sets the two held vertices outright from the phase, then lets the lower rows follow from where
// the last step left them. With init it first picks the kind and the period, which later steps
// rely on.
void stepRibbon(const RibbonsHalf& h, Ribbon& rb, bool init) {
    if (init) {
        rb.kind = uint8_t(sysRandom(2));
        if (rb.kind > FX_RIBBON_TWIRL) rb.kind = FX_RIBBON_TWIRL;
        int period = rb.kind == FX_RIBBON_SWING ? kSwingBase + sysRandom(kSwingRandom) : kTwirlBase + sysRandom(kTwirlRandom);
        // Fewer frames keep the cycle's length in time: a period of 80 becomes 66, about 1.3
        // seconds at either rate.
        if (sysGetVideoRate() == kVideo50Hz) period = int(float(period) * k50HzPeriod);
        rb.period = uint8_t(period);
        rb.counter = 0;
    } else if (++rb.counter >= rb.period) {
        rb.counter = 0;
    }
    // The counter stays below the period, so t runs from 0 up to just under 1.
    const float t = rb.period ? float(rb.counter) / float(rb.period) : 0.0f;
    const float w = 2.0f * kPi * t;
    float m[9];
    float move[3] = {0.0f, 0.0f, 0.0f};
    if (rb.kind == FX_RIBBON_SWING) {
        fxTurnX(std::sin(w) * kSwing, m);
        move[0] = kSway * std::cos(w);  // the held edge sways to and fro
    } else {
        // The turn climbs towards pi in the first half of the period, then restarts at 0 and runs
        // towards -pi. The jump at the middle does not show: the tilt is 0 there, and an edge
        // lying along the y axis is not moved by a turn about y. At t = 0.25 the tilt is the full
        // 35 degrees and the turn 90.
        const float f = t < 0.5f ? 2.0f * t : (t - 0.5f) * -2.0f;
        float tz[9], ty[9];
        fxTurnZ(std::fabs(std::sin(w)) * kSwing, tz);
        fxTurnY(f * kPi, ty);
        fxTurnMul(tz, ty, m);
    }
    place(rb.verts[0], rb.anchor, m, move, h.baseTurn, kHeldLow, 0.0f);
    place(rb.verts[1], rb.anchor, m, move, h.baseTurn, kHeldHigh, 0.0f);
    const float g = gravity();
    // Vertex i - 2 is the same side of the ribbon one row up. Going from the top down, each row is
    // pulled towards a row that has already moved.
    for (int i = 2; i < FX_RIBBON_FACE; i++) {
        GameVertex& v = rb.verts[i];
        const GameVertex& up = rb.verts[i - 2];
        v.y += g;
        const float d[3] = {v.x - up.x, v.y - up.y, v.z - up.z};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // A vertex exactly on the one above has no direction to hang in, and dividing by its
        // length would fail.
        if (len <= 0.0f) continue;
        // Only the direction is kept; the length goes back to 10. If the row above moves 5 aside,
        // an offset of (0, 10, 0) becomes (-5, 10.3, 0) with gravity and is cut to about (-4.4,
        // 9.0, 0), so the ribbon lags behind the hand.
        v.x = up.x + d[0] / len * kHang;
        v.y = up.y + d[1] / len * kHang;
        v.z = up.z + d[2] / len * kHang;
    }
    // Just the positions are copied, as the back vertices hold texture coordinates and colours of
    // their own.
    for (int i = 0; i < FX_RIBBON_FACE; i++) {
        rb.verts[FX_RIBBON_FACE + i].x = rb.verts[i].x;
        rb.verts[FX_RIBBON_FACE + i].y = rb.verts[i].y;
        rb.verts[FX_RIBBON_FACE + i].z = rb.verts[i].z;
    }
    fxLightClothGrid(rb.verts, 2, FX_RIBBON_ROWS, rb.brightness);
}

bool halfOffscreen(const RibbonsHalf& h) { return fxIsMinMaxBoxOffscreen(h.box, FX_SPACE_LAYER) != 0; }

// Ribbon j fills 24 vertices from j x 24, the layout the index list was built for, so the first 20
// x count triangles use just the ribbons in play.
void gather(RibbonsHalf& h) {
    for (uint32_t j = 0; j < h.count; j++)
        std::memcpy(&h.batchVerts[j * 2 * FX_RIBBON_FACE], h.ribbons[j].verts, sizeof h.ribbons[j].verts);
    h.batch.count = uint16_t(FX_RIBBON_TRIANGLES * h.count);
}

}  // namespace

void fxRibbonsCreate() {
    if (fxRibbons || !fxSceneLights.either) return;
    RibbonRecord& r = gRibbons;
    r = RibbonRecord{};
    r.variant = -1;
    int t = 0;
    for (int j = 0; j < FX_RIBBONS_PER_HALF; j++)
        for (int face = 0; face < 2; face++)
            for (int row = 0; row < FX_RIBBON_ROWS - 1; row++) {
                // a and b are one row's two vertices, d and e the next row's. The first front quad
                // gives 0 1 2, 2 1 3; the first back quad of ribbon 1 starts at 36 and gives 36 38
                // 37, 38 39 37.
                const uint16_t a = uint16_t(j * 2 * FX_RIBBON_FACE + face * FX_RIBBON_FACE + 2 * row), b = uint16_t(a + 1),
                               d = uint16_t(a + 2), e = uint16_t(a + 3);
                // The back face winds the other way.
                const uint16_t tri[6] = {a, face ? d : b, face ? b : d, d, face ? e : b, face ? b : e};
                for (uint16_t k : tri) r.indices[t++] = k;
            }
    for (RibbonsHalf& h : r.halves)
        h.batch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED), 0, {255, 255, 255, 255}, h.batchVerts, r.indices};
    fxRibbons = &r;
}

void fxRibbonsDestroy() { fxRibbons = nullptr; }

void fxRibbonsStart(int variant) {
    // Asking for the variant already running changes nothing, so the call may be repeated without
    // restarting the ribbons.
    if (!fxSceneLights.either || !fxRibbons || fxRibbons->variant == variant) return;
    RibbonRecord& r = *fxRibbons;
    r.active = 1;
    r.variant = variant;
    const uint32_t present[2] = {fxSceneLights.half0, fxSceneLights.half1};
    for (int k = 0; k < 2; k++) {
        RibbonsHalf& h = r.halves[k];
        // A half left at 0 is passed over by both the step and the draw.
        h.count = 0;
        if (!present[k]) continue;
        float tz[9], ty[9];
        fxTurnZ(kTilt, tz);
        fxTurnY(kHalfTurn[k], ty);
        fxTurnMul(tz, ty, h.baseTurn);
        int n = fxGetCrowdEffectCount(variant, kSideCode[k]);
        // The ribbon, vertex and index arrays are sized for this many a half.
        if (n > FX_RIBBONS_PER_HALF) n = FX_RIBBONS_PER_HALF;
        if (n < 0) n = 0;
        for (int j = 0; j < n; j++) {
            Ribbon& rb = h.ribbons[j];
            rb = Ribbon{};
            float p[3], value = 0.0f;
            if (!fxSpawnCrowdPoint(variant, kSideCode[k], p, &value)) {
                h.count = 0;  // a failing query empties the half
                break;
            }
            // Crowd points are scaled by 0.2 with x mirrored, as in draw space 2: (500, -100,
            // 1000) gives the anchor (-100, 80, 200).
            rb.anchor[0] = -0.2f * p[0];
            rb.anchor[1] = 0.2f * p[1] + kLift;
            rb.anchor[2] = 0.2f * p[2];
            rb.brightness = 1.0f - value;
            const float still[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, none[3] = {0.0f, 0.0f, 0.0f};
            for (int row = 0; row < FX_RIBBON_ROWS; row++) {
                // The rows start stretched out along -z, already 10 apart, and fall into their
                // hang over the following steps.
                const float z = -kRowStep * float(row);
                place(rb.verts[2 * row], rb.anchor, still, none, h.baseTurn, kHeldLow, z);
                place(rb.verts[2 * row + 1], rb.anchor, still, none, h.baseTurn, kHeldHigh, z);
                rb.verts[2 * row].u = rb.verts[2 * row + 1].u = 0.2f * float(row);
                rb.verts[2 * row].v = 0.0f;
                rb.verts[2 * row + 1].v = kV;
            }
            for (int i = 0; i < FX_RIBBON_FACE; i++) rb.verts[FX_RIBBON_FACE + i] = rb.verts[i];
            h.count = uint32_t(j + 1);
        }
        for (uint32_t j = 0; j < h.count; j++) fxBoxTakePoint(h.box, h.ribbons[j].anchor, kBoxMargin, j == 0);
    }
    // This one step skips the visibility tests, so ribbons out of view get their kind and period
    // too. Left set, the flag would pick them anew on each step.
    r.init = 1;
    fxRibbonsStep();
    r.init = 0;
}

void fxRibbonsStep() {
    if (!fxRibbons || !fxRibbons->active) return;
    RibbonRecord& r = *fxRibbons;
    const bool init = r.init != 0;
    bool shown[2] = {r.halves[0].count != 0, r.halves[1].count != 0};
    if (!init) {
        for (int k = 0; k < 2; k++) shown[k] = shown[k] && !halfOffscreen(r.halves[k]);
        if (!shown[0] && !shown[1]) return;
    }
    for (int k = 0; k < 2; k++) {
        if (!shown[k]) continue;
        RibbonsHalf& h = r.halves[k];
        for (uint32_t j = 0; j < h.count; j++) {
            Ribbon& rb = h.ribbons[j];
            if (!init) {
                const float sphere[4] = {rb.anchor[0], rb.anchor[1], rb.anchor[2], kBoxMargin};
                // A ribbon out of view keeps its counter and shape and goes on from there when it
                // is seen again; gather still copies it.
                if (fxIsBoxOffscreen(FX_BOX_CUBE, sphere, FX_SPACE_LAYER)) continue;
            }
            stepRibbon(h, rb, init);
        }
        gather(h);
    }
}

void fxRibbonsDraw() {
    if (!fxRibbons || !fxRibbons->active) return;
    for (int k = 0; k < 2; k++) {
        RibbonsHalf& h = fxRibbons->halves[k];
        // Visibility is tested again with the view as it is now. A half that the last step passed
        // over is drawn as it was last gathered.
        if (!h.count || halfOffscreen(h)) continue;
        sprDevResetState();
        grSetDrawBlend(SPR_BLEND_NONE, 0);
        // The two faces lie in the same place with opposite windings, so culling leaves one of
        // them to be seen from either side.
        grSetDrawCull(1);
        sprDevBeginDraw();
        grSetDrawTexture(kTextures[k]);
        sprDevDrawPrimitive(&h.batch);
    }
}
