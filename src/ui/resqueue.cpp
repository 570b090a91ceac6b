/*
 * Queues menu resource loads and remembers them for release, then wraps the 2D library for the
 * screens. Adding an item puts one record in the pending list and a twin in the issued list, both
 * from one fixed pool. The frame step takes the head of the pending list, turns its kind and mode
 * into a library request and frees that record; the issued twin stays until a release by id
 * unloads the resource. Texture members can be loaded with tracking, which lets one call unload
 * them together. The layout, text and fade functions mostly forward, adding null checks or a
 * choice of target.
 */
#include "ui/resqueue.h"

#include <cstring>

#include "runtime/fade.h"
#include "runtime/file.h"
#include "runtime/group.h"
#include "runtime/memory.h"
#include "runtime/modestack.h"
#include "ui/layout.h"
#include "ui/menucolour.h"
#include "ui/menufileid.h"
#include "ui/nowloading.h"
#include "ui/text.h"
#include "ui/textfit.h"
#include "ui/texreg.h"
#include "ui/ui.h"

namespace {

constexpr uint32_t kMainMenuMode = 4;  ///< the only mode in which loads are reordered and waited for
constexpr int kTrackedMost = 32;

struct ItemList {
    ResLoadItem* first;
    ResLoadItem* last;
    int count;
};

// Both lists draw on this pool. 64 items fit while none has been requested; as pending records
// come free more fit, but an add still needs two free records at once, so with 127 in use it
// fails.
ResLoadItem gItems[MN_RES_ITEMS];
uint8_t gItemUsed[MN_RES_ITEMS];
ItemList gPending, gIssued;
uint32_t gPaused;
struct Tracked {
    int menuFile;
    uint32_t textureId;
};
Tracked gTracked[kTrackedMost];
int gTrackedCount;
// Keeps the last colour that was found, and is returned again when a lookup fails.
uint32_t gColourWord;

// Takes the first free slot and clears it, since a reused slot still holds the previous item's
// links and fields.
ResLoadItem* itemAlloc() {
    for (int i = 0; i < MN_RES_ITEMS; i++) {
        if (gItemUsed[i]) continue;
        gItemUsed[i] = 1;
        gItems[i] = ResLoadItem{};
        return &gItems[i];
    }
    return nullptr;
}
void itemFree(ResLoadItem* item) { gItemUsed[item - gItems] = 0; }

void append(ItemList& l, ResLoadItem* item) {
    item->next = nullptr;
    item->prev = l.last;
    if (l.last) l.last->next = item; else l.first = item;
    l.last = item;
    l.count++;
}
void prepend(ItemList& l, ResLoadItem* item) {
    item->prev = nullptr;
    item->next = l.first;
    if (l.first) l.first->prev = item; else l.last = item;
    l.first = item;
    l.count++;
}
// The item must belong to the list passed in: the ends and the count of that list are adjusted
// without a check. The links are nulled, so read next beforehand when walking on.
void unlink(ItemList& l, ResLoadItem* item) {
    if (item->prev) item->prev->next = item->next; else l.first = item->next;
    if (item->next) item->next->prev = item->prev; else l.last = item->prev;
    item->prev = item->next = nullptr;
    l.count--;
}
ResLoadItem* findIn(const ItemList& l, uint32_t id) {
    for (ResLoadItem* i = l.first; i; i = i->next)
        if (i->id == id) return i;
    return nullptr;
}
// Resolved when the request goes out, not when the item is queued, so an item without a heap uses
// whichever heap is current during that step.
int heapOf(uint32_t h) { return h == MN_RES_NO_HEAP ? memGetCurrentHeap() : int(h); }

// The request of one item by kind and mode; kinds and modes not listed ask nothing.
void request(const ResLoadItem& it) {
    const int heaps[3] = {heapOf(it.heaps[0]), heapOf(it.heaps[1]), heapOf(it.heaps[2])};
    // Kind and mode are folded into one key: kind 1 with mode 2 gives 18. Modes must stay below
    // 16, or they run into the next kind's keys. Data groups drop the mode, so any mode activates
    // them.
    switch (it.kind * 16 + (it.kind == MN_RES_DATA_GROUP ? 0 : it.mode)) {
        case MN_RES_TEXPACK_DEFERRED * 16 + 1: sprTexPackLoadDeferred(it.id, heaps); break;
        case MN_RES_TEXPACK * 16 + 0: sprTexPackLoadCurrent(it.id); break;
        case MN_RES_TEXPACK * 16 + 1: {
            // This mode takes two heaps; the third is ignored.
            const LoadRecord pair{heaps[0], heaps[1]};
            sprTexPackLoad(it.id, &pair);
            break;
        }
        case MN_RES_TEXPACK * 16 + 2: sprTexPackLoadIn(it.id, heaps); break;
        case MN_RES_TEXPACK * 16 + MN_RES_TEXPACK_KEEP_FILE: sprTexPackLoadKept(it.id); break;
        case MN_RES_LAYOUT_PACK * 16 + 0: sprLayoutPackLoad(it.id); break;
        case MN_RES_LAYOUT_PACK * 16 + 1: sprLayoutPackLoadIn(it.id, heaps); break;
        case MN_RES_LAYOUT_FILE * 16 + 0: sprLayoutDefLoad(it.id); break;
        case MN_RES_LAYOUT_FILE * 16 + 1: sprLayoutDefLoadIn(it.id, heaps); break;
        case MN_RES_TEXT_PACK * 16 + 0: sprResPackLoad(it.id); break;
        case MN_RES_DATA_GROUP * 16: sysGroupActivate(int(it.id)); break;
        default: break;
    }
}

// Goes by kind alone, so a new mode needs a case in request but none here, as long as the same
// unload call undoes it.
void unload(const ResLoadItem& it) {
    switch (it.kind) {
        case MN_RES_TEXPACK_DEFERRED:
        case MN_RES_TEXPACK: sprTexPackUnload(it.id); break;
        case MN_RES_LAYOUT_PACK: sprLayoutPackUnload(it.id); break;
        case MN_RES_LAYOUT_FILE: sprLayoutDefUnload(it.id); break;  // its instances go with it
        case MN_RES_TEXT_PACK: sprResPackUnload(it.id); break;
        case MN_RES_DATA_GROUP: sysGroupSlotClear(int(sysGroupGetSlot(int(it.id)))); break;
        default: break;
    }
}

}  // namespace

