// The sprite draw back end: the per-frame rebuild that projects dirty sprites
// and primitive records into 12.4 screen words, the group draw that turns
// those words into pre-transformed device vertices, the primitive records,
// and the 2D projection every 2D draw shares.
#include <cmath>
#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/fxgeom.h"
#include "render/renderer.h"
#include "render/track.h"
#include "render/view/gscoords.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/drawlayer.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {

// Draws sprites and line primitives in two passes that meet in the screen words kept in each
// member. The rebuild projects members whose geometry is dirty, or all of them when the group
// itself moved, and the draw later turns those words into device vertices and submits them. The
// rebuild therefore has to run first, or the draw shows the old positions. The back-face mark also
// passes this way: projection sets it, and the draw honours it and then clears it. The y scale,
// the depth extent and the call trace are globals shared by all groups.
constexpr int kCorners = 4;
constexpr float kScreenCentre = 2048.0f;  // of the 4096-unit plane, in pixels
constexpr float kSubPixels = 16.0f;       // 12.4 fixed point
constexpr float kI16Units = 16.0f;        // layout slots: x and y in 1/16 pixels
constexpr float kUvFixed = 4096.0f;       // layout texture coordinates: 4.12 fixed point
constexpr uint8_t kWhite[4] = {255, 255, 255, 255};

// Render presets of the renderer's table.
constexpr int32_t kPreset2dBase = 0;
constexpr int32_t kPresetVertexColour = 5;  // diffuse only
constexpr int32_t kPresetTexVertex = 6;     // texture x diffuse

constexpr uint32_t kFvfTL = HG_FVF_XYZRHW | HG_FVF_DIFFUSE | HG_FVF_TEX1;
constexpr uint32_t kFvfTLColour = HG_FVF_XYZRHW | HG_FVF_DIFFUSE;

// Packet budget: bytes a member costs in each mode (4 the primitive records).
constexpr uint32_t kPerMode[5] = {80, 160, 128, 208, 32};
constexpr uint32_t kPacketNoTextures = 16;
constexpr uint32_t kPacketPerTexture = 288;
constexpr uint32_t kPacketTextureBase = 32;
constexpr uint32_t kPacketTail = 48;

// Applied to y after rotation and offset. Changing it marks nothing dirty, so words already
// projected keep the old scale until their geometry is rebuilt.
float gYScale = 1.0f;
SprDrawCall gTrace[SPR_DRAW_TRACE];
// Counts every recorded call, also those beyond the buffer, so it can exceed SPR_DRAW_TRACE; the
// buffer keeps the first calls, not the latest.
int gTraceCount;
void record(uint8_t op, uint32_t a, uint32_t b = 0, uint32_t c = 0) {
    if (gTraceCount < SPR_DRAW_TRACE) gTrace[gTraceCount] = SprDrawCall{op, a, b, c};
    if (gTraceCount < INT32_MAX) gTraceCount++;
}
void drawUp(uint32_t type, uint32_t count, const void* v, uint32_t stride) {
    record(SPR_CALL_DRAW, type, count, stride);
    hostGfxDrawPrimitiveUP(type, count, v, stride);
}
// Nearest and farthest clamped depth of the points projected since the last startBatch.
float gExtentNear, gExtentFar;
int gUvRounding;

// A float truncated towards zero into an i32, saturating where the value
// does not fit (a far-off vertex must not wrap round to the other side).
int32_t toWord(float v) {
    // Converting a NaN or an out-of-range float to an integer is undefined in C++, so these cases
    // are settled before the cast.
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31; the next one up no longer fits an int32_t.
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return int32_t(v);
}

// Starts the extent inside out so that the first point sets both ends. With limits 10 and 1000 it
// begins as near 1000, far 10; points at z 50 and 200 then leave near 50, far 200.
void startBatch() {
    gExtentNear = float(sprScreen.farI);
    gExtentFar = float(sprScreen.nearI);
}

