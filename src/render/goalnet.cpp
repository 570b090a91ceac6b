// The two goal nets: one shared mesh in a full and a coarse version, built
// in its resting shape (a back net sagging between four supports, a roof
// and two side nets), moved by the match's net physics through the
// accessors, drawn per goal through its own placement and palettes.
#include "render/goalnet.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/fxgeom.h"
#include "render/prim3d.h"
#include "render/scenetex.h"
#include "runtime/primitive.h"
#include "runtime/texture.h"

namespace {

// Back-net depth of each of the seven rows, top to bottom.
const float kDepth[7] = {13906.0f, 13906.0f, 13908.001f, 13908.001f, 13914.004f, 13922.994f, 13935.0f};
// The back frame's four support points.
const float kSupport[4][3] = {
    {14200.0f, -730.0f, -1100.0f}, {14180.0f, -702.0f, -357.74667f},
    {14180.0f, -702.0f, 357.74667f}, {14200.0f, -730.0f, 1100.0f}};
const uint16_t kColumnTop[4] = {0, 35, 77, 112};  // top vertex of each support column

struct FrameVertex {
    float pos[3];
    uint32_t colour;
    float u, v;
};

// A net mesh: its vertices (x, y, z, w = 1 and five words left 0), the
// strips over them and the frame's seven ribbons.
constexpr int kVertexWords = 9;
constexpr int kMaxStripEntries = 640, kMaxStrips = 64;
using StripEntry = PrimStripEntry;
using StripHeader = PrimStripHeader;
constexpr uint16_t kStripEnd = PRIM_STRIP_END;
static_assert(kVertexWords == PRIM_BLOCK_VERTEX_WORDS);
struct NetMesh {
    uint32_t vertexCount;
    uint32_t colour;
    float vertices[FX_NET_VERTICES][kVertexWords];
    StripEntry entries[kMaxStripEntries];
    StripHeader strips[kMaxStrips + 1];  // ended by {65535, 0}
    uint32_t entryCount, stripCount;
    FrameVertex frame[FX_NET_FRAME_VERTICES];
};
// The full mesh lives for the game: the net physics keeps pointers into it.
NetMesh gFull, gCoarse;
bool gBuilt;
float gRestOut[3];
uint32_t gOverride;

// The coarse net's vertices (full-mesh numbers) and its eight strips of
// (coarse vertex, u, v).
constexpr uint16_t kCoarseVertices[FX_NET_COARSE_VERTICES] = {0,   6,   14,  35,  41,  56,  77,  83, 91,
                                                              112, 118, 119, 139, 163, 183, 187, 211};
struct CoarseEntry {
    uint8_t vertex, u, v;
};
constexpr int kSpanWidth[3] = {5, 6, 5};

GoalNetRecord gGoals[2];

// Sag of back-net column k (0..16) between the supports at 0, 5, 11 and 16.
float sag(int k) {
    int a, b;
    if (k < 5) {
        a = 5 - k;
        b = k;
    } else if (k < 11) {
        a = 11 - k;
        b = k - 5;
    } else {
        a = 16 - k;
        b = k - 11;
    }
    return float(a * b) * (1.0f / 9.0f) * 72.0f;
}

void restOf(uint32_t i, float* out) {
    if (i < 119) {
        const int k = int(i) / 7, r = int(i) % 7;
        out[0] = kDepth[r];
        out[1] = sag(k) + float(r) * 106.66667f - 640.0f;
        out[2] = float(k) * 118.875f - 951.0f;
    } else if (i < 187) {
        const int j = int(i) - 119, k = j / 4, r = j % 4;
        out[0] = 13440.0f + float(r) * 116.5f;
        out[1] = float(r) * sag(k) * 0.16666667f - 640.0f;
        out[2] = float(k) * 118.875f - 951.0f;
    } else {
        const int j = int(i) - (i < 211 ? 187 : 211), h = j / 4, k = j % 4;
        out[0] = 13440.0f + (kDepth[h] - 13440.0f) * float(k) * 0.25f;
        out[1] = -float(h) * 106.66667f;
        out[2] = i < 211 ? -951.0f : 951.0f;
    }
    if (out[1] > 0.0f) out[1] = 0.0f;
}

void setFrame(NetMesh& m, int v, const float* p, float dy, float u, float tv) {
    m.frame[v].pos[0] = p[0];
    m.frame[v].pos[1] = p[1] + dy;
    m.frame[v].pos[2] = p[2];
    m.frame[v].colour = 0xFFFFFFFFu;
    m.frame[v].u = u;
    m.frame[v].v = tv;
}

void buildFrame(NetMesh& m) {
    // Ribbons 0-3 from each support to its column top, 4-6 between supports;
    // each ribbon's second edge 12 lower than its first.
    for (int q = 0; q < 4; q++) {
        float top[3];
        restOf(kColumnTop[q], top);
        setFrame(m, 4 * q, kSupport[q], 0.0f, 0.0f, 0.004f);
        setFrame(m, 4 * q + 1, kSupport[q], 12.0f, 0.0f, 0.06f);
        setFrame(m, 4 * q + 2, top, 0.0f, 1.0f, 0.004f);
        setFrame(m, 4 * q + 3, top, 12.0f, 1.0f, 0.06f);
    }
    for (int j = 0; j < 3; j++) {
        const int q = 4 + j;
        setFrame(m, 4 * q, kSupport[j], 0.0f, 0.0f, 0.06f);
        setFrame(m, 4 * q + 1, kSupport[j], 12.0f, 0.0f, 0.12f);
        setFrame(m, 4 * q + 2, kSupport[j + 1], 0.0f, 1.0f, 0.06f);
        setFrame(m, 4 * q + 3, kSupport[j + 1], 12.0f, 1.0f, 0.12f);
    }
}

void addEntry(NetMesh& m, uint16_t vertex, uint8_t u, uint8_t v) {
    if (m.entryCount < uint32_t(kMaxStripEntries)) m.entries[m.entryCount++] = StripEntry{vertex, u, v};
}
void openStrip(NetMesh& m) {
    if (m.stripCount < uint32_t(kMaxStrips)) m.strips[m.stripCount++] = StripHeader{uint16_t(m.entryCount), 0};
}
void closeStrip(NetMesh& m) {
    if (m.stripCount) m.strips[m.stripCount - 1].count = uint16_t(m.entryCount - m.strips[m.stripCount - 1].first);
}

// The full mesh's strips: a quad whose first pair is the last quad's second
// pair goes on the same strip; u counts the quads along a strip.
void buildFullStrips(NetMesh& m) {
    uint16_t prevB = 0xffff, prevD = 0xffff;
    uint8_t u = 0;
    for (uint32_t q = 0; q < uint32_t(FX_NET_QUADS); q++) {
        uint16_t v[4];
        fxNetQuadVertices(q, v);
        if (!(m.stripCount && v[0] == prevB && v[2] == prevD)) {
            closeStrip(m);
            openStrip(m);
            u = 0;
            addEntry(m, v[0], 0, 0);
            addEntry(m, v[2], 0, 1);
        }
        u = uint8_t(u + 1);
        addEntry(m, v[1], u, 0);
        addEntry(m, v[3], u, 1);
        prevB = v[1];
        prevD = v[3];
    }
    closeStrip(m);
}

void buildCoarseStrips(NetMesh& m) {
    for (int s = 0; s < 3; s++) {
        const uint8_t w = uint8_t(kSpanWidth[s]), b = uint8_t(3 * s);
        const CoarseEntry back[5] = {{b, 0, w}, {uint8_t(b + 1), 6, w}, {uint8_t(b + 2), 0, 3}, {uint8_t(b + 4), 6, 0},
                                     {uint8_t(b + 3), 0, 0}};
        openStrip(m);
        for (const CoarseEntry& e : back) addEntry(m, e.vertex, e.u, e.v);
        closeStrip(m);
    }
    for (int s = 0; s < 3; s++) {
        const uint8_t w = uint8_t(kSpanWidth[s]), b = uint8_t(3 * s);
        const CoarseEntry roof[5] = {{b, 4, w}, {uint8_t(11 + s), 0, w}, {uint8_t(b + 2), 4, 3}, {uint8_t(12 + s), 0, 0},
                                     {uint8_t(b + 3), 4, 0}};
        openStrip(m);
        for (const CoarseEntry& e : roof) addEntry(m, e.vertex, e.u, e.v);
        closeStrip(m);
    }
    const CoarseEntry sides[2][4] = {{{11, 0, 4}, {15, 6, 4}, {0, 0, 0}, {1, 6, 0}},
                                     {{9, 0, 4}, {10, 6, 4}, {14, 0, 0}, {16, 6, 0}}};
    for (const auto& side : sides) {
        openStrip(m);
        for (const CoarseEntry& e : side) addEntry(m, e.vertex, e.u, e.v);
        closeStrip(m);
    }
}

}  // namespace

