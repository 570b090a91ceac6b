// The side banner: a damped wave field over 11 x 11 cells, poked at random
// cells for a sine-shaped while, lifts each vertex off its rest point by the
// cell's weight (0 on the rim, 1 in the middle); the vertices are lit from
// above with the cloths' shared colours.
#include "render/banner.h"

#include <cmath>

#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenedata.h"
#include "render/scenepoints.h"
#include "runtime/fade.h"
#include "runtime/view.h"

// Null means there is no banner, and step and draw then do nothing. Create fills the static record
// behind it with indices, weights, rest points and draw batches; each step then advances the wave
// fields and rewrites vertex positions and colours, which draw submits as they stand. Destroy only
// drops the pointer, because the next create clears the whole record before refilling it.
BannerRecord* fxBanner;
const uint32_t fxSideTextures[4] = {28990, 28991, FX_BANNER_ALT_TEXTURE_A, FX_BANNER_ALT_TEXTURE_B};

namespace {

BannerRecord gBanner;

constexpr int N = FX_BANNER_SIDE;
// A tenth of pi, so the 11 indices 0 to 10 run the sine from 0 through 1 at index 5 and back to
// about 0.
constexpr float kWeightStep = 0.31415927f;
constexpr float kU = 0.1f, kV = 0.074f;
constexpr float kLift = 40.0f * 5.0f;
constexpr float kDamping = 0.96f, kSpeedScale = 0.2f;
constexpr uint16_t kRestartChance = 50;
constexpr uint16_t kVideo50Hz = 1;
constexpr float kPi = 3.14159265f;
// Half 0 reads the scene's list 1, half 1 list 0.
constexpr int kHalfList[2] = {1, 0};

float amplitude() { return sysRandomF(0.7f) + 0.3f; }

// Writes the box centre first, then eight corner offsets relative to it. Bits 0, 1 and 2 of the
// corner number choose the sign on x, y and z: corner 5 is +x, -y, +z.
void boxCorners(const float box[6], float out[27]) {
    for (int a = 0; a < 3; a++) out[a] = (box[a] + box[3 + a]) * 0.5f;
    for (int c = 0; c < 8; c++)
        for (int a = 0; a < 3; a++) {
            const float half = (box[3 + a] - box[a]) * 0.5f;
            out[3 + 3 * c + a] = ((c >> a) & 1) ? half : -half;
        }
}

bool offscreen(const BannerHalf& h) {
    float corners[27];
    boxCorners(h.box, corners);
    return fxIsBoxOffscreen(FX_BOX_CORNERS, corners, FX_SPACE_GAME) != 0;
}

void position(const GameVertex& v, float out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Sums the unnormalised normals of the triangles around each vertex, so larger triangles weigh
// more, and divides by the length only at the end. It must run after the vertices have moved. A
// zero sum gives d = 0 rather than a division by zero.
void light(BannerHalf& h) {
    float n[FX_BANNER_CELLS][3] = {};
    const uint16_t* idx = fxBanner->indices;
    for (int t = 0; t < FX_BANNER_TRIANGLES; t++) {
        float p[3][3], tn[3];
        for (int k = 0; k < 3; k++) position(h.vertices[idx[3 * t + k]], p[k]);
        fxTriangleNormal(p[0], p[1], p[2], tn);
        for (int k = 0; k < 3; k++)
            for (int a = 0; a < 3; a++) n[idx[3 * t + k]][a] += tn[a];
    }
    const FxSceneLights& l = fxSceneLights;
    for (int c = 0; c < FX_BANNER_CELLS; c++) {
        const float len = std::sqrt(n[c][0] * n[c][0] + n[c][1] * n[c][1] + n[c][2] * n[c][2]);
        const float d = len > 0.0f ? (n[c][0] * l.reverse[0] + n[c][1] * l.reverse[1] + n[c][2] * l.reverse[2]) / len : 0.0f;
        fxLitColour(h.vertices[c].rgba, d, 1.0f - h.rest[c].value, l.fixedA, l.fixedB);
    }
}

void stepHalf(BannerRecord& b, BannerHalf& h, uint32_t period) {
    if (b.init) {
        h.pokeAmplitude = amplitude();
        h.pokeCounter = 0;
        for (BannerCell& c : h.field) c = BannerCell{};
    }
    uint32_t c = sysRandom(FX_BANNER_CELLS);
    // Keeps the index inside the field even if the random call returns its bound.
    if (c > FX_BANNER_CELLS - 1) c = FX_BANNER_CELLS - 1;
    h.pokeCounter++;
    // The cell is drawn anew on each step while the counter runs on, so one sine arch is spread
    // over many cells. The height is overwritten, but the cell keeps its speed.
    h.field[c].height = std::sin(kPi * float(h.pokeCounter) / float(period)) * h.pokeAmplitude;
    if (h.pokeCounter >= period || sysRandom(kRestartChance) == 0) {
        h.pokeCounter = 0;
        h.pokeAmplitude = amplitude();
    }
    // Neighbours are read from this copy, so the result does not depend on the order in which
    // cells are visited. Taking it after the poke lets the new height spread in the same step.
    for (BannerCell& cell : h.field) cell.last = cell.height;
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            BannerCell& cell = h.field[N * i + j];
            const float own = cell.last;
            // A neighbour beyond the edge counts as the cell's own height and so exerts no pull.
            const float n = (i > 0 ? h.field[N * (i - 1) + j].last : own) + (i < N - 1 ? h.field[N * (i + 1) + j].last : own) +
                            (j > 0 ? h.field[N * i + j - 1].last : own) + (j < N - 1 ? h.field[N * i + j + 1].last : own);
            // Pulls the cell towards the mean of its neighbours. With one inner cell at 1 in a
            // field at rest, its speed becomes -0.96 and its height 0.808, while each direct
            // neighbour gets speed 0.24 and height 0.048.
            cell.speed = ((n * 0.25f - own) + cell.speed) * kDamping;
            cell.height += cell.speed * kSpeedScale;
        }
    for (int k = 0; k < FX_BANNER_CELLS; k++) {
        GameVertex& v = h.vertices[k];
        v.x = h.rest[k].pos[0];
        // Offsets from the rest point rather than the last position, so lifts never accumulate. A
        // height of 0.5 at weight 1 lowers y by 100.
        v.y = h.rest[k].pos[1] - h.field[k].height * b.weight[k] * kLift;
        v.z = h.rest[k].pos[2];
    }
    light(h);
}

}  // namespace

