// The emblem picture cache and emblem lists. One cache record per (picture
// id, size flag) in use, shared by every list that holds the picture:
// pictures of the emblem families come from the picture atlases through the
// emblem picture set, flags are made from the database's flag images, and
// the two composites from the composite setting. Records and lists come
// from fixed pools; a list's entries are one allocation.
#include "ui/emblem.h"

#include <cstring>

#include "database/tables.h"
#include "database/team.h"
#include "runtime/memory.h"
#include "ui/atlas.h"
#include "ui/picture.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {
// Both pools are searched from the front for an unused element, and a full pool makes the request
// fail with null.
constexpr int kRecords = 256;
constexpr int kLists = 32;
// The ends are exclusive. Ids 284 to 435, between families 1 and 2, are flags, and ids from 448 on
// are composites.
constexpr uint32_t kFamilyEnd[3] = {111, 284, 448};  // family 2 starts at 436
constexpr uint32_t kFamilyFirst[3] = {0, 111, 436};
constexpr uint32_t kFlagFirst = 284, kFlagLast = 433, kEditFlagA = 434, kEditFlagB = 435;
constexpr uint32_t kFirstComposite = 448, kCompositeBase = 28857;
constexpr uint32_t kLastSetEmblem = 110;  // composites of later bases are recoloured
constexpr uint32_t kScratch = 29307;      // small flags are made through it
constexpr int kFlagW = 64, kFlagH = 48, kSmallSide = 32;
// Whole-picture sizes: 0 small, 1 big flags, 2 composites.
constexpr int16_t kSizes[3][2] = {{32, 32}, {64, 64}, {64, 48}};

// A record is shared by reference count. Whether setEntry is filled decides how the picture is
// given back: through the picture set, or by releasing the texture directly.
struct CacheRecord {
    uint8_t used;
    int32_t refCount;
    PictureEntry* setEntry;  // none for flags, composites and copies
    TexEntry* texture;
    uint32_t textureNumber;
    uint32_t pictureId;
    uint32_t sizeFlag;
    float uv[2];        // the picture's far corner in texture coordinates
    uint16_t size[2];   // its width and height in texels
};
CacheRecord gCache[kRecords];
PictureSet* gSet;

// A used entry holds one reference on its cache record, so clearing an entry without releasing the
// record would keep the picture loaded.
struct ListEntry {
    uint8_t used;
    uint32_t pictureId;
    uint32_t sizeFlag;
    CacheRecord* cache;
};
}  // namespace

// n is the fixed number of entries allocated, not the number in use; sprEmblemListCount gives the
// latter.
struct EmblemList {
    uint8_t used;
    uint8_t sourceMode;
    int n;
    ListEntry* entries;
};

