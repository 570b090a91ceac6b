// Sprites and sprite groups: creation, membership and the setters that raise
// dirty bits only when a value changes.
#include "ui/sprite.h"

#include <cstring>

#include "render/view/gscoords.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/drawlayer.h"
#include "ui/texreg.h"

namespace {

// Corner arrays run top-left, top-right, bottom-left, bottom-right, so corner n means the same
// place in positions, colours and UVs. Keep that order in any new table.
constexpr int kCorners = 4;
// Outside 0 to 3, but sprGroupSetLayer stores what it is given, so a live group set to 4 reads
// back the same as a null one.
constexpr int kNoLayer = 4;  // a null group's layer
constexpr uint32_t kUvMask = 0x3ff;  // 10 bits a texel coordinate
constexpr uint32_t kUvDigits = 5;
constexpr uint8_t kOpaque = 255;

int gLiveGroups;

// Exact float comparison: -0.0 equals 0.0, so that change is dropped, while a NaN never equals
// itself, so a setter given one writes and dirties each time. Callers pass the address of an
// SprVec4's x, and the read runs on through w.
bool same4(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3]; }
void store4(float* to, const float* from) { std::memcpy(to, from, 4 * sizeof(float)); }

// The factor 16 leaves four fraction bits under each coordinate. For u 64 and v 32 the halves are
// 0x400 and 0x200, giving 0x02000400. The mask keeps each half at 0x3ff0 or less, so u cannot
// spill into v.
uint32_t packUv(uint16_t u, uint16_t v) { return ((v & kUvMask) * 16u) << 16 | (u & kUvMask) * 16u; }

const void* headerOf(const Sprite2D* s) { return s && s->texture ? s->texture->texture : nullptr; }

}  // namespace

// --- groups ---

SpriteGroup* sprGroupCreateBase(bool withUpdate) {
    auto* g = static_cast<SpriteGroup*>(memCalloc(1, sizeof(SpriteGroup)));
    if (!g) return nullptr;
    // Lists, count, mode and layer are not set here: they rely on the allocation coming zeroed.
    g->visible = 1;
    g->dirty = SPR_DIRTY_ALL;
    g->drawNode = sprDrawNodeCreate();
    sprDrawNodeSetRoutine(g->drawNode, g, sprGroupDraw);
    // A manual group keeps a null updateNode, so nothing here schedules its rebuild.
    if (withUpdate) g->updateNode = sprAddUpdateCallback(g, sprGroupUpdate);
    gLiveGroups++;
    return g;
}

SpriteGroup* sprGroupCreate() { return sprGroupCreateBase(true); }
SpriteGroup* sprGroupCreateManual() { return sprGroupCreateBase(false); }

void sprGroupDestroy(SpriteGroup* g) {
    if (!g) return;
    // Both lists, whatever the mode: a group switched in or out of mode 4
    // still frees everything it holds.
    while (g->first) sprGroupRemoveSprite(g, g->first);
    while (g->firstPrim) sprGroupRemovePrim(g, g->firstPrim);
    // Both nodes were registered with g as their argument, so they go before g is freed. The
    // members went earlier still, because removing one writes links, count and dirty bits back
    // into the group.
    sprRemoveUpdateCallback(g->updateNode);
    sprDrawNodeDestroy(g->drawNode);
    memFree(g);
    gLiveGroups--;
}

Sprite2D* sprGroupAddSprite(SpriteGroup* g) {
    if (!g) return nullptr;
    Sprite2D* s = sprCreate();
    if (!s) return nullptr;
    s->group = g;
    // Appending at the tail keeps insertion order, which sprGroupGetSprite's index depends on. A
    // failed creation has already returned, leaving the group untouched.
    s->prev = g->last;
    if (g->last)
        g->last->next = s;
    else
        g->first = s;
    g->last = s;
    g->count++;
    g->dirty |= SPR_DIRTY_MEMBERS;
    return s;
}

Sprite2D* sprGroupRemoveSprite(SpriteGroup* g, Sprite2D* s) {
    if (!g || !s) return nullptr;
    // The walk proves membership by address before s is read, so a sprite of another group is
    // refused with null. Null also comes back after removing the last sprite, so it does not by
    // itself mean failure.
    Sprite2D* m = g->first;
    while (m && m != s) m = m->next;
    if (!m) return nullptr;
    // Taken before the free, so a caller can remove sprites while walking the list.
    Sprite2D* following = s->next;
    if (s->prev)
        s->prev->next = s->next;
    else
        g->first = s->next;
    if (s->next)
        s->next->prev = s->prev;
    else
        g->last = s->prev;
    g->count--;
    memFree(s);
    g->dirty |= SPR_DIRTY_MEMBERS;
    return following;
}