// For d at or above 0 the colour is a scaled by k; below 0, b is added in proportion to -d. With a
// = 100, b = 80 and k = 0.5, d = 0.5 gives 50 and d = -0.5 gives 70.
void fxLitColour(uint8_t out[4], float d, float k, const float a[3], const float b[3]) {
    out[3] = 255;
    for (int c = 0; c < 3; c++) {
        if (d >= 0.0f) {
            out[c] = uint8_t(int32_t(k * a[c]));
        } else {
            const float v = std::trunc((-d * b[c] + a[c]) * k);
            out[c] = uint8_t(v < 0.0f ? 0.0f : v > 255.0f ? 255.0f : v);
        }
    }
}

// Cross product of two successive edges: its length is twice the triangle's area, its sign follows
// the winding, and a degenerate triangle gives zero.
void fxTriangleNormal(const float p0[3], const float p1[3], const float p2[3], float out[3]) {
    const float u[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    const float v[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    out[0] = u[1] * v[2] - u[2] * v[1];
    out[1] = u[2] * v[0] - u[0] * v[2];
    out[2] = u[0] * v[1] - u[1] * v[0];
}

// Expects two layers of columns * rows vertices in v. Normals come from the first layer alone, and
// the second gets the same normal reversed, as the back of the cloth. A grid of more than 64
// points is left unlit.
void fxLightClothGrid(GameVertex* v, int columns, int rows, float brightness) {
    constexpr int kMost = 64;
    float n[kMost][3] = {};
    const int count = columns * rows;
    if (count > kMost) return;
    const auto at = [&](int k, float p[3]) {
        p[0] = v[k].x;
        p[1] = v[k].y;
        p[2] = v[k].z;
    };
    for (int r = 0; r < rows - 1; r++)
        for (int c = 0; c < columns - 1; c++) {
            const int a = columns * r + c, b = a + 1, d = a + columns, e = d + 1;
            const int tris[2][3] = {{a, b, d}, {d, b, e}};
            for (const auto& t : tris) {
                float p[3][3], tn[3];
                for (int k = 0; k < 3; k++) at(t[k], p[k]);
                fxTriangleNormal(p[0], p[1], p[2], tn);
                for (int k = 0; k < 3; k++)
                    for (int x = 0; x < 3; x++) n[t[k]][x] += tn[x];
            }
        }
    const FxSceneLights& l = fxSceneLights;
    for (int k = 0; k < count; k++) {
        const float len = std::sqrt(n[k][0] * n[k][0] + n[k][1] * n[k][1] + n[k][2] * n[k][2]);
        const float d = len > 0.0f ? (n[k][0] * l.direction[0] + n[k][1] * l.direction[1] + n[k][2] * l.direction[2]) / len : 0.0f;
        fxLitColour(v[k].rgba, d, brightness, l.fixedA, l.fixedB);
        fxLitColour(v[count + k].rgba, -d, brightness, l.fixedA, l.fixedB);
    }
}

void fxBannerCreate() {
    if (fxBanner || !fxSceneLights.either) return;
    BannerRecord& b = gBanner;
    b = BannerRecord{};
    int t = 0;
    for (int i = 0; i < N - 1; i++)
        for (int j = 0; j < N - 1; j++) {
            const uint16_t a = uint16_t(N * i + j), c = uint16_t(a + N);
            // Both triangles share the diagonal and wind the same way, so their normals add up
            // instead of cancelling: the first cell gives 0, 1, 11 and 11, 1, 12.
            const uint16_t tri[6] = {a, uint16_t(a + 1), c, c, uint16_t(a + 1), uint16_t(c + 1)};
            for (uint16_t k : tri) b.indices[t++] = k;
        }
    // The mean of the two sines is 1 in the middle but still 0.5 half-way
    // along an edge: the rim's weights are 0 so that the rim stays pinned.
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++) {
            const bool rim = i == 0 || j == 0 || i == N - 1 || j == N - 1;
            b.weight[N * i + j] = rim ? 0.0f : (std::sin(kWeightStep * float(i)) + std::sin(kWeightStep * float(j))) * 0.5f;
        }
    const uint32_t present[2] = {fxSceneLights.half0, fxSceneLights.half1};
    for (int k = 0; k < 2; k++) {
        BannerHalf& h = b.halves[k];
        const FxScenePoint* list = nullptr;
        // A half needs exactly one scene point per cell, since later loops index the list without
        // checking its length.
        h.active = present[k] && fxSceneGetList(kHalfList[k], &list) == FX_BANNER_CELLS && list ? 1 : 0;
        h.texture = k == 1 ? 1 : fxSceneOptions.altBanner == 0 ? 0 : fxSceneOptions.altBanner == 1 ? 2 : 3;
        if (!h.active) continue;
        // The list is borrowed, not copied, and is read again on each step, so it must outlive the
        // banner.
        h.rest = list;
        for (int a = 0; a < 3; a++) {
            h.box[a] = list[0].pos[a];
            h.box[3 + a] = list[0].pos[a];
        }
        for (int c = 0; c < FX_BANNER_CELLS; c++) {
            GameVertex& v = h.vertices[c];
            v.x = list[c].pos[0];
            v.y = list[c].pos[1];
            v.z = list[c].pos[2];
            v.u = kU * float(c / N);
            v.v = kV * float(c % N);
            v.rgba[3] = 255;
            for (int a = 0; a < 3; a++) {
                if (list[c].pos[a] < h.box[a]) h.box[a] = list[c].pos[a];
                if (list[c].pos[a] > h.box[3 + a]) h.box[3 + a] = list[c].pos[a];
            }
        }
        // The batch points into this record's own vertices and indices, so stepped vertices are
        // drawn without rebuilding it, and the record must not be moved.
        h.batch = PrimRecord{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED), FX_BANNER_TRIANGLES, {255, 255, 255, 255},
                             h.vertices, b.indices};
    }
    b.init = 1;
    fxBanner = &b;
}