// All or nothing: if the second record can't be had, the first is given back and neither list
// changes. The copy is made before linking, so the twin starts with null links. Duplicate ids are
// accepted and get records of their own.
int mnResQueueAdd(uint32_t kind, uint32_t id, uint32_t mode, const uint32_t* heaps) {
    ResLoadItem* a = itemAlloc();
    if (!a) return 0;
    ResLoadItem* b = itemAlloc();
    if (!b) {
        itemFree(a);
        return 0;
    }
    a->kind = kind;
    a->id = id;
    a->mode = mode;
    for (int i = 0; i < 3; i++) a->heaps[i] = heaps ? heaps[i] : MN_RES_NO_HEAP;
    *b = *a;
    append(gPending, a);
    append(gIssued, b);
    return 1;
}

// Returns without touching the queue while files are still being read, which keeps requests in
// list order and lets a prioritised item overtake those still waiting.
void mnResQueueStep() {
    if (gPaused == 1 || !gPending.first || !fileQueuesIdle()) return;
    ResLoadItem* it = gPending.first;
    unlink(gPending, it);
    request(*it);
    // Freed last, because request reads the record by reference.
    itemFree(it);
}

// Only the value 1 halts the step; any other lets it run. Adding, prioritising and releasing still
// work during a pause.
void mnResQueueSetPause(uint32_t value) { gPaused = value; }

ResLoadItem* mnResQueuePrioritise(uint32_t id) {
    if (sysModeGet(0) != kMainMenuMode) return nullptr;
    ResLoadItem* it = findIn(gPending, id);
    if (!it) return nullptr;
    unlink(gPending, it);
    prepend(gPending, it);
    return it;
}

// Outside the main menu mode the answer is 1 without looking at the queue. Otherwise an id counts
// as not ready while it is pending here or, once requested, while the file system still has it
// queued.
int mnResQueueIsReady(uint32_t id) {
    if (sysModeGet(0) != kMainMenuMode) return 1;
    for (ResLoadItem* i = gPending.first; i; i = i->next) {
        // A data group's id is its group number, so its file is looked up too; the caller may ask
        // by either.
        const uint32_t file = i->kind == MN_RES_DATA_GROUP ? sysGroupGetFile(int(i->id)) : i->id;
        if (i->id == id || file == id) return 0;
    }
    return fileIdNotQueued(id) ? 1 : 0;
}

// Stays 0 while a paused queue holds items, so waiting for idle during a pause doesn't end by
// itself.
int mnResQueueIdle() { return !gPending.first && fileQueuesIdle() ? 1 : 0; }

