// Texture registry, texture names and texture packs of the 2D library.
#include "ui/texreg.h"

#include <cstring>

#include "render/texture/palette.h"
#include "render/texture/texel.h"
#include "render/texture/texheader.h"
#include "render/texture/unpack.h"
#include "runtime/capture.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "runtime/texture.h"
#include "ui/ui.h"

namespace {

// A doubly linked list in order of registration, with both ends null when it is empty. An entry
// stores no id: searches read the number from its texture's header, so rewriting that number
// changes the id the entry answers to.
TexEntry* gFirst;
TexEntry* gLast;
// New packs go in at the head, so a search by pack id meets the latest one first.
TexPack* gPacks;

// Borrowed pointers that are never freed here. Each table must stay in memory and end with a pair
// whose name is null, since the search stops only there.
const TexNamePair* gNameTables[SPR_TEX_NAME_TABLES];
int gNameTableCount;
// A slot is in use while its name is set. The name is a heap copy that the slot owns, and removals
// leave gaps between used slots.
TexNamePair gRuntimeNames[SPR_TEX_RUNTIME_NAMES];
int gRuntimeSlots;  // 0: no run-time table

// Run-time names drop the top bit of the id when stored and when removed, and lookups by name drop
// it too, so ids differing only in that bit share a name.
constexpr uint32_t kIdMask = 0x7fffffffu;
// The header holds the member count in byte 0, the block table's offset at byte 4 and the name
// table's offset at byte 8. No table may start inside it.
constexpr uint32_t kPackHeaderBytes = 12;

uint32_t headerNumber(const void* header) { return header ? texHeaderRead(header).number : 0; }

// Copied bytewise because offsets taken from a file need not be aligned to four bytes.
uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// A table of n words at off lies inside the file.
bool tableFits(uint32_t off, int n, uint32_t size) { return off >= kPackHeaderBytes && uint64_t(off) + 4ull * n <= size; }

// Palette alpha between the texture's 0..128 and the caller's 0..255.
uint8_t alphaIn(uint8_t a) { return a >= 255 ? 128 : a / 2; }
// Full alpha survives a round trip (255 to 128 to 255), but other odd values lose their lowest
// bit: 201 is stored as 100 and comes back as 200.
uint8_t alphaOut(uint8_t a) { return a >= 128 ? 255 : uint8_t(a * 2); }

void removeName(uint32_t id) { sprTexNameRemove(id); }

// Unpacks member i into heap and registers it; a copy of a number already
// registered is freed (the entry gained a reference).
bool loadMember(TexPack* pack, const TexPackView* v, int i, int heap) {
    // Bit i of the mask says this pack holds member i. Refusing a second load keeps it to one
    // reference per member, which is what releaseMember gives back.
    if (pack->loaded & (1u << i)) return false;
    uint32_t bytes = 0;
    const uint8_t* block = sprTexPackMemberBlock(v, i, &bytes);
    uint32_t got = 0;
    void* header = block ? grUnpackBlockIn(block, bytes, heap, nullptr, 0, &got) : nullptr;
    // Only a whole game texture goes to the registry: its fields are read later.
    if (header && (got < sizeof(GameTextureHeader) || texHeaderRead(header).magic != GAME_TEXTURE_MAGIC ||
                   texHeaderRead(header).totalSize > got)) {
        memFree(header);
        header = nullptr;
    }
    if (!header) return false;
    // The number in the unpacked header is what the registry knows, so it replaces whatever id was
    // noted before, such as the one a deferred pack looked up by name.
    pack->textureIds[i] = headerNumber(header);
    if (!sprTexRegister(header)) memFree(header);
    // Set for a number that was already registered as well, because the reference added to that
    // entry has to be returned on unload.
    pack->loaded |= 1u << i;
    return true;
}

// Gives the first member with this id, loaded or not, or -1. Callers test the loaded bit
// themselves.
int memberOf(const TexPack* pack, uint32_t id) {
    if (!pack || !pack->textureIds) return -1;
    for (int i = 0; i < pack->count; i++)
        if (pack->textureIds[i] == id) return i;
    return -1;
}

// Call only for a member whose loaded bit is set, or a reference held by someone else is dropped.
// The id stays in textureIds, so a pack that kept its file can find and load the member again.
void releaseMember(TexPack* pack, int i) {
    removeName(pack->textureIds[i]);
    sprTexReleaseById(pack->textureIds[i]);
    pack->loaded &= ~(1u << i);
}

// The record comes back zeroed and not yet linked. The zeroes matter: linkPack relies on a null
// prev, and a null file means the pack cannot load members later.
TexPack* newPack(uint32_t packId, int count, int heap) {
    auto* pack = static_cast<TexPack*>(memCallocInHeap(heap, 1, sizeof(TexPack)));
    if (!pack) return nullptr;
    // An empty pack still gets one word, so a null pointer here can only mean a failed allocation.
    pack->textureIds = static_cast<uint32_t*>(memCallocInHeap(heap, count ? count : 1, sizeof(uint32_t)));
    if (!pack->textureIds) {
        memFree(pack);
        return nullptr;
    }
    pack->packId = packId;
    pack->count = uint8_t(count);
    return pack;
}

// What a pack request hands its load-done routine: the members' and the
// record's heaps.
struct PackRequest {
    // Travels through the file request as raw bytes and is read back with memcpy, so it has to
    // remain plain data.
    int32_t memberHeap, recordHeap;
};

// The file can go at once, because the members were unpacked into blocks of their own and
// registered names were copied. The pack's file pointer stays null, so sprTexPackLoadMember
// refuses such a pack.
void onLoadDone(FileDone* done) {
    PackRequest rq;
    std::memcpy(&rq, done->caller, sizeof rq);
    if (done->data) sprTexPackOnLoad(done->fileId, done->data, done->dataSize, rq.memberHeap, rq.recordHeap);
    memFreeIfSet(done->data);
}

// A whole load that keeps the file: a member given back can be unpacked again.
void onLoadKeptDone(FileDone* done) {
    PackRequest rq;
    std::memcpy(&rq, done->caller, sizeof rq);
    TexPack* pack = done->data ? sprTexPackOnLoad(done->fileId, done->data, done->dataSize, rq.memberHeap, rq.recordHeap) : nullptr;
    if (!pack) {
        memFreeIfSet(done->data);
        return;
    }
    // From here the pack owns the file, and sprTexPackUnload frees it.
    pack->file = done->data;
    pack->fileSize = done->dataSize;
}

void onLoadDeferredDone(FileDone* done) {
    PackRequest rq;
    std::memcpy(&rq, done->caller, sizeof rq);
    if (done->data && !sprTexPackOnLoadDeferred(done->fileId, done->data, done->dataSize, rq.recordHeap))
        memFree(done->data);  // refused: nothing keeps it
}

// A result of 1 means only that the request was accepted. The pack appears when the completion
// routine runs, and it may still be refused there.
int request(uint32_t fileId, int fileHeap, PackRequest rq, FileCompletion done) {
    FileRequestOpts o{};
    o.readHeap = o.dataHeap = fileHeap;
    o.flags = FILE_RAW;  // the members are stored blocks of their own, unpacked one by one
    return fileRequest(fileId, done, &rq, sizeof rq, &o) ? 1 : 0;
}

// Leaves pack->prev alone, since newPack has already zeroed it.
void linkPack(TexPack* pack) {
    pack->next = gPacks;
    if (gPacks) gPacks->prev = pack;
    gPacks = pack;
}

}  // namespace

