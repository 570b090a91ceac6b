// The side's attack code: kept for a few seconds at a time, re-chosen from
// the tactics, the hold time, the score and the holder; the take-on flag is
// refreshed with it.
#include "match/ai/attackcode.h"

#include <cmath>
#include <initializer_list>

#include "match/ai/passtries.h"
#include "match/ai/plans/plan.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/camera/records/records.h"
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/reads.h"
#include "match/core/squad.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"

// Picks how the side of a given person attacks and holds that choice for a while. While a side's
// timer runs, the stored code is handed back and the timer counts down. Once it is zero, a call
// reloads it, refreshes the take-on flag from the stored code and then draws a new code by hold
// time and field half. The choice is returned and not written to aiSideCode here, yet later calls
// read that array, so the result depends on it being stored between calls.
uint8_t aiSideCodeTimer[2], aiTakeOnFlag[2], aiTurnedFlag[2], aiPlan15Allowed[2];
uint8_t aiForceLongBall;
uint8_t aiDirectBoost[2];

namespace {


uint32_t field(const PersonRecord* p, AbilityField f) {
    // A person without a squad record reads as ability 0, so the callers need no test of their
    // own.
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0;
}
bool flagBit(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq && mtAbilityBits(sq->ability, f);
}
int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(field(p, f), floor));
}

const SideTacticsRecord& tactics(const PersonRecord* p) { return SideTactics[p->team & 1]; }

// runBias after its mode: +50 (99 above 49), as is, or -50 (0 below 50); at most 99.
int32_t directBias(const SideTacticsRecord& t) {
    int32_t v = t.runBias;
    if (t.runBiasMode == 0) v = v > 49 ? 99 : v + 50;
    else if (t.runBiasMode == 2) v = v < 50 ? 0 : v - 50;
    return v > 99 ? 99 : v;
}

bool playCaseOpen(const PersonRecord* p) { return mtPlayCase->sideFlag[p->side & 1] != 0; }

bool sideLeads(const PersonRecord* p) {
    return mtGetSideGoalsForTie(p->team & 1) > mtGetSideGoalsForTie((p->team & 1) ^ 1);
}

// The take-on chance against the opposing first active player: 1 in n.
bool takeOnDraw(int person, const PersonRecord* p, int32_t base) {
    const uint8_t a = taiSideActivePair[(p->side & 1) ^ 1][0];
    const PersonRecord* opp = mtPersonAt(a == 255 ? 1 : a % MT_PERSONS);
    const int32_t aa = rescaled(opp, ABIL_PLACEMENT, 20);
    const int32_t hc = rescaled(p, ABIL_C14, 40), hg = rescaled(p, ABIL_RUN_TIMING, 40);
    // n falls with the opponent's value and with run timing. With base 30 and rescaled values 60
    // (opponent), 80 and 70, n is (30 - 60 + 80) * 10 - 210 = 290. Zone 5 grants the take-on
    // whatever is drawn, but a number is still drawn first.
    return mtRandom((base - aa + hc) * 10 - 3 * hg) == 0 || plGetFieldZone(person) == 5;
}

void refreshTakeOn(int person, PersonRecord* p, uint8_t stored) {
    uint8_t& flag = aiTakeOnFlag[p->side & 1];
    // Facing away overrides everything, the late push below included.
    if (aiTurnedFlag[p->side & 1]) {
        flag = 0;
        return;
    }
    // stored is the code of the period just ended, not the one about to be chosen. Base 40 instead
    // of 30 adds 100 to n, so code 13 takes on less often than code 3.
    if (stored == 3) flag = takeOnDraw(person, p, 30);
    else if (stored == 13) flag = plFocusInOwnHalfStrict(person) && p->formationPos > 9 && takeOnDraw(person, p, 40);
    else flag = 0;
    // A trailing side pushes its skilled players on late in the match.
    if (plFocusBeyond3008(person) && recGetTeamScore(p->team & 1, 0) < recGetTeamScore((p->team & 1) ^ 1, 0) &&
        mtPeriod != 0 && rescaled(p, ABIL_C14, 40) > 49) {
        // This step can raise the flag but never clears it. At run timing 80 the chance is 1 in 60
        // per refresh.
        if (mtRandom((100 - rescaled(p, ABIL_RUN_TIMING, 40)) * 3) == 0 && p->formationPos > 9) flag = 1;
    }
}

uint8_t earlyCode(int person, const PersonRecord* p) {
    const SideTacticsRecord& t = tactics(p);
    int32_t base = directBias(t);
    if (!plFocusInOwnHalf(person)) base += 10;
    if (aiHolderLevel > 4) base += 30;
    if (aiDirectBoost[p->team & 1]) base += 30;
    // The additions can overshoot: a bias of 60 outside the own half with both 30s gives 130,
    // which becomes 100.
    if (base > 100) base = 100;
    const float d = std::fabs(p->pos[0] - TeamLines[p->side & 1].rearLine2);
    // The bonus fades with distance from the side's rearLine2: 32 on the line, 16 at 1024, 0 from
    // 2048 on.
    const int32_t bonus = d < 2048.0f ? (2048 - int32_t(d)) / 64 : 0;
    if (mtRandom(100) < base) {
        // The second draw happens only when the first fails. With styleB 40, styleA 60 and bonus
        // 16, code 2 comes in 56% of cases, code 1 in 46% of the remaining 44%, about 20%, and
        // code 3 in the rest. Codes 5, 4 and 6 below split the same way.
        if (mtRandom(100) < t.styleB + bonus) return 2;
        if (mtRandom(100) < t.styleA / 2 + bonus) return 1;
        return 3;
    }
    if (mtRandom(100) < t.styleB + bonus) return 5;
    if (mtRandom(100) < t.styleA / 2 + bonus) return 4;
    return 6;
}