// Drops requests not yet made. The issued twins remain and still need releasing.
void mnResQueueClear() {
    while (ResLoadItem* it = gPending.first) {
        unlink(gPending, it);
        itemFree(it);
    }
}

// Unloads the oldest issued item with this id, whatever its kind. An id added twice takes two
// calls. The pending list is left alone.
void mnResQueueRelease(uint32_t id) {
    ResLoadItem* it = findIn(gIssued, id);
    if (!it) return;
    unload(*it);
    unlink(gIssued, it);
    itemFree(it);
}

// Each pass looks up the head's own id and so finds the head itself; the list shrinks by one every
// time and the loop ends.
void mnResQueueReleaseAll() {
    while (ResLoadItem* it = gIssued.first) mnResQueueRelease(it->id);
}

int mnResQueuePendingCount() { return gPending.count; }
int mnResQueueIssuedCount() { return gIssued.count; }

// Unloads nothing: the records are just forgotten, so resources still loaded can no longer be
// released through the queue.
void mnResQueueReset() {
    std::memset(gItemUsed, 0, sizeof gItemUsed);
    gPending = gIssued = ItemList{};
    gPaused = 0;
    gTrackedCount = 0;
    gColourWord = 0;
}

// --- loading by menu data numbers ---

int mnTexPackLoadMember(int menuFile, uint32_t textureId, int heap) {
    return sprTexPackLoadMember(sprTexPackFind(mnMenuFileId(menuFile)), textureId, heap);
}
int mnTexPackLoadMemberTracked(int menuFile, uint32_t textureId, int heap) {
    const int r = mnTexPackLoadMember(menuFile, textureId, heap);
    // Recorded whatever the load returned. With 32 entries held, a further load goes ahead without
    // a record, and the release below won't cover it.
    if (gTrackedCount < kTrackedMost) gTracked[gTrackedCount++] = Tracked{menuFile, textureId};
    return r;
}
void mnTexPackReleaseTracked() {
    for (int i = 0; i < gTrackedCount; i++) mnTexPackUnloadMember(gTracked[i].menuFile, gTracked[i].textureId);
    gTrackedCount = 0;
}
int mnTexPackUnloadMember(int menuFile, uint32_t textureId) {
    return sprTexPackUnloadMember(sprTexPackFind(mnMenuFileId(menuFile)), textureId);
}
int mnTexPackTrackedCount() { return gTrackedCount; }
void mnTextPackLoad(int langFile) { sprResPackLoad(mnLangFileId(langFile)); }
void mnTextPackUnload(int langFile) { sprResPackUnload(mnLangFileId(langFile)); }
void mnTextFontLoad(int font) { sprTextFontLoad(font); }
LayoutDef* mnLayoutDefLoad(uint32_t id) { return sprLayoutDefLoad(id); }
void mnLayoutDefUnload(uint32_t id) { sprLayoutDefUnload(id); }
void mnLayoutDefRefresh(uint32_t id) {
    // Texture references are looked up by name at each draw, so a rebind of
    // the instances' parts is all a refresh has to do.
    for (Layout2D* l = sprLayoutFirst(); l; l = l->next)
        if (l->def && l->def->layoutId == id) sprLayoutRebindParts(l);
}

// --- layouts ---

