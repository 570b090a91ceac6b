#include "runtime/resslot.h"

#include <cstring>

#include "runtime/mathlib.h"
#include "runtime/memory.h"
#include "runtime/motion.h"

namespace {

struct SlotRow {
    uint32_t kind;
    FileId fileId;
    int area;
    uint32_t firstMotion;
};
// Slots 4 to 6 take their file ids from their callers.
const SlotRow kSlotRows[RES_SLOTS] = {
    {0, 0x1030a, 6, 0},    {1, 0x10309, 7, 541},  {2, 0x10307, 9, 1007},
    {3, 0x10306, 10, 1208}, {4, 0, 8, 1482},       {5, 0, 11, 1434},
    {5, 0, RES_AREA_END, 1434}, {6, 0x1030b, RES_NO_AREA, 1506}, {6, 0x1030c, RES_NO_AREA, 1434},
};
constexpr int kStageArea = 11;
constexpr uint32_t kFileHead = 32;  // header before the payload of a motion file

ResLoadHook loadHook;
// The block each slot's load is going into, and its room in bytes.
void* loadingInto[RES_SLOTS];
uint32_t loadingRoom[RES_SLOTS];
// Payload bytes of each slot's data: the bank's entries point into them.
uint32_t heldSize[RES_SLOTS];

bool validSlot(int slot) { return slot >= 0 && slot < RES_SLOTS; }

void* areaBase(int area) {
    uint32_t base = memGetAreaBase(area);
    return base ? reinterpret_cast<void*>(uintptr_t(base)) : nullptr;
}

// Frees a block unless it lies inside a plain memory area.
void freeBlock(void* p) {
    if (p) memFreeInArea(p);
}

void completed(FileDone* done) {
    int slot;
    std::memcpy(&slot, done->caller, sizeof slot);
    if (!validSlot(slot)) return;
    void* block = loadingInto[slot];
    uint32_t room = loadingRoom[slot];
    loadingInto[slot] = nullptr;
    if (done->error != FILE_OK || !done->data) {
        if (block != areaBase(kSlotRows[slot].area)) freeBlock(block);
        return;
    }
    auto* bytes = static_cast<uint8_t*>(done->data);
    uint32_t size = done->dataSize < room ? done->dataSize : room;
    uint32_t payload = 0;
    if (size >= kFileHead) std::memcpy(&payload, bytes + 4, 4);
    // A payload that does not fit the file read is refused.
    if (size < kFileHead || payload > size - kFileHead || !sysRelocateOffsets(bytes + kFileHead, payload)) {
        freeBlock(done->data);
        return;
    }
    if (slot == 6) {  // staged: resCommitPending moves it down
        resSlots[slot].data = bytes;
        heldSize[slot] = 0;  // nothing of it is in the bank
        return;
    }
    std::memmove(bytes, bytes + kFileHead, payload);
    sysMotionBankEnter(bytes, payload, resSlots[slot].firstMotion);
    resSlots[slot].data = bytes;
    heldSize[slot] = payload;
    if (loadHook) loadHook(resSlots[slot].kind);
}

}  // namespace

ResSlot resSlots[RES_SLOTS];

void resSlotsReset() {
    for (int i = 0; i < RES_SLOTS; i++) {
        resSlots[i] = ResSlot{kSlotRows[i].kind, kSlotRows[i].fileId, nullptr, kSlotRows[i].firstMotion};
        loadingInto[i] = nullptr;
        loadingRoom[i] = 0;
        heldSize[i] = 0;
    }
    loadHook = nullptr;
}

namespace {
struct ResSlotStart {
    ResSlotStart() { resSlotsReset(); }
} resSlotStart;
}  // namespace

void resSetLoadHook(ResLoadHook hook) { loadHook = hook; }

void resSetFileId(int slot, FileId id) {
    if (validSlot(slot)) resSlots[slot].fileId = id;
}

FileId resGetLoadedFileId(int slot) { return validSlot(slot) && resSlots[slot].data ? resSlots[slot].fileId : 0; }

int resIsLoaded(int slot) { return validSlot(slot) && resSlots[slot].data != nullptr; }

void resRelease(int slot) {
    if (!validSlot(slot)) return;
    // The bank lets go of the motions first: the block is reused or freed.
    if (resSlots[slot].data) sysMotionBankForget(resSlots[slot].data, heldSize[slot]);
    heldSize[slot] = 0;
    freeBlock(resSlots[slot].data);
    resSlots[slot].data = nullptr;
}

int resIsNotQueued(int slot) { return !validSlot(slot) || fileIdNotQueued(resSlots[slot].fileId); }

int resEnsureLoaded(int slot, FileId want) {
    if (want == 0 || resGetLoadedFileId(slot) == want) return 1;
    if (resIsNotQueued(slot)) {
        resSetFileId(slot, want);
        resLoad(slot);
    }
    return 0;
}

void resCancel(int slot) {
    if (validSlot(slot) && resSlots[slot].fileId) fileCancel(resSlots[slot].fileId);
}

int resLoad(int slot) {
    if (!validSlot(slot)) return 0;
    ResSlot& s = resSlots[slot];
    if (s.data) {
        if (slot <= 3) return 1;  // loaded once for the whole run
        resRelease(slot);
    }
    if (!s.fileId) return 0;
    uint32_t size = fileGetSize(s.fileId);
    if (size == 0) return 0;
    FileRequestOpts o{};
    o.flags = FILE_RAW;
    int area = kSlotRows[slot].area;
    if (area == RES_AREA_END) area = kStageArea;
    uint8_t* base = area >= 0 ? static_cast<uint8_t*>(areaBase(area)) : nullptr;
    if (base) {
        uint32_t room = memGetAreaSize(area);
        if (size > room) return 0;  // the file would run past its area
        o.dataBuf = kSlotRows[slot].area == RES_AREA_END ? base + (room - size) : base;
        loadingRoom[slot] = size;
    } else {
        loadingRoom[slot] = 0xffffffffu;  // a fresh block of the file's size
    }
    loadingInto[slot] = o.dataBuf;
    if (!fileRequest(s.fileId, completed, &slot, sizeof slot, &o)) {
        loadingInto[slot] = nullptr;
        return 0;
    }
    return 1;
}

void resCommitPending() {
    ResSlot& stage = resSlots[6];
    if (!stage.data) return;
    ResSlot& live = resSlots[5];
    if (live.data) sysMotionBankForget(live.data, heldSize[5]);
    heldSize[5] = 0;
    freeBlock(live.data);
    live.data = nullptr;
    auto* src = static_cast<uint8_t*>(stage.data);
    uint8_t* dst = static_cast<uint8_t*>(areaBase(kStageArea));
    uint32_t room = memGetAreaSize(kStageArea);
    uint32_t payload = 0;
    std::memcpy(&payload, src + 4, 4);
    // The staged file sits at the top of the same area: its payload moves down.
    if (dst && payload <= room && uintptr_t(src) >= uintptr_t(dst) && uintptr_t(src) - uintptr_t(dst) < room &&
        payload <= room - (uintptr_t(src) - uintptr_t(dst)) - kFileHead) {
        std::memmove(dst, src + kFileHead, payload);
        if (sysRelocateOffsets(dst, payload)) {
            sysMotionBankEnter(dst, payload, live.firstMotion);
            live.data = dst;
            heldSize[5] = payload;
            live.fileId = stage.fileId;
            if (loadHook) loadHook(live.kind);
        }
    }
    freeBlock(stage.data);
    stage.data = nullptr;
}
