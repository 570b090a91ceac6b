/*
 * Handles the break of a match, and has two small mode-dependent helpers. The interval routine
 * sets the ball holder, picks a constant by period, then adds to each fielded player's stamina
 * what the gain formula returns. The gain scales with the player's maximum and with what is left
 * of it.
 */
#include "ui/recovery.h"

#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "runtime/view.h"

uint32_t mnVideoDisplayCode;

namespace {
constexpr uint8_t kBallPersonAtBreak = 11;
constexpr int kGainFirstHalf = 19, kGainSecondHalf = 15;
constexpr int kOnPitch = 11;
constexpr int32_t kStaminaUnitMost = 100;  ///< full stamina in hundredths
constexpr uint32_t kConditionBest = 5;
constexpr uint32_t kDisplay60Hz = 11, kDisplay50Hz = 12;
}  // namespace

// Integer division truncates at each step. With full 10000, current 6000, ability 80, condition 3
// and k 19: u 100, percent 60, half 80, f 12, so (9 + 19) * 100 = 2800.
int32_t mtRecoveryGain(int32_t full, int32_t current, uint32_t ability, uint32_t condition, int32_t k) {
    const int32_t u = full / kStaminaUnitMost;
    if (u <= 0) return 0;
    const int32_t percent = current / u;
    const int32_t half = percent * 50 / 100 + 50;
    const int32_t f = int32_t(ability / 10) + 2 * (int32_t(kConditionBest) - int32_t(condition));
    return (f * half / 100 + k) * u;
}

void mtIntervalRecovery() {
    // Set ahead of the period test, so it also takes effect at breaks that give no stamina.
    BallHolder = kBallPersonAtBreak;
    if (mtPeriod > 1) return;  // no recovery after extra time
    const int32_t k = mtPeriod == 0 ? kGainFirstHalf : kGainSecondHalf;
    const uint32_t t = uint32_t(mtMatchLength) * 1000;
    for (uint32_t s = 0; s < 2; s++)
        for (int q = 0; q < kOnPitch; q++) {
            SquadParamRecord* r = mtSquadRecord(s, mtTeamBlock[s].roster[q]);
            if (!r) continue;
            const uint32_t condition = mtAbsenceOf(r)->sqCurlClass;
            const int64_t now = int64_t(r->stamina) +
                                mtRecoveryGain(int32_t(r->maxStamina), int32_t(r->stamina), mtSquadStaminaAbility(*r),
                                               condition, k);
            // Capped at the maximum: 9000 + 3000 stores 10000.
            r->stamina = uint32_t(now > int64_t(r->maxStamina) ? r->maxStamina : now);
            r->staminaScale = t;
        }
}

uint8_t cmpDefaultCounter() {
    switch (mtGameModeWord) {
    case 0:
    case 5:
    case 7:
    case 8:
        return 0;
    default:
        return 2;
    }
}

void mnVideoRateHook() {
    // The platform's display-mode hook does nothing here; the code is kept.
    mnVideoDisplayCode = sysGetVideoRate() == 1 ? kDisplay50Hz : kDisplay60Hz;
}
