// Primitive drawing on the device.
#include "runtime/primitive.h"

#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "runtime/texture.h"

SprDevLayer sprDevLayer;

namespace {

SprDevLayer& L = sprDevLayer;
constexpr uint32_t kMaxVertices = 65536;  // u16 indices reach this far
// Enough for the longest triangle list a 16-bit count can ask for: 65535 * 3 = 196605 indices.
constexpr uint32_t kMaxIndices = 65536 * 3;
HgBuffer gVb, gIb;

uint32_t floatBits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

// RGBA bytes as the device's colour word (bytes B, G, R, A in memory).
uint32_t deviceColour(const uint8_t* rgba) {
    // RGBA bytes 11 22 33 44 (hex) give the word 0x44112233.
    return uint32_t(rgba[3]) << 24 | uint32_t(rgba[0]) << 16 | uint32_t(rgba[1]) << 8 | rgba[2];
}

// Creates the two shared buffers on first use and again after sprDevRelease. If only the index
// buffer fails, the vertex buffer is kept and the next call tries just the missing one.
bool buffers() {
    if (!hostGfxHasDevice()) return false;
    if (!gVb && hostGfxCreateVertexBuffer(kMaxVertices * sizeof(GameVertex), &gVb) != HG_OK) return false;
    if (!gIb && hostGfxCreateIndexBuffer(kMaxIndices * 2, &gIb) != HG_OK) return false;
    return true;
}

// Turns a primitive count into the vertices or indices it consumes: 3 triangles take 9 as a list
// and 5 as a strip or fan.
uint32_t verticesFor(uint32_t type, uint32_t count) {
    switch (type) {
        case HG_PT_LINELIST: return count * 2;
        case HG_PT_LINESTRIP: return count + 1;
        case HG_PT_TRIANGLELIST: return count * 3;
        default: return count + 2;  // strips and fans
    }
}

// Copies the record into the shared buffers and issues one draw; 1 when the device accepts it, 0
// on empty input or any failure. The caller sets the vertex format, texture stages and cull mode
// beforehand.
int draw(const PrimRecord* r, uint32_t type) {
    if (!r || !r->vertices || r->count == 0 || !buffers()) return 0;
    uint32_t n = verticesFor(type, r->count);
    if (r->indices) {
        int top = 0;
        // The indices go first because their scan yields top, the number of vertices to copy. A
        // record carries no vertex count, so its array must reach the highest index used.
        if (!sprDevFillIndices(r->indices, int(n), &top)) return 0;
        if (!sprDevFillVertices(top, r->vertices)) return 0;
        hostGfxSetStreamSource(gVb, sizeof(GameVertex));
        hostGfxSetIndices(gIb, 0);
        return hostGfxDrawIndexedPrimitive(type, 0, uint32_t(top), 0, r->count) == HG_OK;
    }
    if (!sprDevFillVertices(int(n), r->vertices)) return 0;
    hostGfxSetStreamSource(gVb, sizeof(GameVertex));
    return hostGfxDrawPrimitive(type, 0, r->count) == HG_OK;
}

void setCullFromByte() { hostGfxSetRenderState(HG_RS_CULLMODE, L.cull == 1 ? HG_CULL_CW : HG_CULL_NONE); }

// Colour and alpha are both arg1 times the vertex colour. Disabling stage 1 ends the blending
// chain, so nothing left there by another draw is mixed in.
void stage0(uint32_t arg1) {
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, arg1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_MODULATE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, arg1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG2, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(1, HG_TSS_COLOROP, HG_TOP_DISABLE);
}

// Builds the outline around the origin and lets the world transform move it to the shape's
// position. Corners may be 4, 6 or 10, the last filling v. Width and height must not be zero, as
// the texture coordinates divide by them. Texture stages and lighting stay as the caller left
// them.
int drawShape(const ShapeRecord* s, int corners) {
    if (!s || !buffers()) return 0;
    GameVertex v[10];
    float hw = s->width * 0.5f, hh = s->height * 0.5f;
    for (int i = 0; i < corners; i++) {
        float x, y;
        if (corners == 4) {
            // The quad runs round its edge: (-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh). A fan
            // needs that order; strip order would fold it.
            x = (i == 1 || i == 2) ? hw : -hw;
            y = (i >= 2) ? hh : -hh;
        } else {
            float a = 6.2831853f * float(i) / float(corners);
            x = std::cos(a) * hw;
            y = std::sin(a) * hh;
        }
        // Maps the outline's extent to 0..1: x = -hw gives u = 0 and x = hw gives u = 1.
        v[i] = GameVertex{x, y, 0.0f, {s->colour[0], s->colour[1], s->colour[2], s->colour[3]},
                          x / s->width + 0.5f, y / s->height + 0.5f};
    }
    setCullFromByte();
    sprDevSetWorld(s->x, s->y, s->z);
    hostGfxSetVertexShader(HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1);
    // A fan over n corners has n - 2 triangles: 2 for the quad, 4 for the hexagon, 8 for the
    // decagon.
    PrimRecord r{PRIM_KIND_TRIANGLES, uint16_t(corners - 2), {255, 255, 255, 255}, v, nullptr};
    return draw(&r, HG_PT_TRIANGLEFAN);
}

}  // namespace