namespace {
EmblemList gLists[kLists];
// The getters' shared answers: the next call overwrites them.
float gUvNormalized[4][3];
uint16_t gUvTexels[4][2];

int sizeFlagOf(int sizeKind) { return sizeKind == EMB_SIZE_BIG ? 1 : 0; }
// The picture set and the merging code take 1 for small and 2 for big, while cache records store 0
// and 1.
int sizeCodeOf(uint32_t sizeFlag) { return sizeFlag ? 2 : 1; }
// Returns -1 for flags and composites, which the callers use to choose another source. Id 120 is
// family 1, and less that family's first id 111 it is picture 9 there.
int familyOf(uint32_t id) {
    for (int f = 0; f < 3; f++)
        if (id >= kFamilyFirst[f] && id < kFamilyEnd[f]) return f;
    return -1;
}
bool isFlag(uint32_t id) { return id >= kFlagFirst && id <= kEditFlagB; }

CacheRecord* freeRecord() {
    for (CacheRecord& r : gCache)
        if (!r.used) return &r;
    return nullptr;
}
// The size is part of the key: the small and big forms of one id are separate records with
// separate counts.
CacheRecord* findRecord(uint32_t id, uint32_t sizeFlag) {
    for (CacheRecord& r : gCache)
        if (r.used && r.pictureId == id && r.sizeFlag == sizeFlag) return &r;
    return nullptr;
}
// Needs r->texture set beforehand, since the far corner is the picture size divided by the texture
// size. A 64 x 48 picture in a 64 x 64 texture gives 1.0 and 0.75. A texture side of 0 gives 0
// instead of a division by zero.
void wholePicture(CacheRecord* r, int size) {
    r->size[0] = uint16_t(kSizes[size][0]);
    r->size[1] = uint16_t(kSizes[size][1]);
    const int tw = sprTexWidth(r->texture), th = sprTexHeight(r->texture);
    r->uv[0] = tw > 0 ? float(r->size[0]) / float(tw) : 0.0f;
    r->uv[1] = th > 0 ? float(r->size[1]) / float(th) : 0.0f;
}

// Declared ahead because making a composite fetches and releases its base picture through the
// cache.
CacheRecord* sprEmblemCacheGet(uint32_t id, uint32_t sizeFlag);
int sprEmblemCacheRelease(CacheRecord* r);

CacheRecord* loadFromSet(CacheRecord* r, uint32_t id, uint32_t sizeFlag) {
    const int family = familyOf(id);
    PictureEntry* e = sprPictureSetAdd(gSet, sizeCodeOf(sizeFlag), id - kFamilyFirst[family], family);
    // An entry can come back without a picture; it is taken out of the set again so that the
    // failed load leaves nothing there.
    if (!e || !e->picture) {
        if (e) sprPictureSetRemove(gSet, e);
        return nullptr;
    }
    r->setEntry = e;
    r->texture = e->picture->texture;
    r->textureNumber = e->picture->textureId;
    const uint16_t* cell = sprPictureCellRect(e->picture);
    const float* uv = sprPictureCellUv(e->picture);
    r->size[0] = cell[2];
    r->size[1] = cell[3];
    // The far corner alone is kept, as fillUv starts its corners at 0, 0.
    r->uv[0] = uv[2];
    r->uv[1] = uv[3];
    return r;
}

// Flags: the database's 64 x 64 image cut to 64 x 48, reduced to 32 x 32
// for the small size.
CacheRecord* sprEmblemMakeFlag(CacheRecord* r, uint32_t id, uint32_t sizeFlag) {
    // Fails with null when the flag, its palette or its pixels are missing, or when the image kind
    // is neither 1 nor 2.
    if (!dbFlagExists(id)) return nullptr;
    const uint8_t* palette = dbGetFlagPalette(id);
    const uint8_t* pixels = dbGetFlagPixels(id);
    const int kind = dbImageKind(id);
    if (!palette || !pixels || (kind != 1 && kind != 2)) return nullptr;
    const uint32_t number = sprEmblemTextureNumber(id, int(sizeFlag));
    if (sizeFlag) {
        if (!sprEmblemTexture(pixels, palette, kind, number)) return nullptr;
        r->texture = sprTexFind(number);
    } else {
        // The small form is made in steps: the image becomes a texture under the scratch number,
        // its rows 0 to 47 and its palette are copied out, and a 32 x 32 texture is made from the
        // copy under the flag's own number.
        if (!sprEmblemTexture(pixels, palette, kind, kScratch)) return nullptr;
        // The static buffers are shared by successive calls, so their contents hold just until the
        // next small flag is made.
        static uint8_t texels[kFlagW * kFlagH];
        static uint8_t colours[256 * 4];
        TexEntry* scratch = sprTexFind(kScratch);
        const int16_t rect[4] = {0, 0, kFlagW, kFlagH};
        sprTexCopyRect(scratch, texels, rect);
        sprTexGetPalette(scratch, colours);
        // Released as soon as texels and palette are copied, which leaves the scratch number free
        // for the next small flag.
        sprTexRelease(scratch);
        const int16_t from[2] = {kFlagW, kFlagH}, to[2] = {kSmallSide, kSmallSide};
        r->texture = sprTexCreateResized(2, texels, colours, number, from, to);
    }
    if (!r->texture) return nullptr;
    r->textureNumber = number;
    wholePicture(r, int(sizeFlag));
    return r;
}

// Composites: the base picture copied, recoloured by the setting when the
// base is past the set emblems.
CacheRecord* sprEmblemMakeComposite(CacheRecord* r, uint32_t id, uint32_t sizeFlag) {
    // A composite depends on the current setting, so nothing is made until that setting is ready.
    if (!sprEmblemCompositeReady()) return nullptr;
    const EmblemComposite* c = sprEmblemGetComposite();
    CacheRecord* base = sprEmblemCacheGet(c->baseId, sizeFlag);
    if (!base) return nullptr;
    const uint32_t number = id + kCompositeBase;
    TexEntry* made = nullptr;
    // Bases up to 110 are cloned unchanged. Later ones are merged with the setting's variant and
    // colours, and a base texture of another kind or size leaves made null, so the load fails.
    if (c->baseId > kLastSetEmblem) {
        // Merging reads a whole 64 x 64 8-bit image.
        static uint8_t texels[64 * 64];
        static uint8_t colours[256 * 4];
        if (sprTexKind(base->texture) == 2 && sprTexWidth(base->texture) == 64 && sprTexHeight(base->texture) == 64) {
            sprTexCopyRect(base->texture, texels, nullptr);
            sprTexGetPalette(base->texture, colours);
            if (sprEmblemTextureMerged(texels, colours, 2, sizeCodeOf(sizeFlag), uint32_t(c->variant), c->colours,
                                       number))
                made = sprTexFind(number);
        }
    } else {
        made = sprTexClone(base->textureNumber, number);
    }
    // The base is needed just for the copying. Giving it back before the check below returns the
    // reference on failure too.
    sprEmblemCacheRelease(base);
    if (!made) return nullptr;
    r->texture = made;
    r->textureNumber = number;
    // Composites use the 64 x 48 size for both size flags.
    wholePicture(r, 2);
    return r;
}

// Picks the source by id: family pictures from the set, flags from the database, and the rest,
// which the range check limits to composites, from the setting.
CacheRecord* sprEmblemCacheLoad(uint32_t id, uint32_t sizeFlag) {
    if (id >= EMB_PICTURES) return nullptr;
    if (!gSet) sprEmblemCacheInit();  // a screen before the start-up made it
    // Taken after the set check, because sprEmblemCacheInit empties the whole record pool.
    CacheRecord* r = freeRecord();
    if (!r) return nullptr;
    *r = CacheRecord{};
    r->pictureId = id;
    r->sizeFlag = sizeFlag;
    CacheRecord* made = familyOf(id) >= 0 ? loadFromSet(r, id, sizeFlag)
                        : isFlag(id)       ? sprEmblemMakeFlag(r, id, sizeFlag)
                                           : sprEmblemMakeComposite(r, id, sizeFlag);
    // Loaders may have filled part of the record, so a failure wipes it before returning null.
    if (!made) {
        *r = CacheRecord{};
        return nullptr;
    }
    r->used = 1;
    r->refCount = 1;
    return r;
}

// A hit adds a reference and a miss loads the picture with a count of 1. Either way the caller
// owes one sprEmblemCacheRelease.
CacheRecord* sprEmblemCacheGet(uint32_t id, uint32_t sizeFlag) {
    if (CacheRecord* r = findRecord(id, sizeFlag)) {
        r->refCount++;
        return r;
    }
    return sprEmblemCacheLoad(id, sizeFlag);
}

// Returns the references still held, with the picture given back at 0. A null or unused record
// also answers 0.
int sprEmblemCacheRelease(CacheRecord* r) {
    if (!r || !r->used) return 0;
    if (--r->refCount > 0) return r->refCount;
    if (r->setEntry)
        sprPictureSetRemove(gSet, r->setEntry);  // the picture goes at the next release pass
    else
        sprTexRelease(r->texture);
    *r = CacheRecord{};
    return 0;
}

// The copy keeps the source's id, size and coordinates but has its own texture and a count of 1,
// so either can be released first.
CacheRecord* sprEmblemCacheClone(const CacheRecord* from, uint32_t number) {
    if (!from || !from->used) return nullptr;
    CacheRecord* r = freeRecord();
    if (!r) return nullptr;
    TexEntry* t = sprTexClone(from->textureNumber, number);
    if (!t) return nullptr;
    *r = *from;
    // Without this, releasing the copy would remove the source's entry from the picture set and
    // leave the cloned texture behind.
    r->setEntry = nullptr;
    r->texture = t;
    r->textureNumber = number;
    r->refCount = 1;
    return r;
}

// The common guard of the list functions: null, freed and never created lists all count as empty.
bool liveList(const EmblemList* l) { return l && l->used && l->entries; }
// Gives the first match, so of several entries with the same id and size the earliest is found.
ListEntry* entryOf(const EmblemList* l, uint32_t id, uint32_t sizeFlag) {
    if (!liveList(l)) return nullptr;
    for (int i = 0; i < l->n; i++)
        if (l->entries[i].used && l->entries[i].pictureId == id && l->entries[i].sizeFlag == sizeFlag)
            return &l->entries[i];
    return nullptr;
}
ListEntry* entryByTexture(const EmblemList* l, uint32_t number) {
    // Texture number 0 is the answer for failure in this code, so it must not match an entry.
    if (!liveList(l) || !number) return nullptr;
    for (int i = 0; i < l->n; i++)
        if (l->entries[i].used && l->entries[i].cache->textureNumber == number) return &l->entries[i];
    return nullptr;
}
ListEntry* freeEntry(EmblemList* l) {
    if (!liveList(l)) return nullptr;
    for (int i = 0; i < l->n; i++)
        if (!l->entries[i].used) return &l->entries[i];
    return nullptr;
}
// The result counts references on the shared record, not entries in the list: removing a picture
// that one other list entry also holds returns 1. An entry that was not found gives 0.
int removeEntry(ListEntry* e) {
    if (!e) return 0;
    const int left = sprEmblemCacheRelease(e->cache);
    *e = ListEntry{};
    return left;
}
void rectOf(const CacheRecord* r, SprRect* rect) {
    if (rect) *rect = SprRect{0.0f, 0.0f, float(r->size[0]), float(r->size[1])};
}
// Adding, finding and removing by team all resolve the picture here. If the source mode changes
// between adding and removing, the team may lead to another id and its old entry is not found.
uint32_t teamPicture(const EmblemList* l, uint32_t team) {
    return l && l->sourceMode == 1 ? dbGetTeamEmblemId2(team) : dbGetTeamEmblemId(team);
}
// The shared coordinate records, corners top-left, top-right, bottom-left, bottom-right.
void fillUv(const CacheRecord* r) {
    const float u = r->uv[0], v = r->uv[1];
    // Both arrays are filled together, so a getter for either form also overwrites the other. A 64
    // x 48 picture in a 64 x 64 texture ends at {1, 0.75, 1} and {64, 48}.
    const float n[4][3] = {{0, 0, 1}, {u, 0, 1}, {0, v, 1}, {u, v, 1}};
    std::memcpy(gUvNormalized, n, sizeof n);
    const uint16_t w = r->size[0], h = r->size[1];
    const uint16_t t[4][2] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    std::memcpy(gUvTexels, t, sizeof t);
}
}  // namespace

