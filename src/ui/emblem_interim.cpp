// Least bodies of the emblem picture cache and emblem lists until the 2D
// interface is built: a cache record makes a blank texture of the picture's
// size under its texture number (nothing is loaded from the picture packs);
// lists and records come from fixed pools.
#include "ui/emblem.h"

#include <cstring>

#include "database/team.h"
#include "render/texdata.h"
#include "render/texobj.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/sprite.h"
#include "ui/texreg.h"

namespace {
constexpr int kRecords = 32;
constexpr int kLists = 8;
constexpr int kListEntries = 64;
constexpr uint32_t kFirstComposite = 448;

// A record is keyed by pictureId and sizeFlag together, so the small and big forms of one picture
// are separate records. refCount goes up by one for each list entry that holds the record.
struct CacheRecord {
    uint8_t used;
    int refCount;
    uint32_t pictureId;
    int sizeFlag;
    uint32_t textureNumber;
    void* texture;
};
CacheRecord gCache[kRecords];

struct ListEntry {
    uint8_t used;
    uint32_t pictureId;
    int sizeFlag;
    // Points into gCache, whose records never move, and accounts for one of the record's
    // references.
    CacheRecord* cache;
};
}  // namespace

struct EmblemList {
    uint8_t used;
    int n;
    ListEntry entries[kListEntries];
};

namespace {
EmblemList gLists[kLists];

// Kind 2 becomes flag 1 and every other kind becomes 0. Lookups compare flags exactly, so they
// must be reduced to 0 or 1 before reaching the cache or the entries.
int sizeFlagOf(int sizeKind) { return sizeKind == EMB_SIZE_BIG ? 1 : 0; }
// Big pictures are 64 x 48, the others 32 x 32.
int widthOf(int sizeFlag) { return sizeFlag ? 64 : 32; }
int heightOf(int sizeFlag) { return sizeFlag ? 48 : 32; }

// Picture-set textures: 27000 for the small pack, 27550 for the big one,
// then the family's base (0, 111, 284) and the index.
uint32_t pictureTexture(int sizeFlag, uint32_t index, uint32_t familyBase) {
    // Small picture 5 gives 27005 and big picture 5 gives 27555.
    return (sizeFlag ? 27550u : 27000u) + familyBase + index;
}

CacheRecord* find(uint32_t id, int sizeFlag) {
    for (CacheRecord& r : gCache)
        if (r.used && r.pictureId == id && r.sizeFlag == sizeFlag) return &r;
    return nullptr;
}

CacheRecord* cacheGet(uint32_t id, int sizeFlag) {
    // A hit comes before the composite check below, so a composite already in the cache can be
    // shared even after the setting has been reset.
    if (CacheRecord* r = find(id, sizeFlag)) {
        r->refCount++;
        return r;
    }
    // An id of 450 or more has number 0 and leaves here, before a slot or a texture is taken.
    const uint32_t number = sprEmblemTextureNumber(id, sizeFlag);
    if (number == 0) return nullptr;
    if (id >= kFirstComposite && !sprEmblemCompositeReady()) return nullptr;  // nothing to make it from
    for (CacheRecord& r : gCache) {
        if (r.used) continue;
        void* t = texCreate(nullptr, number, TEXK_8BIT, widthOf(sizeFlag), heightOf(sizeFlag));
        if (!t) return nullptr;
        // Through the 2D registry, so sprites can bind it by number.
        TexEntry* e = sprTexRegister(t);
        if (!e) {
            // An unregistered texture has no other owner yet, so it is freed here.
            memFree(t);
            return nullptr;
        }
        // The slot is filled only once the texture is both created and registered, so a failure
        // above leaves it free. The count starts at 1 for the caller.
        r = CacheRecord{1, 1, id, sizeFlag, number, t};
        return &r;
    }
    return nullptr;
}

int cacheRelease(CacheRecord* r) {
    if (!r || !r->used) return 0;
    // With two references the first release returns 1 and keeps the texture; the second goes on to
    // free it and empty the slot.
    if (--r->refCount > 0) return r->refCount;
    sprTexReleaseById(r->textureNumber);  // frees the header with the entry
    *r = CacheRecord{};
    return 0;
}

ListEntry* entryOf(const EmblemList* list, uint32_t id, int sizeFlag) {
    if (!list) return nullptr;
    for (int i = 0; i < list->n; i++) {
        const ListEntry& e = list->entries[i];
        // Lists live in the non-const pool gLists, so the cast is valid; sprEmblemListRemove needs
        // it to clear the entry.
        if (e.used && e.pictureId == id && e.sizeFlag == sizeFlag) return const_cast<ListEntry*>(&e);
    }
    return nullptr;
}

uint32_t teamPicture(uint32_t team) { return dbGetTeamEmblemId(team); }
}  // namespace