// --- registry ---

TexEntry* sprTexRegister(void* header) {
    // An entry in return means the registry now owns the block and will free it with the last
    // reference. On null the block still belongs to the caller, whether the number was already
    // present or the entry could not be allocated.
    if (!header) return nullptr;
    if (TexEntry* e = sprTexFind(headerNumber(header))) {
        // The count is a byte: a 256th reference would wrap it and free a live texture.
        if (e->refCount < 255) e->refCount++;
        return nullptr;
    }
    auto* e = static_cast<TexEntry*>(memCalloc(1, sizeof(TexEntry)));
    if (!e) return nullptr;
    e->texture = header;
    e->refCount = 1;
    e->prev = gLast;
    if (gLast) gLast->next = e;
    else gFirst = e;
    gLast = e;
    TexAdd(header);
    return e;
}

TexEntry* sprTexFind(uint32_t id) {
    for (TexEntry* e = gFirst; e; e = e->next)
        if (headerNumber(e->texture) == id) return e;
    return nullptr;
}

// Returns 1 only when the entry is really gone. With two references the first call lowers the
// count and returns 0, and the second unlinks, frees and returns 1.
int sprTexRelease(TexEntry* e) {
    if (!e) return 0;
    if (e->refCount > 1) {
        e->refCount--;
        return 0;
    }
    if (e->prev) e->prev->next = e->next;
    else gFirst = e->next;
    if (e->next) e->next->prev = e->prev;
    else gLast = e->prev;
    // TexRelease is given the texture's address, so it has to run before the block is freed. A
    // notOwner entry skips that call, but its memory is still freed here.
    if (!e->notOwner) TexRelease(e->texture);
    memFreeIfSet(e->texture);
    memFree(e);
    return 1;
}

int sprTexReleaseById(uint32_t id) { return sprTexRelease(sprTexFind(id)); }

// Picks the lowest unused id but does not reserve it: two calls with no registration between them
// give the same answer.
uint32_t sprTexFindFreeId() {
    for (uint32_t id = SPR_TEX_DYNAMIC_FIRST; id < SPR_TEX_DYNAMIC_FIRST + SPR_TEX_DYNAMIC_COUNT; id++)
        if (!sprTexFind(id)) return id;
    return SPR_TEX_NO_FREE_ID;
}

TexEntry* sprTexFirst() { return gFirst; }

// Forgets the entries without freeing them or calling TexRelease, so their memory has to be
// reclaimed by other means, such as emptying the heaps.
void sprTexRegistryReset() {
    gFirst = gLast = nullptr;
}

uint32_t sprTexEntryId(const TexEntry* e) { return e ? headerNumber(e->texture) : 0; }
int sprTexWidth(const TexEntry* e) { return e && e->texture ? texHeaderRead(e->texture).width : 0; }
int sprTexHeight(const TexEntry* e) { return e && e->texture ? texHeaderRead(e->texture).height : 0; }
int sprTexKind(const TexEntry* e) { return e ? texGetKind(e->texture) : 0; }
// 2 stands for a palette of 8-bit texels, 1 for one of 4-bit texels and 0 for no palette, which
// sprTexSetPalette uses as its refusal test.
int sprTexPaletteKind(const TexEntry* e) {
    const int k = sprTexKind(e);
    return k == TEXK_8BIT ? 2 : k == TEXK_4BIT ? 1 : 0;
}
uint32_t sprTexPaletteBytes(const TexEntry* e) { return e ? texPaletteBytes(e->texture) : 0; }

