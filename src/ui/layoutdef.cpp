// Layout files are checked whole when registered; the lookups then trust them.
#include "ui/layoutdef.h"

#include <cstring>

#include "render/texture/unpack.h"
#include "runtime/file.h"
#include "runtime/memory.h"
#include "ui/layout.h"

namespace {

// Fixed pools: a LayoutDef or LayoutPack pointer given out points into these arrays, so it keeps
// its address while registered, and its array index doubles as its list link and as a pack's
// member reference. A slot with used 0 is free.
LayoutDef gDefs[LAYOUT_DEFS];
LayoutPack gPacks[LAYOUT_PACKS];
int16_t gDefHead = -1, gDefTail = -1;
int16_t gPackHead = -1, gPackTail = -1;

// Copies the bytes because an offset from the file need not be aligned for a 32-bit read. It
// checks nothing, so the four bytes must be known to lie in the file.
uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// A range inside the file: a zero offset is "none" and holds nothing.
bool inside(uint32_t size, uint32_t at, uint64_t bytes) {
    if (at == 0) return bytes == 0;
    // The position is tested first, so size - at cannot go below zero. With size 100 and at 96, 4
    // bytes fit and 5 do not.
    return at <= size && bytes <= size - at;
}

// Returns a copy, so the checks can read a record at an unaligned offset; the callers have put the
// record's range through inside() first.
template <class T>
T readRec(const uint8_t* file, uint32_t at) {
    T r;
    std::memcpy(&r, file + at, sizeof r);
    return r;
}

// A list of the header: its count, and its table checked to lie in the file.
bool listAt(const uint8_t* file, uint32_t size, int list, uint32_t& count, uint32_t& table) {
    count = table = 0;
    const uint32_t at = readU32(file + 4 * list);
    if (at == 0) return true;  // no list
    if (!inside(size, at, LAYOUT_LIST_BYTES)) return false;
    count = readU32(file + at);
    table = readU32(file + at + 4);
    // The product is taken in 64 bits: a count of 0x40000001 would wrap to 4 bytes in 32 bits and
    // pass with a table far too short.
    return inside(size, table, static_cast<uint64_t>(count) * 4);
}

// Accepts a string only when its NUL lies inside the file, which lets the name lookups hand out a
// plain char pointer. A wantLen of 0 takes any length; font names ask for exactly 3.
bool stringAt(const uint8_t* file, uint32_t size, uint32_t at, uint32_t wantLen) {
    if (at == 0 || at >= size) return false;
    const void* end = std::memchr(file + at, 0, size - at);
    if (!end) return false;
    const uint32_t len = static_cast<uint32_t>(static_cast<const uint8_t*>(end) - (file + at));
    return wantLen == 0 ? true : len == wantLen;
}

bool namesOk(const uint8_t* file, uint32_t size, int list, uint32_t wantLen, uint32_t& count) {
    uint32_t table;
    if (!listAt(file, size, list, count, table)) return false;
    for (uint32_t i = 0; i < count; i++)
        if (!stringAt(file, size, readU32(file + table + 4 * i), wantLen)) return false;
    return true;
}

bool partOk(const uint8_t* file, uint32_t size, uint32_t at, uint32_t textures) {
    if (at == 0 || !inside(size, at, LAYOUT_PART_BYTES)) return false;
    const LayoutPartRec p = readRec<LayoutPartRec>(file, at);
    // An index equal to the count is already past the end, so a file without textures cannot have
    // a drawn part.
    if (p.texture >= textures || p.vertexCount < LAYOUT_MIN_STRIP_VERTICES) return false;
    const uint64_t n = p.vertexCount;
    if (p.vertices == 0 || !inside(size, p.vertices, n * LAYOUT_VERTEX_BYTES)) return false;
    if (p.uvs == 0 || !inside(size, p.uvs, n * LAYOUT_UV_BYTES)) return false;
    // The colour offset is looked at only when hasColours is set; without the flag it may hold
    // anything and the part still passes.
    return !p.hasColours || (p.colours != 0 && inside(size, p.colours, n * LAYOUT_COLOUR_BYTES));
}

bool stateOk(const uint8_t* file, uint32_t size, uint32_t at, uint32_t textures, uint32_t fonts) {
    if (at == 0 || !inside(size, at, LAYOUT_STATE_BYTES)) return false;
    const LayoutStateRec s = readRec<LayoutStateRec>(file, at);
    // A state with no parts may have a zero table offset, since inside() takes offset 0 for zero
    // bytes; one part or more needs a real table.
    if (!inside(size, s.partTable, uint64_t{s.partCount} * 4)) return false;
    for (uint32_t k = 0; k < s.partCount; k++)
        if (!partOk(file, size, readU32(file + s.partTable + 4 * k), textures)) return false;
    if (!inside(size, s.texts, uint64_t{s.textCount} * LAYOUT_TEXT_BYTES)) return false;
    // A layout without fonts keeps its text parts: they are never created.
    for (uint32_t k = 0; k < s.textCount && fonts; k++)
        if (readRec<LayoutTextRec>(file, s.texts + k * LAYOUT_TEXT_BYTES).font >= fonts) return false;
    return inside(size, s.slots, uint64_t{s.slotCount} * LAYOUT_SLOT_BYTES);
}

// Ties each step to an existing state, so a step's state number can go straight into
// sprLayoutDefGetState. A sequence without steps passes.
bool seqOk(const uint8_t* file, uint32_t size, uint32_t at, uint32_t states) {
    if (at == 0 || !inside(size, at, LAYOUT_SEQ_BYTES)) return false;
    const LayoutSeqRec q = readRec<LayoutSeqRec>(file, at);
    if (!inside(size, q.steps, uint64_t{q.stepCount} * LAYOUT_STEP_BYTES)) return false;
    for (uint32_t k = 0; k < q.stepCount; k++)
        if (readRec<LayoutStepRec>(file, q.steps + k * LAYOUT_STEP_BYTES).state >= states) return false;
    return true;
}

// The entry n of a checked list's table, 0 when n is out of range.
uint32_t entry(const LayoutDef* def, int list, int n) {
    if (!def || n < 0) return 0;
    const uint32_t at = readU32(def->file + 4 * list);
    if (at == 0) return 0;
    const uint32_t count = readU32(def->file + at);
    if (static_cast<uint32_t>(n) >= count) return 0;
    // Three hops: header word to list, list to table, table to entry. As 0 is never a valid entry
    // in a checked file, it can stand for none.
    return readU32(def->file + readU32(def->file + at + 4) + 4 * static_cast<uint32_t>(n));
}

int count(const LayoutDef* def, int list) {
    if (!def) return 0;
    const uint32_t at = readU32(def->file + 4 * list);
    return at ? static_cast<int>(readU32(def->file + at)) : 0;
}

// Closes the gap in the list; a missing neighbour means the head or tail moves instead. The slot's
// own links are left as they were, so the caller has to clear the slot.
void unlinkDef(LayoutDef& d) {
    if (d.prev >= 0) gDefs[d.prev].next = d.next; else gDefHead = d.next;
    if (d.next >= 0) gDefs[d.next].prev = d.prev; else gDefTail = d.prev;
}

}  // namespace