Prim2D* sprGroupAddPrim(SpriteGroup* g, int n) {
    if (!g) return nullptr;
    Prim2D* r = sprPrimCreate(n);
    if (!r) return nullptr;
    r->prev = g->lastPrim;
    if (g->lastPrim)
        g->lastPrim->next = r;
    else
        g->firstPrim = r;
    g->lastPrim = r;
    g->count++;
    // Adds the record's own count, not n, because creation may raise it: n of 1 gives a record of
    // 2 vertices.
    g->primVertices = uint16_t(g->primVertices + r->count);
    g->dirty |= SPR_DIRTY_MEMBERS;
    return r;
}

Prim2D* sprGroupRemovePrim(SpriteGroup* g, Prim2D* r) {
    if (!g || !r) return nullptr;
    Prim2D* m = g->firstPrim;
    while (m && m != r) m = m->next;
    if (!m) return nullptr;
    Prim2D* following = r->next;
    if (r->prev)
        r->prev->next = r->next;
    else
        g->firstPrim = r->next;
    if (r->next)
        r->next->prev = r->prev;
    else
        g->lastPrim = r->prev;
    g->count--;
    // Must come before sprPrimFree, since it reads the record. Subtracting the same r->count that
    // was added keeps the sum in step with the list.
    g->primVertices = uint16_t(g->primVertices - r->count);
    sprPrimFree(r);
    g->dirty |= SPR_DIRTY_MEMBERS;
    return following;
}

int sprGroupCount(const SpriteGroup* g) { return g ? g->count : 0; }

Sprite2D* sprGroupGetSprite(SpriteGroup* g, int n) {
    // The count covers sprites and primitive records together, so this check alone is not enough.
    // With 2 sprites and 3 records, n of 3 passes, then the walk runs off the sprite list and
    // returns null.
    if (!g || n < 0 || n >= g->count) return nullptr;
    Sprite2D* s = g->first;
    while (s && n-- > 0) s = s->next;
    return s;
}

SpriteGroup* sprGroupSetVisible(SpriteGroup* g, int flag) {
    if (g) g->visible = uint8_t(flag);
    return g;
}

SpriteGroup* sprGroupSetLayer(SpriteGroup* g, int layer) {
    if (g) g->layer = uint8_t(layer);  // the queue takes layers above 3 as 3
    return g;
}

int sprGroupGetLayer(const SpriteGroup* g) { return g ? g->layer : kNoLayer; }

// Members stay in the list they were added to. The mode decides which list the group colour and
// alpha setters walk.
void sprGroupSetMode(SpriteGroup* g, uint32_t mode) {
    if (g) g->mode = mode;
}

void sprGroupSetPosition(SpriteGroup* g, const float p[4]) {
    if (!g || !p || same4(&g->position.x, p)) return;
    store4(&g->position.x, p);
    g->dirty |= SPR_DIRTY_GEOMETRY;
}

// On a null argument out is left as it was, so the caller should fill it beforehand if that can
// happen.
void sprGroupGetPosition(const SpriteGroup* g, float out[4]) {
    if (g && out) store4(out, &g->position.x);
}

void sprGroupSetZ(SpriteGroup* g, float z) {
    if (!g || g->position.z == z) return;
    g->position.z = z;
    g->dirty |= SPR_DIRTY_GEOMETRY;
}

float sprGroupGetZ(const SpriteGroup* g) { return g ? g->position.z : 0.0f; }

void sprGroupSetColour(SpriteGroup* g, const uint8_t rgba[4]) {
    if (!g || !rgba) return;
    // The mode is compared whole, not as a bit test, and members of the list not chosen keep their
    // colours.
    if (g->mode == SPR_MODE_PRIMS)
        for (Prim2D* r = g->firstPrim; r; r = r->next) sprPrimSetColour(r, rgba);
    else
        for (Sprite2D* s = g->first; s; s = s->next) sprSetColour(s, rgba);
}

void sprGroupSetAlpha(SpriteGroup* g, uint8_t alpha) {
    if (!g) return;
    if (g->mode == SPR_MODE_PRIMS)
        for (Prim2D* r = g->firstPrim; r; r = r->next) sprPrimSetAlpha(r, alpha);
    else
        for (Sprite2D* s = g->first; s; s = s->next) sprSetAlpha(s, alpha);
}

// --- sprites ---