// Stage 2 of a point whose y is already scaled.
void projectScaled(float x, float y, float z, SprScreenWord* out) {
    // Only the depth is clamped. x and y are not divided by z, so distance changes the depth word
    // but neither size nor position on screen.
    float zc = z;
    if (zc > float(sprScreen.farI)) zc = float(sprScreen.farI);
    if (zc < float(sprScreen.nearI)) zc = float(sprScreen.nearI);
    if (zc < gExtentNear) gExtentNear = zc;
    if (zc > gExtentFar) gExtentFar = zc;
    // The origin lands in the middle of the plane: x = 0 gives 2048 * 16 = 32768, and x = 1.5
    // gives 2049.5 * 16 = 32792.
    out->x = toWord((x + kScreenCentre) * kSubPixels);
    out->y = toWord((y + kScreenCentre) * kSubPixels);
    // A near distance of 0 would put the clamp at 0: the depth then stays at
    // the offset instead of dividing by zero.
    out->depth = toWord(zc != 0.0f ? sprScreen.depthOffset + sprScreen.depthScale / zc : sprScreen.depthOffset);
    out->z = toWord(zc);
}

void addOffset(const SprVec4& v, const SprVec4* offset, float out[4]) {
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
    if (!offset) return;
    out[0] += offset->x, out[1] += offset->y, out[2] += offset->z, out[3] += offset->w;
}

// Exact comparisons are enough here: they only detect the untouched identity values, for which the
// matrix can be skipped. Only the x and y factors of the scale are looked at.
bool needsTransform(const float* scale, const float* rotation) {
    const bool turns = rotation && !(rotation[0] == 0.0f && rotation[1] == 0.0f && rotation[2] == 0.0f);
    const bool scales = scale && !(scale[0] == 1.0f && scale[1] == 1.0f);
    return turns || scales;
}

// The matrix is applied to row vectors, so a factor on a row acts along the shape's own axis
// before the turn. That is why the scale comes after the spin matrix in this code.
void buildTransform(float m[16], const float* scale, const float* rotation) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
    if (rotation) fxBuildSpinMatrix(m, rotation);
    if (scale) grMatrixScaleRows(m, m, scale);
}

// The offset is added after the matrix, which makes the shape turn about its local origin instead
// of swinging around the screen. The y scale comes last, so it squeezes the turned shape.
void transformProject(const SprVec4& v, const float m[16], const SprVec4* offset, SprScreenWord* out) {
    float t[4];
    for (int c = 0; c < 4; c++) t[c] = v.x * m[c] + v.y * m[4 + c] + v.z * m[8 + c] + v.w * m[12 + c];
    const SprVec4 moved{t[0], t[1], t[2], t[3]};
    float p[4];
    addOffset(moved, offset, p);
    projectScaled(p[0], p[1] * gYScale, p[2], out);
}

// x and y carry 4 fraction bits while z is in whole units: {24, 8, 100} becomes (1.5, 0.5, 100).
// With w = 0 the fourth matrix row adds nothing.
SprVec4 fromI16(const int16_t v[3]) { return SprVec4{float(v[0]) / kI16Units, float(v[1]) / kI16Units, float(v[2]), 0}; }

const void* headerOf(const TexEntry* e) { return e ? e->texture : nullptr; }

// Maps 255 to 128 where a plain shift would stop at 127; the others just halve, such as 200 to
// 100.
uint8_t halve(uint8_t v) { return v == 255 ? 128 : uint8_t(v >> 1); }

}  // namespace

// --- projection ---

void sprSetYScale(float yScale) { gYScale = yScale; }
float sprGetYScale() { return gYScale; }
void sprSetUvRounding(int mode) { gUvRounding = mode; }

// Does not start a batch, so the point widens the extent left by the previous calls.
void sprProjectPoint(const SprVec4* p, SprScreenWord* out) {
    if (!p || !out) return;
    projectScaled(p->x, p->y * gYScale, p->z, out);
}

// Restarts the depth extent, but only once the arguments pass; a rejected call leaves the extent
// of the batch before it.
void sprProjectTranslate(SprScreenWord* out, const SprVec4* v, const SprVec4* offset, int n) {
    if (!out || !v || n < 1) return;
    startBatch();
    for (int i = 0; i < n; i++) {
        float p[4];
        addOffset(v[i], offset, p);
        projectScaled(p[0], p[1] * gYScale, p[2], &out[i]);
    }
}

// An absent or identity scale and rotation takes the plain translate path, which does its own
// argument checks and starts its own batch.
void sprProjectTransform(SprScreenWord* out, const SprVec4* v, const SprVec4* offset, const float* scale,
                         const float* rotation, int n) {
    if (!needsTransform(scale, rotation)) {
        sprProjectTranslate(out, v, offset, n);
        return;
    }
    if (!out || !v || n < 1) return;
    startBatch();
    float m[16];
    buildTransform(m, scale, rotation);
    for (int i = 0; i < n; i++) transformProject(v[i], m, offset, &out[i]);
}

