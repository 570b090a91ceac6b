// The records' person tests for the AI and the kicking states.
#include "match/camera/aireads/aipredicates.h"

#include <cmath>
#include <utility>

#include "match/ai/behaviour.h"  // KeyAttackers
#include "match/camera/aireads/runchecks.h"
#include "match/camera/records/records.h"
#include "match/camera/aireads/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/reads.h"
#include "match/setpiece/nearest.h"

namespace {
constexpr float kGoalLineX = 13465.0f;
constexpr float kNoLineX = kGoalLineX + 1024.0f;  // behind the own goal line: nobody offside
constexpr float kAimZScale = 0.2685302f;          // the run aims at the goal mouth, narrowed
// The run window (1/65536 turn) by the person's field zone 0..5.
constexpr int32_t kRunWindow[6] = {4096, 4096, 4352, 4352, 4608, 4608};
constexpr int32_t kLineWiden = 8;            // per this many units off each offside line, one more
constexpr float kRunBehindSlack = 1024.0f;   // opponents this far behind him still count
constexpr uint32_t kRunNear2 = 1536u * 1536u;
constexpr uint32_t kRunMid2 = 2048u * 2048u;
constexpr int32_t kRunNearWiden = 2048;
constexpr int32_t kRunMidWiden = 1536;

constexpr float kJoinBehind = 2048.0f;
constexpr float kJoinBehindHolding = 2560.0f;  // already holding the line (behaviour 29)

constexpr uint32_t kLaneStep = 768;
constexpr int kLaneTurns = 32;
constexpr uint32_t kLaneCone = 8;                // 1/256 turn
constexpr uint32_t kLaneRange2 = 0x240000;       // 1536 squared
constexpr int kLaneBallFrames = 8;

}  // namespace

// The teams' possession bytes say which side has the ball; while they agree
// (both waiting, or neither) the side of the latest toucher has it.
int recGetSideSecondPerson(int withoutBall) {
    int with;
    if (SideOutOfPossession[0] != SideOutOfPossession[1])
        with = mtTeamOfGroup(0) == (SideOutOfPossession[0] ? 1 : 0) ? 0 : 1;
    else
        with = mtPerson(LastToucherHistory[0])->side & 1;
    return (with ^ (withoutBall ? 1 : 0)) ? 13 : 2;
}

bool recHasClearRun(int person) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const float s = mtSideSign(p);
    const float x = p.pos[0];
    if (x * s < 0.0f) return false;
    const uint32_t aim = mtAngleTo(x, p.pos[2], s * kGoalLineX, kAimZScale * p.pos[2]);
    const uint8_t zone = plGetFieldZone(person);
    const int group = p.side & 1;
    const int32_t own = int32_t(std::trunc(std::fabs(TeamLines[group].rearLine2 - x)));
    const int32_t opp = int32_t(std::trunc(std::fabs(TeamLines[group ^ 1].rearLine2 - x)));
    const int32_t w = int32_t(uint16_t(kRunWindow[zone < 6 ? zone : 0] + own / kLineWiden + opp / kLineWiden));
    const int first = plOtherSideFirstPerson(p.index) + 1;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& q = mtPersons[i];
        if (!mtPersonIsActive(&q)) continue;
        if (q.pos[0] * s < x * s - kRunBehindSlack) continue;
        const uint32_t d2 = p.distTo[i];
        const int32_t limit = d2 < kRunNear2 ? w + kRunNearWiden : d2 < kRunMid2 ? w + kRunMidWiden : w;
        if (int32_t(mtAngleDiff(aim, p.angleTo[i])) < limit) return false;
    }
    return true;
}

float recPredictRearLine(int side, int frames) {
    const int g = side & 1;
    const float s = g ? -1.0f : 1.0f;
    if (g == 1 && mtGameModeWord == 5 && !mtMode5TaskTest()) return kNoLineX;
    const int first = 1 + 11 * g;
    // The two deepest, in the group's own frame (forward is +).
    float rear[2] = {0.0f, 0.0f};
    int n = 0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord& p = mtPersons[i];
        if (!mtPersonIsActive(&p)) continue;
        float a = p.pos[0] * s;
        if (i != first) {
            const float v = p.vel[0] * s * float(frames);
            a += v < 0.0f ? v / 2.0f : v;  // a line stepping back is slower to follow
        }
        if (n < 2) {
            rear[n++] = a;
            if (n == 2 && rear[1] < rear[0]) std::swap(rear[0], rear[1]);
        } else if (a < rear[0]) {
            rear[1] = rear[0];
            rear[0] = a;
        } else if (a < rear[1]) {
            rear[1] = a;
        }
    }
    if (n == 0) return -kNoLineX * s;
    return (n == 1 ? rear[0] : rear[1]) * s;
}

int recIsMarkedTrio(int person) {
    if (person <= 0) return 0;  // an empty slot names nobody
    for (uint8_t k : KeyAttackers)
        if (k == person) return 1;
    return 0;
}

int recCanJoinAttack(int person) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    if (plFocusBeyond3008(person) || SideOutOfPossession[p.team & 1]) return 0;
    const float behind = mtSideSign(p) * (mtBall->pos[0] - p.pos[0]);
    if (behind < (p.behaviour == BEH_29_BACK_LINE ? kJoinBehindHolding : kJoinBehind)) return 0;
    return recBehaviourClass(person) == 0 ? 1 : 0;
}

uint32_t recLaneAngle(int person, uint32_t angle, uint8_t* blocker) {
    const PersonRecord& p = *mtPerson(uint32_t(person));
    const int opp = (p.side & 1) ^ 1;
    const int at = ballPathIndex(mtSteps(kLaneBallFrames));
    const float bx = mtBall->predX[at], bz = mtBall->predZ[at];
    const uint32_t start = angle & 0xFFFFu;
    // The side the angle already lies to from the facing (straight on: the positive).
    const uint32_t step = int16_t(uint16_t(start - p.facing)) < 0 ? 0x10000u - kLaneStep : kLaneStep;
    uint32_t a = start;
    uint8_t first = 255;
    for (int k = 0; k <= kLaneTurns; k++) {
        const uint8_t who = spPickNearestPairInCone(opp, bx, bz, a, kLaneCone, kLaneRange2);
        if (who == 255) {
            if (blocker) *blocker = 255;
            return a;
        }
        if (k == 0) first = who;
        a = (a + step) & 0xFFFFu;
    }
    if (blocker) *blocker = first;
    return start;
}
