// Least body until the player motion step is built: the kind table alone.
#include "match/ai/kindspeed.h"

#include "match/control/motionsets.h"

namespace {
struct KindSpeed {
    uint8_t kind;
    int32_t speed;
};
constexpr KindSpeed kKindSpeeds[] = {{69, 256},  {76, 256},  {41, 768},  {49, 1280}, {68, 1536}, {13, 1792},
                                     {5, 2560},  {64, 2560}, {38, 2816}, {26, 3328}, {27, 3328}, {33, 3584},
                                     {61, 3584}};
}  // namespace

int32_t motBaseSpeedOfKind(uint16_t motionId) {
    const int k = motKindOfExtraMotion(motionId);
    for (const KindSpeed& e : kKindSpeeds)
        if (e.kind == k) return e.speed;
    return 0;
}
