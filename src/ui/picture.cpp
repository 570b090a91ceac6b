/*
 * Keeps loaded atlas pictures, the entries that show them and the sets that draw entries in three
 * fixed pools. An entry holds one reference on its picture, which is loaded if the list lacks it;
 * freeing the entry gives the reference back, and a later release step frees pictures with no
 * users and no keep mark. A set's update projects changed entries and queues its draw node, whose
 * routine draws them as textured quads. Most calls first look a pointer up in its pool, so one to
 * a free slot or outside the pool is ignored.
 */
#include "ui/picture.h"

#include <cstring>

#include "platform/host/gfx/device.h"
#include "render/renderer.h"
#include "render/texture/palette.h"
#include "render/texture/texheader.h"
#include "render/view/gscoords.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/atlas.h"
#include "ui/drawlayer.h"
#include "ui/texreg.h"

namespace {

constexpr int kCorners = 4;
constexpr int kPaletteColours = 256;
constexpr uint8_t kUseMost = 255;  // the use count is a byte
constexpr uint8_t kDefaultColour[4] = {255, 255, 255, 255};
constexpr float kDefaultScale[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// Render presets of the renderer's table: the 2D base and texture x texture factor.
constexpr int32_t kPreset2dBase = 0;
constexpr int32_t kPresetTexFactor = 4;
constexpr uint32_t kFvfTLTex = HG_FVF_XYZRHW | HG_FVF_TEX1;
// Packet budget of a set: textured members, one texture each.
constexpr uint32_t kPacketModeTextured = 1;

// The record must stay the first member here and in the two slots below: slotOf takes a record's
// address for that of its slot.
struct PictureSlot {
    PictureRecord rec;
    uint8_t used;
};
struct EntrySlot {
    PictureEntry entry;
    uint8_t used;
};
struct SetSlot {
    PictureSet set;
    uint8_t used;
};
PictureSlot gPictures[SPR_PICTURE_MOST];
EntrySlot gEntries[SPR_PICTURE_ENTRY_MOST];
SetSlot gSets[SPR_PICTURE_SET_MOST];
// The list threads through the used slots of gPictures, and the lookup, rebase and idle release
// walk it instead of the pool.
PictureRecord* gFirst;
PictureRecord* gLast;
uint32_t gReleaseCalls;
// One picture's unpacked image: the largest an 8-bit 255 x 255 texture holds.
uint8_t gImage[255 * 255];

// The pool slot of a record, or null for one that is not a live record of the pool.
template <typename Slot, typename Rec, size_t N>
Slot* slotOf(Slot (&pool)[N], const Rec* r) {
    if (!r) return nullptr;
    const auto at = reinterpret_cast<uintptr_t>(r), base = reinterpret_cast<uintptr_t>(&pool[0]);
    // The remainder test refuses a pointer into the middle of a slot: with slots of 100 bytes,
    // offset 300 is slot 3 and offset 250 is nothing. Integers are compared because ordering
    // pointers to unrelated objects is not defined.
    if (at < base || at >= base + sizeof pool || (at - base) % sizeof(Slot) != 0) return nullptr;
    Slot* s = &pool[(at - base) / sizeof(Slot)];
    return s->used ? s : nullptr;
}
PictureRecord* live(const PictureRecord* p) {
    PictureSlot* s = slotOf(gPictures, p);
    return s ? &s->rec : nullptr;
}
PictureEntry* liveEntry(const PictureEntry* e) {
    EntrySlot* s = slotOf(gEntries, e);
    return s ? &s->entry : nullptr;
}
PictureSet* liveSet(const PictureSet* set) {
    SetSlot* s = slotOf(gSets, set);
    return s ? &s->set : nullptr;
}

// Rounds up, so 255 becomes 128 and 1 stays 1. The sum is an int and can't wrap at 255.
uint8_t halve(uint8_t v) { return uint8_t((v + 1) >> 1); }
void colourCopy(PictureEntry* e) {
    for (int k = 0; k < 4; k++) e->packetColour[k] = halve(e->colour[k]);
}

bool listed(const PictureRecord* p) {
    for (const PictureRecord* r = gFirst; r; r = r->next)
        if (r == p) return true;
    return false;
}

// The picture's 8-bit texture: the table's palette, the unpacked image in
// rows of the atlas's texture width.
TexEntry* buildTexture(int slot, int table, const AtlasPictureEntry* pe, uint32_t id) {
    const PictureAtlas* a = sprAtlasGetSlot(slot);
    const uint8_t* palette = sprAtlasPalette(slot, table);
    // The image is unpacked into the shared gImage, so it has to be copied into the texture before
    // another picture is built.
    if (!a || !pe || !palette || !sprPictureRender(slot, pe, gImage, sizeof gImage)) return nullptr;
    const uint32_t w = a->header[2], h = a->header[3];
    // Each side grows to a power of two, at least 2: a 100 x 60 picture gets a 128 x 64 texture.
    uint32_t tw = 2, th = 2;
    while (tw < w) tw <<= 1;
    while (th < h) th <<= 1;
    void* t = texCreate(nullptr, id, TEXK_8BIT, int(tw), int(th));
    if (!t) return nullptr;
    for (int i = 0; i < kPaletteColours; i++) std::memcpy(texGetPaletteEntry(t, uint32_t(i)), palette + 4 * i, 4);
    uint8_t* px = texGetPixelData(t);
    // The check keeps an image within its texture: whole rows, and perhaps a short last one.
    const uint32_t bytes = a->data[0] | a->data[1] << 8 | a->data[2] << 16 | uint32_t(a->data[3]) << 24;
    // Source rows are w bytes apart and texture rows tw. With w = 100, tw = 128 and 250 bytes,
    // rows of 100, 100 and 50 bytes go to offsets 0, 128 and 256.
    for (uint32_t at = 0; at < bytes; at += w) {
        const uint32_t n = bytes - at < w ? bytes - at : w;
        std::memcpy(px + size_t(at / w) * tw, gImage + at, n);
    }
    TexEntry* e = sprTexRegister(t);
    // A texture the registry did not take has no other owner, so it is freed here.
    if (!e) memFree(t);
    return e;
}

void unlink(PictureRecord* p) {
    // The ends of the list move only if they point at this record, so a record that was not linked
    // can't empty the list.
    if (p->prev)
        p->prev->next = p->next;
    else if (gFirst == p)
        gFirst = p->next;
    if (p->next)
        p->next->prev = p->prev;
    else if (gLast == p)
        gLast = p->prev;
    p->prev = p->next = nullptr;
}

PictureSet* createSet(bool withUpdate) {
    for (SetSlot& s : gSets) {
        if (s.used) continue;
        // The node is made before the slot is marked used, so a failure leaves the slot free.
        DrawNode* node = sprDrawNodeCreate();
        if (!node) return nullptr;
        s = SetSlot{};
        s.used = 1;
        PictureSet* set = &s.set;
        set->visible = 1;
        // With all dirty bits set, the first rebuild projects the entries and sizes the packet.
        set->dirty = SPR_PICTURE_DIRTY_ALL;
        set->drawNode = node;
        sprDrawNodeSetRoutine(node, set, sprPictureSetDraw);
        if (withUpdate) set->updateNode = sprAddUpdateCallback(set, sprPictureSetUpdate);
        return set;
    }
    return nullptr;
}

}  // namespace

// --- loaded pictures ---

PictureRecord* sprPictureLoad(int slot, uint32_t code, int table) {
    const PictureAtlas* a = sprAtlasGetSlot(slot);
    if (!a || table < 0 || table >= SPR_ATLAS_TABLES) return nullptr;
    const uint32_t id = sprPictureTextureId(slot, code, table);
    // An id already registered is refused, so one picture is not loaded twice. Callers wanting the
    // loaded one ask sprPictureListFind first, as sprPictureEntryCreate does.
    if (id == 0 || sprTexFind(id)) return nullptr;
    PictureSlot* free = nullptr;
    for (PictureSlot& s : gPictures)
        if (!s.used) {
            free = &s;
            break;
        }
    if (!free) return nullptr;
    const AtlasPictureEntry* pe = sprAtlasFindPicture(slot, code, table);
    if (!pe) return nullptr;
    TexEntry* tex = buildTexture(slot, table, pe, id);
    // The slot is claimed after the last step that can fail, so none of the early returns has a
    // slot to give back.
    if (!tex) return nullptr;
    *free = PictureSlot{};
    free->used = 1;
    PictureRecord* p = &free->rec;
    p->slot = slot;
    p->entryOffset = uint32_t(reinterpret_cast<const uint8_t*>(pe) - a->data);
    p->code = code;
    p->table = table;
    p->textureId = id;
    p->texture = tex;
    p->width = a->cellRect[2];
    p->height = a->cellRect[3];
    std::memcpy(p->cellUv, a->cellUv, sizeof p->cellUv);
    std::memcpy(p->cellRect, a->cellRect, sizeof p->cellRect);
    sprPictureListAppend(p);
    return p;
}

int sprPictureFree(PictureRecord* picture) {
    PictureSlot* s = slotOf(gPictures, picture);
    // A picture an entry still shows stays: the entry would draw a freed texture.
    if (!s || s->rec.useCount) return 0;
    PictureRecord* p = &s->rec;
    if (listed(p)) unlink(p);
    sprTexRelease(p->texture);
    // A runtime picture also gives its code back to the atlas, which can then use it again.
    if (p->table == SPR_PICTURE_RUNTIME_TABLE) {
        PictureAtlas* a = sprAtlasGetSlot(p->slot);
        if (a && p->code < uint32_t(SPR_PICTURE_RUNTIME)) a->runtimeUsed[p->code] = 0;
    }
    *s = PictureSlot{};
    return 1;
}

const float* sprPictureCellUv(const PictureRecord* picture) {
    const PictureRecord* p = live(picture);
    return p ? p->cellUv : nullptr;
}
const uint16_t* sprPictureCellRect(const PictureRecord* picture) {
    const PictureRecord* p = live(picture);
    return p ? p->cellRect : nullptr;
}

int sprPictureAddRef(PictureRecord* picture) {
    PictureRecord* p = live(picture);
    // A wrapped count would free a picture still shown.
    if (!p || p->useCount == kUseMost) return 0;
    // Returns the new count, so 0 means that no reference was taken.
    return ++p->useCount;
}
int sprPictureRelease(PictureRecord* picture) {
    PictureRecord* p = live(picture);
    if (!p || p->useCount == 0) return 0;
    // The last release does not free the picture; it stays loaded until the idle pass. A result of
    // 0 stands both for the last reference and for a refused call.
    return --p->useCount;
}

int sprPictureLiveCount() {
    int n = 0;
    for (const PictureSlot& s : gPictures) n += s.used;
    return n;
}

void sprPictureListAppend(PictureRecord* picture) {
    PictureRecord* p = live(picture);
    // Appending a record twice would link it to itself and make the walks endless, hence the
    // search.
    if (!p || listed(p)) return;
    p->prev = gLast;
    p->next = nullptr;
    if (gLast)
        gLast->next = p;
    else
        gFirst = p;
    gLast = p;
}
void sprPictureListRemove(PictureRecord* picture) {
    PictureRecord* p = live(picture);
    if (p && listed(p)) unlink(p);
}
PictureRecord* sprPictureListFirst() { return gFirst; }
PictureRecord* sprPictureListFind(int slot, uint32_t code, int table) {
    for (PictureRecord* p = gFirst; p; p = p->next)
        if (p->slot == slot && p->code == code && p->table == table) return p;
    return nullptr;
}
void sprPictureListRebase(uint32_t oldBase, uint32_t newBase) {
    // The unsigned difference also works downwards: from base 0x2000 to 0x1000, id 0x2005 becomes
    // 0x1005.
    for (PictureRecord* p = gFirst; p; p = p->next) p->textureId += newBase - oldBase;  // wraps as the ids do
}

void sprPictureReleaseIdle() {
    for (PictureRecord* p = gFirst; p;) {
        // Read before the free, which clears the record and its links.
        PictureRecord* next = p->next;
        if (p->useCount == 0 && p->keep == 0) sprPictureFree(p);
        p = next;
    }
}
void sprPictureListReleaseStep() {
    gReleaseCalls++;
    sprPictureReleaseIdle();
}
uint32_t sprPictureReleaseCalls() { return gReleaseCalls; }

// --- picture set entries ---

PictureEntry* sprPictureEntryCreate(int slot, uint32_t code, int table) {
    EntrySlot* free = nullptr;
    for (EntrySlot& s : gEntries)
        if (!s.used) {
            free = &s;
            break;
        }
    if (!free) return nullptr;
    PictureRecord* p = sprPictureListFind(slot, code, table);
    if (!p) p = sprPictureLoad(slot, code, table);
    // If the use count is full, the entry slot has not been claimed yet and stays free.
    if (!p || !sprPictureAddRef(p)) return nullptr;
    *free = EntrySlot{};
    free->used = 1;
    PictureEntry* e = &free->entry;
    e->slot = slot;
    e->code = code;
    e->table = table;
    e->picture = p;
    const float w = float(p->width), h = float(p->height);
    // The corners run top left, top right, bottom left, bottom right. sprPictureSetDraw lists its
    // texture coordinates in the same order and draws them as a strip, so both have to change
    // together.
    e->corners[0] = SprVec4{0.0f, 0.0f, 0.0f, 1.0f};
    e->corners[1] = SprVec4{w, 0.0f, 0.0f, 1.0f};
    e->corners[2] = SprVec4{0.0f, h, 0.0f, 1.0f};
    e->corners[3] = SprVec4{w, h, 0.0f, 1.0f};
    std::memcpy(e->colour, kDefaultColour, 4);
    colourCopy(e);
    std::memcpy(e->scale, kDefaultScale, sizeof e->scale);
    e->visible = 1;
    e->dirty = SPR_PICTURE_DIRTY_GEOMETRY;
    return e;
}

// Does not unlink the entry. One that belongs to a set has to go through sprPictureSetRemove, or
// its neighbours keep pointing at the cleared slot.
void sprPictureEntryFree(PictureEntry* entry) {
    EntrySlot* s = slotOf(gEntries, entry);
    if (!s) return;
    sprPictureRelease(s->entry.picture);
    *s = EntrySlot{};
}

void sprPictureEntrySetColour(PictureEntry* entry, const uint8_t rgba[4]) {
    PictureEntry* e = liveEntry(entry);
    if (!e || !rgba) return;
    std::memcpy(e->colour, rgba, 4);
    colourCopy(e);
}

void sprPictureEntryProject(const PictureSet* set, PictureEntry* entry) {
    if (!set || !entry) return;
    // An entry's position is relative to its set, so moving the set moves its entries without
    // touching them.
    const SprVec4 offset{set->position.x + entry->position.x, set->position.y + entry->position.y,
                         set->position.z + entry->position.z, 1.0f};
    sprProjectTransform(entry->projected, entry->corners, &offset, entry->scale, entry->rotation, kCorners);
    if (entry->cullFlags & SPR_PICTURE_CULL_BACK) {
        if (sprIsBackFacing(entry->projected, 0))
            entry->cullFlags |= SPR_PICTURE_CULLED;
        else
            entry->cullFlags &= uint8_t(~SPR_PICTURE_CULLED);
    }
}

// --- picture sets ---

PictureSet* sprPictureSetCreate() { return createSet(true); }
PictureSet* sprPictureSetCreateManual() { return createSet(false); }

void sprPictureSetDestroy(PictureSet* set) {
    SetSlot* s = slotOf(gSets, set);
    if (!s) return;
    while (s->set.first) sprPictureSetRemove(&s->set, s->set.first);
    sprRemoveUpdateCallback(s->set.updateNode);
    sprDrawNodeDestroy(s->set.drawNode);
    *s = SetSlot{};
}

PictureEntry* sprPictureSetAdd(PictureSet* set, int slot, uint32_t code, int table) {
    PictureSet* s = liveSet(set);
    if (!s) return nullptr;
    PictureEntry* e = sprPictureEntryCreate(slot, code, table);
    if (!e) return nullptr;
    e->prev = s->last;
    if (s->last)
        s->last->next = e;
    else
        s->first = e;
    s->last = e;
    s->count++;
    s->dirty |= SPR_PICTURE_DIRTY_MEMBERS;
    return e;
}

PictureEntry* sprPictureSetRemove(PictureSet* set, PictureEntry* entry) {
    PictureSet* s = liveSet(set);
    if (!s || !liveEntry(entry)) return nullptr;
    bool member = false;
    // The walk proves that the entry belongs to this set; unlinking one from another set would
    // damage both lists.
    for (const PictureEntry* e = s->first; e && !member; e = e->next) member = e == entry;
    if (!member) return nullptr;
    // Kept because freeing clears the entry. It is also the result, so a caller can remove entries
    // while walking the set.
    PictureEntry* next = entry->next;
    if (entry->prev)
        entry->prev->next = next;
    else
        s->first = next;
    if (next)
        next->prev = entry->prev;
    else
        s->last = entry->prev;
    s->count--;
    sprPictureEntryFree(entry);
    return next;
}

void sprPictureSetSetVisible(PictureSet* set, int flag) {
    if (PictureSet* s = liveSet(set)) s->visible = flag ? 1 : 0;
}

void sprPictureSetPosition(PictureSet* set, float x, float y, float z, float w) {
    PictureSet* s = liveSet(set);
    if (!s) return;
    const SprVec4 p{x, y, z, w};
    // Setting the same position again costs no new projection.
    if (std::memcmp(&p, &s->position, sizeof p) == 0) return;
    s->position = p;
    s->dirty |= SPR_PICTURE_DIRTY_GEOMETRY;
}

void sprPictureSetRebuild(PictureSet* set) {
    PictureSet* s = liveSet(set);
    // With rebuilding switched off the dirty bits stay set, so the work is done once it is
    // switched on again.
    if (!s || !(spr2DGetEnableMask() & SPR_ENABLE_REBUILD)) return;
    // Read before the bits are cleared: a moved set projects all its visible entries, otherwise
    // just those marked dirty themselves.
    const bool moved = s->dirty & SPR_PICTURE_DIRTY_GEOMETRY;
    for (PictureEntry* e = s->first; e; e = e->next) {
        if (e->visible && (moved || (e->dirty & SPR_PICTURE_DIRTY_GEOMETRY))) sprPictureEntryProject(s, e);
        e->dirty = 0;
    }
    if (s->dirty & SPR_PICTURE_DIRTY_MEMBERS)
        sprDrawNodeSetSize(s->drawNode, sprGroupPacketSize(kPacketModeTextured, s->count, s->count));
    s->dirty = 0;
}

void sprPictureSetUpdate(void* object) {
    PictureSet* s = liveSet(static_cast<PictureSet*>(object));
    // A hidden or empty set is neither rebuilt nor queued, and its dirty bits wait for the update
    // after it is shown or filled.
    if (!s || !s->visible || !s->count) return;
    sprPictureSetRebuild(s);
    sprDrawNodeQueueLayer0(s->drawNode, s->position.z);
}

void sprPictureSetDraw(void* object) {
    PictureSet* s = liveSet(static_cast<PictureSet*>(object));
    if (!s) return;
    hostGfxSetVertexShader(kFvfTLTex);
    grApplyPreset(kPreset2dBase);
    grApplyPreset(kPresetTexFactor);
    for (PictureEntry* e = s->first; e; e = e->next) {
        if (!e->visible || (e->cullFlags & SPR_PICTURE_CULLED) || !e->picture) continue;
        // The colour goes in through the texture factor, so the vertices carry none. It has to be
        // set again for each entry.
        hostGfxSetRenderState(HG_RS_TEXTUREFACTOR, sprColourToDevice(e->colour));
        const uint32_t number = uint32_t(sprTexEntryNumber(e->picture->texture));
        TexBind(number, number);
        const float u1 = e->picture->cellUv[2], v1 = e->picture->cellUv[3];
        // The picture was copied to the texture's top left corner, so its coordinates start at 0
        // and end at the cell's far corner.
        const float uv[kCorners][2] = {{0.0f, 0.0f}, {u1, 0.0f}, {0.0f, v1}, {u1, v1}};
        VertexTLTex v[kCorners];
        for (int i = 0; i < kCorners; i++) {
            const SprScreenWord& p = e->projected[i];
            // The points are already projected, so the reciprocal w is a plain 1.
            v[i] = VertexTLTex{grGsToScreenX(uint32_t(p.x)), grGsToScreenY(uint32_t(p.y)), grGsDepthToZ(p.depth), 1.0f,
                               uv[i][0], uv[i][1]};
        }
        hostGfxSetRenderState(HG_RS_ZWRITEENABLE, 1);
        hostGfxDrawPrimitiveUP(HG_PT_TRIANGLESTRIP, 2, v, sizeof(VertexTLTex));
    }
    for (PictureEntry* e = s->first; e; e = e->next) e->cullFlags &= uint8_t(~SPR_PICTURE_CULLED);
}

// Clears the pools and the list alone: textures, draw nodes and update callbacks are not released
// here, and the release counter keeps its value.
void sprPictureReset() {
    for (PictureSlot& s : gPictures) s = PictureSlot{};
    for (EntrySlot& s : gEntries) s = EntrySlot{};
    for (SetSlot& s : gSets) s = SetSlot{};
    gFirst = gLast = nullptr;
}