void fxBannerDestroy() { fxBanner = nullptr; }

void fxBannerStep() {
    if (!fxBanner) return;
    BannerRecord& b = *fxBanner;
    bool shown[2] = {b.halves[0].active != 0, b.halves[1].active != 0};
    // The first step skips the visibility test so that each active half is reset and lit before it
    // is needed. Later, a half that is off screen keeps its field frozen until it is seen again.
    if (!b.init) {
        for (int k = 0; k < 2; k++) shown[k] = shown[k] && !offscreen(b.halves[k]);
        if (!shown[0] && !shown[1]) return;
    }
    const uint32_t period = sysGetVideoRate() == kVideo50Hz ? FX_BANNER_POKE_FRAMES_50HZ : FX_BANNER_POKE_FRAMES;
    for (int k = 0; k < 2; k++)
        if (shown[k]) stepHalf(b, b.halves[k], period);
    // Cleared only after both halves, since each one reads the flag to reset its field.
    b.init = 0;
}

void fxBannerDraw() {
    if (!fxBanner) return;
    for (BannerHalf& h : fxBanner->halves) {
        if (!h.active || offscreen(h)) continue;
        sprDevResetState();
        grSetDrawSpace(2);
        sprDevBeginDraw();
        grSetDrawTexture(fxSideTextures[h.texture]);
        sprDevDrawPrimitive(&h.batch);
    }
}
