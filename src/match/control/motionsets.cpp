#include "match/control/motionsets.h"

#include "runtime/motion.h"
#include "runtime/resslot.h"

namespace {

constexpr int kSetSlot = 4;  // the resource slot the set pieces load their set into

// The row of the set loaded now; null when slot 4 holds none of the sets.
const motsets::SetRow* loadedSet() {
    const int pos = sysMotionBankFindFile(resGetLoadedFileId(kSetSlot));
    if (pos < MOT_SET_FIRST || pos > MOT_SET_LAST) return nullptr;
    return &motsets::kSets[pos - MOT_SET_FIRST];
}

}  // namespace

uint16_t motExtraMotionForKind(int kind) {
    const motsets::SetRow* s = loadedSet();
    if (!s) return MOTION_NONE;
    for (int i = 0; i < s->count; i++)
        if (s->kinds[i] == kind) return uint16_t(MOTION_EXTRA_FIRST + i);
    return MOTION_NONE;
}

int motKindOfExtraMotion(uint16_t motionId) {
    const motsets::SetRow* s = loadedSet();
    if (!s || motionId < MOTION_EXTRA_FIRST || motionId - MOTION_EXTRA_FIRST >= s->count) return MOTION_NONE;
    return s->kinds[motionId - MOTION_EXTRA_FIRST];
}
