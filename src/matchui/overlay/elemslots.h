// The overlay elements' part slots: layout parts attached to the numbered
// entries of an element's part array, and the rebuild of an element's node
// list.
#pragma once
#include <cstdint>

struct LayoutPart;
struct HudPartArray;

// Stores the part in entry slot of the array (all ones: the first free
// entry); a slot past the array or a null array stores nothing.
void hudElemAttach(HudPartArray* target, int slot, LayoutPart* part);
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