// Only the width and height in rect[2] and rect[3] count, and they are not clipped to the texture.
// A 16 x 8 rectangle has 128 texels: 512 bytes at 32 bits, 256 at 16, 128 at 8 and 64 at 4.
uint32_t sprTexRectBytes(const TexEntry* e, const int16_t rect[4]) {
    if (!e || !rect || rect[2] < 0 || rect[3] < 0) return 0;
    const uint32_t texels = uint32_t(rect[2]) * uint32_t(rect[3]);
    switch (sprTexKind(e)) {
    case TEXK_32BIT: return texels * 4;
    case TEXK_16BIT: return texels * 2;
    case TEXK_8BIT: return texels;
    case TEXK_4BIT: return texels / 2;
    default: return 0;
    }
}

uint32_t sprTexTotalBytes(const TexEntry* e) { return e ? texLevelBytes(e->texture) : 0; }
int sprTexHeaderKind(const TexEntry* e) { return sprTexKind(e); }

// --- names ---

void sprTexNameTableAdd(const TexNamePair* table) {
    if (!table) return;
    for (int i = 0; i < gNameTableCount; i++)
        if (gNameTables[i] == table) return;
    // A table beyond the limit is dropped without a report. Tables are searched in the order they
    // were added, so the earlier one wins when two share a name.
    if (gNameTableCount < SPR_TEX_NAME_TABLES) gNameTables[gNameTableCount++] = table;
}

// Must run before names can be registered: while the slot count is 0, sprTexNameRegister finds no
// slot and returns 0. The count is clamped, so a negative n gives no slots.
void sprTexNamesInit(int n) {
    std::memset(gRuntimeNames, 0, sizeof gRuntimeNames);
    gRuntimeSlots = n < 0 ? 0 : n > SPR_TEX_RUNTIME_NAMES ? SPR_TEX_RUNTIME_NAMES : n;
}

// Takes the first free slot and does not look for the same name or id in the others, so a caller
// that wants no duplicates checks first, as sprTexPackLoadAll does. Returns 0 for a null name, a
// full table or a failed allocation.
int sprTexNameRegister(uint32_t id, const char* name) {
    if (!name) return 0;
    for (int i = 0; i < gRuntimeSlots; i++) {
        TexNamePair& s = gRuntimeNames[i];
        if (s.name) continue;
        const size_t n = std::strlen(name) + 1;
        auto* copy = static_cast<char*>(memAlloc(n));
        if (!copy) return 0;
        std::memcpy(copy, name, n);
        s.id = id & kIdMask;
        s.name = copy;
        return 1;
    }
    return 0;
}

// Clears the first slot with this id and leaves the added tables alone, so a name found there
// still resolves afterwards.
void sprTexNameRemove(uint32_t id) {
    id &= kIdMask;
    for (int i = 0; i < gRuntimeSlots; i++) {
        TexNamePair& s = gRuntimeNames[i];
        if (s.name && s.id == id) {
            // The pair's name is const because the type also describes the fixed tables. Here it
            // is the copy made by sprTexNameRegister, so it may be freed.
            memFree(const_cast<char*>(s.name));
            s = TexNamePair{0, nullptr};
            return;
        }
    }
}

// Run-time names are searched before the tables and therefore override them. The result can point
// into a slot, so it holds only until that name is removed.
const TexNamePair* sprTexNameFind(const char* name) {
    if (!name) return nullptr;
    // Looks through every slot instead of stopping at the first empty one, because removals leave
    // gaps.
    for (int i = 0; i < gRuntimeSlots; i++)
        if (gRuntimeNames[i].name && std::strcmp(gRuntimeNames[i].name, name) == 0) return &gRuntimeNames[i];
    for (int t = 0; t < gNameTableCount; t++)
        for (const TexNamePair* p = gNameTables[t]; p->name; p++)
            if (std::strcmp(p->name, name) == 0) return p;
    return nullptr;
}

// Returns 0 for an unknown name, so a real id of 0 cannot be told from a miss.
uint32_t sprTexIdByName(const char* name) {
    const TexNamePair* p = sprTexNameFind(name);
    return p ? p->id & kIdMask : 0;
}

void sprTexNamesReset() {
    // The copies lived in heaps the reset has emptied: only the slots are cleared.
    std::memset(gRuntimeNames, 0, sizeof gRuntimeNames);
    // After this both the slots and the tables have to be set up again before a name can be found.
    gRuntimeSlots = 0;
    gNameTableCount = 0;
}

// --- packs ---

bool sprTexPackParse(const void* file, size_t size, TexPackView* out) {
    // The upper limit lets the size and all offsets be held in 32 bits without losing anything.
    if (!file || !out || size < kPackHeaderBytes || size > UINT32_MAX) return false;
    const auto* b = static_cast<const uint8_t*>(file);
    TexPackView v{b, uint32_t(size), b[0], readU32(b + 4), readU32(b + 8)};
    // Each member needs its own bit in the pack's loaded mask, formed as 1u << i, so this limit
    // must not exceed 32.
    if (v.count > SPR_TEX_PACK_MOST) return false;
    // Three members with the table at offset 12 need the file to reach at least byte 24.
    if (!tableFits(v.blockTable, v.count, v.size)) return false;
    if (v.nameTable && !tableFits(v.nameTable, v.count, v.size)) return false;
    for (int i = 0; i < v.count; i++) {
        uint32_t bytes = 0;
        // One bad member refuses the whole file, so nothing has been allocated or registered when
        // a damaged pack is turned away.
        if (!sprTexPackMemberBlock(&v, i, &bytes)) return false;
        if (!v.nameTable) continue;
        const uint32_t at = readU32(b + v.nameTable + 4u * i);
        // The offset is tested first so that the subtraction cannot wrap. The terminating zero
        // must lie within the file, because later code treats the name as a C string without
        // knowing its length.
        if (at >= v.size || !std::memchr(b + at, 0, v.size - at)) return false;
    }
    *out = v;
    return true;
}