void fxNetMeshCreate(int kind) {
    NetMesh& m = kind == 0 ? gFull : gCoarse;
    std::memset(&m, 0, sizeof m);
    m.vertexCount = kind == 0 ? FX_NET_VERTICES : FX_NET_COARSE_VERTICES;
    m.colour = 0xFFFFFFFFu;
    for (uint32_t i = 0; i < m.vertexCount; i++) {
        restOf(kind == 0 ? i : kCoarseVertices[i], m.vertices[i]);
        m.vertices[i][3] = 1.0f;
    }
    buildFrame(m);
    if (kind == 0) buildFullStrips(m);
    else buildCoarseStrips(m);
    m.strips[m.stripCount] = StripHeader{kStripEnd, 0};
    if (kind == 0) gBuilt = true;
}

namespace {
void build() { fxNetMeshCreate(0); }
}  // namespace

void fxNetQuadVertices(uint32_t q, uint16_t* out) {
    if (q > 207 || !out) return;
    int a, b, c, d;
    if (q < 96) {
        const int n = int(q / 6) * 7 + int(q % 6);
        a = n + 7, b = n + 8, c = n, d = n + 1;
    } else if (q < 160) {
        const int k = int(q) - 96, m = k % 4, base = (k / 4) * 4 + m;
        a = base + 123, b = base + 124, c = base + 119, d = base + 120;
        if (m == 3) {  // the roof's back edge is the back net's top row
            b = (k / 4) * 7 + 7;
            d = (k / 4) * 7;
        }
    } else if (q < 184) {
        const int k = int(q) - 160, s = k / 6, t = 5 - k % 6, e = s + 4 * t;
        a = e + 192, b = e + 188, c = e + 191, d = e + 187;
        if (t == 5) {  // top row joins the roof
            c = s + 119;
            a = s + 120;
        }
        if (s == 3) {  // back column joins the back net
            a = 5 - t;
            b = 6 - t;
        }
    } else {
        const int k = int(q) - 184, s = k / 6, u = k % 6, t = 5 - u, e = 3 - s + 4 * t + 211;
        a = e + 4, b = e, c = e + 5, d = e + 1;
        if (t == 5) {
            a = 186 - s;
            c = a + 1;
        }
        if (s == 0) {
            c = u + 112;
            d = u + 113;
        }
    }
    out[0] = uint16_t(a);
    out[1] = uint16_t(b);
    out[2] = uint16_t(c);
    out[3] = uint16_t(d);
}

