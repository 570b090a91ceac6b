#include "match/teamai/aistart.h"

#include <cstdlib>

#include "match/camera/records/records.h"
#include "match/ai/attackcode.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planholderkit.h"
#include "match/core/sharedwords.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/camera/records/playerevents.h"
#include <cstdint>
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/teamai.h"

uint8_t taiBehindFlag[2];
uint8_t taiKeyPlayer[2];
uint32_t aiCountdownWord;

namespace {

constexpr int kOpenPlay = 1;
constexpr int kEventKind = 0, kAllPeriods = 10;
// The key player's style: 2 plays to his dribbling (abilityA, floor 40),
// 0 to his passing (abilityB, floor 30).
constexpr int kDribbleStyle = 2, kStyleDraw = 50;
constexpr AbilityField kAbilityA = ABIL_C14, kAbilityB = ABIL_C21;
constexpr int32_t kNoBestX = -32767;

// The match rule's behind flags: by the minute (rule 0), by a two-goal gap
// (rule 1, else as 2 and 3), or by the event counts (rules 2 and 3).
void setBehindFlags() {
    const int rule = matchRuleSetting;
    if (rule > 3) return;
    const int events[2] = {recCountTeamEvents(0, kEventKind, kAllPeriods), recCountTeamEvents(1, kEventKind, kAllPeriods)};
    if (rule == 0) {
        const int m = recGetMatchMinute() / 20;
        for (int t = 0; t < 2; t++)
            if (events[t] < m) taiBehindFlag[t] = 1;
        return;
    }
    if (rule == 1) {
        const int32_t a = recGetTeamScore(0, 0), b = recGetTeamScore(1, 0);
        if (std::abs(a - b) >= 2) {
            taiBehindFlag[a <= b ? 0 : 1] = 2;
            return;
        }
    }
    if (std::abs(events[0] - events[1]) > 5) taiBehindFlag[events[0] < events[1] ? 0 : 1] = 1;
    for (int t = 0; t < 2; t++)
        if (events[t] < 3 * rule) taiBehindFlag[t] = 1;
}

// Per team the key player: the furthest forward active outfield player whose
// weight passes a draw and is not below the best so far. One running best
// spans both teams, so a second-team player must be further forward and not
// weaker than the first team's choice.
void chooseKeyPlayers() {
    int style[2];
    for (int t = 0; t < 2; t++)
        style[t] = mtRandom(kStyleDraw) < int32_t(SideTactics[mtPersons[t ? 12 : 1].team & 1].styleB) ? 0 : kDribbleStyle;
    int32_t bestW = 0, bestX = kNoBestX;
    for (int t = 0; t < 2; t++) {
        const int first = t ? 13 : 2;
        for (int i = first; i < first + 10; i++) {
            const PersonRecord* p = &mtPersons[i];
            if (!mtPersonIsActive(p)) continue;
            const float x = plankit::forwardX(p);
            if (!(x > float(bestX))) continue;
            const int32_t w = style[t] == kDribbleStyle ? plankit::rescaled(p, kAbilityA, 40) / 10
                                                        : plankit::rescaled(p, kAbilityB, 30) / 10;
            if (mtRandom(3 * w) != 0 && w >= bestW) {
                taiKeyPlayer[t] = uint8_t(i);
                bestW = w;
                bestX = int32_t(x);
            }
        }
    }
}

}  // namespace

void taiInitPlayerAi(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int r = int(mtRandom(TAI_AI_SLOTS));
    uint8_t slot = 0;
    for (int i = 0; i < TAI_AI_SLOTS; i++) {
        const int k = (r + 1 + i) % TAI_AI_SLOTS;
        if (p->shapeBytes[k]) {
            slot = uint8_t(k);
            break;
        }
    }
    p->aiRole[0] = slot;
    if (mtGetSeqState(SEQ_1_SITUATION) != kOpenPlay) return;
    p->aiJitterX = p->aiJitterZ = 0;
    p->aiAge = uint8_t(mtRandom(taiFramesToSteps(10)));
    p->aiNoMove = 0;
}

void taiInitTeamAi() {
    for (int i = 2; i <= 22; i++)
        if (i != 12) taiInitPlayerAi(i);
    aiCountdownWord /= 2;
    taiBehindFlag[0] = taiBehindFlag[1] = 0;
    for (int s = 0; s < 2; s++) {
        aiSideCode[s] = 0;
        aiPlanAge[s] = 0;
        aiSideCodeTimer[s] = 0;
    }
    aiWallPassReset();  // all five follow-ups of each side empty
    setBehindFlags();
    chooseKeyPlayers();
}

void taiOnAttackLevelChange() { taiInitTeamAi(); }
