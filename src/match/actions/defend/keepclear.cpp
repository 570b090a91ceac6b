/*
 * Moves a person out of a circle round a centre and leads him round its rim toward his own target.
 * A call picks the reference person, takes the centre and squared radius from the situation, turns
 * the person's and the target's angles at that centre into a new point, bends it for walls,
 * kickers and pitch lines, and hands it to a mover. Progress lives in the person's record between
 * calls: keepPhase counts the steps, keepMode holds the way round, and keepSavedX/keepSavedZ hold
 * the target being followed. Angles are 16-bit with 65536 to a turn, and z falls as the sine
 * grows.
 */
#include "match/actions/defend/keepclear.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "match/camera/records/records.h"
#include "match/control/queries/areas.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/behaviours.h"
#include "match/core/openplay.h"
#include "match/core/person.h"
#include "match/core/pitchaxis.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/setpiece/refereetarget.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/movetargets.h"
#include "match/teamai/teamai.h"

namespace {

constexpr float GOAL_LINE = 13465.0f;
constexpr int REF_DEFAULT = 240;  // refs from here on mean the default reference
constexpr int REF_KEPT = 254;      // the point goes out as a kept target
// The two angles go to mtAngleApproach in swapped order, to first. Inputs and result are cut to 16
// bits, so callers may pass sums such as dir + 32768.
uint32_t turnToward(uint32_t from, uint32_t to, uint32_t s) { return mtAngleApproach(to & 0xFFFFu, from & 0xFFFFu, s) & 0xFFFFu; }
int64_t d2(float x0, float z0, float x1, float z1) { return mtDistSqInt(x0, z0, x1, z1); }
int firstActive(int group) { return mtPerson(taiSideActivePair[group & 1][0])->index; }
bool in(int v, std::initializer_list<int> ids) {
    for (int id : ids)
        if (v == id) return true;
    return false;
}

}  // namespace