uint32_t sprEmblemTextureNumber(uint32_t id, int sizeFlag) {
    if (id <= 110) return pictureTexture(sizeFlag, id, 0);
    // The index and the family base cancel out here: id 200 becomes index 89 plus 111, so 27200
    // small or 27750 big.
    if (id <= 283) return pictureTexture(sizeFlag, id - 111, 111);
    if (id <= 433) return (sizeFlag ? 29150u : 29000u) + id - 284;  // the database's flag images
    if (id == 434) return sizeFlag ? 29302u : 29301u;
    if (id == 435) return sizeFlag ? 29304u : 29303u;
    // Ids 436 to 447 become indexes 0 to 11, so 27284 to 27295 in the small pack.
    if (id <= 447) return pictureTexture(sizeFlag, id - 436, 284);
    // 448 gives 29305 and 449 gives 29306, whatever the size flag.
    if (id <= 449) return id + 28857;  // the two team composites
    return 0;
}

EmblemList* sprEmblemListCreate(int n) {
    // Each list has a fixed array, so asking for 65 entries fails instead of being cut down to 64.
    if (n < 1 || n > kListEntries) return nullptr;
    for (EmblemList& l : gLists)
        if (!l.used) {
            std::memset(&l, 0, sizeof l);
            l.used = 1;
            l.n = n;
            return &l;
        }
    return nullptr;
}

void sprEmblemListFree(EmblemList* list) {
    if (!list || !list->used) return;
    // References are given back before the memset, which wipes the record pointers and the bound
    // n.
    for (int i = 0; i < list->n; i++)
        if (list->entries[i].used) cacheRelease(list->entries[i].cache);
    std::memset(list, 0, sizeof *list);
}

int sprEmblemListCount(const EmblemList* list) {
    int n = 0;
    for (int i = 0; list && i < list->n; i++) n += list->entries[i].used;
    return n;
}

// The same picture may be added twice: it then takes two entries and two references, and needs two
// removes. A full list returns 0 before the cache is touched, so no reference is left over.
int sprEmblemListAdd(EmblemList* list, int sizeKind, uint32_t id) {
    if (!list || !list->used) return 0;
    for (int i = 0; i < list->n; i++) {
        ListEntry& e = list->entries[i];
        if (e.used) continue;
        CacheRecord* r = cacheGet(id, sizeFlagOf(sizeKind));
        if (!r) return 0;
        e = ListEntry{1, id, sizeFlagOf(sizeKind), r};
        return 1;
    }
    return 0;
}

int sprEmblemListAddTeam(EmblemList* list, int sizeKind, uint32_t team) {
    return sprEmblemListAdd(list, sizeKind, teamPicture(team));
}

int sprEmblemListRemove(EmblemList* list, int sizeKind, uint32_t id) {
    ListEntry* e = entryOf(list, id, sizeFlagOf(sizeKind));
    if (!e) return 0;
    // Only the first matching entry is dropped. The count covers all lists, so it can be above 0
    // when this list no longer holds the picture.
    const int left = cacheRelease(e->cache);
    *e = ListEntry{};
    return left;
}

int sprEmblemListRemoveTeam(EmblemList* list, int sizeKind, uint32_t team) {
    // The team's picture is looked up again here, so this finds the entry only while the team
    // still has the picture it was added with.
    return sprEmblemListRemove(list, sizeKind, teamPicture(team));
}

uint32_t sprEmblemListGetTexNumber(const EmblemList* list, uint32_t id, int sizeFlag, SprRect* rect) {
    // Any nonzero flag counts as big, reduced to 1 to match the stored entries.
    const ListEntry* e = entryOf(list, id, sizeFlag ? 1 : 0);
    if (!e) return 0;
    if (rect) *rect = SprRect{0, 0, float(widthOf(e->sizeFlag)), float(heightOf(e->sizeFlag))};
    return e->cache->textureNumber;
}

uint32_t sprEmblemListGetTeamTexNumber(const EmblemList* list, uint32_t team, int sizeFlag, SprRect* rect) {
    return sprEmblemListGetTexNumber(list, teamPicture(team), sizeFlag, rect);
}

int sprEmblemCacheRefs(uint32_t id, int sizeFlag) {
    const CacheRecord* r = find(id, sizeFlag ? 1 : 0);
    return r ? r->refCount : 0;
}
int sprEmblemCacheLiveCount() {
    int n = 0;
    for (const CacheRecord& r : gCache) n += r.used;
    return n;
}
int sprEmblemListLiveCount() {
    int n = 0;
    for (const EmblemList& l : gLists) n += l.used;
    return n;
}
// Empties both pools without releasing textures, so list pointers held from before must not be
// used again. Composites cannot be made until a new setting is stored.
void sprEmblemInterimReset() {
    std::memset(gCache, 0, sizeof gCache);  // the heaps are reset with the tests
    std::memset(gLists, 0, sizeof gLists);
    sprEmblemCompositeReset();
}
