#include "match/teamai/aistart.h"

#include <cstdlib>

#include "match/camera/records.h"
#include "match/ai/attackcode.h"
#include "match/ai/planchoice.h"
#include "match/ai/plan.h"
#include "match/core/pending_hrel.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/teamai/pending_chase14.h"
#include "match/teamai/teamai.h"

uint8_t taiBehindFlag[2];

namespace {

constexpr int kOpenPlay = 1;
constexpr int kEventKind = 0, kAllPeriods = 10;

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
    if (mtGetSeqState(1) != kOpenPlay) return;
    p->aiJitterX = p->aiJitterZ = 0;
    p->aiAge = uint8_t(mtRandom(taiFramesToSteps(10)));
    p->aiNoMove = 0;
}

void taiInitTeamAi() {
    for (int i = 2; i <= 22; i++)
        if (i != 12) taiInitPlayerAi(i);
    taiBehindFlag[0] = taiBehindFlag[1] = 0;
    for (int s = 0; s < 2; s++) {
        aiSideCode[s] = 0;
        aiPlanAge[s] = 0;
        aiSideCodeTimer[s] = 0;
    }
    aiWallPassReset();  // all five follow-ups of each side empty
    setBehindFlags();
}