void sprProjectTranslateI16(SprScreenWord* out, const int16_t (*v)[3], const SprVec4* offset, int n) {
    if (!out || !v || n < 1) return;
    startBatch();
    for (int i = 0; i < n; i++) {
        float p[4];
        addOffset(fromI16(v[i]), offset, p);
        projectScaled(p[0], p[1] * gYScale, p[2], &out[i]);
    }
}

void sprProjectTransformI16(SprScreenWord* out, const int16_t (*v)[3], const SprVec4* offset, const float* scale,
                            const float* rotation, int n) {
    if (!needsTransform(scale, rotation)) {
        sprProjectTranslateI16(out, v, offset, n);
        return;
    }
    if (!out || !v || n < 1) return;
    startBatch();
    float m[16];
    buildTransform(m, scale, rotation);
    for (int i = 0; i < n; i++) transformProject(fromI16(v[i]), m, offset, &out[i]);
}

void sprUvFromI16(float (*out)[2], const int16_t (*uv)[2], const float* offset, int n) {
    if (!out || !uv) return;
    for (int i = 0; i < n; i++) {
        // The offset is added after the division, so it is in fractions of the texture: 2048 gives
        // 0.5, and with an offset of 0.25 the result is 0.75.
        out[i][0] = float(uv[i][0]) / kUvFixed + (offset ? offset[0] : 0.0f);
        out[i][1] = float(uv[i][1]) / kUvFixed + (offset ? offset[1] : 0.0f);
    }
}

void sprGetDepthExtent(float out[2]) {
    if (!out) return;
    out[0] = gExtentNear;
    out[1] = gExtentFar;
}

// Uses the sign of the cross product of the edges between the first three points. For (0,0),
// (16,0), (0,16) it is 256: not back-facing under sense 0, back-facing under sense 1. Points in
// one line give 0, which counts as back-facing only under sense 1.
int sprIsBackFacing(const SprScreenWord* p, int sense) {
    if (!p) return 0;
    // Worked in floats because the product of two differences of 12.4 words can exceed 32 bits.
    const float x0 = float(p[0].x), y0 = float(p[0].y), x1 = float(p[1].x), y1 = float(p[1].y);
    const float x2 = float(p[2].x), y2 = float(p[2].y);
    const float c = (y1 - y2) * (x0 - x1) - (x1 - x2) * (y0 - y1);
    if (sense == 0) return c < 0.0f;
    if (sense == 1) return c >= 0.0f;
    return 0;
}

// Bytes come in as red, green, blue, alpha and leave as 0xAARRGGBB: {1, 2, 3, 4} becomes
// 0x04010203.
uint32_t sprColourToDevice(const uint8_t c[4]) {
    return uint32_t(c[3]) << 24 | uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
}

// --- the rebuild ---

void sprSpriteProject(const SpriteGroup* g, Sprite2D* s) {
    if (!g || !s) return;
    float dx = 0.0f, dy = 0.0f;
    // Moves the pivot by half the diagonal from corner 0 to corner 3. The shift is taken off the
    // corners and put back through the offset, so an unturned, unscaled sprite stays in place.
    // Corners 0 and 3 at (0,0) and (32,32) become -16 and 16 around a pivot moved by 16.
    if (s->pivotMode == 1) {
        dx = (s->corners[3].x - s->corners[0].x) * 0.5f;
        dy = (s->corners[3].y - s->corners[0].y) * 0.5f;
    }
    const SprVec4 offset{g->position.x + s->position.x + dx, g->position.y + s->position.y + dy,
                         g->position.z + s->position.z, 1.0f};
    SprVec4 corners[kCorners];
    for (int i = 0; i < kCorners; i++) {
        corners[i] = s->corners[i];
        corners[i].x -= dx;
        corners[i].y -= dy;
    }
    sprProjectTransform(s->screenCorners, corners, &offset, s->scaled ? s->scale : nullptr,
                        s->rotated ? s->rotation : nullptr, kCorners);
    // Has to follow the projection, since the test reads the new screen words.
    if ((s->drawFlags & SPR_DRAW_CULL_BACK) && sprIsBackFacing(s->screenCorners, 0)) s->drawFlags |= SPR_DRAW_DROPPED;
}