// Counts come before the records that index into them: textures and fonts for the states, states
// for the sequences. The first failure ends the check, so nothing later reads through a table that
// did not pass.
bool sprLayoutFileCheck(const uint8_t* file, uint32_t size) {
    if (!file || size < LAYOUT_HEADER_BYTES) return false;
    uint32_t textures, fonts, states, stateTable, seqs, seqTable;
    if (!namesOk(file, size, LAYOUT_LIST_TEXTURES, 0, textures)) return false;
    if (!namesOk(file, size, LAYOUT_LIST_FONTS, LAYOUT_FONT_NAME_CHARS, fonts)) return false;
    if (!listAt(file, size, LAYOUT_LIST_STATES, states, stateTable)) return false;
    if (!listAt(file, size, LAYOUT_LIST_SEQS, seqs, seqTable)) return false;
    for (uint32_t i = 0; i < states; i++)
        if (!stateOk(file, size, readU32(file + stateTable + 4 * i), textures, fonts)) return false;
    for (uint32_t i = 0; i < seqs; i++)
        if (!seqOk(file, size, readU32(file + seqTable + 4 * i), states)) return false;
    return true;
}

LayoutDef* sprLayoutDefRegister(uint32_t layoutId, uint8_t* file, uint32_t size) {
    if (!file || sprLayoutDefFind(layoutId) || !sprLayoutFileCheck(file, size)) return nullptr;
    for (LayoutDef& d : gDefs) {
        if (d.used) continue;
        d = LayoutDef{};
        d.used = 1;
        d.layoutId = layoutId;
        d.file = file;
        d.size = size;
        const int16_t self = static_cast<int16_t>(&d - gDefs);
        d.next = -1;
        d.prev = gDefTail;
        if (gDefTail >= 0) gDefs[gDefTail].next = self; else gDefHead = self;
        gDefTail = self;
        return &d;
    }
    return nullptr;
}

