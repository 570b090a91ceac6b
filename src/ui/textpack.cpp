/*
 * Keeps loaded text packs in two fixed pools, one of packs and one of unpacked groups, both
 * threaded into lists by slot index. Registration unpacks and checks each group, then joins packs
 * that carry the same group number to one counted copy; dropping a pack gives its counts back, and
 * the last holder frees the block. Lookups run from text id to pack, to group, to entry, to a
 * pointer straight into that block, so a text lives only as long as its group is held. The
 * formatter and the language clamp at the end use none of this state.
 */
#include "ui/textpack.h"

#include <cstring>

#include "render/texture/unpack.h"
#include "runtime/memory.h"

namespace {
ResPack gPacks[RES_PACKS];
ResGroup gGroups[RES_GROUPS];
int16_t gPackHead = -1, gPackTail = -1;
int16_t gGroupHead = -1, gGroupTail = -1;

// Copied bytewise because offsets taken from a file need not be aligned; the value is read in the
// host's byte order.
uint32_t readU32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
uint16_t readU16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
uint16_t groupNumber(const ResGroup& g) { return readU16(g.data + 4); }
uint32_t entryCount(const ResGroup& g) { return readU32(g.data); }
ResEntry entryAt(const ResGroup& g, uint32_t i) {
    ResEntry e;
    std::memcpy(&e, g.data + RES_GROUP_HEADER_BYTES + i * sizeof(ResEntry), sizeof e);
    return e;
}

// A group file is checked whole: its entries fit, and every item's text lies
// inside it with its NUL, so lookups never read past the block.
bool groupValid(const uint8_t* data, uint32_t size) {
    if (size < RES_GROUP_HEADER_BYTES) return false;
    uint32_t n = readU32(data);
    // Computed in 64 bits: a count of 357913942 times 12 is 4294967304, which in 32 bits would
    // wrap to 8 and pass for a tiny table.
    if (static_cast<uint64_t>(n) * sizeof(ResEntry) + RES_GROUP_HEADER_BYTES > size) return false;
    for (uint32_t i = 0; i < n; i++) {
        uint32_t off = readU32(data + RES_GROUP_HEADER_BYTES + i * sizeof(ResEntry) + 8);
        if (off >= size || !std::memchr(data + off, 0, size - off)) return false;
    }
    return true;
}

// The slot must be held on entry. The links are mended before the slot is cleared, as clearing
// wipes prev and next.
void groupRelease(int16_t gi) {
    ResGroup& g = gGroups[gi];
    if (--g.refCount) return;
    if (g.prev >= 0) gGroups[g.prev].next = g.next; else gGroupHead = g.next;
    if (g.next >= 0) gGroups[g.next].prev = g.prev; else gGroupTail = g.prev;
    memFree(g.data);
    g = ResGroup{0, nullptr, 0, -1, -1};
}

// Shares a new group copy: an existing group of the number takes it (the copy
// is freed), else it gets a slot of its own. -1 when no slot is free.
int16_t groupShare(uint8_t* data, uint32_t size) {
    uint16_t number = readU16(data + 4);
    for (int16_t gi = gGroupHead; gi >= 0; gi = gGroups[gi].next) {
        ResGroup& g = gGroups[gi];
        if (groupNumber(g) != number) continue;
        // The number then gets a second slot. Packs refer to groups by slot, so each still finds
        // and releases its own.
        if (g.refCount == UINT8_MAX) break;  // a count that would wrap frees a held group later
        g.refCount++;
        memFree(data);
        return gi;
    }
    for (int16_t gi = 0; gi < RES_GROUPS; gi++) {
        ResGroup& g = gGroups[gi];
        if (g.refCount) continue;
        g = ResGroup{1, data, size, gGroupTail, -1};
        if (gGroupTail >= 0) gGroups[gGroupTail].next = gi; else gGroupHead = gi;
        gGroupTail = gi;
        return gi;
    }
    return -1;
}

const ResGroup* packGroup(const ResPack* pack, uint16_t number) {
    for (int i = 0; i < pack->groupCount; i++) {
        int16_t gi = pack->groups[i];
        if (gi >= 0 && groupNumber(gGroups[gi]) == number) return &gGroups[gi];
    }
    return nullptr;
}

void unlinkPack(ResPack& p) {
    if (p.prev >= 0) gPacks[p.prev].next = p.next; else gPackHead = p.next;
    if (p.next >= 0) gPacks[p.next].prev = p.prev; else gPackTail = p.prev;
}

// Also undoes a half-finished registration, where the pack is not yet in the list. A linked pack
// has to be unlinked first, because the final assignment erases its links along with the used
// mark.
void releaseGroups(ResPack& p) {
    for (int i = 0; i < p.groupCount; i++)
        if (p.groups[i] >= 0) groupRelease(p.groups[i]);
    p = ResPack{};
}
}  // namespace