// With a texture all four bytes are halved: (200, 100, 255, 255) becomes (100, 50, 128, 128).
// Without one only alpha is, giving (200, 100, 255, 128). The quad draw reads the unhalved
// colours, not these.
void sprSpriteColourCopy(Sprite2D* s) {
    if (!s) return;
    for (int i = 0; i < kCorners; i++) {
        const uint8_t* c = s->colours[i];
        uint8_t* out = s->packetColours[i];
        if (s->texture)
            for (int k = 0; k < 4; k++) out[k] = halve(c[k]);
        else
            out[0] = c[0], out[1] = c[1], out[2] = c[2], out[3] = halve(c[3]);
    }
}

uint32_t sprGroupPacketSize(uint32_t mode, uint32_t k, uint32_t n) {
    // A mode word outside 0..4 costs nothing a member rather than reading past the table.
    const uint32_t perMode = mode < 5 ? kPerMode[mode] : 0;
    // Mode 0 with 3 members and no textures costs 16 + 80 * 3 + 48 = 304; mode 1 with 2 of each
    // costs 288 * 2 + 32 + 160 * 2 + 48 = 976.
    return (k == 0 ? kPacketNoTextures : kPacketPerTexture * k + kPacketTextureBase) + perMode * n + kPacketTail;
}

// Modes 1 and 3 budget one texture per sprite, even where sprites share one. Primitive groups are
// charged by their vertices, not by their records.
void sprGroupUpdatePacketSize(SpriteGroup* g) {
    if (!g) return;
    switch (g->mode) {
        case 0:
        case 2: g->packetSize = sprGroupPacketSize(g->mode, 0, g->count); break;
        case 1:
        case 3: g->packetSize = sprGroupPacketSize(g->mode, g->count, g->count); break;
        case SPR_MODE_PRIMS: g->packetSize = sprGroupPacketSize(SPR_MODE_PRIMS, 0, g->primVertices); break;
        default: g->packetSize = sprGroupPacketSize(g->mode, 0, 0); break;
    }
}

void sprGroupRebuild(SpriteGroup* g) {
    // With the rebuild masked off the dirty flags stay set, so the pending work is done once it is
    // enabled again.
    if (!g || !(spr2DGetEnableMask() & SPR_ENABLE_REBUILD)) return;
    // Member words include the group's position, so a moved group makes all of them stale,
    // whatever their own flags say.
    const bool moved = g->dirty & SPR_DIRTY_GEOMETRY;
    if (g->mode == SPR_MODE_PRIMS) {
        for (Prim2D* r = g->firstPrim; r; r = r->next) {
            if (moved || (r->dirty & SPR_DIRTY_GEOMETRY)) {
                const SprVec4 offset{r->position.x + g->position.x, r->position.y + g->position.y,
                                     r->position.z + g->position.z, 1.0f};
                sprProjectTranslate(r->projected, r->vertices, &offset, r->count);
            }
            r->dirty = 0;
        }
    } else {
        // Hidden sprites are projected as well; their flags are cleared here, so skipping them
        // would leave old words to show up later.
        for (Sprite2D* s = g->first; s; s = s->next) {
            if (moved || (s->dirty & SPR_DIRTY_GEOMETRY)) sprSpriteProject(g, s);
            if (s->dirty & SPR_DIRTY_COLOUR) sprSpriteColourCopy(s);
            s->dirty = 0;
        }
    }
    if (g->dirty & SPR_DIRTY_MEMBERS) sprGroupUpdatePacketSize(g);
    g->dirty = 0;
}

// A hidden or empty group is left dirty and catches up when it is shown.
void sprGroupRebuildShown(SpriteGroup* g) {
    if (g && g->visible && g->count) sprGroupRebuild(g);
}

void sprGroupUpdate(void* object) {
    auto* g = static_cast<SpriteGroup*>(object);
    if (!g || !g->visible || !g->count) return;
    // Comes before queueing because it may change the packet size handed to the queue.
    sprGroupRebuild(g);
    sprDrawNodeQueue(g->drawNode, g->layer, g->packetSize, g->position.z);
}

// --- the draw ---

uint64_t sprTexEntryNumber(TexEntry* e) {
    // Reads the number afresh from the texture and stores it in the entry, where sprDrawSpriteQuad
    // picks it up.
    if (!e) return 0;
    e->deviceHandle = sysGetWord12(e->texture);
    return e->deviceHandle;
}