LayoutDef* sprLayoutDefFind(uint32_t layoutId) {
    for (int16_t i = gDefHead; i >= 0; i = gDefs[i].next)
        if (gDefs[i].layoutId == layoutId) return &gDefs[i];
    return nullptr;
}

void sprLayoutDefFree(LayoutDef* def) {
    if (!def || !def->used) return;
    sprLayoutDestroyInstancesOf(def);  // they read the file
    unlinkDef(*def);
    // One file may stand under several ids: it goes with the last of them.
    bool shared = false;
    // The definition is already out of the list, so a match here is another id using the same
    // file; left in, it would match itself and the file would never be freed.
    for (int16_t i = gDefHead; i >= 0 && !shared; i = gDefs[i].next) shared = gDefs[i].file == def->file;
    if (!shared) memFreeIfSet(def->file);
    *def = LayoutDef{};
}

void sprLayoutDefUnload(uint32_t layoutId) {
    LayoutDef* d = sprLayoutDefFind(layoutId);
    if (d && !d->packOwned) sprLayoutDefFree(d);
}

namespace {
// The file id of the request is the layout id. Two requests queued before either is done both
// arrive here: the first registers, the second is refused for its id and its block is freed.
void defLoaded(FileDone* done) {
    if (!done->data) return;
    uint8_t* file = static_cast<uint8_t*>(done->data);
    if (!sprLayoutDefRegister(done->fileId, file, done->dataSize)) memFree(file);
}
void packLoaded(FileDone* done) {
    if (!done->data) return;
    int heap;
    // The heap number travels through the request as raw bytes, put in by sprLayoutPackLoadIn, and
    // is copied out the same way.
    std::memcpy(&heap, done->caller, sizeof heap);
    sprLayoutPackRegister(done->fileId, static_cast<const uint8_t*>(done->data), done->dataSize, heap);
    memFree(done->data);  // the members were unpacked out of it
}
}  // namespace

// Only the first heap is used here, for both the read and the data; null heaps mean the current
// heap at the time of the call.
LayoutDef* sprLayoutDefLoadIn(uint32_t layoutId, const int heaps[2]) {
    if (LayoutDef* d = sprLayoutDefFind(layoutId)) return d;
    FileRequestOpts o{};
    o.readHeap = o.dataHeap = heaps ? heaps[0] : memGetCurrentHeap();
    o.flags = FILE_RAW;  // layout files lie in the archive as they are
    fileRequest(layoutId, defLoaded, nullptr, 0, &o);
    return nullptr;
}
LayoutDef* sprLayoutDefLoad(uint32_t layoutId) { return sprLayoutDefLoadIn(layoutId, nullptr); }

