// Least bodies until the overlay's element slots are built: an attached part
// is kept for its element and slot in a small pool, and a list rebuild is
// only remembered.
#include "matchui/overlay/elemslots.h"

namespace {
constexpr int kAttachments = 32;
struct Attachment {
    const void* target;
    int slot;
    LayoutPart* part;
};
Attachment gAttached[kAttachments];
HudListRebuild gRebuild;
}  // namespace

void hudElemAttach(void* target, int slot, LayoutPart* part) {
    if (!target || !part) return;
    Attachment* free = nullptr;
    for (Attachment& a : gAttached) {
        if (a.target == target && a.slot == slot) {
            a.part = part;
            return;
        }
        if (!a.target && !free) free = &a;
    }
    if (free) *free = Attachment{target, slot, part};
}
LayoutPart* hudElemAttached(const void* target, int slot) {
    for (const Attachment& a : gAttached)
        if (a.target && a.target == target && a.slot == slot) return a.part;
    return nullptr;
}
void hudElemListRebuild(const void* list, const void* nodes, uint8_t byte) {
    gRebuild = HudListRebuild{list, nodes, byte, gRebuild.calls + 1};
}
const HudListRebuild* hudElemLastRebuild() { return &gRebuild; }
void hudElemSlotsReset() {
    for (Attachment& a : gAttached) a = Attachment{};
    gRebuild = HudListRebuild{};
}