// Expects the projection to have filled the screen words and sprGroupDraw to have refreshed the
// texture number.
void sprDrawSpriteQuad(uint32_t mode, Sprite2D* s) {
    if (!s) return;
    uint32_t w = 1, h = 1;
    if (mode & SPR_MODE_TEXTURED) {
        if (!s->texture) {
            record(SPR_CALL_TEXTURE, 0);
            hostGfxSetTexture(0, 0);
        } else {
            const uint32_t number = uint32_t(s->texture->deviceHandle);
            record(SPR_CALL_TEXTURE, number);
            TexBind(number, number);
        }
    }
    if (const void* header = headerOf(s->texture)) {
        // The format fields are used as powers of two: 8 gives 256 texels. The mask keeps the
        // shift below 32, beyond which it would be undefined.
        w = 1u << (TexGetFormatB(header) & 31);
        h = 1u << (TexGetFormatC(header) & 31);
    }
    VertexTL v[kCorners];
    for (int i = 0; i < kCorners; i++) {
        const SprScreenWord& p = s->screenCorners[i];
        v[i].x = grGsToScreenX(uint32_t(p.x));
        v[i].y = grGsToScreenY(uint32_t(p.y));
        v[i].z = grGsDepthToZ(p.depth);
        // The vertices are already in screen space, so a constant 1 keeps the texture mapping free
        // of perspective.
        v[i].rhw = 1.0f;
        // Without the corner colour bit, corner 0 colours the whole quad.
        v[i].diffuse = sprColourToDevice(s->colours[mode & SPR_MODE_CORNER_COLOURS ? i : 0]);
        v[i].u = grGsUvToU(s->uv[i].packed, w);
        v[i].v = grGsUvToV(s->uv[i].packed, h);
    }
    // Four strip vertices make two triangles, 0-1-2 and 1-2-3, so corners 1 and 2 must be the
    // shared diagonal.
    drawUp(HG_PT_TRIANGLESTRIP, 2, v, sizeof(VertexTL));
}

void sprGroupDrawSprites(SpriteGroup* g) {
    if (!g) return;
    // Has to be read before the presets below, which may replace it.
    const uint32_t magFilter = hostGfxGetTextureStageState(0, HG_TSS_MAGFILTER);
    hostGfxSetVertexShader(kFvfTL);
    grApplyPreset(kPreset2dBase);
    grApplyPreset(g->mode & SPR_MODE_TEXTURED ? kPresetTexVertex : kPresetVertexColour);
    // The point or linear magnification a draw-state node chose survives the presets.
    hostGfxSetTextureStageState(0, HG_TSS_MAGFILTER, magFilter);
    for (Sprite2D* s = g->first; s; s = s->next)
        if (s->visible && !(s->drawFlags & SPR_DRAW_DROPPED)) sprDrawSpriteQuad(g->mode, s);
    // Projection sets the mark but does not take it away, so without this a sprite that once faced
    // away would stay hidden after turning back.
    for (Sprite2D* s = g->first; s; s = s->next) s->drawFlags &= uint8_t(~SPR_DRAW_DROPPED);
}

void sprGroupDrawPrims(SpriteGroup* g) {
    if (!g) return;
    hostGfxSetVertexShader(kFvfTLColour);
    grApplyPreset(kPreset2dBase);
    grApplyPreset(kPresetVertexColour);
    VertexTLColour v[SPR_PRIM_MOST];
    for (Prim2D* r = g->firstPrim; r; r = r->next) {
        if (!r->visible) continue;
        // Keeps the copy inside the stack buffer; sprPrimAlloc already refuses larger records.
        const int n = r->count < SPR_PRIM_MOST ? r->count : SPR_PRIM_MOST;
        for (int i = 0; i < n; i++) {
            const SprScreenWord& p = r->projected[i];
            v[i] = VertexTLColour{grGsToScreenX(uint32_t(p.x)), grGsToScreenY(uint32_t(p.y)), grGsDepthToZ(p.depth),
                                  1.0f, sprColourToDevice(r->colours[i])};
        }
        // A strip of n points has n - 1 lines. sprPrimAlloc raises n to at least 2, so this count
        // does not reach 0.
        drawUp(HG_PT_LINESTRIP, uint32_t(n - 1), v, sizeof(VertexTLColour));
    }
}

