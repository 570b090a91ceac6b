// The curl a set-piece taker puts on the ball: which way the shot bends and
// how strongly. A lower rate bends the ball more.
#include "match/setpiece/shotcurl.h"

#include "match/actions/fall/fallhelpers.h"
#include "match/ai/plans/plan.h"  // aiHolderLevel
#include "match/control/abilities.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/core/teamblock.h"
#include "match/setpiece/fkchoice.h"
#include "match/teamai/strikecalls.h"
#include "runtime/motion.h"

using namespace falls;

namespace {

constexpr uint32_t kCurlLeftBit = 0x20u, kCurlRightBit = 0x80u;
constexpr int32_t kBaseRate = 98, kGoodRate = 94, kBestRate = 88;
constexpr int32_t kOutsideFootRate = 160, kOutsideFootSpread = 48;
constexpr uint8_t kBestRateClasses = 3;   // condition classes below it may reach the best rate
constexpr int32_t kCaptainCurlChance = 99;
constexpr int32_t kCurveShotSure = 80;    // styles 0, 1: the curl side needs no luck from here
constexpr int32_t kShotSure = 75;         // styles 6, 7: the same

int32_t ability(const PersonRecord* p, int word, int shift, uint32_t floor = 50) {
    return int32_t(plRescalePercent(abilityField(p, word, shift), floor));
}
int32_t shot(const PersonRecord* p) { return ability(p, 5, 0); }
int32_t accuracy(const PersonRecord* p) { return ability(p, 4, 21); }
int32_t curl(const PersonRecord* p) { return ability(p, 6, 14, 60); }
// Word 15: the base copy of word 5.
int32_t curveShot(const PersonRecord* p) {
    const SquadParamRecord* r = mtPersonSquad(p);
    return r ? int32_t(plRescalePercent(mtAbilityBits(r->abilityBase, ABIL_F0), 50)) : 0;
}
uint8_t footByte(const PersonRecord* p) { return p->motion ? uint8_t(p->motion->foot & 1u) : 0; }
bool isCaptain(const PersonRecord* p) { return mtTeamBlock[p->team & 1].captain == p->squadSlot; }

// The computer's curl side: 1 bends with the kicking foot's instep side
// named first in the command bits, 2 the other way.
int computerCurlSide(const PersonRecord* p) {
    switch (p->setPieceStyle) {
    case 0: case 1:
        if (curveShot(p) < kCurveShotSure && !mtChance(int16_t(accuracy(p))) && mtRandom(2) != 0) return 1;
        return 2;
    case 2: return AimedShotSide == 2 ? 2 : 1;
    case 3: case 4: case 5: case 8: return 2;
    default: return shot(p) >= kShotSure || mtRandom(100) < shot(p) ? 2 : 1;
    }
}

}  // namespace

void spCurlAmount(int taker) {
    const PersonRecord* p = mtPersonAt(taker);
    int32_t base = kBaseRate;
    const int32_t curlChance = isCaptain(p) ? kCaptainCurlChance : curl(p) + 10;
    if (mtChance(int16_t(shot(p))) && mtChance(int16_t(curlChance))) {
        base = kGoodRate;
        const uint8_t cls = mtAbsenceOf(mtPersonSquad(p))->sqCurlClass;
        if (cls < kBestRateClasses && mtChance(int16_t((5 - cls) * 6))) base = kBestRate;
    }
    int32_t amount = base - 10 * shot(p) / 99 - (curveShot(p) / 2 & 63);
    if (p->controlByte != 0) amount += mtRandom(amount / 3 + aiHolderLevel);
    else amount += mtRandom(amount / 5);
    mtBall->curveCounter = uint16_t(amount < 0 ? 0 : amount);
}

void spSetShotCurl(int taker, uint32_t) {
    PersonRecord* p = mtPersonAt(taker);
    const uint8_t foot = footByte(p);
    if (p->controlByte != 0) {
        const int c = computerCurlSide(p);
        p->commandWord |= (c == 1) == (foot == 0) ? kCurlLeftBit : kCurlRightBit;
    }
    const bool left = (p->commandWord & kCurlLeftBit) != 0;
    if (!left && !(p->commandWord & kCurlRightBit)) return;  // struck straight
    const uint8_t side = left ? 0 : 1;
    mtBall->curveSide = side;
    if (p->setPieceStyle != 2 && foot == side) {
        mtBall->curveCounter = uint16_t(kOutsideFootRate - mtRandom(kOutsideFootSpread));
        return;
    }
    spCurlAmount(taker);
}
