// A kick's direction steered round the opponents standing in its lane.
#include <cmath>

#include "match/actions/basic/kickflight.h"
#include "match/core/reads.h"
#include "match/actions/pass/passreceiver.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"

namespace {

constexpr int32_t kSwerve = 768;           // one tried turn, about 4 degrees
constexpr uint32_t kNearGoal2 = 21233664u;  // 4608 squared: the receiver close to the goal
constexpr float kAttackLine = 9241.0f;      // attack-signed x of a receiver far up the pitch
constexpr float kFarPostZ = 5160.0f;        // a receiver this wide takes the far post
constexpr int kLaneFrames = 24;             // the lane search's half angle (1/256 turn)
// Angle tolerance of a blocking opponent by his lead frames 0, 1, 2 .. 6 and more.
constexpr int32_t kBlockTolerance[7] = {20, 20, 18, 16, 12, 10, 8};
// The band of directions across the pitch (48..80 from the x axis).
bool acrossPitch(uint32_t dir) {
    const uint32_t a = mtAngleDiffAbs(dir, 0);
    return a >= 48 && a <= 80;
}
// +768 when dir lies clockwise of ref (dir - ref above half a turn), else -768: a turn toward ref.
int32_t towards(uint32_t dir, uint32_t ref) { return mtAngleWrap(int64_t(dir) - ref) > 32768u ? kSwerve : -kSwerve; }
// The signed side of a direction relative to ref: 1 counter-clockwise, -1 clockwise, 0 along it.
int sideOf(uint32_t a, uint32_t ref) {
    const int32_t s = int16_t(uint16_t(mtAngleWrap(int64_t(a) - ref)));
    return s > 0 ? 1 : (s < 0 ? -1 : 0);
}

// Whether the opponent stands in the lane along dir from the ball's predicted position.
bool blocks(const PersonRecord* p, int opp, uint32_t dir, int32_t bonus) {
    const PersonRecord* o = mtPerson(uint32_t(opp));
    const int32_t lead = int32_t(std::sqrt(double(p->distTo[o->index]))) / 128;
    const float f = float(taiFramesToSteps(lead));
    const uint32_t a = mtAngleTo(mtBall->predX[0], mtBall->predZ[0], o->pos[0] + o->vel[0] * f, o->pos[2] + o->vel[1] * f);
    int32_t tol = kBlockTolerance[lead < 6 ? lead : 6] + bonus;
    if (o->formationPos == 0) tol += 4;  // the goalkeeper reaches wider
    return int32_t(mtAngleDiffAbs(a, dir)) < tol;
}

}  // namespace

