/*
 * Keeps picture atlas files in slots and gives out their packed pictures, palettes and texture
 * ids. sprAtlasInit names the slots' files, sprAtlasLoad requests one, and onLoad hands the data
 * to sprAtlasStore, which takes it only if sprAtlasCheck accepts it. The lookups then follow the
 * file's offsets without checking them again, so data must enter a slot through that check. A slot
 * owns its block, and pointers into it end when it is freed, replaced or moved. Texture ids are
 * computed from the slot and the table bases alone, so they need no loaded file.
 */
#include "ui/atlas.h"

#include <cmath>
#include <cstring>

#include "render/texture/unpack.h"
#include "runtime/memory.h"

const AtlasFile sprAtlasShipped[3] = {{0, nullptr}, {0x101D0, "flag_2020"}, {0x101D2, "flag_4040"}};

namespace {
// The counts the shipped atlases hold: nation emblems, club shields, composites.
constexpr uint32_t kShippedCounts[3] = {111, 173, 12};
constexpr uintptr_t kMoveAlign = 16;

PictureAtlas gSlots[SPR_ATLAS_SLOTS];
int gCount;
// Running sums of the table counts: 111, 111 + 173 = 284, 284 + 12 = 296. The fourth is where the
// ids of table 3 begin, after the three counted tables.
uint32_t gBases[4] = {0, 111, 284, 296};

// Put together byte by byte, low byte first, so the offset needs no alignment.
uint16_t rd16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t rd32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

AtlasHeader header(const uint8_t* f) {
    return AtlasHeader{rd32(f), f[4], f[5], f[6], f[7], rd32(f + 8)};
}
// Reads without bounds: the table records must already be known to lie within the file.
AtlasTableRec tableRec(const uint8_t* f, int table) {
    const uint8_t* t = f + rd32(f + 8) + SPR_ATLAS_TABLE_BYTES * uint32_t(table);
    return AtlasTableRec{rd16(t), rd16(t + 2), rd32(t + 4), rd32(t + 8)};
}
// Compares with what is left after at instead of adding, so large offsets cannot wrap: at 90 of
// 100 bytes, 20 do not fit in the remaining 10.
bool inside(uint64_t at, uint64_t bytes, size_t size) { return at <= size && bytes <= size - at; }

// Rounds half away from zero: 21 / 64 = 0.328125 becomes 0.32813.
float fiveDecimals(float v) { return std::round(v * 100000.0f) / 100000.0f; }

PictureAtlas* loaded(int slot) {
    return slot >= 0 && slot < gCount && gSlots[slot].data ? &gSlots[slot] : nullptr;
}

struct LoadRequest {
    int slot;
};
// The data belongs to this callback until the slot takes it; a refused file is freed here. A
// failed read leaves the slot as it was.
void onLoad(FileDone* done) {
    LoadRequest rq;
    std::memcpy(&rq, done->caller, sizeof rq);
    if (!done->data) return;
    if (!sprAtlasStore(rq.slot, static_cast<uint8_t*>(done->data), done->dataSize)) memFree(done->data);
}
}  // namespace

bool sprAtlasCheck(const void* file, size_t size) {
    const auto* f = static_cast<const uint8_t*>(file);
    if (!f || size < SPR_ATLAS_HEADER_BYTES) return false;
    const AtlasHeader h = header(f);
    if (!h.texWidth || !h.texHeight || !h.cellWidth || !h.cellHeight) return false;
    if (h.cellWidth > h.texWidth || h.cellHeight > h.texHeight) return false;
    // A picture fills at most its 8-bit texture.
    if (h.pictureBytes == 0 || h.pictureBytes > uint32_t(h.texWidth) * h.texHeight) return false;
    // Has to come before the loop, because tableRec reads these records.
    if (!inside(h.tables, uint64_t(SPR_ATLAS_TABLE_BYTES) * SPR_ATLAS_TABLES, size)) return false;
    for (int t = 0; t < SPR_ATLAS_TABLES; t++) {
        const AtlasTableRec r = tableRec(f, t);
        if (!inside(r.palette, SPR_ATLAS_PALETTE_BYTES, size)) return false;
        if (!inside(r.entries, uint64_t(SPR_ATLAS_ENTRY_BYTES) * r.count, size)) return false;
        for (uint32_t i = 0; i < r.count; i++) {
            const uint8_t* e = f + r.entries + SPR_ATLAS_ENTRY_BYTES * i;
            // Equal codes fail as well, so a code has one entry at most.
            if (i > 0 && rd16(e) <= rd16(e - SPR_ATLAS_ENTRY_BYTES)) return false;  // the search needs ascending codes
            if (!inside(rd32(e + 4), rd16(e + 2), size)) return false;
        }
    }
    return true;
}

