// The receiver's run angle refined for what is round him: the way round the
// opposing active person when he is close.
#include "match/control/runaround.h"
#include <cstdint>

#include "match/control/motion/opponents.h"

namespace {
constexpr uint32_t kCloseOpp2 = 409600;  // 640 squared
}  // namespace

uint16_t aiRefineRunAngle(int person, uint16_t angle) {
    return uint16_t(plAvoidOppActiveDir(person, angle, kCloseOpp2));
}