// Phases start at 1 for the default reference and at 17 for a given person, and go up by one a
// call. A ref up to 240 with a phase below 17 starts over on each call, so the longer count from 1
// needs a ref above 240.
void aiKeepClearTarget(int person, int ref) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const int situation = mtGetSeqState(SEQ_1_SITUATION);
    if (!in(situation, {SIT_1_OPEN_PLAY, SIT_2_FREE_KICK, SIT_6_FOUL_WHISTLE, SIT_7_SCRIPTED_STOPPAGE, SIT_16_INJURY_SCENE})) {
        p->keepPhase = 0;
        return;
    }
    const bool awaits = SideOutOfPossession[p->team & 1] == 1;
    const float dirSign = p->side ? -1.0f : 1.0f;
    const bool referee = p->index == 0;
    if (situation == SIT_1_OPEN_PLAY) {
        const bool second = mtPerson(taiSideActivePair[p->side & 1][1])->index == p->index;
        // A marker or second active goes on only when he stands between the ball and his first
        // active: the two lie more than 135 degrees apart as he sees them, the first active is
        // farther from the ball, and he is within 1280 units (1638400 squared).
        if ((p->behaviour == BEH_39_MARK || second) && awaits) {
            p->keepPhase = 0;
            const int a = firstActive(p->side);
            const PersonRecord* pa = mtPerson(uint32_t(a));
            if (mtAngleDiff(p->angleToBall, p->angleTo[a]) <= 24576 || pa->distSqToBall <= p->distSqToBall ||
                p->distTo[a] >= 1638400u)
                return;
        }
    }

    // The reference person.
    bool given = ref < REF_DEFAULT;
    int r;
    if (given) {
        r = mtPerson(uint32_t(ref))->index;
    } else {
        r = BallHolder;
        // Index 0 means nobody holds the ball. The first active of a side stands in, and the
        // referee, who has no side of his own here, borrows that of another person.
        if (r == 0) {
            const int group = referee ? mtPerson(uint32_t(recGetSideSecondPerson(0)))->side : p->side;
            r = firstActive(group);
        }
        // A default call in phases 17 to 20 carries on with the person stored earlier, so the
        // centre does not jump to the holder midway.
        if (p->keepRef <= 240 && p->keepPhase >= 17 && p->keepPhase <= 20) {
            r = mtPerson(p->keepRef)->index;
            given = true;
        }
    }
    const PersonRecord* R = mtPerson(uint32_t(r));

    // The centre and its squared radius.
    float px = R->pos[0], pz = R->pos[2];
    int64_t r2;
    if (situation == SIT_2_FREE_KICK) {
        px = mtBall->pos[0];
        pz = mtBall->pos[2];
        r2 = 8904256;  // 2984 units
    } else if (situation == SIT_6_FOUL_WHISTLE || situation == SIT_16_INJURY_SCENE) {
        // 1024 units round a person, 1536 when the reference is person 0.
        r2 = r != 0 ? 1048576 : 2359296;
    } else if (situation == SIT_7_SCRIPTED_STOPPAGE) {
        r2 = 2359296;
    } else if (referee) {
        px = mtBall->predX[0];
        pz = mtBall->predZ[0];
        r2 = 3211264;  // 1792 units
    } else {
        // 1536 units while his team is out of possession, otherwise 2304.
        r2 = awaits ? 2359296 : 5308416;
    }
    const uint32_t a0 = mtAngleTo(px, pz, p->pos[0], p->pos[2]);
    const int64_t D2 = d2(p->pos[0], p->pos[2], px, pz);
    const int64_t T2 = d2(p->targetX, p->targetZ, px, pz);
    // The margin keeps a man on the rim from flickering between clear and not clear. With a radius
    // of 1536, at 1600 units he is clear only if his target is outside too; from about 1718 units
    // on he is clear whatever his target.
    const bool clear = D2 >= r2 && (D2 >= 5 * r2 / 4 || T2 >= r2);

    if (ref <= REF_DEFAULT && p->keepPhase < 17) {
        if (clear) return;
        p->keepPhase = 0;
    }
    float tx = p->targetX, tz = p->targetZ;
    if (p->keepPhase == 0) {
        if (!given) {
            p->keepSavedX = tx;
            p->keepSavedZ = tz;
            p->keepRef = 255;
        }
        // Reached only with a ref above 240, since lower ones have already left when clear.
        // Setting phase 1 moves nobody yet: the call returns, and the next such call does the
        // moving.
        if (clear) {
            // Beyond a goal line in front of the goal he is always moved.
            if (std::fabs(p->pos[0]) > GOAL_LINE && std::fabs(p->pos[2]) < 1195.0f) {
                p->keepPhase = 1;
                p->keepRef = 255;
            }
            return;
        }
        if (given) {
            p->keepPhase = 17;
            p->keepRef = uint8_t(r);
        } else {
            p->keepPhase = 1;
            p->keepRef = 255;
        }
    }
    const int phase = p->keepPhase;
    const double r1 = std::sqrt(double(r2));
    const double d = std::trunc(std::sqrt(double(D2)));
    uint32_t s = 4096;
    const bool general = phase >= 1 && phase <= 8, byRef = phase >= 17 && phase <= 20;
    if (general || byRef) {
        if (p->runSpeed == 0 || phase == 3 || phase == 5 || phase == 19) {
            // Once the stored person is no longer the nearest of his own side, 255 drops him and
            // later default calls choose afresh.
            if (p->keepRef != p->nearest[p->side & 1][0]) p->keepRef = 255;
            p->keepSavedX = tx;
            p->keepSavedZ = tz;
        } else {
            // The kept point follows a target further on (back while his team waits for the ball).
            const float ahead = PitchAxisSign * tx, kept = PitchAxisSign * p->keepSavedX;
            if (awaits ? ahead < kept : ahead > kept) {
                p->keepSavedX = tx;
                p->keepSavedZ = tz;
            }
            tx = mtLerp10(p->keepSavedX, tx, 1);
            tz = mtLerp10(p->keepSavedZ, tz, 1);
        }
    }
    // Distance and angle come from the blended target, whereas T2 above used the raw one.
    const double dT = std::sqrt(double(d2(tx, tz, px, pz)));
    const uint32_t aT = mtAngleTo(px, pz, tx, tz);
    if (general || byRef) {
        // The turn round the centre grows with distance. At 1536 units it is 9216, about 51
        // degrees, or 4608 in zone 5; the 0x800 command doubles it to 18432, which is cut to
        // 16384, a quarter turn.
        uint32_t step = uint32_t(int64_t(d) * (plGetFieldZone(p->index) == 5 ? 3 : 6));
        if (p->commandWord & 0x800u) step *= 2;
        s = std::clamp<uint32_t>(step & 0xFFFFu, 4096, 16384);
        // The way round is chosen on the first step and kept for later ones. A target well inside
        // the circle, under 1229 units for a radius of 1536, gives 49 when it lies within 45
        // degrees of his own angle, else 48.
        if (phase == 1 || phase == 17) {
            p->keepMode = mtAngleDiff(aT, a0) < 4096 ? 48 : 80;
            if (dT < 4.0 * r1 / 5.0) p->keepMode = mtAngleDiff(aT, a0) < 8192 ? 49 : 48;
        }
        if (d < 1024.0) s = 4096;
        // The ball is running at a man close to the centre, so he turns by the ball's path
        // instead.
        if (phase > 17 && d < 512.0 && mtAngleDiff(mtBall->dir, p->angleToBall) > 24576) p->keepMode = 3;
    }

    // The way round the centre and how far out.
    const double extra = (p->commandWord & 0x800u) ? 512.0 : 0.0;
    double e = r1;
    uint32_t g;
    switch (p->keepMode) {
        case 0: case 16: g = (a0 - s) & 0xFFFFu; break;
        case 1: case 17: g = (a0 + s) & 0xFFFFu; break;
        case 3: g = turnToward(turnToward(aT, a0, s), mtBall->dir + 32768u, s); break;
        case 32: g = turnToward(aT, a0, 4096); break;
        case 48:
            // The turn is halved until he has passed the other side's DirectionLine.
            if (dirSign * p->pos[0] <= dirSign * DirectionLine[(p->side ^ 1) & 1]) s /= 2;
            g = turnToward(aT, a0, s);
            e = r1 - 128.0;
            if (mtAngleDiff(aT, a0) < 12288) e = std::max(e, dT);
            e += extra;
            break;
        case 49:
            e = r1 - 128.0;
            g = a0;
            if (mtAngleDiff(aT, a0) < 12288) e = std::max(e, dT);
            else if (p->runSpeed <= 512 && e < dT) p->keepMode = 48;
            e += extra;
            break;
        case 80:
            g = turnToward(aT, a0, s);
            e = r1 + extra;
            if (mtAngleDiff(aT, a0) < 4096) e = std::max(e, dT);
            break;
        default: g = turnToward(aT, a0, s); break;
    }
    // The point is at least as far out as he is now, so he is not drawn inward.
    e = std::max(e, d);
    const int32_t ei = int32_t(e);
    float qx = px + float(mtCosMul(g, ei)), qz = pz + float(mtNegSinMul(g, ei));
    // A man at pace, or within 1024 units of the ball, gets the point carried on by the same
    // distance again, with his running direction weighed in. At tiredness 50 pace means a speed of
    // 5800.
    if (p->runSpeed >= 6400 - 12 * int32_t(p->tiredness) || p->distSqToBall < 1048576u) {
        const uint32_t on = mtAngleApproach(mtAngleTo(p->pos[0], p->pos[2], qx, qz), p->moveDir, 8192) & 0xFFFFu;
        qx += float(mtCosMul(on, ei));
        qz += float(mtNegSinMul(on, ei));
    }
    if (p->runSpeed == 0) p->keepStopped = 1;

    if (phase < 9) {
        if (situation == SIT_2_FREE_KICK) {
            const int n = mtPerson(p->nearest[(awaits ? p->side : p->side ^ 1) & 1][0])->index;
            if (mtPerson(uint32_t(n))->actionState == ACT_53_WALL) {
                // Within 192 units of a man in the wall the way out follows the ball's earlier
                // direction; from there to 384 units it leads straight away from the centre.
                if (p->distTo[n] < 36864u) {
                    const uint32_t w = mtAngleApproach(p->refDir, mtBall->prevDir, 16384) & 0xFFFFu;
                    qx = p->pos[0] + float(mtCosMul(w, 2600));
                    qz = p->pos[2] + float(mtNegSinMul(w, 2600));
                } else if (p->distTo[n] < 147456u) {
                    qx = p->pos[0] + float(mtCosMul(a0, 2856));
                    qz = p->pos[2] + float(mtNegSinMul(a0, 2856));
                }
            }
            const PersonRecord* k = mtPerson(SetPieceKicker);
            // Comes after the wall and overrides it: within 1024 units of the kicker the point
            // goes to that distance from him, bent aside when both see the ball at nearly the same
            // angle.
            if (p->distTo[k->index] < 1048576u) {
                uint32_t f = mtAngleTo(k->pos[0], k->pos[2], p->pos[0], p->pos[2]);
                if (mtAngleDiff(p->angleToBall, k->angleToBall) < 8192) f = turnToward(f, k->angleToBall + 32768u, 8192);
                qx = k->pos[0] + float(mtCosMul(f, 1024));
                qz = k->pos[2] + float(mtNegSinMul(f, 1024));
            }
        }
        if (std::fabs(qx) > GOAL_LINE) qx = p->pos[0] - dirSign * 1024.0f;
        if (ref == REF_KEPT) aiSetTargetPoint(p->index, qx, qz);
        else aiMoveToPoint(p->index, qx, qz);
    } else {
        const float line = DirectionLine[(p->side ^ 1) & 1];
        // A point past the line is put back on it and moved 1024 units further along z, the way he
        // was already going, so he slides along the line.
        if (std::fabs(qx) <= GOAL_LINE && dirSign * line < dirSign * qx) {
            qx = line;
            qz += qz >= p->pos[2] ? 1024.0f : -1024.0f;
        }
        if (std::fabs(qx) > GOAL_LINE) qx = p->pos[0] - dirSign * 1024.0f;
        if (ref == REF_KEPT) aiSetTargetPoint(p->index, qx, qz);
        else if (referee) spSetTarget(p->index, int32_t(std::trunc(qx)), int32_t(std::trunc(qz)));
        else aiMoveToPoint(p->index, qx, qz);
    }

    // Inside two thirds of the radius the phase rests on an even step.
    const int next = phase + 1;
    // The two thirds apply to the squared radius: for 1536 units the hold works inside 1254. There
    // phase 1 still becomes 2, but 2 stays 2 until he gets farther out.
    if (D2 < 2 * r2 / 3 && !in(next, {2, 4, 6, 18, 20, 22})) return;
    p->keepPhase = uint8_t(next);
}
