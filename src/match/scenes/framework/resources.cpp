/*
 * Loads scene files into seven slots and turns a delivered block, in place, into tables of
 * pointers. A load releases the slot, records the file id and queues the request. The completion
 * drops a block whose id no longer matches, unpacks it where the slot variant asks for that, and
 * passes it on to be checked and bound to the slot. Slot 3 differs: its block stays packed until
 * it is swapped into slot 2. Entries, textures and models point into the block, so a release gives
 * back the textures first and the memory after them.
 */
#include "match/scenes/framework/resources.h"

#include <cstring>

#include "match/camera/scenecam.h"
#include "runtime/memory.h"
#include "runtime/texture.h"

SceneResourceSlot SceneResourceSlots[SCENE_RES_SLOTS];

namespace {

constexpr int kUnpackHeap = 11;
constexpr int kPackedHeap = 1;
constexpr int kUnpackBuffers = 3;
constexpr uint32_t kEntryHead = 8;  // two words before an entry's data part

uint8_t gVariant;
// Carving goes downward, so among the buffers in use a higher index lies at a lower address.
uintptr_t gUnpackStart[kUnpackBuffers];  // 0 free
const FileId* gSceneFiles;
uint32_t gSceneFileCount;

uint32_t word(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

constexpr int kCameraClipSlot = 4, kCameraPathSlot = 5;

bool validSlot(int slot) { return slot >= 0 && slot < SCENE_RES_SLOTS; }
uint32_t tableSize(int slot) { return slot <= 1 ? SCENE_RES_SET_ENTRIES : SCENE_RES_ENTRIES; }

// An offset to n bytes that lie inside the block, on a word boundary.
bool fits(uint32_t off, uint64_t n, uint32_t size) { return off % 4 == 0 && uint64_t(off) + n <= size; }

// A carved buffer is not a heap allocation of its own, so it goes back by its entry number instead
// of through memFree.
void freeBlock(SceneResourceSlot& s) {
    if (!s.data) return;
    if (s.unpackEntry >= 0) scrUnpackBufferFree(s.unpackEntry);
    else memFree(s.data);
}

void completion(FileDone* done) {
    int slot;
    std::memcpy(&slot, done->caller, sizeof slot);
    // The slot may have been released or loaded again while the file was on its way. If file A and
    // then file B were requested for slot 5, A's block finds B's id here and is freed.
    if (!validSlot(slot) || SceneResourceSlots[slot].fileId != done->fileId) {
        if (done->data) memFree(done->data);
        return;
    }
    if (done->error != FILE_OK || !done->data) return;  // nothing delivered
    auto* block = static_cast<uint8_t*>(done->data);
    if (slot == 3) {  // kept packed until swapped in
        SceneResourceSlots[3].data = block;
        SceneResourceSlots[3].size = done->dataSize;
        return;
    }
    // Slot 4 is requested without FILE_RAW even in the packed variant, so its block must not go
    // through the unpacker.
    if (gVariant == SCENE_VARIANT_PACKED && slot != 4) {
        void* out = nullptr;
        uint32_t outSize = 0;
        if (fileUnpackBlock(block, done->dataSize, kPackedHeap, &out, &outSize) != FILE_OK || !out) {
            memFree(block);
            return;
        }
        memFree(block);
        int entry = -1;
        // The unpacked data sits in heap 1 until a buffer is carved. With no room for one it stays
        // there, and entry -1 later sends it to memFree.
        auto* buf = static_cast<uint8_t*>(scrUnpackBufferCarve(outSize, &entry));
        if (buf) {
            std::memcpy(buf, out, outSize);
            memFree(out);
            out = buf;
        }
        SceneResourceSlots[slot].unpackEntry = int8_t(entry);
        if (!scrSlotProcess(slot, static_cast<uint8_t*>(out), outSize)) {
            if (entry >= 0) scrUnpackBufferFree(entry);
            else memFree(out);
            SceneResourceSlots[slot].unpackEntry = -1;
        }
        return;
    }
    // A refused block still belongs to this function; an accepted one belongs to the slot.
    if (!scrSlotProcess(slot, block, done->dataSize)) memFree(block);
}

}  // namespace

// Sizes are worked out in 64 bits: a count of 0x40000001 times 4 would wrap to 4 in 32 bits and
// pass the check. With 3 entries and the table at offset 16, the block must hold at least 28
// bytes.
int scrSceneBlockParse(const uint8_t* block, uint32_t size, uint32_t maxEntries, SceneBlockView* out) {
    std::memset(out, 0, sizeof *out);
    if (!block || size < sizeof(SceneBlockHead)) return 0;
    SceneBlockHead h;
    std::memcpy(&h, block, sizeof h);
    // The tables must lie in the block at their full stated counts.
    if (!fits(h.entryTable, uint64_t(h.entryCount) * 4, size) || !fits(h.textureTable, uint64_t(h.textureCount) * 4, size))
        return 0;
    SceneBlockView v{};
    v.entryCount = h.entryCount < maxEntries ? h.entryCount : maxEntries;
    if (v.entryCount > SCENE_RES_ENTRIES) v.entryCount = SCENE_RES_ENTRIES;
    // The loop covers the full stated count, so a bad offset past the clamp still refuses the
    // block. Offset 0 is an empty entry here, but the texture loop refuses it.
    for (uint32_t i = 0; i < h.entryCount; i++) {
        const uint32_t off = word(block + h.entryTable + 4 * i);
        if (off && !fits(off, kEntryHead, size)) return 0;
        if (i < v.entryCount) v.entry[i] = off;
    }
    v.textureCount = h.textureCount < SCENE_RES_TEXTURES ? h.textureCount : SCENE_RES_TEXTURES;
    for (uint32_t i = 0; i < h.textureCount; i++) {
        const uint32_t off = word(block + h.textureTable + 4 * i);
        if (!off || !fits(off, TEX_HDR_MIN_SIZE, size)) return 0;
        if (i < v.textureCount) v.texture[i] = off;
    }
    *out = v;
    return 1;
}

void scrSetSlotVariant(uint8_t variant) { gVariant = variant; }
uint8_t scrGetSlotVariant() { return gVariant; }

// Ownership passes to the slot only on a result of 1; on 0 the caller must free the block. The
// slot should have been released first, as table places the new block doesn't fill keep their old
// contents.
int scrSlotProcess(int slot, uint8_t* block, uint32_t size) {
    if (!validSlot(slot)) return 0;
    // The camera reads its clips from slot 4's entries and its paths from
    // slot 5's, in place.
    if (slot == kCameraClipSlot) camSetEntryTable(0, SceneResourceSlots[slot].entries, SCENE_RES_ENTRIES);
    if (slot == kCameraPathSlot) camSetEntryTable(1, SceneResourceSlots[slot].entries, SCENE_RES_ENTRIES);
    SceneBlockView v;
    if (!scrSceneBlockParse(block, size, tableSize(slot), &v)) return 0;
    SceneResourceSlot& s = SceneResourceSlots[slot];
    // Slots 4 to 6: the first entry's second word is an offset as well.
    if (slot >= 4 && v.entry[0]) {
        // The parse made sure of eight bytes at the entry, so its second word can be read.
        const uint32_t inner = word(block + v.entry[0] + 4);
        if (inner && !fits(inner, 4, size)) return 0;
    }
    // Nothing below refuses the block, so the slot can take it over here.
    s.data = block;
    s.size = size;
    if (slot == kCameraClipSlot) camSetEntryBlock(0, block, size);
    if (slot == kCameraPathSlot) camSetEntryBlock(1, block, size);
    if (slot <= 1) {
        std::memset(s.models, 0, sizeof s.models);
        // The first entry holds the model list: a count, then model offsets.
        const uint32_t list = v.entry[0];
        uint32_t n = list ? word(block + list) : 0;
        // The check comes before the clamp: a count that runs past the block empties the whole
        // list instead of cutting it short. Three models need 16 bytes, the count and three
        // offsets.
        if (list && !fits(list, 4 + uint64_t(n) * 4, size)) n = 0;
        if (n > SCENE_RES_SET_ENTRIES) n = SCENE_RES_SET_ENTRIES;
        for (uint32_t i = 0; i < n; i++) {
            const uint32_t off = word(block + list + 4 + 4 * i);
            s.entries[i] = off && fits(off, kEntryHead, size) ? block + off : nullptr;
            if (!s.entries[i]) continue;
            // A model entry whose file does not check out stays without one.
            const uint32_t len = word(block + off);
            if (fits(off + kEntryHead, len, size) && mdlFileChecks(block + off + kEntryHead, len))
                s.models[i] = MdlFile{block + off + kEntryHead, len};
        }
        // TexAdd gets a header inside the block, which is why the slot keeps the pointer for
        // TexRelease.
        for (uint32_t t = 0; t < v.textureCount; t++) {
            void* header = block + v.texture[t];
            s.textures[t] = header;
            s.textureIds[t] = word(block + v.texture[t] + TEX_HDR_NUMBER);
            TexAdd(header);
        }
    } else {
        for (uint32_t i = 0; i < v.entryCount; i++) s.entries[i] = v.entry[i] ? block + v.entry[i] : nullptr;
    }
    return 1;
}

// Also works on an empty slot. Clearing the file id makes the completion drop a block that is
// still on its way.
void scrSlotRelease(int slot) {
    if (!validSlot(slot)) return;
    SceneResourceSlot& s = SceneResourceSlots[slot];
    for (int t = 0; t < SCENE_RES_TEXTURES; t++) {
        if (s.textures[t]) TexRelease(s.textures[t]);
        s.textures[t] = nullptr;
        s.textureIds[t] = 0;
    }
    std::memset(s.entries, 0, sizeof s.entries);
    std::memset(s.models, 0, sizeof s.models);
    freeBlock(s);
    s.data = nullptr;
    s.size = 0;
    s.fileId = 0;
    s.unpackEntry = -1;
}

void scrSlotReleaseInHeap(int heap) {
    for (int slot = 0; slot < SCENE_RES_SLOTS; slot++) {
        const SceneResourceSlot& s = SceneResourceSlots[slot];
        // A slot still waiting for its file has no data and is passed over, so its load goes on.
        if (s.data && memFindHeap(s.data) == heap) scrSlotRelease(slot);
    }
}

void scrSlotReleaseTextureSets() {
    scrSlotRelease(0);
    scrSlotRelease(1);
}

void scrSlotReleaseAnimSets() {
    scrSlotRelease(2);
    scrSlotRelease(3);
}

void scrSlotLoad(FileId id, int slot) {
    if (!validSlot(slot)) return;
    scrSlotRelease(slot);
    // The id must be in place before the request, because the completion compares against it.
    SceneResourceSlots[slot].fileId = id;
    FileRequestOpts opts{};
    // With the packed variant, slot 5 is read raw into heap 1, while slot 4 goes to heap 1 without
    // the raw flag. With variant 2, slot 0 goes straight to heap 2. Slot 3 is raw in heap 1 under
    // every variant.
    const bool packed = slot == 3 || (gVariant == SCENE_VARIANT_PACKED && slot != 4);
    opts.flags = packed ? uint32_t(FILE_RAW) : 0u;
    opts.dataHeap = slot == 4 || packed ? kPackedHeap : int32_t(gVariant);
    opts.readHeap = opts.dataHeap;
    fileRequest(id, completion, &slot, sizeof slot, &opts);
}

// Does nothing until slot 3's block has arrived. After that slot 3 ends up empty even if unpacking
// or processing fails, and slot 2 is then empty too.
void scrSlotSwapInPacked() {
    SceneResourceSlot& packed = SceneResourceSlots[3];
    if (!packed.data) return;
    scrSlotRelease(2);
    void* out = nullptr;
    uint32_t outSize = 0;
    // The unpacker checks the stored size against the block and the claimed
    // size against what the stream can give.
    const FileId id = packed.fileId;
    if (fileUnpackBlock(packed.data, packed.size, gVariant, &out, &outSize) == FILE_OK && out) {
        SceneResourceSlots[2].fileId = id;
        if (!scrSlotProcess(2, static_cast<uint8_t*>(out), outSize)) {
            memFree(out);
            SceneResourceSlots[2].fileId = 0;
        }
    }
    scrSlotRelease(3);
}

// The whole record moves, file id and unpack entry included, so each block is still freed the
// right way from its new slot.
void scrSlotExchange(int a, int b) {
    if (!validSlot(a) || !validSlot(b)) return;
    const SceneResourceSlot t = SceneResourceSlots[a];
    SceneResourceSlots[a] = SceneResourceSlots[b];
    SceneResourceSlots[b] = t;
}

// Ready means only that the file is no longer queued; a failed or refused load is ready with null
// data. An invalid slot also counts as ready.
int scrSlotReady(int slot) { return validSlot(slot) ? fileIdNotQueued(SceneResourceSlots[slot].fileId) : 1; }

const MdlFile* scrSlotModelFile(int slot, int index) {
    if (slot < 0 || slot > 1 || index < 0 || index >= SCENE_RES_SET_ENTRIES) return nullptr;
    const MdlFile& f = SceneResourceSlots[slot].models[index];
    return f.data ? &f : nullptr;
}

// Slot 0's entries are filled from the model list, not from the block's own entry table, so this
// is the first listed model.
void* scrSlot0FirstEntry() {
    void* e = SceneResourceSlots[0].entries[0];
    return e ? static_cast<uint8_t*>(e) + kEntryHead : nullptr;
}

void* scrSlot0ThirdEntry() {
    void* e = SceneResourceSlots[0].entries[2];
    return e ? static_cast<uint8_t*>(e) + kEntryHead : nullptr;
}

// For an area ending at 0x2000, a size of 100 rounds up to 112 and starts at 0x1F90; a further 16
// bytes then start at 0x1F80 as entry 1.
void* scrUnpackBufferCarve(uint32_t size, int* entry) {
    *entry = -1;
    // The heap's own area: an open heap marks it in use, so read it directly.
    const uintptr_t base = memAreas[kUnpackHeap].base;
    const uint64_t areaSize = memAreas[kUnpackHeap].size;
    if (!memIsHeapOpen(kUnpackHeap) || !base || !areaSize) return nullptr;
    int highest = -1;
    for (int i = 0; i < kUnpackBuffers; i++)
        if (gUnpackStart[i]) highest = i;
    // Gaps are not reused: with 0 and 1 in use and 0 freed, the next buffer is 2, below 1. Carving
    // starts from the top again once all three are free.
    const int next = highest + 1;
    if (next >= kUnpackBuffers) return nullptr;
    const uint64_t top = highest < 0 ? uint64_t(base) + areaSize : uint64_t(gUnpackStart[highest]);
    // Carved downward on 16-byte boundaries, never below the area's base.
    const uint64_t rounded = (uint64_t(size) + 15) / 16 * 16;
    // A size of 0 is refused here, and comparing with the room left keeps the subtraction below
    // from wrapping.
    if (rounded == 0 || top < base || rounded > top - base) return nullptr;
    const uint64_t start = (top - rounded) & ~uint64_t(15);
    if (start < base) return nullptr;
    gUnpackStart[next] = uintptr_t(start);
    *entry = next;
    return reinterpret_cast<void*>(uintptr_t(start));
}

void scrUnpackBufferFree(int entry) {
    if (entry >= 0 && entry < kUnpackBuffers) gUnpackStart[entry] = 0;
}

// Forgets the slots without freeing blocks or releasing textures, so whatever still needs that
// must be released beforehand. The entry is set to -1 because 0 would name the first buffer.
void scrUnpackBuffersReset() {
    for (uintptr_t& s : gUnpackStart) s = 0;
    for (SceneResourceSlot& s : SceneResourceSlots) {
        s = SceneResourceSlot{};
        s.unpackEntry = -1;
    }
}

// Only the pointer is kept, so the table must outlive its use here.
void scrSetSceneFileTable(const FileId* table, uint32_t count) {
    gSceneFiles = table;
    gSceneFileCount = table ? count : 0;
}

FileId scrSceneFile(uint32_t number) { return number < gSceneFileCount ? gSceneFiles[number] : 0; }

// Number 38 with selector value 1 loads file 39. If the table has no file for the number, the slot
// keeps what it holds.
void scrSlotLoadSceneFile(uint32_t number, int slot, uint32_t selectorValue) {
    // Scene files with a per-mode variant; the raised number must stay in the table.
    if (number == 38 || number == 62 || number == 89) number += selectorValue;
    const FileId id = scrSceneFile(number);
    if (id) scrSlotLoad(id, slot);
}

void scrLoadSceneResource(uint32_t number) {
    if (const FileId id = scrSceneFile(number)) scrSlotLoad(id, 5);
}
