// Least bodies of the stoppage routines until the player AI's stoppage walk
// lands: the target stays where the restart code put it, no detours, and in
// open play the person is handed back to running.
#include "match/ai/positioning.h"

#include <cmath>
#include <initializer_list>

#include "match/core/angles.h"
#include "match/core/lookpass.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"

namespace {
constexpr int kPositionState = 253;
constexpr float kGoalLine = 13465.0f;
}  // namespace

void aiStoppageTarget(int, int) {}

void aiStoppageFaceAcross(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Walking along his own goal line he turns toward the pitch's long axis.
    const float own = p->side ? kGoalLine : -kGoalLine;
    if (std::fabs(p->pos[0] - own) > 512.0f) return;
    const uint32_t along = p->pos[0] < 0.0f ? 0u : 32768u;
    p->facing = uint16_t(mtAngleApproachScaled(along, p->facing, 512));
}

void aiStoppageStopAtObstacle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState != kPositionState) return;
    const uint16_t s = p->actionStep;
    if (s != 1 && s != 5 && s != 9 && s != 10 && s != 16) return;
    if (!taiIsBlockedAhead(person, 256)) return;
    const uint8_t situation = mtGetSeqState(1);
    if (situation != 3 && situation != 4 && situation != 9 && p->runSpeed >= 4864) {
        p->actionState = 71;
        p->actionStep = 0;
        return;
    }
    p->runSpeed = 0;
    if (p->motion) {
        sysMotionStart(p->motion, 447, 0);
        sysMotionBlendFromPose(p->motion, 6);
    }
    p->actByteB = 8;
    p->actionStep = 19;
}

void aiStoppageGiveWay(int person) {
    if (mtGetSeqState(1) != 6) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    for (uint8_t t : {SetPieceKicker, SetPiecePartner}) {
        if (t == 0 || t > 22 || t == p->index) continue;
        if (p->distTo[t] < 1280u * 1280u && mtAngleDiffAbs(p->facing, p->angleTo[t]) < 64) {
            mtPersonSetAttention(person, 1);
            return;
        }
    }
}

uint16_t aiStoppageWalkAngle(int person) { return mtPerson(uint32_t(person))->wantDir; }

uint16_t aiStoppageFacing(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (std::fabs(p->pos[2]) < 2088.0f && std::fabs(p->pos[0]) >= kGoalLine) return p->pos[0] > 0.0f ? 32768 : 0;
    return p->wantDir;
}

int aiStoppageLeave(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (mtGetSeqState(1) != 1) return 0;
    const uint16_t s = p->actionStep;
    if (s == 19 || s == 20 || s == 30) return 0;
    p->actionState = 7;
    p->actionStep = 0;
    return 1;
}