// Reads the offset without checking it, so the view must come from sprTexPackParse. The result
// points into the file and lasts only as long as the file does.
const char* sprTexPackMemberName(const TexPackView* v, int i) {
    if (!v || !v->nameTable || i < 0 || i >= v->count) return nullptr;
    return reinterpret_cast<const char*>(v->file + readU32(v->file + v->nameTable + 4u * i));
}

const uint8_t* sprTexPackMemberBlock(const TexPackView* v, int i, uint32_t* bytes) {
    if (bytes) *bytes = 0;
    if (!v || i < 0 || i >= v->count) return nullptr;
    const uint32_t at = readU32(v->file + v->blockTable + 4u * i);
    StoredBlockHeader h;
    if (at >= v->size || !grStoredHeader(v->file + at, v->size - at, &h)) return nullptr;
    // The size covers the stored header as well as the payload, since the block is handed to the
    // unpacker from its header on.
    if (bytes) *bytes = STORED_HEADER_BYTES + h.payloadBytes;
    return v->file + at;
}

// Returns how many members this call loaded. Those already loaded or failing to unpack add
// nothing, and one failure does not stop the rest.
int sprTexPackLoadAll(TexPack* pack, const TexPackView* v, int heap) {
    if (!pack || !v) return 0;
    int n = 0;
    for (int i = 0; i < v->count && i < pack->count; i++) n += loadMember(pack, v, i, heap);
    if (v->nameTable)
        for (int i = 0; i < v->count && i < pack->count; i++) {
            if (!(pack->loaded & (1u << i))) continue;
            const char* name = sprTexPackMemberName(v, i);
            const uint32_t id = pack->textureIds[i] & kIdMask;
            // A name that already leads to this id uses no slot, which spares the limited run-time
            // table. If it leads to a different id through a table, the new run-time name takes
            // precedence.
            if (sprTexIdByName(name) != id) sprTexNameRegister(id, name);
        }
    return n;
}

// Members go to heapB, the record and its id list to heapC. The file is neither kept nor freed, so
// that is left to the caller, and a pack is returned even if some members failed to unpack.
TexPack* sprTexPackOnLoad(uint32_t packId, void* file, uint32_t size, int heapB, int heapC) {
    TexPackView v;
    if (!sprTexPackParse(file, size, &v)) return nullptr;
    TexPack* pack = newPack(packId, v.count, heapC);
    if (!pack) return nullptr;
    sprTexPackLoadAll(pack, &v, heapB);
    linkPack(pack);
    return pack;
}

// Unpacks nothing yet: it keeps the file and notes each member's id for sprTexPackLoadMember. On
// null the file still belongs to the caller.
TexPack* sprTexPackOnLoadDeferred(uint32_t packId, void* file, uint32_t size, int heapB) {
    TexPackView v;
    // A deferred pack finds its members by name: without names there is nothing to find.
    if (sprTexPackFind(packId) || !sprTexPackParse(file, size, &v) || !v.nameTable) return nullptr;
    TexPack* pack = newPack(packId, v.count, heapB);
    if (!pack) return nullptr;
    pack->file = file;
    pack->fileSize = size;
    // Ids are looked up now, so the names must already be known. An unknown name leaves 0 in the
    // list, and its member cannot be asked for by its real id.
    for (int i = 0; i < v.count; i++) pack->textureIds[i] = sprTexIdByName(sprTexPackMemberName(&v, i));
    linkPack(pack);
    return pack;
}

// Works only on a pack that kept its file. The view is parsed afresh because the pack stores only
// the file and its size. Returns 0 if the member is already loaded.
int sprTexPackLoadMember(TexPack* pack, uint32_t id, int heap) {
    const int i = memberOf(pack, id);
    TexPackView v;
    if (i < 0 || !pack->file || !sprTexPackParse(pack->file, pack->fileSize, &v)) return 0;
    return loadMember(pack, &v, i, heap) ? 1 : 0;
}

// Returns 1 when the pack gives up its reference, even if other references keep the texture
// registered.
int sprTexPackUnloadMember(TexPack* pack, uint32_t id) {
    const int i = memberOf(pack, id);
    if (i < 0 || !(pack->loaded & (1u << i))) return 0;
    releaseMember(pack, i);
    return 1;
}

int sprTexPackLoadIn(uint32_t fileId, const int heaps[3]) {
    const int cur = memGetCurrentHeap();
    // The three heaps are for the file, the members and the pack record, in that order. Without an
    // array all three are the heap current at the time of the call, not at completion.
    const int a = heaps ? heaps[0] : cur, b = heaps ? heaps[1] : cur, c = heaps ? heaps[2] : cur;
    return request(fileId, a, PackRequest{b, c}, onLoadDone);
}

int sprTexPackLoadCurrent(uint32_t fileId) { return sprTexPackLoadIn(fileId, nullptr); }