// Old files are freed before sprAtlasReset, which clears the pointers. With the shipped list, slot
// 0 has no file and no ids, slot 1 starts at SPR_PICTURE_FIRST_ID and slot 2 one
// SPR_PICTURE_IDS_PER_SLOT later. A null list or a count of 0 leaves no slots.
void sprAtlasInit(int count, const AtlasFile* files) {
    for (PictureAtlas& a : gSlots)
        if (a.data) memFree(a.data);
    sprAtlasReset();
    if (!files || count <= 0) return;
    gCount = count > SPR_ATLAS_SLOTS ? SPR_ATLAS_SLOTS : count;
    uint32_t m = 0;
    for (int i = 0; i < gCount; i++) {
        gSlots[i].fileId = files[i].fileId;
        gSlots[i].name = files[i].name;
        // Only slots with files take an id range, in slot order.
        if (files[i].fileId) gSlots[i].firstId = SPR_PICTURE_FIRST_ID + SPR_PICTURE_IDS_PER_SLOT * m++;
    }
    sprAtlasSetTableCounts(kShippedCounts);
}
int sprAtlasCount() { return gCount; }

// 1 means loaded or requested, not ready; sprAtlasIsLoaded tells when the file has arrived. Both
// heaps of the request are heaps[0], or the current heap when none are given.
int sprAtlasLoadIn(int slot, const int heaps[2]) {
    if (slot < 0 || slot >= gCount || !gSlots[slot].fileId) return 0;
    if (gSlots[slot].data) return 1;
    const LoadRequest rq{slot};
    FileRequestOpts o{};
    o.flags = FILE_RAW;  // atlas files lie in the archive as they are, not as stored blocks
    if (heaps) o.readHeap = o.dataHeap = heaps[0];
    else o.readHeap = o.dataHeap = memGetCurrentHeap();
    return fileRequest(gSlots[slot].fileId, onLoad, &rq, sizeof rq, &o) ? 1 : 0;
}
int sprAtlasLoad(int slot) { return sprAtlasLoadIn(slot, nullptr); }

// Takes ownership of data only when it returns 1; on 0 the caller still has to free it and the
// slot keeps its old file. The data must not be the block the slot already holds, which is freed
// first.
int sprAtlasStore(int slot, uint8_t* data, uint32_t size) {
    if (slot < 0 || slot >= gCount || !sprAtlasCheck(data, size)) return 0;
    PictureAtlas& a = gSlots[slot];
    if (a.data) memFree(a.data);
    a.data = data;
    a.size = size;
    std::memcpy(a.header, data + 4, 4);
    const AtlasHeader h = header(data);
    a.cellUv[0] = a.cellUv[1] = 0.0f;
    a.cellUv[2] = fiveDecimals(float(h.cellWidth) / float(h.texWidth));
    a.cellUv[3] = fiveDecimals(float(h.cellHeight) / float(h.texHeight));
    a.cellRect[0] = a.cellRect[1] = 0;
    a.cellRect[2] = h.cellWidth;
    a.cellRect[3] = h.cellHeight;
    return 1;
}

// The file id and the id range stay, so the slot can be loaded again under the same texture ids.
void sprAtlasFree(int slot) {
    if (PictureAtlas* a = loaded(slot)) {
        memFree(a->data);
        a->data = nullptr;
        a->size = 0;
    }
}
int sprAtlasIsLoaded(int slot) { return loaded(slot) ? 1 : 0; }
PictureAtlas* sprAtlasGetSlot(int slot) { return loaded(slot); }
const uint8_t* sprAtlasData(int slot) { return loaded(slot) ? gSlots[slot].data : nullptr; }
uint32_t sprAtlasSize(int slot) { return loaded(slot) ? gSlots[slot].size : 0; }