void sprGroupDraw(void* object) {
    auto* g = static_cast<SpriteGroup*>(object);
    if (!g || g->count == 0) return;
    if (g->mode == SPR_MODE_PRIMS) {
        sprGroupDrawPrims(g);
        return;
    }
    // Neighbouring sprites with the same texture share one refresh; the same texture further down
    // the list, after another, is refreshed again.
    const TexEntry* previous = nullptr;
    for (Sprite2D* s = g->first; s; s = s->next) {
        if (!s->visible || (s->drawFlags & SPR_DRAW_DROPPED)) continue;
        if (s->texture != previous && s->texture) sprTexEntryNumber(s->texture);
        previous = s->texture;
    }
    hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
    sprGroupDrawSprites(g);
}

int sprDrawTraceCount() { return gTraceCount; }
// An index outside the stored calls yields an empty entry, also when the count has run past the
// buffer.
SprDrawCall sprDrawTraceAt(int i) { return i >= 0 && i < gTraceCount && i < SPR_DRAW_TRACE ? gTrace[i] : SprDrawCall{}; }
void sprDrawTraceReset() { gTraceCount = 0; }

// --- primitive records ---

Prim2D* sprPrimAlloc(int n) {
    if (n < 2) n = 2;
    if (n > SPR_PRIM_MOST) return nullptr;  // the draw stages no more
    auto* r = static_cast<Prim2D*>(memCalloc(1, sizeof(Prim2D)));
    if (!r) return nullptr;
    // One block holds vertices, then projected words, then 4 colour bytes a point. The byte array
    // goes last so that it cannot upset the alignment of the other two.
    const size_t bytes = size_t(n) * (sizeof(SprVec4) + sizeof(SprScreenWord) + 4);
    auto* block = static_cast<uint8_t*>(memCalloc(1, bytes));
    if (!block) {
        memFree(r);
        return nullptr;
    }
    r->count = n;
    r->vertices = reinterpret_cast<SprVec4*>(block);
    r->projected = reinterpret_cast<SprScreenWord*>(block + size_t(n) * sizeof(SprVec4));
    r->colours = reinterpret_cast<uint8_t(*)[4]>(block + size_t(n) * (sizeof(SprVec4) + sizeof(SprScreenWord)));
    return r;
}

Prim2D* sprPrimCreate(int n) {
    Prim2D* r = sprPrimAlloc(n);
    if (!r) return nullptr;
    const float zero[4] = {0, 0, 0, 0};
    // Also marks the geometry dirty, so the first rebuild projects the record.
    sprPrimSetPosition(r, zero);
    sprPrimSetColour(r, kWhite);
    return r;
}

// Does not touch any group's list, so the record must be unlinked first or the group would walk
// into freed memory.
void sprPrimFree(Prim2D* r) {
    if (!r) return;
    memFreeIfSet(r->vertices);  // the one block of the three arrays
    memFree(r);
}

void sprPrimSetPosition(Prim2D* r, const float p[4]) {
    if (!r || !p) return;
    r->position = SprVec4{p[0], p[1], p[2], p[3]};
    r->dirty |= SPR_DIRTY_GEOMETRY;
}

void sprPrimSetVertex(Prim2D* r, int i, const float p[4]) {
    if (!r || !p || i < 0 || i >= r->count) return;
    r->vertices[i] = SprVec4{p[0], p[1], p[2], p[3]};
    r->dirty |= SPR_DIRTY_GEOMETRY;
}

void sprPrimSetVertices(Prim2D* r, int n, const SprVec4* v) {
    if (!r || !v || n < 0) return;
    // Surplus input is ignored, and points beyond n keep their old values.
    const int k = n < r->count ? n : r->count;
    for (int i = 0; i < k; i++) r->vertices[i] = v[i];
    r->dirty |= SPR_DIRTY_GEOMETRY;
}

// Sets no dirty flag: the draw reads the colours directly, so a change shows without a rebuild.
void sprPrimSetColour(Prim2D* r, const uint8_t rgba[4]) {
    if (!r || !rgba) return;
    for (int i = 0; i < r->count; i++) std::memcpy(r->colours[i], rgba, 4);
}

void sprPrimSetAlpha(Prim2D* r, uint8_t alpha) {
    if (!r) return;
    for (int i = 0; i < r->count; i++) r->colours[i][3] = alpha;
}

Prim2D* sprPrimSetVisible(Prim2D* r, int flag) {
    if (r) r->visible = uint8_t(flag);
    return r;
}