int sprTexPackLoadKept(uint32_t fileId) {
    const int cur = memGetCurrentHeap();
    return request(fileId, cur, PackRequest{cur, cur}, onLoadKeptDone);
}

int sprTexPackLoadDeferred(uint32_t fileId, const int heaps[2]) {
    // Spares a needless read. sprTexPackOnLoadDeferred tests again, because two requests for the
    // same file can both be under way before either pack is linked.
    if (sprTexPackFind(fileId)) return 0;
    const int cur = memGetCurrentHeap();
    const int a = heaps ? heaps[0] : cur, b = heaps ? heaps[1] : cur;
    // The record heap fills both places, as the deferred routine unpacks no members and reads only
    // recordHeap.
    return request(fileId, a, PackRequest{b, b}, onLoadDeferredDone);
}

TexPack* sprTexPackFind(uint32_t packId) {
    for (TexPack* p = gPacks; p; p = p->next)
        if (p->packId == packId) return p;
    return nullptr;
}

// Removes one record, the latest with this id. Its members are released before textureIds is
// freed, since that list says which names and references to give back.
void sprTexPackUnload(uint32_t packId) {
    TexPack* pack = sprTexPackFind(packId);
    if (!pack) return;
    if (pack->prev) pack->prev->next = pack->next;
    else gPacks = pack->next;
    if (pack->next) pack->next->prev = pack->prev;
    for (int i = 0; i < pack->count; i++)
        if (pack->loaded & (1u << i)) releaseMember(pack, i);
    memFreeIfSet(pack->textureIds);
    memFreeIfSet(pack->file);
    memFree(pack);
}

// Only forgets the list. Records, kept files and texture references are not released.
void sprTexPacksReset() { gPacks = nullptr; }

// --- image services ---

void sprImageCentreCopy(const uint8_t* src, uint8_t* dst, const int s[2], const int t[2], uint8_t fill) {
    if (!src || !dst || !s || !t || s[0] < 0 || s[1] < 0 || s[0] > t[0] || s[1] > t[1]) return;
    std::memset(dst, fill, size_t(t[0]) * size_t(t[1]));
    // A 20 x 10 image in a 32 x 16 target starts at column 6, row 3. An odd spare texel falls to
    // the right or below: width 5 in 8 leaves one column on the left and two on the right.
    const int x0 = (t[0] - s[0]) / 2, y0 = (t[1] - s[1]) / 2;
    for (int y = 0; y < s[1]; y++) std::memcpy(dst + size_t(y0 + y) * t[0] + x0, src + size_t(y) * s[0], size_t(s[0]));
}

// The out buffer must hold the whole palette, four bytes a colour with alpha last. Returns the
// bytes written, or 0 when there is no palette to read.
uint32_t sprTexGetPalette(const TexEntry* e, uint8_t* out) {
    if (!e || !texGetPaletteLinear(e->texture, out)) return 0;
    const uint32_t bytes = texPaletteBytes(e->texture);
    for (uint32_t i = 3; i < bytes; i += 4) out[i] = alphaOut(out[i]);
    return bytes;
}

uint32_t sprTexSetPalette(TexEntry* e, const uint8_t* in) {
    if (!e || !in || !sprTexPaletteKind(e)) return 0;
    const uint32_t bytes = texPaletteBytes(e->texture);
    // Room for 256 colours of four bytes, the largest palette. Working on a copy leaves the
    // caller's alpha values unchanged.
    uint8_t copy[1024];
    std::memcpy(copy, in, bytes);
    for (uint32_t i = 3; i < bytes; i += 4) copy[i] = alphaIn(copy[i]);
    texSetPaletteLinear(e->texture, copy);
    // An empty range copy marks the palette for upload.
    texCopyPaletteRange(e->texture, 0, e->texture, 0, 0);
    return bytes;
}

// The boot's and the menus' form: an area pair {a, b} gives heaps {a, current, b}.
void sprTexPackLoad(FileId id, const LoadRecord* rec) {
    if (!rec) {
        sprTexPackLoadCurrent(id);
        return;
    }
    // The file goes to the record's area and the pack record to its heap, while the textures land
    // in the heap current now.
    const int heaps[3] = {rec->area, memGetCurrentHeap(), rec->heap};
    sprTexPackLoadIn(id, heaps);
}

// Refuses if the source is missing or the new number is taken. A negative heap means the current
// one.
TexEntry* sprTexCloneIn(uint32_t a, uint32_t b, int heap) {
    TexEntry* src = sprTexFind(a);
    if (!src || a == b || sprTexFind(b)) return nullptr;
    const uint32_t size = texHeaderRead(src->texture).totalSize;
    if (size < sizeof(GameTextureHeader)) return nullptr;
    auto* t = static_cast<uint8_t*>(memAllocInHeap(heap < 0 ? memGetCurrentHeap() : heap, size));
    if (!t) return nullptr;
    std::memcpy(t, src->texture, size);
    auto* h = reinterpret_cast<GameTextureHeader*>(t);
    // Must change before registration: with the old number sprTexRegister would find the source,
    // raise its count and return null.
    h->number = b;
    h->deviceFormat = 0;  // the device layout belongs to the source's upload
    TexEntry* e = sprTexRegister(t);
    if (!e) memFree(t);
    return e;
}

TexEntry* sprTexClone(uint32_t a, uint32_t b) { return sprTexCloneIn(a, b, -1); }

