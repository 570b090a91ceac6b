// Least body until the overlay's element list rebuild is built: a rebuild is
// only remembered (nothing in a match asks for one yet).
#include "matchui/overlay/elemslots.h"

namespace {
HudListRebuild gRebuild;
}  // namespace

void hudElemListRebuild(const void* list, const void* nodes, uint8_t byte) {
    gRebuild = HudListRebuild{list, nodes, byte, gRebuild.calls + 1};
}
const HudListRebuild* hudElemLastRebuild() { return &gRebuild; }
void hudElemSlotsReset() { gRebuild = HudListRebuild{}; }
