/*
 * Charges efforts to a player's stamina and spreads turns over the steps of the playing motion;
 * both turn helpers divide through plDivByCount, so a motion with no steps left gives a turn of 0.
 */
#include "match/control/motion/support.h"

#include "match/actions/shared.h"
#include "match/core/angles.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

void plAddFatigue(int person, int32_t amount) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(1) != 1 || p->runSpeed == 0) return;
    SquadParamRecord* sq = mtPersonSquad(p);
    if (!sq) return;
    if (amount < 0) {
        // Temperature above 28 and humidity above 60 add up to w: at 33 and 80 it is 5 + 2 = 7, so
        // an amount of -100 becomes -107.
        int32_t w = int32_t(taiGetTemperature() - 28.0f) + (int32_t(taiGetEnvironmentValue2()) - 60) / 10;
        w = w < 0 ? 0 : w > 10 ? 10 : w;
        amount = amount * (100 + w) / 100;
    }
    const float step = sysMotionBankPtr ? sysMotionBankPtr->baseFrameStep : 1.0f;
    const int32_t cost = int32_t(float(amount) * step);
    // Summed in 64 bits so that it can be held at 0 or UINT32_MAX instead of wrapping.
    const int64_t pool = int64_t(sq->stamina) + cost;
    sq->stamina = pool < 0 ? 0u : pool > int64_t(UINT32_MAX) ? UINT32_MAX : uint32_t(pool);
    sq->summedCost += uint32_t(cost);  // a running total: wraps, never clamped
}

int32_t plDivByCount(int32_t num, int32_t count, int32_t none) { return count > 0 ? num / count : none; }

int32_t plTurnPerFrameForMotion(int person, int32_t degrees) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const int steps = motFramesAtSpeed(float(sysMotionLength(p->motion->motionId)), p->motion->speed);
    // One degree is about 182 of the 65536 units in a full turn.
    return plDivByCount(degrees * 182, steps, 0);
}

int32_t plTurnRateToDir(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const float left = float(sysMotionLength(p->motion->motionId)) - p->motion->frame;
    const int steps = motFramesAtSpeed(left, p->motion->speed);
    return plDivByCount(int32_t(mtAngleDiff(p->facing, dir)), steps, 0);
}