namespace {
// In 4-bit data the even texel is the low half of the byte and the odd one the high half, so byte
// 0xA3 gives 3 at x = 0 and 10 at x = 1.
int texelAt(const uint8_t* px, int kind, int stride, int x, int y) {
    const uint8_t b = px[size_t(y) * stride + (kind == TEXK_4BIT ? x / 2 : x)];
    return kind == TEXK_4BIT ? ((x & 1) ? b >> 4 : b & 15) : b;
}
// A 4-bit write replaces one half of the byte and keeps its neighbour.
void texelPut(uint8_t* px, int kind, int stride, int x, int y, int v) {
    uint8_t& b = px[size_t(y) * stride + (kind == TEXK_4BIT ? x / 2 : x)];
    if (kind != TEXK_4BIT) b = uint8_t(v);
    else b = (x & 1) ? uint8_t((b & 0x0f) | (v & 15) << 4) : uint8_t((b & 0xf0) | (v & 15));
}
}  // namespace

// Slants the image: the top row moves right by the full shift and lower rows by less, until rows
// from the given count on stay in place. A negative newId takes a free id, and a shift of 0
// becomes a plain clone, which works for any kind.
TexEntry* sprTexShift(TexEntry* e, uint8_t shift, int rows, const uint16_t* widthLimit, int64_t newId, int heap) {
    if (!e || !e->texture) return nullptr;
    const uint32_t id = newId < 0 ? sprTexFindFreeId() : uint32_t(newId);
    if (id == SPR_TEX_NO_FREE_ID || sprTexFind(id)) return nullptr;
    if (shift == 0) return sprTexCloneIn(sprTexEntryId(e), id, heap);
    const int kind = sprTexKind(e);
    if (kind != TEXK_4BIT && kind != TEXK_8BIT) return nullptr;
    const int w = sprTexWidth(e), h = sprTexHeight(e);
    // Columns past the width limit are left out of the result.
    const int copied = widthLimit && *widthLimit < w ? *widthLimit : w;
    int outW = 2;
    while (outW < copied + shift) outW *= 2;
    // texCreate takes no heap argument, so the current heap is switched around it. It is restored
    // before the null test so that a failed creation does not leave the wrong heap selected.
    const int was = memGetCurrentHeap();
    if (heap >= 0) memSelectHeap(heap);
    void* t = texCreate(nullptr, id, kind, outW, h);
    memSelectHeap(was);
    if (!t) return nullptr;
    const int n = rows < h ? rows : h;
    const uint8_t* sp = texGetPixelData(e->texture);
    uint8_t* dp = texGetPixelData(t);
    const int sStride = kind == TEXK_4BIT ? (w + 1) / 2 : w, dStride = kind == TEXK_4BIT ? outW / 2 : outW;
    for (int y = 0; y < h; y++) {
        int move = 0;
        if (y < n) {
            const int num = (n - y) * shift;
            // With 4 rows and a shift of 2, 8-bit rows round down and move by 2, 1, 1, 0, while
            // 4-bit rows round to nearest and move by 2, 2, 1, 1. The division is reached only
            // when y < n, so n is above zero.
            move = kind == TEXK_8BIT ? num / n : (2 * num + n) / (2 * n);
        }
        for (int x = 0; x < copied; x++) texelPut(dp, kind, dStride, x + move, y, texelAt(sp, kind, sStride, x, y));
    }
    // Both textures are of the same kind, so the stored palette is copied as it is, with no change
    // of order or alpha.
    std::memcpy(texGetPaletteData(t), texGetPaletteData(e->texture), texPaletteBytes(t));
    TexEntry* out = sprTexRegister(t);
    if (!out) memFree(t);
    return out;
}

// --- images into textures ---

namespace {

// Smallest power of two from 2 up that holds n: 1 gives 2, 5 gives 8 and 64 stays 64. It stops at
// 16384, and sprTexScale refuses larger sizes beforehand.
int pow2From2(int n) {
    int p = 2;
    while (p < n && p < (1 << 14)) p *= 2;
    return p;
}

uint32_t rowBytes(int kind, int w) { return texRowBytes(kind, w); }

uint8_t swapNibbles(uint8_t b) { return uint8_t(b << 4 | b >> 4); }

// The caller's palette stored in the texture's order with alpha on 0..128.
void storePalette(void* t, const uint8_t* in) {
    uint8_t copy[1024];
    const uint32_t bytes = texPaletteBytes(t);
    std::memcpy(copy, in, bytes);
    for (uint32_t i = 3; i < bytes; i += 4) copy[i] = alphaIn(copy[i]);
    texSetPaletteLinear(t, copy);
}

// For finished textures only: the registry takes the block, or it is freed here, so callers must
// not touch t afterwards except through the entry.
TexEntry* registerOrFree(void* t) {
    TexEntry* e = sprTexRegister(t);
    if (!e) memFree(t);
    return e;
}

// A clipped rectangle of a texture: false when nothing of it lies inside.
bool clipRect(const TexEntry* e, const int16_t* rect, int& x, int& y, int& w, int& h) {
    const int tw = sprTexWidth(e), th = sprTexHeight(e);
    x = rect ? rect[0] : 0, y = rect ? rect[1] : 0, w = rect ? rect[2] : tw, h = rect ? rect[3] : th;
    // A start left of or above the texture is refused, not clipped. Only the right and bottom
    // edges are cut: x = 56 with width 16 in a 64-wide texture leaves 8 columns.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x >= tw || y >= th) return false;
    if (x + w > tw) w = tw - x;
    if (y + h > th) h = th - y;
    return true;
}

}  // namespace