uint32_t actKickSteerPastOpponents(int person, uint32_t dir, int32_t distance, int fixed) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const PersonRecord* r = mtPerson(p->targetPerson);
    dir &= 0xFFFFu;
    const uint8_t mode = p->kickMode;
    const bool lofted = mode == 3 || mode == 7;
    const int32_t A = shot::rescaled(p, 3, 0, 30);

    // A high ball the kicker turns far from his facing goes over the lane.
    const int32_t reach = ((-148 - shot::bodySize(p)) * 144) / 183;
    if (mtBall->predY[FrameStepTable[10]] < float(reach) && mtAngleDiffAbs(dir, p->facing) > 79) return dir;

    int32_t w = distance;
    if (!mtNamesPerson(p->targetPerson)) {
        w = 512;
    } else if (lofted) {
        if (acrossPitch(dir) && r->oppGoalDist2 <= kNearGoal2)
            w = 1024;
        else
            w = mtChance(int16_t(shot::rescaled(p, 6, 7, 40))) ? 1024 : 716;
    }

    const int oppSide = (p->side ^ 1) & 1;
    actPickPairToward(oppSide, p->pos[0], p->pos[2], dir, kLaneFrames, uint32_t(int64_t(w) * w));
    const uint8_t o1 = SideNearestPair[oppSide][0], o2 = SideNearestPair[oppSide][1];
    if (o1 == 255) return dir;

    const bool pressed = (p->waitCount & 1u) != 0;
    const bool hurried = (p->passFlags & 1u) != 0;
    const bool plain = !hurried && o2 != 255 && !pressed && p->kickRunGap < 64;
    int32_t t = plain ? (mode == 1 ? 4 : 2) : 0;
    int32_t n = 14 - (99 - A) / 16;

    // The swerve: the one way a blocked direction turns (0 alternates).
    int32_t s = 0;
    const bool onHeading = mode == 1 || mode == 3 || mode == 4 || mode == 7 || mode == 9;
    const bool laneRef = !(mode == 14 || (onHeading && mtAngleDiffAbs(p->refDir, p->kickAimDir) > 32));
    if (p->controlByte == 0 && laneRef && mtAngleDiffAbs(p->angleTo[r->index], p->kickAimDir) >= 12 && mtAngleDiffAbs(dir, p->kickAimDir) >= 12) {
        s = towards(dir, p->kickAimDir);
    } else if (lofted || !acrossPitch(dir)) {
        if (mtChance(int16_t(A)) && mtAngleDiffAbs(dir, p->refDir) <= 16 && (mode == 1 || mode == 4)) {
            const float bx = mtBall->predX[0], bz = mtBall->predZ[0];
            const uint32_t dl = mtAngleWrap(int64_t(dir) - 2048), dr = mtAngleWrap(int64_t(dir) + 2048);
            const uint32_t nl = plOppNearestDistSqTo(person, bx + float(mtCosMul(dl, w)), bz + float(mtNegSinMul(dl, w)));
            const uint32_t nr = plOppNearestDistSqTo(person, bx + float(mtCosMul(dr, w)), bz + float(mtNegSinMul(dr, w)));
            s = nl >= nr ? -kSwerve : kSwerve;
        }
    } else {
        t /= 2;
        n /= 2;
        if (mode == 1 || mode == 4) {
            const float sx = float(shot::sign(p)) * r->pos[0];
            if (std::fabs(p->pos[2]) <= std::fabs(r->pos[2]) || sx <= kAttackLine) {
                s = towards(dir, p->refDir);
            } else {
                t = -8;
                s = 0;
            }
        } else {
            mtChance(int16_t(A));  // drawn, its answer unused
        }
    }
    if ((p->waitCount & 4u) && mtAngleDiffAbs(dir, p->refDir) <= 24) {
        // Aimed at the far post: swerve away from the receiver's wing.
        t /= 2;
        n /= 2;
        const int32_t flip = p->side ? -1 : 1;
        if (r->pos[2] > kFarPostZ)
            s = -kSwerve * flip;
        else if (r->pos[2] < -kFarPostZ)
            s = kSwerve * flip;
        else
            s = (dir > 32768u ? -kSwerve : kSwerve) * flip;
    }
    if (fixed) s = 0;

    // Turn away from a blocking opponent until the lane is clear; without a
    // swerve the tries alternate +768, -768, +1536, -1536 round the start.
    for (int32_t k = 0; k < n; ++k) {
        const int32_t turn = s != 0 ? s : ((k & 1) == 0 ? kSwerve * (k + 1) : -kSwerve * (k + 1));
        if (blocks(p, o1, dir, t)) {
            dir = mtAngleWrap(int64_t(dir) + turn);
            continue;
        }
        if (o2 == 255) return dir;
        if (!fixed && blocks(p, o2, dir, t)) {
            dir = mtAngleWrap(int64_t(dir) + turn);
            continue;
        }
        dir = mtAngleWrap(int64_t(dir) + 1);
        break;
    }

    // Two opponents either side of the lane, both on one side of the kick:
    // the gap between them may lie nearer the lane.
    if ((laneRef || mode == 14) && o2 != 255) {
        const uint32_t lane = p->kickAimDir;
        const uint32_t b1 = mtAngleWrap(int64_t(mtPerson(o1)->angleToBall) + 32768);
        const uint32_t b2 = mtAngleWrap(int64_t(mtPerson(o2)->angleToBall) + 32768);
        const int l1 = sideOf(b1, lane), l2 = sideOf(b2, lane);
        if (l1 != 0 && l1 == -l2 && sideOf(b1, dir) == sideOf(b2, dir) && sideOf(b1, dir) != 0) {
            const uint32_t mid = mtAngleWrap(int64_t(b1) + int16_t(uint16_t(mtAngleWrap(int64_t(b2) - b1))) / 2);
            if (mtAngleDiff(mid, lane) < mtAngleDiff(dir, lane)) dir = mid;
        }
    }
    return dir;
}