// --- the cache ---

void sprEmblemCacheInit() {
    // Once the set exists a further call changes nothing, so records in use survive repeated
    // start-up calls, including sprEmblemCacheReinit.
    if (gSet) return;
    for (CacheRecord& r : gCache) r = CacheRecord{};
    gSet = sprPictureSetCreate();
    sprPictureSetSetVisible(gSet, 0);
    sprEmblemCompositeReset();
}
void sprEmblemCacheReinit() { sprEmblemCacheInit(); }
void sprEmblemInit() { sprEmblemCacheInit(); }

// Gives the number without loading anything, or 0 for an id outside the known ranges.
uint32_t sprEmblemTextureNumber(uint32_t id, int sizeFlag) {
    const int family = familyOf(id);
    if (family >= 0) return sprPictureTextureId(sizeCodeOf(sizeFlag ? 1 : 0), id - kFamilyFirst[family], family);
    // The 150 flags fill 29000 to 29149 small and 29150 to 29299 big, so the blocks do not
    // overlap. Id 300 is 29016 or 29166.
    if (id >= kFlagFirst && id <= kFlagLast) return (sizeFlag ? 29150u : 29000u) + id - kFlagFirst;
    if (id == kEditFlagA) return sizeFlag ? 29302u : 29301u;
    if (id == kEditFlagB) return sizeFlag ? 29304u : 29303u;
    if (id >= kFirstComposite && id < EMB_PICTURES) return id + kCompositeBase;
    return 0;
}