// Width and height come from size[2] and size[3]; the first two values are not read. The image
// sits at the top left of a texture rounded up to powers of two, so 100 x 60 gives 128 x 64.
TexEntry* sprTexCreateFromImage(uint32_t id, int kind, const int16_t size[4], const void* pixels,
                                const uint8_t* palette) {
    if (!size || !pixels || kind < TEXK_4BIT || kind > TEXK_32BIT || size[2] <= 0 || size[3] <= 0) return nullptr;
    if ((kind == TEXK_4BIT || kind == TEXK_8BIT) && !palette) return nullptr;
    if (sprTexFind(id)) return nullptr;
    const int w = size[2], h = size[3], tw = pow2From2(w), th = pow2From2(h);
    void* t = texCreate(nullptr, id, kind, tw, th);
    if (!t) return nullptr;
    const auto* src = static_cast<const uint8_t*>(pixels);
    uint8_t* dst = texGetPixelData(t);
    // Source rows are packed to the image's own width, while the texture's rows are wider after
    // rounding, so each side advances by its own row size.
    const uint32_t srcRow = rowBytes(kind, w), dstRow = rowBytes(kind, tw);
    for (int y = 0; y < h; y++) {
        uint8_t* d = dst + size_t(y) * dstRow;
        std::memcpy(d, src + size_t(y) * srcRow, srcRow);
        // The caller's first texel is the high half of a byte and the texture's is the low half,
        // so 0x12 has to become 0x21.
        if (kind == TEXK_4BIT)
            for (uint32_t i = 0; i < srcRow; i++) d[i] = swapNibbles(d[i]);
    }
    if (palette) storePalette(t, palette);
    return registerOrFree(t);
}

// Shrinks or keeps the size, never enlarges, and takes whole-byte texels only, so no half bytes
// need handling.
TexEntry* sprTexCreateResized(int kind, const void* pixels, const uint8_t* palette, uint32_t id,
                              const int16_t s[2], const int16_t t[2]) {
    if (!pixels || !s || !t || (kind != TEXK_8BIT && kind != TEXK_16BIT) || sprTexFind(id)) return nullptr;
    if (s[0] <= 0 || s[1] <= 0 || t[0] <= 0 || t[1] <= 0 || t[0] > s[0] || t[1] > s[1]) return nullptr;
    if (kind == TEXK_8BIT && !palette) return nullptr;
    void* out = texCreate(nullptr, id, kind, pow2From2(t[0]), pow2From2(t[1]));
    if (!out) return nullptr;
    const uint32_t texel = kind == TEXK_8BIT ? 1 : 2, dstRow = rowBytes(kind, pow2From2(t[0]));
    const auto* src = static_cast<const uint8_t*>(pixels);
    uint8_t* dst = texGetPixelData(out);
    for (int y = 0; y < t[1]; y++) {
        // Nearest row, rounded down: going from 10 rows to 4 reads rows 0, 2, 5 and 7. Columns are
        // chosen the same way.
        const int sy = y * s[1] / t[1];
        for (int x = 0; x < t[0]; x++) {
            const int sx = x * s[0] / t[0];
            std::memcpy(dst + size_t(y) * dstRow + size_t(x) * texel, src + (size_t(sy) * s[0] + sx) * texel, texel);
        }
    }
    if (kind == TEXK_8BIT) storePalette(out, palette);
    return registerOrFree(out);
}

TexEntry* sprTexScale(TexEntry* e, const float scale[2], int16_t outSize[2], uint32_t newId, int heap) {
    if (!e || !e->texture || !scale) return nullptr;
    const uint32_t id = newId >= SPR_TEX_ANY_ID ? sprTexFindFreeId() : newId;
    if (id == SPR_TEX_NO_FREE_ID || sprTexFind(id)) return nullptr;
    const int w = sprTexWidth(e), h = sprTexHeight(e);
    // Fractions are cut off, so 50 texels at 0.75 give 37.
    const int sw = int(float(w) * scale[0]), sh = int(float(h) * scale[1]);
    // The texture is rounded up to powers of two, so this tells the caller which part holds the
    // image. It is written before the later checks, so it can be set even when the result is null.
    if (outSize) outSize[0] = int16_t(sw), outSize[1] = int16_t(sh);
    if (scale[0] == 1.0f && scale[1] == 1.0f) return sprTexCloneIn(sprTexEntryId(e), id, heap);
    const int kind = sprTexKind(e);
    if ((kind != TEXK_4BIT && kind != TEXK_8BIT) || sw <= 0 || sh <= 0 || sw > (1 << 14) || sh > (1 << 14))
        return nullptr;
    const int was = memGetCurrentHeap();
    if (heap >= 0) memSelectHeap(heap);
    void* t = texCreate(nullptr, id, kind, pow2From2(sw), pow2From2(sh));
    memSelectHeap(was);
    if (!t) return nullptr;
    const uint8_t* sp = texGetPixelData(e->texture);
    uint8_t* dp = texGetPixelData(t);
    const int sStride = int(rowBytes(kind, w)), dStride = int(rowBytes(kind, pow2From2(sw)));
    for (int y = 0; y < sh; y++)
        for (int x = 0; x < sw; x++) {
            // Widened: the product passes 32 bits past 46340 texels.
            const int sx = int(int64_t(x) * w / sw), sy = int(int64_t(y) * h / sh);
            texelPut(dp, kind, dStride, x, y, texelAt(sp, kind, sStride, sx, sy));
        }
    std::memcpy(texGetPaletteData(t), texGetPaletteData(e->texture), texPaletteBytes(t));
    return registerOrFree(t);
}