Sprite2D* sprCreate() {
    auto* s = static_cast<Sprite2D*>(memCalloc(1, sizeof(Sprite2D)));
    if (!s) return nullptr;
    std::memset(s->colours, kOpaque, sizeof s->colours);
    // Agrees with the zeroed scaled flag, as the zeroed rotation does with rotated. The flags and
    // values must start out matching because the setters return early when nothing changes.
    s->scale[0] = s->scale[1] = s->scale[2] = 1.0f;
    s->visible = 1;
    s->dirty = SPR_DIRTY_ALL;
    return s;
}

Sprite2D* sprSetVisible(Sprite2D* s, int flag) {
    if (s) s->visible = uint8_t(flag);
    return s;
}

void sprSetPosition(Sprite2D* s, const float p[4]) {
    if (!s || !p || same4(&s->position.x, p)) return;
    store4(&s->position.x, p);
    s->dirty |= SPR_DIRTY_GEOMETRY;
}

void sprSetCornerPosition(Sprite2D* s, int n, const float p[4]) {
    if (!s || !p || n < 0 || n >= kCorners || same4(&s->corners[n].x, p)) return;
    store4(&s->corners[n].x, p);
    s->dirty |= SPR_DIRTY_GEOMETRY;
}

void sprSetCornerPositionArray(Sprite2D* s, const SprVec4 corners[4]) {
    if (!s || !corners) return;
    // Each corner goes through the comparing setter, so the sprite is dirtied only if at least one
    // corner moved.
    for (int i = 0; i < kCorners; i++) sprSetCornerPosition(s, i, &corners[i].x);
}

void sprSetCornerPositions(Sprite2D* s, const SprRect* r) {
    if (!s || !r) return;
    // A rect of x 10, y 20, w 30, h 40 gives (10,20), (40,20), (10,60), (40,60). Any z or w set on
    // the corners earlier is overwritten with 0.
    const SprVec4 c[kCorners] = {
        {r->x, r->y, 0, 0}, {r->x + r->w, r->y, 0, 0}, {r->x, r->y + r->h, 0, 0}, {r->x + r->w, r->y + r->h, 0, 0}};
    sprSetCornerPositionArray(s, c);
}

void sprSetScale(Sprite2D* s, const float scale[4]) {
    if (!s || !scale || (scale[0] == s->scale[0] && scale[1] == s->scale[1])) return;
    store4(s->scale, scale);
    s->scaled = !(scale[0] == 1.0f && scale[1] == 1.0f);
    s->dirty |= SPR_DIRTY_GEOMETRY;
}

void sprSetRotation(Sprite2D* s, const float r[3]) {
    if (!s || !r || (r[0] == s->rotation[0] && r[1] == s->rotation[1] && r[2] == s->rotation[2])) return;
    std::memcpy(s->rotation, r, sizeof s->rotation);
    // Recomputed on each change, so turning back to 0, 0, 0 clears the flag again.
    s->rotated = !(r[0] == 0.0f && r[1] == 0.0f && r[2] == 0.0f);
    s->dirty |= SPR_DIRTY_GEOMETRY;
}

void sprSetPivotMode(Sprite2D* s, uint32_t mode) {
    if (s) s->pivotMode = mode;
}

Sprite2D* sprSetColour(Sprite2D* s, const uint8_t rgba[4]) {
    if (!s || !rgba || std::memcmp(s->colours[0], rgba, 4) == 0) return s;
    for (auto& c : s->colours) std::memcpy(c, rgba, 4);
    s->dirty |= SPR_DIRTY_COLOUR;
    return s;
}

void sprSetCornerColour(Sprite2D* s, int n, const uint8_t rgba[4]) {
    if (!s || !rgba || n < 0 || n >= kCorners || std::memcmp(s->colours[n], rgba, 4) == 0) return;
    std::memcpy(s->colours[n], rgba, 4);
    s->dirty |= SPR_DIRTY_COLOUR;
}

void sprSetCornerColours(Sprite2D* s, const uint8_t rgba[4][4]) {
    if (!s || !rgba || std::memcmp(s->colours, rgba, sizeof s->colours) == 0) return;
    std::memcpy(s->colours, rgba, sizeof s->colours);
    s->dirty |= SPR_DIRTY_COLOUR;
}

Sprite2D* sprSetAlpha(Sprite2D* s, uint8_t alpha) {
    if (!s || s->colours[0][3] == alpha) return s;
    // Only the fourth byte of each corner is written, so a colour gradient across the corners
    // survives a fade.
    for (auto& c : s->colours) c[3] = alpha;
    s->dirty |= SPR_DIRTY_COLOUR;
    return s;
}