void sprDevReset() {
    sprDevRelease();
    L = SprDevLayer{};
    L.coordMode = 2;
}

// The handles are zeroed so that buffers() creates new ones at the next draw.
void sprDevRelease() {
    hostGfxReleaseBuffer(gVb);
    hostGfxReleaseBuffer(gIb);
    gVb = gIb = 0;
}

// Builds a matrix with its translation in elements 12 to 14. Mode 1 leaves vertices unscaled; any
// other value takes the world branch, where the position (10, 5, 0) becomes the translation (-2,
// 1, 0) and vertices shrink by the same 0.2.
void sprDevSetWorld(float x, float y, float z) {
    float m[16] = {};
    if (L.coordMode == 1) {
        // Screen mode: the 2D layer's screen matrix is the identity until that layer sets one.
        m[0] = m[5] = m[10] = m[15] = 1.0f;
        m[12] = x * -20.0f;
        m[13] = y * -20.0f;
        m[14] = z * 20.0f;
    } else {
        // World mode: game units to model units, x mirrored.
        m[0] = -0.2f;
        m[5] = 0.2f;
        m[10] = 0.2f;
        m[15] = 1.0f;
        m[12] = x * -0.2f;
        m[13] = y * 0.2f;
        m[14] = z * 0.2f;
    }
    hostGfxSetTransform(HG_TS_WORLD, m);
}

// Gives n vertices one colour; kind 1 also makes it the texture factor, which untextured draws
// multiply by the vertex colour.
void sprDevFillColours(GameVertex* vertices, int kind, const uint8_t* rgba, int n) {
    if (!vertices || !rgba || n <= 0) return;
    for (int i = 0; i < n; i++) std::memcpy(vertices[i].rgba, rgba, 4);
    if (kind == 1) hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, deviceColour(rgba));
}

// Writes from the start of the shared buffer, so each call replaces the previous draw's vertices.
// More than 65536 vertices are refused whole, not cut short.
int sprDevFillVertices(int n, const GameVertex* vertices) {
    if (n <= 0 || uint32_t(n) > kMaxVertices || !vertices || !buffers()) return 0;
    void* p = nullptr;
    if (hostGfxLockBuffer(gVb, 0, uint32_t(n) * sizeof(GameVertex), &p) != HG_OK) return 0;
    auto* out = static_cast<GameVertex*>(p);
    for (int i = 0; i < n; i++) {
        out[i] = vertices[i];
        // Only the device's copy gets the swapped byte order; the caller's vertices stay RGBA and
        // can be drawn again.
        uint32_t c = deviceColour(vertices[i].rgba);
        std::memcpy(out[i].rgba, &c, 4);
    }
    hostGfxUnlockBuffer(gVb);
    L.lastVertices = uint32_t(n);
    return n;
}