int sprLayoutPackLoadIn(uint32_t packId, const int heaps[2]) {
    if (sprLayoutPackFind(packId)) return 0;
    FileRequestOpts o{};
    o.readHeap = o.dataHeap = heaps ? heaps[0] : memGetCurrentHeap();
    o.flags = FILE_RAW;  // the members are unpacked one by one at registration
    const int heapB = heaps ? heaps[1] : memGetCurrentHeap();
    return fileRequest(packId, packLoaded, &heapB, sizeof heapB, &o);
}
int sprLayoutPackLoad(uint32_t packId) { return sprLayoutPackLoadIn(packId, nullptr); }

// Member 2 of pack 0x00001234 gets id 0x02001234. The pack id's own top byte is dropped, so packs
// that differ only there share member ids, and the same member of both cannot be registered
// together.
uint32_t sprLayoutPackMemberId(uint32_t packId, int member) {
    return static_cast<uint32_t>(member) << 24 | (packId & 0xFFFFFFu);
}

LayoutPack* sprLayoutPackFind(uint32_t packId) {
    for (int16_t i = gPackHead; i >= 0; i = gPacks[i].next)
        if (gPacks[i].packId == packId) return &gPacks[i];
    return nullptr;
}

namespace {
// Works on a half-built pack too, because count covers just the members registered so far. It
// calls sprLayoutDefFree directly, as sprLayoutDefUnload leaves pack members alone.
void freeMembers(LayoutPack& p) {
    for (int i = 0; i < p.count; i++)
        if (p.defs[i] >= 0) sprLayoutDefFree(&gDefs[p.defs[i]]);
}
}  // namespace

LayoutPack* sprLayoutPackRegister(uint32_t packId, const uint8_t* file, uint32_t size, int heap) {
    if (!file || size < 8 || sprLayoutPackFind(packId)) return nullptr;
    const uint32_t n = readU32(file), table = readU32(file + 4);
    // Member ids keep the member number in the top byte.
    if (n > LAYOUT_PACK_MEMBERS || !inside(size, table, uint64_t{n} * 4)) return nullptr;
    LayoutPack* pack = nullptr;
    for (LayoutPack& p : gPacks)
        if (!p.used) {
            pack = &p;
            break;
        }
    if (!pack) return nullptr;
    *pack = LayoutPack{};
    pack->packId = packId;
    for (uint32_t i = 0; i < n; i++) {
        const uint32_t off = readU32(file + table + 4 * i);
        uint32_t bytes = 0;
        // An offset of 0 or past the end gives null data, which fails the whole pack below; no
        // member may be left out.
        void* data = off && off < size ? grUnpackBlockIn(file + off, size - off, heap, nullptr, 0, &bytes) : nullptr;
        const uint32_t id = sprLayoutPackMemberId(packId, static_cast<int>(i));
        LayoutDef* d = data ? sprLayoutDefRegister(id, static_cast<uint8_t*>(data), bytes) : nullptr;
        if (!d) {
            // Until registration succeeds the unpacked block belongs to this function, so it is
            // freed here; the members before it are freed through their definitions.
            memFreeIfSet(data);
            freeMembers(*pack);
            *pack = LayoutPack{};
            return nullptr;
        }
        d->packOwned = 1;
        pack->defs[i] = static_cast<int16_t>(d - gDefs);
        pack->count = static_cast<int32_t>(i + 1);
    }
    // The pack is marked used and linked last, so the failure path above has no list to repair.
    pack->used = 1;
    const int16_t self = static_cast<int16_t>(pack - gPacks);
    pack->next = -1;
    pack->prev = gPackTail;
    if (gPackTail >= 0) gPacks[gPackTail].next = self; else gPackHead = self;
    gPackTail = self;
    return pack;
}

void sprLayoutPackUnload(uint32_t packId) {
    LayoutPack* p = sprLayoutPackFind(packId);
    if (!p) return;
    if (p->prev >= 0) gPacks[p->prev].next = p->next; else gPackHead = p->next;
    if (p->next >= 0) gPacks[p->next].prev = p->prev; else gPackTail = p->prev;
    freeMembers(*p);
    *p = LayoutPack{};
}