ResPack* sprResPackRegistered(FileId id) {
    for (int16_t i = gPackHead; i >= 0; i = gPacks[i].next)
        if (gPacks[i].packId == id) return &gPacks[i];
    return nullptr;
}

ResPack* sprResPackRegister(FileId id, const void* file, uint32_t size, int heap) {
    const uint8_t* base = static_cast<const uint8_t*>(file);
    if (!base || size < 8 || sprResPackRegistered(id)) return nullptr;
    uint32_t count = readU32(base);
    uint32_t table = readU32(base + 4);
    if (count > RES_PACK_GROUPS) return nullptr;
    // The sum is 64-bit so that a table at 0xFFFFFFFC with 2 groups gives 0x100000004 and is
    // refused instead of wrapping to 4. A pack without groups skips the check and registers empty.
    if (count && static_cast<uint64_t>(table) + static_cast<uint64_t>(count) * 4 > size) return nullptr;
    ResPack* pack = nullptr;
    for (ResPack& p : gPacks)
        if (!p.used) {
            pack = &p;
            break;
        }
    if (!pack) return nullptr;
    *pack = ResPack{};
    pack->used = 1;
    pack->packId = id;
    pack->prev = pack->next = -1;
    for (uint32_t i = 0; i < count; i++) {
        uint32_t off = readU32(base + table + 4 * i);
        // Slot 0 is a real group, so the zeroed array must be overwritten with -1, and the count
        // raised, before anything can fail; the cleanup then releases just the groups taken so
        // far.
        pack->groups[i] = -1;
        pack->groupCount = static_cast<int32_t>(i + 1);
        if (off == 0) continue;  // an empty table entry holds no group
        uint32_t unpacked = 0;
        void* data = off < size ? grUnpackBlockIn(base + off, size - off, heap, nullptr, 0, &unpacked) : nullptr;
        if (!data || !groupValid(static_cast<uint8_t*>(data), unpacked)) {
            memFreeIfSet(data);
            releaseGroups(*pack);
            return nullptr;
        }
        int16_t gi = groupShare(static_cast<uint8_t*>(data), unpacked);
        if (gi < 0) {
            memFree(data);
            releaseGroups(*pack);
            return nullptr;
        }
        pack->groups[i] = gi;
    }
    // Linked only once every group is in place, so lookups never meet a partial pack.
    int16_t self = static_cast<int16_t>(pack - gPacks);
    pack->prev = gPackTail;
    if (gPackTail >= 0) gPacks[gPackTail].next = self; else gPackHead = self;
    gPackTail = self;
    return pack;
}

void sprResPackDrop(FileId id) {
    ResPack* p = sprResPackRegistered(id);
    if (!p) return;
    unlinkPack(*p);
    releaseGroups(*p);
}

void sprResPackOnLoad(FileDone* done) {
    int heap;
    std::memcpy(&heap, done->caller, sizeof heap);
    // If the pack was registered while this load was under way, registration refuses the second
    // one and the file is simply freed.
    if (done->data) sprResPackRegister(done->fileId, done->data, done->dataSize, heap);
    memFreeIfSet(done->data);
}

int sprResPackLoadIn(FileId id, const int heaps[2]) {
    if (sprResPackRegistered(id)) return 1;
    FileRequestOpts o{};
    o.readHeap = o.dataHeap = heaps[0];
    o.flags = FILE_RAW;  // the groups are unpacked one by one at registration
    return fileRequest(id, sprResPackOnLoad, &heaps[1], sizeof heaps[1], &o);
}