// Copies the indices and reports through outMax the highest one plus 1, or 0 on failure: {0, 5, 2}
// gives 6. The sum is made in int, so index 65535 gives 65536 and does not wrap.
int sprDevFillIndices(const uint16_t* indices, int n, int* outMax) {
    if (outMax) *outMax = 0;
    if (!indices || n <= 0 || uint32_t(n) > kMaxIndices || !buffers()) return 0;
    void* p = nullptr;
    if (hostGfxLockBuffer(gIb, 0, uint32_t(n) * 2, &p) != HG_OK) return 0;
    std::memcpy(p, indices, size_t(n) * 2);
    hostGfxUnlockBuffer(gIb);
    int top = 0;
    for (int i = 0; i < n; i++)
        if (indices[i] + 1 > top) top = indices[i] + 1;
    if (outMax) *outMax = top;
    return n;
}

int sprDevDrawLines(const PrimRecord* r) {
    return r ? draw(r, (r->flags & PRIM_STRIP) ? HG_PT_LINESTRIP : HG_PT_LINELIST) : 0;
}
int sprDevDrawTriangles(const PrimRecord* r) {
    return r ? draw(r, (r->flags & PRIM_STRIP) ? HG_PT_TRIANGLESTRIP : HG_PT_TRIANGLELIST) : 0;
}
int sprDevDrawThird(const PrimRecord* r) { return r ? draw(r, HG_PT_TRIANGLEFAN) : 0; }

// Sets up the device state a record's flags ask for, then draws by kind. The state is set before
// the kind is checked, so an unknown kind returns 0 but still leaves it changed.
int sprDevDrawPrimitive(const PrimRecord* r) {
    if (!r) return 0;
    bool textured = r->flags & PRIM_TEXTURED;
    bool second = r->flags & PRIM_SECOND_FORMAT;
    // Only the recorded number depends on the second-format flag; the vertex layout below follows
    // the textured flag alone.
    L.vertexFormat = textured ? (second ? 6 : 5) : (second ? 4 : 3);
    // This is multiplied by the vertex colours, so white vertices show the record's colour
    // unchanged.
    if (!textured) hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, deviceColour(r->colour));
    hostGfxSetVertexShader(textured ? (HG_FVF_XYZ | HG_FVF_DIFFUSE | HG_FVF_TEX1) : (HG_FVF_XYZ | HG_FVF_DIFFUSE));
    stage0(textured ? HG_TA_TEXTURE : HG_TA_TFACTOR);
    hostGfxSetRenderState(HG_RS_LIGHTING, 0);
    setCullFromByte();
    switch (r->flags & PRIM_KIND_MASK) {
        case PRIM_KIND_LINES: return sprDevDrawLines(r);
        case PRIM_KIND_TRIANGLES: return sprDevDrawTriangles(r);
        case PRIM_KIND_THIRD: return sprDevDrawThird(r);
        default: return 0;
    }
}

int sprDevDrawQuad(const ShapeRecord* s) { return drawShape(s, 4); }
int sprDevDrawHexagon(const ShapeRecord* s) { return drawShape(s, 6); }
int sprDevDrawDecagon(const ShapeRecord* s) { return drawShape(s, 10); }

void sprDevSetScale(float value, uint32_t word) {
    L.scale = value;
    L.scaleWord = word;
}

// Sets source times its alpha plus what is on screen, without depth test, fog or culling. Nothing
// is restored afterwards: the caller sets the states its next draws need.
void sprDevBeginAdditive() {
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_SPECULARENABLE, 0);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    hostGfxSetRenderState(HG_RS_STENCILENABLE, 0);
    hostGfxSetRenderState(HG_RS_ALPHABLENDENABLE, 1);
    hostGfxSetRenderState(HG_RS_SRCBLEND, HG_BLEND_SRCALPHA);
    hostGfxSetRenderState(HG_RS_DESTBLEND, HG_BLEND_ONE);
    hostGfxSetRenderState(HG_RS_ALPHATESTENABLE, 0);
    stage0(HG_TA_TEXTURE);
}

