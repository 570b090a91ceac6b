// The overlay elements' part slots: layout parts attached to an element's
// numbered slots, and the rebuild of an element's node list.
#pragma once
#include <cstdint>

struct LayoutPart;

void hudElemAttach(void* target, int slot, LayoutPart* part);
LayoutPart* hudElemAttached(const void* target, int slot);  // null when none
// Hands an element's node list, its node data and the variant's byte to the
// overlay's list rebuild.
void hudElemListRebuild(const void* list, const void* nodes, uint8_t byte);
struct HudListRebuild {
    const void* list;
    const void* nodes;
    uint8_t byte;
    uint32_t calls;
};
const HudListRebuild* hudElemLastRebuild();
void hudElemSlotsReset();  // tests