// Any nonzero size flag is brought to 1, the value the records are searched by.
int sprEmblemCacheRefs(uint32_t id, int sizeFlag) {
    const CacheRecord* r = findRecord(id, sizeFlag ? 1 : 0);
    return r ? r->refCount : 0;
}
int sprEmblemCacheLiveCount() {
    int n = 0;
    for (const CacheRecord& r : gCache) n += r.used;
    return n;
}
const PictureSet* sprEmblemPictureSet() { return gSet; }

// --- lists ---

EmblemList* sprEmblemListCreate(int n) {
    // Capacity is fixed here and the list never grows. Null means n below 1, all 32 lists taken or
    // no memory.
    if (n < 1) return nullptr;
    for (EmblemList& l : gLists) {
        if (l.used) continue;
        auto* entries = static_cast<ListEntry*>(memCalloc(size_t(n), sizeof(ListEntry)));
        if (!entries) return nullptr;
        l = EmblemList{1, 0, n, entries};
        return &l;
    }
    return nullptr;
}

// References are released before the entries are freed, since the entries hold the sole pointers
// this list has to its records.
void sprEmblemListFree(EmblemList* list) {
    if (!liveList(list)) return;
    for (int i = 0; i < list->n; i++)
        if (list->entries[i].used) removeEntry(&list->entries[i]);
    memFree(list->entries);
    *list = EmblemList{};
}