const float* fxNetVertexRest(uint32_t i) {
    restOf(i < FX_NET_VERTICES ? i : FX_NET_VERTICES - 1, gRestOut);
    return gRestOut;
}

float* fxGoalNetVertex(uint32_t i) {
    if (i >= FX_NET_VERTICES) return nullptr;
    if (!gBuilt) build();
    return gFull.vertices[i];
}

float* fxGoalNetFrameElement(uint32_t i) {
    if (i >= FX_NET_FRAME_VERTICES) return nullptr;
    if (!gBuilt) build();
    return gFull.frame[i].pos;
}

void fxGoalNetsSetOverride(uint32_t on) { gOverride = on; }
uint32_t fxGoalNetsGetOverride() { return gOverride; }

void fxGoalNetsReset() {
    gBuilt = false;
    gOverride = 0;
}

// ---- the two goals

namespace {

// Goal 1 in layer space; goal 0 the same turned a half about the vertical.
constexpr float kPlacement[2][3] = {{0.2f, 0.2f, -0.2f}, {-0.2f, 0.2f, 0.2f}};
constexpr uint32_t kPalettes[2][2] = {{10900, 10901}, {10902, 10903}};
constexpr float kBoxCentreX = 13687.5f, kBoxCentreY = -320.0f;
constexpr float kBoxHalf[3] = {247.5f, 320.0f, 951.0f};
constexpr float kDetailX = 13673.0f;

// The box's centre and its eight corner offsets.
void goalBox(int goal, float out[27]) {
    out[0] = goal == 0 ? -kBoxCentreX : kBoxCentreX;
    out[1] = kBoxCentreY;
    out[2] = 0.0f;
    for (int c = 0; c < 8; c++) {
        out[3 + 3 * c] = c & 1 ? kBoxHalf[0] : -kBoxHalf[0];
        out[4 + 3 * c] = c & 2 ? kBoxHalf[1] : -kBoxHalf[1];
        out[5 + 3 * c] = c & 4 ? kBoxHalf[2] : -kBoxHalf[2];
    }
}

void drawMesh(const NetMesh& m, const GoalNetRecord& g) {
    float world[16] = {};
    world[0] = g.scale[0];
    world[5] = g.scale[1];
    world[10] = g.scale[2];
    world[15] = 1.0f;
    float saved[16];
    std::memcpy(saved, hostGfxGetTransform(HG_TS_WORLD), sizeof saved);
    // The 3D primitive state: blended (the net's holes are its palette's
    // clear entries), fogged as the scene, depth tested but not written, so
    // what lies behind the net still draws; then the net's own scale.
    sprDevResetState();
    grDrawDepthWritesOff();
    sprDevBeginDraw();
    hostGfxSetTransform(HG_TS_WORLD, world);
    // The net: its strips over the shared vertices, the texture repeating per quad.
    grBindTexturePal(0, FX_NET_TEXTURE, g.paletteA);
    const PrimVertexBlock block{m.vertexCount, {255, 255, 255, 255}, &m.vertices[0][0], m.entries, m.entryCount,
                                m.strips};
    grDrawVertexBlock(&block);
    // The frame: seven ribbons.
    grSetDrawTexturePal(FX_NET_FRAME_TEXTURE, g.paletteB);
    GameVertex f[FX_NET_FRAME_VERTICES];
    for (int k = 0; k < FX_NET_FRAME_VERTICES; k++) {
        const FrameVertex& fv = m.frame[k];
        f[k] = GameVertex{fv.pos[0], fv.pos[1], fv.pos[2], {255, 255, 255, 255}, fv.u, fv.v};
    }
    const PrimRecord frame{uint16_t(uint16_t(PRIM_BATCH_QUADS) | PRIM_TEXTURED), FX_NET_FRAME_VERTICES / 4,
                           {255, 255, 255, 255}, f, nullptr};
    grDrawBatch(&frame);
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    hostGfxSetTransform(HG_TS_WORLD, saved);
}

}  // namespace

