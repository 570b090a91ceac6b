/*
 * Maps each group number to an overlay file and a slot, and records which group holds each slot.
 * Activation looks up the group's row in a heap copy of the constant table and writes the slot
 * record; the slot functions then work on that record alone. Until sysGroupInit has run, lookups
 * return their fallback values.
 */
#include "runtime/group.h"

#include <cstring>

#include "runtime/memory.h"

namespace {

constexpr int kSlots = 13;
constexpr int kGroups = 36;

// Group -> overlay file (volume 4 unless noted) and its slot.
constexpr uint32_t F(uint32_t volume, uint32_t file) { return (volume << 16) | file; }
// Groups sharing a slot displace each other: 1 and 2 both use slot 3. Group 7's file id is a
// genuine 0, so only 0xffffffff can mean none.
const DataGroup kGroupTable[kGroups] = {
    {0xffffffffu, 0}, {F(4, 20), 3}, {F(4, 13), 3}, {F(4, 29), 4}, {F(4, 32), 4}, {F(4, 8), 4},
    {F(4, 19), 1},    {F(0, 0), 2},  {F(4, 6), 5},  {F(4, 30), 5}, {F(4, 1), 5},  {F(4, 27), 5},
    {F(4, 35), 5},    {F(4, 34), 5}, {F(4, 31), 5}, {F(4, 33), 5}, {F(4, 5), 5},  {F(4, 18), 5},
    {F(4, 9), 6},     {F(4, 14), 6}, {F(4, 28), 6}, {F(4, 2), 6},  {F(4, 11), 6}, {F(4, 15), 7},
    {F(4, 17), 7},    {F(4, 4), 8},  {F(4, 16), 8}, {F(4, 21), 9}, {F(4, 22), 9}, {F(4, 23), 9},
    {F(4, 24), 9},    {F(4, 25), 9}, {F(4, 26), 9}, {F(4, 12), 10}, {F(4, 12), 10}, {F(4, 3), 11},
};

DataGroup* gTable;
int gTableRows;
GroupSlot* gSlots;
int gSlotCount;

}  // namespace

// Frees nothing; after the heaps are rebuilt this must precede sysGroupInit, which would otherwise
// reuse the old slot array and free a stale table.
void sysGroupReset() {
    gTable = nullptr;
    gTableRows = 0;
    gSlots = nullptr;
    gSlotCount = 0;
}

void sysGroupInit() {
    if (!gSlots) gSlots = static_cast<GroupSlot*>(memCalloc(kSlots, sizeof(GroupSlot)));
    if (gSlots) {
        gSlotCount = kSlots;
        for (int i = 0; i < kSlots; i++) gSlots[i] = GroupSlot{-1, 0};
    }
    if (gTable) memFree(gTable);
    gTable = static_cast<DataGroup*>(memAlloc(sizeof kGroupTable));
    // Stays 0 if the allocation fails, so every group number is rejected.
    gTableRows = 0;
    if (gTable) {
        std::memcpy(gTable, kGroupTable, sizeof kGroupTable);
        gTableRows = kGroups;
    }
}

uint32_t sysGroupGetFile(int group) {
    if (!gTable || group < 0 || group >= gTableRows) return 0xffffffffu;
    return gTable[group].fileId;
}

uint32_t sysGroupGetSlot(int group) {
    if (!gTable || group < 0 || group >= gTableRows) return 0;
    return gTable[group].slot;
}

int sysGroupActivate(int group) {
    if (!gTable || group < 0 || group >= gTableRows) return 0;
    uint32_t slot = gTable[group].slot;
    // Overwrites whatever group held the slot, without notice.
    if (gSlots && slot < static_cast<uint32_t>(gSlotCount)) gSlots[slot] = GroupSlot{group, 1};
    return 1;
}

// Resident groups need no loading here.
int sysGroupFilesReady() { return 1; }

GroupSlot* sysGroupSlotEntry(int slot) {
    if (!gSlots || slot < 0 || slot >= gSlotCount) return nullptr;
    return &gSlots[slot];
}

int32_t sysGroupSlotGetGroup(int slot) {
    GroupSlot* s = sysGroupSlotEntry(slot);
    return s ? s->group : -1;
}

int sysGroupSlotActive(int slot) {
    GroupSlot* s = sysGroupSlotEntry(slot);
    return s && s->active == 1 ? 1 : 0;
}

// Keeps the group number, so sysGroupSlotGetGroup still reports it; sysGroupSlotClear forgets
// both.
void sysGroupSlotDeactivate(int slot) {
    if (GroupSlot* s = sysGroupSlotEntry(slot)) s->active = 0;
}

int sysGroupSlotClear(int slot) {
    if (GroupSlot* s = sysGroupSlotEntry(slot)) *s = GroupSlot{-1, 0};
    return slot;
}