void sprDevSetMatchWords(uint32_t a, uint32_t b) {
    L.matchWords[0] = a;
    L.matchWords[1] = b;
}
// Replaces bits 0 to 13 with 0x1001. They are cleared first, so the addition cannot carry; bits 16
// to 18 stay as they were.
void sprDevStateTextured() { L.renderFlags = (L.renderFlags & ~0x3FFFu) + 4097; }
// Also clears bits 16 to 18 and then sets 16 and 17: from all ones the result is 0xFFFBD001.
void sprDevStateUntextured() { L.renderFlags = (L.renderFlags & ~0x73FFFu) | 0x31001u; }
void sprDevSetCull(uint8_t cull) { L.cull = cull; }
void sprDevSetCoordMode(uint8_t mode) { L.coordMode = mode; }
// The fog setters only store values; they reach the device at the next sprDevFogOn, even when fog
// is already on.
void sprDevSetFogColour(uint8_t r, uint8_t g, uint8_t b) {
    L.fogColour[0] = r;
    L.fogColour[1] = g;
    L.fogColour[2] = b;
}
void sprDevSetFogMode(uint32_t mode) { L.fogMode = mode; }
void sprDevSetFogRange(float nearZ, float farZ) {
    L.fogNear = nearZ;
    L.fogFar = farZ;
}
void sprDevFogOn() {
    L.fogOn = 1;
    const uint8_t rgba[4] = {L.fogColour[0], L.fogColour[1], L.fogColour[2], 255};
    hostGfxSetRenderState(HG_RS_FOGCOLOR, deviceColour(rgba));
    hostGfxSetRenderState(HG_RS_FOGSTART, floatBits(L.fogNear));
    hostGfxSetRenderState(HG_RS_FOGEND, floatBits(L.fogFar));
    // A stored mode of 0 selects linear fog.
    hostGfxSetRenderState(HG_RS_FOGTABLEMODE, L.fogMode ? L.fogMode : HG_FOG_LINEAR);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 1);
}
void sprDevFogOff() {
    L.fogOn = 0;
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
}

namespace {
// The layer starts zeroed, so this selects world mode at startup, before any sprDevReset.
struct LayerBoot {
    LayerBoot() { sprDevLayer.coordMode = 2; }
} gLayerBoot;
}  // namespace

namespace {
constexpr int kBlockStripMax = 256;  // entries of one strip drawn at once
constexpr int kBatchQuadsMax = 256;  // quads of one batch
}  // namespace

// Expands each strip into a local vertex array and draws it as a textured strip. The caller binds
// the texture first. A failed draw adds nothing to the result, but later strips still go on.
int grDrawVertexBlock(const PrimVertexBlock* b) {
    if (!b || !b->vertices || !b->entries || !b->strips) return 0;
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSU, HG_TADDRESS_WRAP);
    hostGfxSetTextureStageState(0, HG_TSS_ADDRESSV, HG_TADDRESS_WRAP);
    GameVertex v[kBlockStripMax];
    int drawn = 0;
    for (const PrimStripHeader* h = b->strips; h->first != PRIM_STRIP_END; h++) {
        // Fewer than three entries make no triangle, so the strip is skipped, while the bad strips
        // below end the whole draw.
        if (h->count < 3) continue;
        if (h->count > kBlockStripMax || uint32_t(h->first) + h->count > b->entryCount) return drawn;
        for (uint32_t k = 0; k < h->count; k++) {
            const PrimStripEntry& e = b->entries[h->first + k];
            if (e.vertex >= b->vertexCount) return drawn;
            // Nine floats per vertex: vertex 2 starts at float 18, and only its first three are
            // read.
            const float* p = b->vertices + PRIM_BLOCK_VERTEX_WORDS * e.vertex;
            v[k] = GameVertex{p[0], p[1], p[2], {b->colour[0], b->colour[1], b->colour[2], b->colour[3]},
                              float(e.u), float(e.v)};
        }
        // 5 entries make 3 triangles. Pointing at the local array is fine because the draw copies
        // it before returning.
        PrimRecord r{uint16_t(PRIM_KIND_TRIANGLES | PRIM_TEXTURED | PRIM_STRIP), uint16_t(h->count - 2),
                     {b->colour[0], b->colour[1], b->colour[2], b->colour[3]}, v, nullptr};
        drawn += sprDevDrawPrimitive(&r);
    }
    return drawn;
}

