// The stoppage walk of the persons who do not take the restart: facing while
// they walk, stopping short of obstacles, giving way to the takers and when
// they leave the positioning state.
#include <cmath>
#include <initializer_list>

#include "match/ai/positioning.h"
#include "match/core/angles.h"
#include "match/core/lookpass.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/personstate.h"
#include "runtime/motion.h"

namespace {
constexpr int kPositionState = 253, kAiMoveState = 7, kMark = 39;
constexpr float kGoalLine = 13465.0f, kPost = 939.0f, kMouth = 2088.0f;
constexpr float kInnerX = 13337.0f, kInnerZ = 8601.0f;

void leaveToAi(PersonRecord* p) {
    p->actionState = kAiMoveState;
    p->actionStep = 0;
}

bool isTaker(const PersonRecord* p) { return p->index == SetPieceKicker || p->index == SetPiecePartner; }
}  // namespace

void aiStoppageFaceAcross(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    // Walking straight at his own near post he turns to face across the pitch.
    const float s = p->side ? -1.0f : 1.0f;
    const float px = -kGoalLine * s, pz = p->pos[2] < 0.0f ? -kPost : kPost;
    if (mtAngleDiffAbs(p->moveDir, mtAngleTo(p->pos[0], p->pos[2], px, pz)) >= 8) return;
    const uint32_t across = p->pos[2] <= 0.0f ? 16384u : 49152u;
    p->facing = uint16_t(mtAngleApproachScaled(across, p->facing, 512));
}

void aiStoppageStopAtObstacle(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint16_t s = p->actionStep;
    if (s != 1 && s != 5 && s != 9 && s != 10 && s != 16) return;
    if (!taiIsBlockedAhead(person, 256)) return;
    // At the restarts 3, 4 and 9 he always stops; elsewhere a fast runner collides.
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
    p->actionState = kPositionState;
    p->actionStep = 19;
}

void aiStoppageGiveWay(int person) {
    if (mtGetSeqState(1) != 6) return;
    PersonRecord* p = mtPerson(uint32_t(person));
    if (isTaker(p)) return;
    for (uint8_t t : {SetPieceKicker, SetPiecePartner}) {
        if (t == 0 || t > 22) continue;
        if (p->distTo[t] < 1638400u && mtAngleDiffAbs(p->facing, p->angleTo[t]) < 64) {
            mtPersonAttendTo(person, t);
            return;
        }
    }
}

uint16_t aiStoppageFacing(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const float z = p->pos[2], tz = p->targetZ;
    const bool bothInside = std::fabs(z) < kPost && std::fabs(tz) < kPost;
    const bool bothBeyond = (z > kPost && tz > kPost) || (z < -kPost && tz < -kPost);
    // Behind a goal line beside the mouth he faces back into the pitch.
    if (!bothInside && !bothBeyond && std::fabs(z) < kMouth && std::fabs(p->pos[0]) > kGoalLine)
        return p->pos[0] < 0.0f ? 0 : 32768;
    return p->wantDir;
}

int aiStoppageLeave(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint8_t situation = mtGetSeqState(1);
    const uint16_t s = p->actionStep;
    if (situation == 1) {
        if (s == 19 || s == 20 || s == 30) return 0;
        leaveToAi(p);
        return 1;
    }
    if (situation == 3 && p->behaviour == 3) {
        const uint8_t b = p->behaviourSub;
        if ((b == 3 || b == 4 || b == 7 || b == 8) && std::fabs(p->pos[0]) <= kInnerX &&
            std::fabs(p->pos[2]) <= kInnerZ) {
            leaveToAi(p);
            return 1;
        }
    }
    if (isTaker(p) || situation == 9 || situation == 12 || !p->markTarget) return 0;
    if (p->behaviour != kMark) {
        const uint8_t target = p->markTarget;
        aiSetBehaviour(person, kMark);
        p->aiTargetPerson = target;
    }
    leaveToAi(p);
    return 1;
}