uint8_t ownHalfCode(int person, const PersonRecord* p) {
    const SideTacticsRecord& t = tactics(p);
    const int s = p->side & 1;
    // Replaces the 128-frame period the caller has just loaded. The tests that follow run in order
    // of priority, and the first that passes decides.
    aiSideCodeTimer[s] = uint8_t(taiFramesToSteps(192));
    if (!plFocusBeyond6016(person) && aiCaseCountdown == 0 && mtRandom(150) < t.styleD) return 7;
    if (mtRandom(100) < aiSideCodeWeight(person, 13)) return 13;
    if (std::fabs(p->pos[2]) > 5160.0f && mtRandom(100) < t.styleC) return 8;
    if (((mtPeriod == 1 && recGetMatchMinute() > 30) || mtPeriod > 1) && sideLeads(p)) {
        const float sign = mtSideSign(p);
        // Multiplying both sides by the sign lets one comparison serve both directions of play: at
        // or behind the middle line gives 9, ahead of it 14.
        return p->pos[0] * sign <= TeamLines[s].midLine * sign ? 9 : 14;
    }
    for (const uint8_t code : {12, 11, 15, 10})
        if (mtRandom(100) < aiSideCodeWeight(person, code)) return code;
    return 2;
}

}  // namespace

uint8_t aiChooseSideCode(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    const int second = recGetSideSecondPerson(0);
    // Runs before the timer test, so the flag can go up in the middle of a period. The refresh
    // below is skipped while the play case is open, so it cannot undo the flag then.
    if ((playCaseOpen(p) && (mtPersonAt(second % MT_PERSONS)->side & 1) != s) || p->plan == PLAN_13_SHOOTING_APPROACH) aiTakeOnFlag[s] = 1;
    if (aiSideCodeTimer[s]) {
        const int32_t every = taiFramesToSteps(4);
        // Normally the timer drops only on frames divisible by the step count, but with open
        // space, a case countdown or an open play case it drops on each call. The test for every
        // <= 0 must precede the modulo, which would otherwise divide by zero.
        if (aiOpenSpace || aiCaseCountdown || playCaseOpen(p) || every <= 0 || mtFrameCounter % uint32_t(every) == 0)
            aiSideCodeTimer[s]--;
        return aiSideCode[s];
    }
    aiSideCodeTimer[s] = uint8_t(taiFramesToSteps(128));
    if (!playCaseOpen(p)) refreshTakeOn(person, p, aiSideCode[s]);
    if (aiHoldTime < taiFramesToSteps(60)) {
        // Early in the hold a code from 1 to 6 is kept rather than drawn again; any other stored
        // code gives way to a fresh early one.
        if (aiSideCode[s] >= 1 && aiSideCode[s] <= 6) return aiSideCode[s];
        return earlyCode(person, p);
    }
    if (plFocusInOwnHalfStrict(person) && aiHoldTime < taiFramesToSteps(192)) return ownHalfCode(person, p);
    return 2;
}

uint8_t aiSideCodeWeight(int person, int code) {
    const PersonRecord* p = mtPersonAt(person);
    const SideTacticsRecord& t = tactics(p);
    uint32_t sum;
    switch (code) {
    case 10: sum = t.styleD / 2u; break;
    case 13: sum = (100u - t.styleB) / 2u; break;
    case 15: sum = t.styleA / 2u; break;
    case 11: case 12: sum = 0; break;
    default: return 0;
    }
    // Code 10 reads the instruction of each active member; the other codes read the person
    // himself, so his values count once per active member.
    const int first = plSideFirstPerson(person);
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPersonAt(i);
        if (!mtPersonIsActive(q)) continue;
        switch (code) {
        case 10: sum += uint32_t(aiInstructionValue(i, 4)) + (flagBit(p, ABIL_G28_FLAG) ? 5u : 0u); break;
        case 11: sum += (flagBit(p, ABIL_G28_FLAG) ? 10u : 0u) + uint32_t(aiInstructionValue(person, 4)); break;
        case 12:
            sum += flagBit(p, ABIL_F29_FLAG) ? 10u : 0u;
            if (rescaled(p, ABIL_D0, 30) > 59 && mtRandom(2) != 0) sum += 10;
            sum += uint32_t(aiInstructionValue(person, 0));
            break;
        case 13:
            if (rescaled(p, ABIL_C14, 40) > 59 && mtRandom(2) != 0) sum += 10;
            sum += uint32_t(aiInstructionValue(person, 2));
            break;
        case 15:
            sum += uint32_t(aiInstructionValue(person, 13)) / 2u + uint32_t(aiInstructionValue(person, 1)) +
                   (flagBit(p, ABIL_F29_FLAG) ? 10u : 0u);
            break;
        default: break;
        }
        // The sum wraps after each member, before the cap of 100: eleven members at 25 make 275,
        // which ends as 19 and not 100.
        sum &= 0xFFu;  // an 8-bit sum
    }
    // Halving comes before the cap, so 150 becomes 75 and not 50.
    if (code == 12 && std::fabs(p->pos[0] - TeamLines[p->side & 1].foreLine) < 2048.0f) sum /= 2;
    return uint8_t(sum > 100 ? 100 : sum);
}

void aiAttackCodeReset() {
    // Zero timers make the next call for either side choose at once. The stored codes themselves
    // are left alone.
    for (int s = 0; s < 2; s++) aiSideCodeTimer[s] = aiTakeOnFlag[s] = aiTurnedFlag[s] = aiPlan15Allowed[s] = 0;
    aiDirectBoost[0] = aiDirectBoost[1] = 0;
    aiForceLongBall = 0;
}
