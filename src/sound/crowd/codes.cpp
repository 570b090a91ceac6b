// The crowd state code: one number, 1 to 95, that sums up what the crowd is
// doing; the stadium's animation channels read it once a frame. Codes come
// in pairs by team: one for side B's moment, one for side A's.
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/scenes/framework/winner.h"
#include "runtime/modestack.h"
#include "sound/crowd.h"

namespace {

uint32_t gCode = 1;
uint32_t gTrigger;
uint8_t gPeriodEnd;  // 1 after a period end without a decision

constexpr uint16_t kCodeTaskId = 45;
constexpr uint32_t kMatchModeState = 8, kMatchModeStateB = 15;
constexpr float kMidfieldHalf = 6732.5f;  // lengthwise either side of the centre line

// Side B's code first, then side A's.
struct CodePair {
    uint32_t b, a;
};
constexpr CodePair kGoalPlain = {32, 29}, kGoalMarked = {31, 34};
constexpr CodePair kAfterStoppage = {60, 59};

uint32_t byTeam(uint8_t person, CodePair c) { return mtPerson(person)->team & 1 ? c.b : c.a; }

uint32_t situationCode() {
    switch (mtGetSeqState(SEQ_1_SITUATION)) {
    case SIT_0_KICKOFF: return 4;
    case SIT_2_FREE_KICK:
    case SIT_24_PENALTY:
        return mtBall->pos[0] < kMidfieldHalf && mtBall->pos[0] > -kMidfieldHalf ? 43 : 0;
    case SIT_7_SCRIPTED_STOPPAGE:
        return byTeam(LastToucherHistory[0], mtGoalKindByte() ? kGoalMarked : kGoalPlain);
    case SIT_10_SCRIPTED_RESTART:
        if (mtMatchIsDecided()) {
            const int w = mtMatchWinnerSide();
            return w == 0 ? 62 : w == 1 ? 63 : 64;
        }
        gPeriodEnd = 1;
        return 61;
    case SIT_15_INJURED_LEAVES_SCENE: return 74;
    case SIT_16_INJURY_SCENE: return 73;
    case SIT_23_POST_STOPPAGE_SCENE: return byTeam(LastToucherHistory[0], kAfterStoppage);
    default: return 0;
    }
}

void codeTask(CrowdTask*) { crowdSetCode(situationCode()); }

}  // namespace

uint32_t crowdGetCode() { return gCode; }
void crowdSetCode(uint32_t code) {
    if (code != 0) gCode = code;
}
int crowdTrigger(int n) {
    if (n != 2) {
        gTrigger = uint32_t(n);
        return 0;
    }
    if (gTrigger != 0) return 0;
    gTrigger = 1;
    return 1;
}

void crowdStartCodeTasks() {
    gCode = 1;
    gPeriodEnd = 0;
    const uint32_t m = sysModeGet(0);
    if (m == kMatchModeState || m == kMatchModeStateB) crowdAddTask(codeTask, kCodeTaskId, nullptr);
}