void sprResPackLoad(FileId id) {
    const int heaps[2] = {memGetCurrentHeap(), memGetCurrentHeap()};
    sprResPackLoadIn(id, heaps);
}

void sprResPackUnload(FileId id) { sprResPackDrop(id); }

ResPack* sprResPackFind(FileId id) { return sprResPackRegistered(id); }

// Picks the earliest registered pack that carries the group; the item itself may still be missing
// from it.
ResPack* sprResPackFindByTextId(TextId id) {
    for (int16_t i = gPackHead; i >= 0; i = gPacks[i].next)
        if (packGroup(&gPacks[i], textIdGroup(id))) return &gPacks[i];
    return nullptr;
}

const ResEntry* sprResPackFindEntry(const ResPack* pack, TextId id) {
    if (!pack) return nullptr;
    const ResGroup* g = packGroup(pack, textIdGroup(id));
    if (!g) return nullptr;
    uint32_t n = entryCount(*g);
    // A linear scan, so of duplicate items the first one is found.
    for (uint32_t i = 0; i < n; i++)
        if (entryAt(*g, i).item == textIdItem(id))
            return reinterpret_cast<const ResEntry*>(g->data + RES_GROUP_HEADER_BYTES + i * sizeof(ResEntry));
    return nullptr;
}

const char* sprResPackGetText(const ResPack* pack, TextId id) {
    const ResEntry* e = sprResPackFindEntry(pack, id);
    if (!e) return nullptr;
    const ResGroup* g = packGroup(pack, textIdGroup(id));
    ResEntry copy;
    std::memcpy(&copy, e, sizeof copy);
    return reinterpret_cast<const char*>(g->data + copy.dataOffset);
}

const char* sprTextGet(TextId id) { return sprResPackGetText(sprResPackFindByTextId(id), id); }

TextId sprTextAltId(TextId id) {
    const ResEntry* e = sprResPackFindEntry(sprResPackFindByTextId(id), id);
    if (!e) return 0;
    ResEntry copy;
    std::memcpy(&copy, e, sizeof copy);
    // Only the low half changes: 0x00030005 with alternative 9 becomes 0x00030009.
    return copy.altItem ? (id & 0xffff0000u) | copy.altItem : 0;
}

void sprResPackReset() {
    for (ResPack& p : gPacks)
        if (p.used) releaseGroups(p);
    for (ResGroup& g : gGroups) {
        if (g.refCount) memFree(g.data);
        g = ResGroup{0, nullptr, 0, -1, -1};
    }
    gPackHead = gPackTail = gGroupHead = gGroupTail = -1;
}

size_t sprTextFormat(char* out, size_t outSize, const char* format, const int32_t* ints, int nInts,
                     const char* const* strs, int nStrs) {
    if (!out || outSize == 0) return 0;
    size_t n = 0;
    auto put = [&](char c) {
        // One byte stays reserved for the terminator and the excess is dropped: -1234 into 5 bytes
        // gives "-123" and a length of 4.
        if (n + 1 < outSize) out[n++] = c;
    };
    int di = 0, si = 0;
    for (const char* p = format ? format : ""; *p; p++) {
        if (p[0] == '%' && p[1] == '%') {
            put('%');
            p++;
        } else if (p[0] == '%' && p[1] == 'd' && di < nInts && ints) {
            char digits[12];
            // Widened so that -2147483648 can be negated.
            int64_t v = ints[di++];
            bool neg = v < 0;
            if (neg) v = -v;
            int k = 0;
            // Digits come out lowest first and are emitted backwards; the do loop makes 0 print
            // one digit.
            do digits[k++] = static_cast<char>('0' + v % 10); while ((v /= 10) != 0);
            if (neg) put('-');
            while (k) put(digits[--k]);
            p++;
        } else if (p[0] == '%' && p[1] == 's' && si < nStrs && strs) {
            for (const char* s = strs[si++]; s && *s; s++) put(*s);
            p++;
        } else {
            put(*p);
        }
    }
    out[n] = 0;
    return n;
}

int sprLangRow(uint32_t language, int rows) {
    if (rows <= 0) return 0;
    // With 6 rows, language 2 gives row 2 and language 9 gives row 5.
    return language < static_cast<uint32_t>(rows) ? static_cast<int>(language) : rows - 1;
}