int grDrawScreenRect(const uint8_t colours[4][4], int32_t depth) {
    uint32_t w = 0, h = 0;
    if (!colours || !hostGfxHasDevice() || !hostGfxSurfaceSize(hostGfxBackBuffer(), &w, &h)) return 0;
    // Console depth words as the screen's z: 1 the far plane, 65535 the near one.
    constexpr float kDepthStep = 1.5259255e-5f;  // 1 / 65534
    const int32_t word = depth < 1 ? 1 : depth > 65535 ? 65535 : depth;
    // Word 1 gives z 1.0, 32768 gives 0.5 and 65535 gives about 0; the clamp above keeps z within
    // that range.
    const float z = 1.0f - float(word - 1) * kDepthStep;
    struct ScreenVertex {
        float x, y, z, rhw;
        uint32_t colour;
    };
    // Strip order is the corners' own order: down the left edge, then down the right.
    const float xs[4] = {0.0f, 0.0f, float(w), float(w)}, ys[4] = {0.0f, float(h), 0.0f, float(h)};
    ScreenVertex v[4];
    for (int i = 0; i < 4; i++) v[i] = ScreenVertex{xs[i], ys[i], z, 1.0f, deviceColour(colours[i])};
    hostGfxSetRenderState(HG_RS_CULLMODE, HG_CULL_NONE);
    hostGfxSetRenderState(HG_RS_FOGENABLE, 0);
    hostGfxSetRenderState(HG_RS_ZENABLE, 0);
    // The corners' colours alone: no texture is sampled.
    hostGfxSetTextureStageState(0, HG_TSS_COLOROP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_COLORARG1, HG_TA_DIFFUSE);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAOP, HG_TOP_SELECTARG1);
    hostGfxSetTextureStageState(0, HG_TSS_ALPHAARG1, HG_TA_DIFFUSE);
    // Positions are already in pixels, so the world transform plays no part.
    hostGfxSetVertexShader(HG_FVF_XYZRHW | HG_FVF_DIFFUSE);
    return hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, v, sizeof(ScreenVertex)) == HG_OK;
}

// Works on a copy of the record, leaving the caller's flags, count and indices alone. For lines
// and strips count is in primitives; for quads it is in quads.
int grDrawBatch(const PrimRecord* batch) {
    if (!batch || !batch->vertices || batch->count == 0) return 0;
    PrimRecord r = *batch;
    // Batch kinds reuse the numbers of the record kinds with other meanings (3 is a strip here, 4
    // quads), so the kind and strip bits are dropped and set anew.
    const uint16_t rest = uint16_t(batch->flags & ~PRIM_KIND_MASK & ~PRIM_STRIP);
    switch (batch->flags & PRIM_KIND_MASK) {
        case PRIM_BATCH_LINES:
            r.flags = uint16_t(rest | PRIM_KIND_LINES);
            return sprDevDrawPrimitive(&r);
        case PRIM_BATCH_STRIP:
            r.flags = uint16_t(rest | PRIM_KIND_TRIANGLES | PRIM_STRIP);
            return sprDevDrawPrimitive(&r);
        case PRIM_BATCH_QUADS: {
            // Each quad (a, b, c, d) in strip order: triangles (a, b, c) and (c, b, d).
            if (batch->count > kBatchQuadsMax) return 0;
            static uint16_t indices[kBatchQuadsMax * 6];
            for (uint16_t q = 0; q < batch->count; q++) {
                const uint16_t a = uint16_t(4 * q);
                const uint16_t six[6] = {a, uint16_t(a + 1), uint16_t(a + 2), uint16_t(a + 2), uint16_t(a + 1),
                                         uint16_t(a + 3)};
                std::memcpy(indices + 6 * q, six, sizeof six);
            }
            r.flags = uint16_t(rest | PRIM_KIND_TRIANGLES);
            // Two quads become 4 triangles from 12 indices over 8 vertices. Any indices in the
            // batch itself are replaced.
            r.count = uint16_t(2 * batch->count);
            r.indices = indices;
            return sprDevDrawPrimitive(&r);
        }
        default:
            return 0;
    }
}

void grBindTexturePal(int stage, uint32_t texture, uint32_t palette) {
    if (stage == 0) TexBind(texture, palette);
}

void grSetDrawTexturePal(uint32_t texture, uint32_t palette) {
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, HG_TEXF_LINEAR);
    hostGfxSetTextureStageState(0, HG_TSS_MINFILTER, HG_TEXF_LINEAR);
    TexBind(texture, palette);
}
