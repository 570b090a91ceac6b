// The holder's smaller checks. Distances are the person's squared tables;
// the sector tests take every opponent two frames ahead.
#include "match/teamai/clearcheck.h"

#include <cmath>
#include <cstdint>

#include "match/actions/command.h"
#include "match/ai/attackcode.h"
#include "match/ai/plan.h"
#include "match/ai/plan12kit.h"
#include "match/camera/records.h"
#include "match/camera/teamlines.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/pending_hrel.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

bool sectorFree(int person, uint32_t dir, uint32_t w, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), uint16_t(w), range2) != 0;
}
int32_t abilityA(const PersonRecord* p) { return rescaled(p, 2, 14, 40); }
int32_t abilityB(const PersonRecord* p) { return rescaled(p, 2, 21, 30); }
int32_t abilityC(const PersonRecord* p) { return rescaled(p, 1, 21, 40); }

}  // namespace

int aiTurnChanceCheck(int person) {
    const PersonRecord* p = per(person);
    if (BallHolder != person || forwardX(p) < -12057.0f || std::fabs(p->pos[2]) > 8473.0f) return 0;
    if (mtPersonOpponentWithin(person, 1024) || p->runSpeed < 2049) return 0;
    if (BallHolder != 0 && p->distSqToBall >= 262144u) return 0;
    // A wide duty turns toward the near touch line, the others toward the goal.
    const uint32_t t = plGetFieldZone(uint8_t(person)) == 4 ? (p->pos[2] >= 0.0f ? 16384u : 49152u) : p->oppGoalDir;
    if (mtAngleDiff(p->facing, t) < 11264) return 0;
    const int32_t reach = p->fieldZone == 5 ? 1280 : 1536;
    const int first = mtGroupFirstPerson(sideOf(p) ^ 1);
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* o = per(i);
        if (!mtPersonIsActive(o) || p->distTo[i] >= uint32_t(reach * reach)) continue;
        // An opponent running at him (his travel against the line to him) stops the turn.
        if (mtAngleDiff(o->moveDir, p->angleTo[i]) >= 24576) return 0;
    }
    return 1;
}

int taiHoldBallCheck(int person) {
    PersonRecord* p = per(person);
    const int s = sideOf(p);
    if (p->distSqToBall > 147456u || !sectorFree(person, p->refDir, 48, 4194304u)) return 0;
    // Time wasting: ahead late in the own half, nobody near: stand still.
    const int own = p->team & 1;
    if (aiPlanAge[s] < uint32_t(taiFramesToSteps(24)) && plFocusInOwnHalf(person) && matchRuleSetting != 0 &&
        recGetTeamScore(own ^ 1, 0) < recGetTeamScore(own, 0) && p->facing == p->refDir &&
        !mtPersonOpponentWithin(person, 1280)) {
        p->heldWord = p->commandWord = p->aiHeldCmd = 0;
        return 1;
    }
    if (abilityA(p) < 50 || aiTakeOnFlag[s] || std::fabs(p->pos[2]) > 3112.0f || !plFocusBeyond6016(person) ||
        std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 256.0f)
        return 0;
    const int o1 = personOf(taiSideActivePair[s ^ 1][0]), o2 = personOf(taiSideActivePair[s ^ 1][1]);
    const uint32_t dirB = mtBall->prevDir;  // the ball's second direction word
    if (mtAngleDiff(dirB, p->angleTo[o1]) >= 10240 || mtAngleDiff(dirB, p->angleTo[o2]) >= 10240) return 0;
    const int32_t near = (4 * int32_t(aiPlanAge[s] > 65535u ? 65535u : aiPlanAge[s]) + 512 - abilityB(p)) * 2;
    if (mtPersonOpponentWithin(person, near)) return 0;
    const PersonRecord* q = per(o1);
    const float ahead = float(taiFramesToSteps(5));
    const double dx = double(q->pos[0] + ahead * q->vel[0]) - p->pos[0];
    const double dz = double(q->pos[2] + ahead * q->vel[1]) - p->pos[2];
    if (mtAngleDiff(p->facing, p->refDir) > 16384 || dx * dx + dz * dz > 2359296.0) return 0;
    p->heldWord = 0;
    p->aiHeldCmd = 0;
    p->commandWord = CMD_DASH;
    return 1;
}

int aiLongPassCheck(int person, int other) {
    const PersonRecord* p = per(person);
    const PersonRecord* o = per(personOf(uint32_t(other)));
    const float s = signOf(p);
    const int ok = o->pos[0] * s > 6169.0f && p->pos[0] * s < o->pos[0] * s && std::fabs(o->pos[2]) < 3624.0f;
    if (!mtChance(int16_t(abilityC(p) + 20))) return 0;
    if (std::fabs(p->pos[0] - o->pos[0]) < 4096.0f) return 0;
    return ok;
}