int sprLayoutDefSequenceCount(const LayoutDef* def) { return count(def, LAYOUT_LIST_SEQS); }
int sprLayoutDefStateCount(const LayoutDef* def) { return count(def, LAYOUT_LIST_STATES); }
int sprLayoutDefTextureCount(const LayoutDef* def) { return count(def, LAYOUT_LIST_TEXTURES); }
int sprLayoutDefFontCount(const LayoutDef* def) { return count(def, LAYOUT_LIST_FONTS); }

// Points straight into the definition's file, so the record is valid only until that file is
// freed; the same goes for the other record and name lookups here.
const LayoutSeqRec* sprLayoutDefGetSequence(const LayoutDef* def, int n) {
    const uint32_t at = entry(def, LAYOUT_LIST_SEQS, n);
    return at ? reinterpret_cast<const LayoutSeqRec*>(def->file + at) : nullptr;
}

const LayoutStepRec* sprLayoutDefGetStep(const LayoutDef* def, int n, int k) {
    const LayoutSeqRec* q = sprLayoutDefGetSequence(def, n);
    if (!q || k < 0 || k >= q->stepCount) return nullptr;
    return reinterpret_cast<const LayoutStepRec*>(def->file + q->steps) + k;
}

const LayoutStateRec* sprLayoutDefGetState(const LayoutDef* def, int n) {
    const uint32_t at = entry(def, LAYOUT_LIST_STATES, n);
    return at ? reinterpret_cast<const LayoutStateRec*>(def->file + at) : nullptr;
}

const LayoutPartRec* sprLayoutDefGetPart(const LayoutDef* def, int state, int k) {
    const LayoutStateRec* s = sprLayoutDefGetState(def, state);
    if (!s || k < 0 || k >= s->partCount) return nullptr;
    // Parts are reached through a table of offsets, one word each, while texts and slots lie back
    // to back and are indexed directly.
    return reinterpret_cast<const LayoutPartRec*>(def->file + readU32(def->file + s->partTable + 4 * k));
}

const LayoutTextRec* sprLayoutDefGetText(const LayoutDef* def, int state, int k) {
    const LayoutStateRec* s = sprLayoutDefGetState(def, state);
    if (!s || k < 0 || k >= s->textCount) return nullptr;
    return reinterpret_cast<const LayoutTextRec*>(def->file + s->texts) + k;
}

const LayoutSlotRec* sprLayoutDefGetSlot(const LayoutDef* def, int state, int k) {
    const LayoutStateRec* s = sprLayoutDefGetState(def, state);
    if (!s || k < 0 || k >= s->slotCount) return nullptr;
    return reinterpret_cast<const LayoutSlotRec*>(def->file + s->slots) + k;
}

const char* sprLayoutDefTextureName(const LayoutDef* def, int n) {
    const uint32_t at = entry(def, LAYOUT_LIST_TEXTURES, n);
    return at ? reinterpret_cast<const char*>(def->file + at) : nullptr;
}

const char* sprLayoutDefFontName(const LayoutDef* def, int n) {
    const uint32_t at = entry(def, LAYOUT_LIST_FONTS, n);
    return at ? reinterpret_cast<const char*>(def->file + at) : nullptr;
}

void sprLayoutForget() {
    for (LayoutDef& d : gDefs) d = LayoutDef{};
    for (LayoutPack& p : gPacks) p = LayoutPack{};
    gDefHead = gDefTail = gPackHead = gPackTail = -1;
}

// Packs go first: each takes its members with it, and what is left in the definition list is
// single layouts. Both loops end because each pass removes the head.
void sprLayoutReset() {
    while (gPackHead >= 0) sprLayoutPackUnload(gPacks[gPackHead].packId);
    while (gDefHead >= 0) sprLayoutDefFree(&gDefs[gDefHead]);
}