// Binary search by code. Among codes 2, 5, 9, a search for 7 tries 5, then 9, and ends with the
// entry of 2, so a non-null result does not prove the code exists. Null means no loaded file, a
// bad table or an empty one.
const AtlasPictureEntry* sprAtlasFindPicture(int slot, uint32_t code, int table) {
    const PictureAtlas* a = loaded(slot);
    if (!a || table < 0 || table >= SPR_ATLAS_TABLES) return nullptr;
    const AtlasTableRec r = tableRec(a->data, table);
    if (r.count == 0) return nullptr;
    const auto* entries = reinterpret_cast<const AtlasPictureEntry*>(a->data + r.entries);
    int lo = 0, hi = int(r.count) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const uint16_t c = rd16(a->data + r.entries + SPR_ATLAS_ENTRY_BYTES * uint32_t(mid));
        if (c == code) return &entries[mid];
        if (c < code) lo = mid + 1;
        else hi = mid - 1;
    }
    return &entries[0];  // an absent code shows the table's first picture
}

const uint8_t* sprAtlasPalette(int slot, int table) {
    const PictureAtlas* a = loaded(slot);
    if (!a || table < 0 || table >= SPR_ATLAS_TABLES) return nullptr;
    return a->data + tableRec(a->data, table).palette;
}

// Moves the file to a 16-byte aligned place, which may overlap the old one. The old block is not
// freed here, and the slot will later pass the new address to memFree.
int sprAtlasMove(int slot, uint8_t* to) {
    PictureAtlas* a = loaded(slot);
    if (!a || !to || (reinterpret_cast<uintptr_t>(to) % kMoveAlign) != 0) return 0;
    const uintptr_t from = reinterpret_cast<uintptr_t>(a->data), dest = reinterpret_cast<uintptr_t>(to);
    if ((from > dest ? from - dest : dest - from) < kMoveAlign) return 0;
    // Offsets stay offsets: the file moves as it is.
    std::memmove(to, a->data, a->size);
    a->data = to;
    return 1;
}

int sprPictureRender(int slot, const AtlasPictureEntry* entry, uint8_t* out, size_t room) {
    const PictureAtlas* a = loaded(slot);
    if (!a || !entry || !out) return 0;
    const auto* e = reinterpret_cast<const uint8_t*>(entry);
    // The offset and size below come from the entry, so it must lie in the block this slot holds
    // now; a pointer kept from before a move is refused unless it still falls inside.
    if (e < a->data || e + SPR_ATLAS_ENTRY_BYTES > a->data + a->size) return 0;  // not an entry of this atlas
    const uint32_t want = header(a->data).pictureBytes;
    if (room < want) return 0;
    uint32_t length[2] = {want, 0};
    std::memset(out, 0, want);
    // length[0] goes in as the expected size and must come back unchanged; a failed or short
    // unpacking leaves a zeroed picture, not a partial one.
    if (!grInflate(a->data + rd32(e + 4), out, rd16(e + 2), 0, length) || length[0] != want) {
        std::memset(out, 0, want);
        return 0;
    }
    return 1;
}

void sprPictureSetTableBases(const uint32_t counts[3]) {
    if (!counts) return;
    gBases[0] = 0;
    gBases[1] = counts[0];
    gBases[2] = counts[0] + counts[1];
    gBases[3] = counts[0] + counts[1] + counts[2];
}
void sprAtlasSetTableCounts(const uint32_t counts[3]) { sprPictureSetTableBases(counts); }
uint32_t sprPictureTableBase(int table) { return table >= 0 && table < 4 ? gBases[table] : 0; }

// With the shipped counts, table 1 code 5 is the slot's first id + 116, while table 0 code 111
// reaches the next base and gives 0, the value for no picture. The last table ends with the slot's
// id range, which keeps it out of the next slot's.
uint32_t sprPictureTextureId(int slot, uint32_t code, int table) {
    if (slot < 0 || slot >= gCount || !gSlots[slot].firstId || table < 0 || table > 3) return 0;
    // A code past its table would name the next table's picture.
    const uint32_t end = table < 3 ? gBases[table + 1] : SPR_PICTURE_IDS_PER_SLOT;
    if (gBases[table] + code >= end) return 0;
    return gSlots[slot].firstId + gBases[table] + code;
}
uint32_t sprPictureTextureIdWrap(int slot, uint32_t code, int table) { return sprPictureTextureId(slot, code, table); }
uint32_t sprPictureTextureIdT0(int slot, uint32_t code) { return sprPictureTextureId(slot, code, 0); }

// Clears the slots without freeing their data, so loaded files have to be freed before; the bases
// return to the shipped counts.
void sprAtlasReset() {
    for (PictureAtlas& a : gSlots) a = PictureAtlas{};
    gCount = 0;
    const uint32_t shipped[3] = {kShippedCounts[0], kShippedCounts[1], kShippedCounts[2]};
    sprPictureSetTableBases(shipped);
}