int sprEmblemListCount(const EmblemList* list) {
    int n = 0;
    for (int i = 0; liveList(list) && i < list->n; i++) n += list->entries[i].used;
    return n;
}

// A mode outside 0 to 2 leaves the setting alone, so passing -1 reads the current mode.
int sprEmblemListSetSource(EmblemList* list, int mode) {
    if (!liveList(list)) return 0;
    if (mode >= 0 && mode <= 2) list->sourceMode = uint8_t(mode);
    return list->sourceMode;
}

// The free entry is looked for first, so a full list takes no cache reference. A picture added
// twice uses two entries and two references, and needs two removals.
uint32_t sprEmblemListAddPicture(EmblemList* list, uint32_t id, int sizeFlag) {
    ListEntry* e = freeEntry(list);
    if (!e) return 0;
    const uint32_t flag = sizeFlag ? 1 : 0;
    CacheRecord* r = sprEmblemCacheGet(id, flag);
    if (!r) return 0;
    *e = ListEntry{1, id, flag, r};
    return r->textureNumber;
}
int sprEmblemListAdd(EmblemList* list, int sizeKind, uint32_t id) {
    return sprEmblemListAddPicture(list, id, sizeFlagOf(sizeKind)) ? 1 : 0;
}
int sprEmblemListAddTeam(EmblemList* list, int sizeKind, uint32_t team) {
    return sprEmblemListAdd(list, sizeKind, teamPicture(list, team));
}
int sprEmblemListAddByDbId(EmblemList* list, int sizeKind, uint32_t dbId) {
    return sprEmblemListAdd(list, sizeKind, dbEmblemIdForDbId(dbId));
}
uint32_t sprEmblemListTeamPicture(const EmblemList* list, uint32_t team) { return teamPicture(list, team); }

// The copy shares its source's id and size, so a search by id finds whichever entry comes first.
// The new texture number tells them apart.
uint32_t sprEmblemListAddCopy(EmblemList* list, uint32_t number, uint32_t newNumber) {
    const ListEntry* from = entryByTexture(list, number);
    ListEntry* e = freeEntry(list);
    if (!from || !e) return 0;
    CacheRecord* r = sprEmblemCacheClone(from->cache, newNumber);
    if (!r) return 0;
    *e = ListEntry{1, from->pictureId, from->sizeFlag, r};
    return newNumber;
}

int sprEmblemListRemovePicture(EmblemList* list, uint32_t id, int sizeFlag) {
    return removeEntry(entryOf(list, id, sizeFlag ? 1 : 0));
}
int sprEmblemListRemoveByTexture(EmblemList* list, uint32_t number) { return removeEntry(entryByTexture(list, number)); }
int sprEmblemListRemove(EmblemList* list, int sizeKind, uint32_t id) {
    return sprEmblemListRemovePicture(list, id, sizeFlagOf(sizeKind));
}
int sprEmblemListRemoveTeam(EmblemList* list, int sizeKind, uint32_t team) {
    return sprEmblemListRemove(list, sizeKind, teamPicture(list, team));
}
int sprEmblemListRemoveByDbId(EmblemList* list, int sizeKind, uint32_t dbId) {
    return sprEmblemListRemove(list, sizeKind, dbEmblemIdForDbId(dbId));
}
// A nonzero texture number takes precedence and the team is then ignored; this is how a copy can
// be removed.
int sprEmblemListRemoveTeamOrTexture(EmblemList* list, int sizeKind, uint32_t team, uint32_t number) {
    return number ? sprEmblemListRemoveByTexture(list, number) : sprEmblemListRemoveTeam(list, sizeKind, team);
}
// Unlike sprEmblemListFree this keeps the list and its capacity for new pictures.
void sprEmblemListClear(EmblemList* list) {
    for (int i = 0; liveList(list) && i < list->n; i++)
        if (list->entries[i].used) removeEntry(&list->entries[i]);
}