void sprSetCornerAlpha(Sprite2D* s, int n, uint8_t alpha) {
    if (!s || n < 0 || n >= kCorners || s->colours[n][3] == alpha) return;
    s->colours[n][3] = alpha;
    s->dirty |= SPR_DIRTY_COLOUR;
}

void sprSetUvCorners(Sprite2D* s, const uint16_t uv[4][2]) {
    if (!s || !uv) return;
    // Written without comparing and without a dirty bit, as the dirty flags have none for UVs.
    for (int i = 0; i < kCorners; i++) s->uv[i] = SprUvWord{packUv(uv[i][0], uv[i][1]), 0};
}

void sprSetUvRect(Sprite2D* s, const SprUvRect* r) {
    if (!s || !r) return;
    // Edges are origin plus size: u 16 with w 32 puts the right edge at 48. The sum is cut to 16
    // bits here and to 10 bits in packUv.
    const uint16_t right = uint16_t(r->u + r->w), bottom = uint16_t(r->v + r->h);
    const uint16_t uv[kCorners][2] = {{r->u, r->v}, {right, r->v}, {r->u, bottom}, {right, bottom}};
    sprSetUvCorners(s, uv);
}

void sprSetUvNormalized(Sprite2D* s, const float uvw[4][3]) {
    const void* h = headerOf(s);
    if (!h || !uvw) return;
    const float w = float(TexGetWidth(h)), ht = float(TexGetHeight(h));
    uint16_t uv[kCorners][2];
    for (int i = 0; i < kCorners; i++) {
        // Truncates toward zero: width 128 times 0.25 gives 32. Going through int32_t first keeps
        // negative input defined, since a direct cast from a negative float is not: -0.25 gives
        // -32, then 65504, which packUv masks to 992. The third component is not read.
        uv[i][0] = uint16_t(int32_t(w * uvw[i][0]));
        uv[i][1] = uint16_t(int32_t(ht * uvw[i][1]));
    }
    sprSetUvCorners(s, uv);
}

void sprSetTexture(Sprite2D* s, TexEntry* texture) {
    if (!s) return;
    // Must be stored before the UV call, which takes the size from the bound texture. A null
    // texture unbinds and leaves the old UV words in place. The sprite does not own the entry:
    // removal frees the sprite alone.
    s->texture = texture;
    constexpr float kWhole[kCorners][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    sprSetUvNormalized(s, kWhole);
}

void sprGetPosition(const Sprite2D* s, float out[4]) {
    if (s && out) store4(out, &s->position.x);
}
void sprGetCornerPositions(const Sprite2D* s, float out[16]) {
    if (s && out) std::memcpy(out, s->corners, sizeof s->corners);
}
void sprGetScale(const Sprite2D* s, float out[4]) {
    if (s && out) store4(out, s->scale);
}
void sprGetRotation(const Sprite2D* s, float out[3]) {
    if (s && out) std::memcpy(out, s->rotation, sizeof s->rotation);
}
// Corner 0 answers for the whole sprite, here and in sprGetAlpha, even when the corners differ.
void sprGetColour(const Sprite2D* s, uint8_t out[4]) {
    if (s && out) std::memcpy(out, s->colours[0], 4);
}
uint8_t sprGetAlpha(const Sprite2D* s) { return s ? s->colours[0][3] : 0; }

uint16_t sprUvWordU(uint32_t packed) { return uint16_t((packed >> 4) & kUvMask); }
// Undoes packUv by dropping the 16 low bits and the 4 fraction bits: 0x02000400 gives back 32.
uint16_t sprUvWordV(uint32_t packed) { return uint16_t((packed >> 20) & kUvMask); }

void sprGetUvNormalized(const Sprite2D* s, float out[4][3]) {
    const void* h = headerOf(s);
    if (!h || !out) return;
    const uint32_t w = TexGetWidth(h), ht = TexGetHeight(h);
    for (int i = 0; i < kCorners; i++) {
        out[i][0] = grFixedRatio(kUvDigits, sprUvWordU(s->uv[i].packed), w);
        out[i][1] = grFixedRatio(kUvDigits, sprUvWordV(s->uv[i].packed), ht);
        out[i][2] = 1.0f;
    }
}

int sprGroupLiveCount() { return gLiveGroups; }

void sprSpriteReset() {
    // Only the counter is cleared; no group is freed. Destroy groups first, since a later
    // sprGroupDestroy still subtracts 1 and would take the count below 0.
    gLiveGroups = 0;
    sprSetYScale(1.0f);
    sprDrawTraceReset();
}
