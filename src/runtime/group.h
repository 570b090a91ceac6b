// Data groups: which overlay file is resident in which of the 13 group slots.
#pragma once
#include <cstdint>

struct DataGroup {
    uint32_t fileId;  // -1 for none
    uint32_t slot;
};
struct GroupSlot {
    int32_t group;  // -1 empty
    uint32_t active;
};

void sysGroupInit();
void sysGroupReset();  // forgets the tables (their memory went with the heaps)
uint32_t sysGroupGetFile(int group);
uint32_t sysGroupGetSlot(int group);
int sysGroupActivate(int group);
int sysGroupFilesReady();
int32_t sysGroupSlotGetGroup(int slot);
int sysGroupSlotActive(int slot);
void sysGroupSlotDeactivate(int slot);
int sysGroupSlotClear(int slot);
GroupSlot* sysGroupSlotEntry(int slot);