Layout2D* mnLayoutCreate(LayoutDef* def, int sequence, int step, uint8_t playState, uint8_t endMode,
                         uint8_t visible) {
    Layout2D* l = sprLayoutCreate(def);
    if (!l) return nullptr;
    sprLayoutSetSequence(l, sequence);
    sprLayoutSetStep(l, step);
    sprLayoutSetPlayState(l, playState);
    sprLayoutSetVisible(l, visible);
    sprLayoutSetEndMode(l, endMode);
    return l;
}
// The null result lets a caller destroy and clear its pointer in one assignment.
Layout2D* mnLayoutDestroy(Layout2D* layout) {
    if (layout) sprLayoutDestroy(layout);
    return nullptr;
}
void mnLayoutPlace(const Layout2D* source, uint32_t slotId, Layout2D* target) {
    if (!source || !target) return;
    float r[4];
    if (!sprLayoutGetPartRect(source, slotId, r)) return;
    float p[4];
    // Read first so that the fourth component survives; the other three are overwritten from the
    // source part. The rectangle's last two values aren't used, so the target moves but isn't
    // resized.
    sprLayoutGetPosition(target, p);
    p[0] = r[0];
    p[1] = r[1];
    p[2] = sprLayoutGetPartZ(source, slotId);
    sprLayoutSetPosition(target, p);
}
void mnLayoutSetColourMode(Layout2D* layout, uint8_t mode) { sprLayoutSetColourMode(layout, mode); }
void mnLayoutSetColour(Layout2D* layout, const uint8_t rgba[4]) { sprLayoutSetColour(layout, rgba); }
float* mnLayoutGetPartRect(const Layout2D* layout, uint32_t slotId, float out[4]) {
    return sprLayoutGetPartRect(layout, slotId, out);
}
float mnLayoutGetPartZ(const Layout2D* layout, uint32_t slotId) { return sprLayoutGetPartZ(layout, slotId); }
void mnLayoutSetPosition(Layout2D* layout, const float xyzw[4]) { sprLayoutSetPosition(layout, xyzw); }
void mnLayoutGetPosition(const Layout2D* layout, float out[4]) { sprLayoutGetPosition(layout, out); }
int mnLayoutGetStep(const Layout2D* layout) { return sprLayoutGetStep(layout); }
void mnLayoutSetStep(Layout2D* layout, int step) { sprLayoutSetStep(layout, step); }
int mnLayoutGetPlayState(const Layout2D* layout) { return sprLayoutGetPlayState(layout); }
void mnLayoutSetPlayState(Layout2D* layout, uint8_t state) { sprLayoutSetPlayState(layout, state); }
void mnLayoutSetEndMode(Layout2D* layout, uint8_t mode) { sprLayoutSetEndMode(layout, mode); }
void mnLayoutSetVisible(Layout2D* layout, uint8_t visible) { sprLayoutSetVisible(layout, visible); }

// The part's text id decides which loaded text pack supplies the text, so that pack must be loaded
// before this call. A negative part id, a part without a text id or an unfound pack gives null.
// The sign is tested before the id is narrowed to 32 bits.
LayoutPart* mnLayoutAddTextPart(Layout2D* layout, int64_t partId) {
    if (partId < 0 || !layout) return nullptr;
    const int64_t textId = sprLayoutGetPartTextId(layout, uint32_t(partId));
    if (textId < 0) return nullptr;
    const ResPack* pack = sprResPackFindByTextId(TextId(textId));
    if (!pack) return nullptr;
    return sprLayoutAddTextPartFromPack(layout, pack, uint32_t(partId));
}

// --- layout text parts ---

void mnLayoutTextSetString(LayoutPart* part, const char* string) { sprTextSetString(sprLayoutPartText(part), string); }
void mnLayoutTextSetColour(LayoutPart* part, const uint8_t rgba[4]) {
    sprTextSetColour(sprLayoutPartText(part), rgba);
}
void mnLayoutTextSetBox(LayoutPart* part, float width, float height) {
    sprTextSetBox(sprLayoutPartText(part), width, height);
}
void mnLayoutTextShow(LayoutPart* part, uint8_t visible) { sprTextSetVisible(sprLayoutPartText(part), visible); }
void mnLayoutTextSetFormat(LayoutPart* part, uint8_t alignment) {
    sprTextSetAlignH(sprLayoutPartText(part), alignment);
}
void mnLayoutTextSetById(LayoutPart* part, TextId id) { mnTextSetByIdFit(sprLayoutPartText(part), id); }
void mnLayoutTextDestroy(LayoutPart* part) {
    if (part) sprLayoutDestroyTextPart(part);
}
const char* mnTextGet(TextId id) { return sprTextGet(id); }
uint32_t mnColourGet(int index) {
    uint8_t c[4] = {0, 0, 0, 0};
    // Bytes are copied in memory order: on a little-endian machine 10 20 30 40 (hex) reads back as
    // 0x40302010.
    if (mnGetColor(index, c) == 0) std::memcpy(&gColourWord, c, 4);
    return gColourWord;
}

// --- screen fade ---

int sprScreenFade(uint32_t kind, uint8_t speed) {
    // Tested first, since the active check below would otherwise answer without closing the
    // screen.
    if (kind == 0) return mnNowloadingClose(speed);
    if (mnNowloadingIsActive()) return mnNowloadingGetState() == 0 ? 1 : 0;
    return sysFade(kind, speed);
}
int sprFadeIsIdle() { return sysFadeIsIdle(); }
int sprFadeInDone() { return sysFadeInDone(); }
int sprFadeScreenShown() { return sysFadeScreenShown(); }
void sprFadeClear() { sysFadeCancel(); }  // idle, the picture fully shown