TexEntry* sprTexCreateConverted(uint32_t sourceId, uint32_t newId, int kind) {
    if (!sprTexFind(sourceId) || sprTexFind(newId)) return nullptr;
    void* t = texConvert(sourceId, newId, kind);
    return t ? registerOrFree(t) : nullptr;
}

int sprTexWritePixels(TexEntry* e, const void* pixels, const int16_t rect[4]) {
    int x, y, w, h;
    if (!e || !e->texture || !pixels || !clipRect(e, rect, x, y, w, h)) return 0;
    const int kind = sprTexKind(e);
    const int srcW = rect ? rect[2] : w;  // the caller's rows keep their own width
    // Edits are made on a copy of all the pixels, so texels outside the rectangle carry over when
    // texSetPixels puts the whole set back.
    uint8_t* copy = texClonePixels(e->texture, nullptr);
    if (!copy) return 0;
    // srcRow follows the unclipped width: a 16-wide 8-bit rectangle cut to 8 columns still
    // advances 16 bytes per source row.
    const int stride = int(rowBytes(kind, sprTexWidth(e))), srcRow = int(rowBytes(kind, srcW));
    const auto* src = static_cast<const uint8_t*>(pixels);
    for (int r = 0; r < h; r++) {
        if (kind == TEXK_4BIT || kind == TEXK_8BIT) {
            for (int c = 0; c < w; c++) {
                int v;
                if (kind == TEXK_8BIT) {
                    v = src[size_t(r) * srcRow + c];
                } else {
                    const uint8_t b = src[size_t(r) * srcRow + c / 2];
                    v = (c & 1) ? b & 15 : b >> 4;  // the caller's first texel is the high half
                }
                texelPut(copy, kind, stride, x + c, y + r, v);
            }
        } else {
            const uint32_t texel = kind == TEXK_16BIT ? 2 : 4;
            std::memcpy(copy + size_t(y + r) * stride + size_t(x) * texel, src + size_t(r) * srcRow, size_t(w) * texel);
        }
    }
    texSetPixels(e->texture, copy);
    memFree(copy);
    return 1;
}

// Rows are packed to the clipped width, and the returned byte count reflects that. Returns 0 when
// nothing was copied.
uint32_t sprTexCopyRect(const TexEntry* e, void* buffer, const int16_t rect[4]) {
    int x, y, w, h;
    if (!e || !e->texture || !buffer || !clipRect(e, rect, x, y, w, h)) return 0;
    const int kind = sprTexKind(e);
    const uint8_t* px = texGetPixelData(e->texture);
    const int stride = int(rowBytes(kind, sprTexWidth(e))), outRow = int(rowBytes(kind, w));
    auto* out = static_cast<uint8_t*>(buffer);
    // Needed for 4-bit output, where each half byte is ORed in and would otherwise mix with old
    // contents.
    std::memset(out, 0, size_t(outRow) * h);
    for (int r = 0; r < h; r++) {
        if (kind == TEXK_4BIT || kind == TEXK_8BIT) {
            for (int c = 0; c < w; c++) {
                const int v = texelAt(px, kind, stride, x + c, y + r);
                uint8_t& b = out[size_t(r) * outRow + (kind == TEXK_4BIT ? c / 2 : c)];
                if (kind == TEXK_8BIT) b = uint8_t(v);
                else b = uint8_t((c & 1) ? (b | v) : (b | v << 4));
            }
        } else {
            const uint32_t texel = kind == TEXK_16BIT ? 2 : 4;
            std::memcpy(out + size_t(r) * outRow, px + size_t(y + r) * stride + size_t(x) * texel, size_t(w) * texel);
        }
    }
    return uint32_t(outRow) * uint32_t(h);
}

// Expands the indexed image to four bytes a pixel and quantises that into a new palette and new
// indices.
void sprImageRequantize(const uint8_t* pixels, uint8_t* outPixels, const uint8_t* palette, uint8_t* outPalette,
                        const int size[2], const int range[2]) {
    if (!pixels || !outPixels || !palette || !outPalette || !size || size[0] <= 0 || size[1] <= 0) return;
    const uint32_t count = uint32_t(size[0]) * uint32_t(size[1]);
    // The inputs are fully read into this buffer before any output is written, so an output may
    // share its input's memory. If the allocation fails, the outputs are left untouched.
    auto* colour = static_cast<uint8_t*>(memAlloc(size_t(count) * 4));
    if (!colour) return;
    for (uint32_t i = 0; i < count; i++) {
        const uint8_t* c = palette + 4 * pixels[i];
        colour[4 * i] = c[0], colour[4 * i + 1] = c[1], colour[4 * i + 2] = c[2];
        colour[4 * i + 3] = alphaIn(c[3]);
    }
    // The range is a setting that outlives the call, hence the reset right after quantising.
    // Without a range, 0 to 255 is used.
    sysQuantiseSetRange(range ? range[0] : 0, range ? range[1] : 255);
    sysQuantise(colour, outPixels, outPalette, count);
    sysQuantiseReset();
    for (int i = 0; i < 255; i++) outPalette[4 * i + 3] = alphaOut(outPalette[4 * i + 3]);
    memFree(colour);
}