GoalNetRecord* fxGoalNet(int goal) { return goal == 0 || goal == 1 ? &gGoals[goal] : nullptr; }

void fxGoalNetsCreate() {
    fxNetMeshCreate(0);
    fxNetMeshCreate(1);
    fxTintedPalettesInit();
    for (int g = 0; g < 2; g++) {
        gGoals[g] = GoalNetRecord{};
        gGoals[g].created = 1;
        gGoals[g].paletteA = kPalettes[g][0];
        gGoals[g].paletteB = kPalettes[g][1];
        std::memcpy(gGoals[g].scale, kPlacement[g], sizeof gGoals[g].scale);
    }
    gOverride = 0;
}

void fxGoalNetsDestroy() {
    for (GoalNetRecord& g : gGoals) g = GoalNetRecord{};
    fxTintedPalettesFree();
}

int fxGoalNetsDraw() {
    if (!gGoals[0].created) return 0;
    for (int g = 0; g < 2; g++) {
        float box[27];
        goalBox(g, box);
        gGoals[g].culled = uint32_t(fxIsBoxOffscreen(FX_BOX_CORNERS, box, FX_SPACE_GAME));
    }
    if (gGoals[0].culled && gGoals[1].culled) return 0;
    int drawn = 0;
    for (int g = 0; g < 2; g++) {
        GoalNetRecord& r = gGoals[g];
        if (r.culled) continue;
        const float at[3] = {g == 0 ? -kDetailX : kDetailX, kBoxCentreY, 0.0f};
        r.full = gOverride != 0 || fxProjectedScale(at) >= 1.0f ? 1 : 0;
        drawMesh(r.full ? gFull : gCoarse, r);
        drawn |= 1 << g;
    }
    return drawn;
}

uint32_t fxNetMeshVertexCount(int kind) { return (kind == 0 ? gFull : gCoarse).vertexCount; }
const float* fxNetMeshVertex(int kind, uint32_t i) {
    const NetMesh& m = kind == 0 ? gFull : gCoarse;
    return i < m.vertexCount ? m.vertices[i] : nullptr;
}
int fxNetMeshStrip(int kind, uint32_t s, uint16_t* first, uint16_t* count) {
    const NetMesh& m = kind == 0 ? gFull : gCoarse;
    if (s > m.stripCount) return 0;
    *first = m.strips[s].first;
    *count = m.strips[s].count;
    return 1;
}
int fxNetMeshEntry(int kind, uint32_t e, uint16_t* vertex, uint8_t* u, uint8_t* v) {
    const NetMesh& m = kind == 0 ? gFull : gCoarse;
    if (e >= m.entryCount) return 0;
    *vertex = m.entries[e].vertex;
    *u = m.entries[e].u;
    *v = m.entries[e].v;
    return 1;
}