// When the picture is not in the list, uv and rect are left untouched, so check the result before
// using them. Both may be null.
TexEntry* sprEmblemListGet(const EmblemList* list, uint32_t id, int sizeFlag, const float (**uv)[3], SprRect* rect) {
    const ListEntry* e = entryOf(list, id, sizeFlag ? 1 : 0);
    if (!e) return nullptr;
    fillUv(e->cache);
    if (uv) *uv = gUvNormalized;
    rectOf(e->cache, rect);
    return e->cache->texture;
}
TexEntry* sprEmblemListGetByTexture(const EmblemList* list, uint32_t number, const float (**uv)[3], SprRect* rect) {
    const ListEntry* e = entryByTexture(list, number);
    if (!e) return nullptr;
    fillUv(e->cache);
    if (uv) *uv = gUvNormalized;
    rectOf(e->cache, rect);
    return e->cache->texture;
}
// The texel form of sprEmblemListGet: corners as whole texels from the shared array.
const uint16_t (*sprEmblemListGetCorners(const EmblemList* list, uint32_t id, int sizeFlag, SprRect* rect))[2] {
    const ListEntry* e = entryOf(list, id, sizeFlag ? 1 : 0);
    if (!e) return nullptr;
    fillUv(e->cache);
    rectOf(e->cache, rect);
    return gUvTexels;
}
const uint16_t (*sprEmblemListGetCornersByTexture(const EmblemList* list, uint32_t number, SprRect* rect))[2] {
    const ListEntry* e = entryByTexture(list, number);
    if (!e) return nullptr;
    fillUv(e->cache);
    rectOf(e->cache, rect);
    return gUvTexels;
}
// Leaves the shared coordinate arrays alone, so corners from an earlier getter stay valid.
uint32_t sprEmblemListGetTexNumber(const EmblemList* list, uint32_t id, int sizeFlag, SprRect* rect) {
    const ListEntry* e = entryOf(list, id, sizeFlag ? 1 : 0);
    if (!e) return 0;
    rectOf(e->cache, rect);
    return e->cache->textureNumber;
}
uint32_t sprEmblemListGetTeamTexNumber(const EmblemList* list, uint32_t team, int sizeFlag, SprRect* rect) {
    return sprEmblemListGetTexNumber(list, teamPicture(list, team), sizeFlag, rect);
}
TexEntry* sprEmblemListGetTeam(const EmblemList* list, uint32_t team, int sizeFlag, const float (**uv)[3],
                               SprRect* rect) {
    return sprEmblemListGet(list, teamPicture(list, team), sizeFlag, uv, rect);
}
const uint16_t (*sprEmblemListGetTeamCorners(const EmblemList* list, uint32_t team, int sizeFlag, SprRect* rect))[2] {
    return sprEmblemListGetCorners(list, teamPicture(list, team), sizeFlag, rect);
}
TexEntry* sprEmblemListGetByDbId(const EmblemList* list, uint32_t dbId, int sizeFlag, const float (**uv)[3],
                                 SprRect* rect) {
    return sprEmblemListGet(list, dbEmblemIdForDbId(dbId), sizeFlag, uv, rect);
}

int sprEmblemListLiveCount() {
    int n = 0;
    for (const EmblemList& l : gLists) n += l.used;
    return n;
}

// Drops records and lists without releasing them. List pointers held elsewhere are dead
// afterwards, and with the set forgotten the next use of the cache starts it anew.
void sprEmblemReset() {
    for (CacheRecord& r : gCache) r = CacheRecord{};  // the heaps and textures go with the tests' reset
    for (EmblemList& l : gLists) l = EmblemList{};
    gSet = nullptr;
    sprEmblemCompositeReset();
}
