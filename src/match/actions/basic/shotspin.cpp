/*
 * Raises the ball's curve rate for hard kicks: the further the speed lies outside a band round the
 * kicker's clean speed, and the lift from 52, the more it grows.
 */
#include "match/actions/basic/shotspin.h"

#include <cstdlib>

#include "match/actions/fall/fallhelpers.h"
#include "match/actions/shot/shotcommon.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"

namespace {
constexpr int32_t kSpinFromSpeed = 28672;
constexpr int32_t kCleanSpeed = 26624, kCleanSpeedSameSide = 32768;
constexpr int32_t kCleanBand = 2048;
constexpr int64_t kSpinUnit = 10752;
constexpr int32_t kFlatLift = 52;
}  // namespace

void actScaleKickSpin(int person, int32_t speed, int32_t lift) {
    if (speed < kSpinFromSpeed) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool sameSide = p->motionSpeed == 2 && falls::mirrorOf(p) == mtBall->curveSide;
    int32_t d = std::abs(speed - (sameSide ? kCleanSpeedSameSide : kCleanSpeed)) - kCleanBand;
    // Inside the band only the lift counts. At 34816 against 26624, d is 6144, and with r at 0 the
    // rate grows by 16896 / 10752, about 1.57 times.
    if (d < 0) d = 0;
    const int32_t r = mtRandom(shot::rescaled(p, 4, 21, 50) / 4);  // curl control damps the growth
    int64_t spin = mtBall->curveCounter;
    spin = spin * ((int64_t(100 - r) * d) / 100 + kSpinUnit) / kSpinUnit;
    spin = spin * (std::abs(lift - kFlatLift) + 64) / 64;
    mtBall->curveCounter = uint16_t(spin > 65535 ? 65535 : spin);  // the field's range, not a wrap
}
