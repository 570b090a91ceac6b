#include "matchui/unlocks.h"

#include "database/database.h"

namespace {
// The bit of each unlock flag in the unlock word at the start of system block 0.
constexpr uint8_t kUnlockBit[18] = {16, 17, 10, 11, 5, 0, 1, 3, 2, 9, 8, 6, 7, 4, 12, 13, 14, 15};
}  // namespace

int mmIsExtraUnlocked(int n) {
    const uint8_t* b = dbGetSystemBlock0();
    if (!b || n < 0 || n >= int(sizeof kUnlockBit)) return 0;
    const uint32_t word = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return (word >> kUnlockBit[n]) & 1;
}
