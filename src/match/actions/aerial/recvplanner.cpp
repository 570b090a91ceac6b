/*
 * Starts the receive of a ball in the air. The planner reads the predicted ball path, picks a
 * motion, works out the run and jump that bring its contact point to the ball, and writes the
 * action state once the meeting test passes. The motion pick answers place and turn first, then
 * the opponent and the team-mate. BodyPoint, StrikeMeetFrame and StrikePlan are shared globals
 * that carry results between the steps, so the contact point has to be taken again after a change
 * of motion, facing or mirror.
 */
#include "match/actions/aerial/recvplanner.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/aerial/headerstart.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include "match/actions/defend/challengestart.h"
#include "match/actions/fall/fallhelpers.h"
#include <cstdint>
#include "match/actions/aerial/onetouchaim.h"
#include "match/actions/aerial/onetouchcontact.h"
#include "match/actions/aerial/onetouchdir.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/receive/meet.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/teamai/playtests.h"
#include "match/teamai/runlook.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/control/motion/opponents.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"

namespace {

constexpr float OWN_BOX_DEPTH = -9241.0f;     // side-signed x of the own penalty area's edge
constexpr int32_t NEAR_NEED = 1536;
constexpr int32_t CHALLENGE_NEED = 3072;
constexpr uint32_t CHALLENGE_FAR = 147456;    // 384 squared: too far to challenge
// 256 squared plus one, so with the strict comparison a distance of exactly 256 still counts as
// near.
constexpr uint32_t CHALLENGE_NEAR = 65537;
constexpr uint8_t TOUCH_KEEPER_CATCH = 11;
constexpr uint32_t GOAL_NEAR = 16777216;      // 4096 squared
// Lowers a speed threshold by 12 for each point of tiredness: 4352 at tiredness 50 becomes 3752.
int32_t limit(const PersonRecord* p, int32_t v) { return v - 12 * int32_t(p->tiredness); }

// 255 maps to person 1 and other values wrap at MT_PERSONS, so the result can index a person
// directly.
uint32_t pairPerson(uint8_t n) { return n == 255 ? 1u : n % MT_PERSONS; }
uint32_t oppActive(const PersonRecord* p) { return pairPerson(taiSideActivePair[(p->side & 1) ^ 1][0]); }
uint32_t otherActive(const PersonRecord* p) {
    const uint8_t* pair = taiSideActivePair[p->side & 1];
    return pairPerson(pairPerson(pair[0]) == p->index ? pair[1] : pair[0]);
}
bool plays(uint32_t person, int motion) {
    const PersonRecord* o = mtPerson(person);
    return o->motion && o->motion->motionId == motion;
}
bool quickState(uint8_t s) { return s == 10 || s == 37 || s == 40 || s == 65; }

}  // namespace

int actNeedsQuickTouch(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (plDistToOppActive(person) < 16777217u && p->ownGoalDist2 < 26214401u) return 1;  // 4096 and 5120 squared
    return quickState(p->actionState) || quickState(p->resumeState) ? 1 : 0;
}

// Decides by distance once the opponent's facing has passed. Up to 256 he challenges, beyond 384
// he does not. Between, he must be nearer than the ball, and the ball must travel roughly opposite
// to the direction toward him: at 300 with the ball 400 away, the ball's direction settles it.
int actOppChallengesReceive(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t n = oppActive(p);
    const PersonRecord* o = mtPerson(n);
    if (o->actionState == ACT_16_KNOCKED_DOWN || mtBall->touchKind == TOUCH_KEEPER_CATCH) return 0;
    if (mtAngleDiffAbs(p->wantDir, o->facing) > 80) return 0;
    const uint32_t d = p->distTo[n];
    if (d > CHALLENGE_FAR) return 0;
    if (d < CHALLENGE_NEAR) return 1;
    return d < p->distSqToBall && mtAngleDiffAbs(mtBall->dir, p->angleTo[n]) >= 112 ? 1 : 0;
}

// Leaves dir alone from 4096 outward, or when it is less than 97 off the opposing goal's
// direction. Otherwise it turns by a random amount up to 10240. 16384 points to negative z,
// because movement along z follows the negative sine of the angle.
uint32_t actSideDirNearGoal(int person, uint32_t dir) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (p->ownGoalDist2 >= GOAL_NEAR || mtAngleDiffAbs(dir, p->oppGoalDir) < 97) return dir;
    const uint32_t touchline = p->pos[2] < 0.0f ? 16384u : 49152u;
    return mtAngleApproach(dir, touchline, uint32_t(10240 - mtRandom(10240)));
}

// Swaps within 121, 138 and 139, taking one of the two the team-mate is not playing; any other
// motion is returned even when he plays it too.
int actVaryAgainstMate(int person, int motion) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    if (!plays(otherActive(p), motion)) return motion;
    switch (motion) {
    case 121: return mtRandom(2) != 0 ? 138 : 139;
    case 138: return mtRandom(2) != 0 ? 121 : 139;
    case 139: return mtRandom(2) != 0 ? 138 : 121;
    default: return motion;
    }
}

// A ball from behind returns at once, before the opponent and team-mate are looked at. Otherwise
// place and turn give a motion, a challenging opponent may replace it, and a clash with a motion
// already being played swaps it. wantDir and StrikePlan.planMirror may have changed along the way,
// so they belong to the result.
int actPickAerialReceiveMotion(int person, float x, int32_t need, uint32_t t, uint32_t r, uint32_t a2p, uint32_t f,
                               int mirror) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const uint32_t ballDir = mtBall->dir;
    const bool deep = p->pos[0] * mtSideBitSign(p) <= OWN_BOX_DEPTH;
    // A ball from behind across the body: turn with it.
    if (t >= 96 && mtAngleDiffAbs(p->facing, ballDir) >= 80 && !(mtAngleDiffAbs(ballDir, p->refDir) > 32 && deep)) {
        if (mtAngleDiffAbs(p->angleToBall, ballDir) < 96 || mtBall->speed <= 12288) return 120;
        p->wantDir = uint16_t(ballDir + 32768u);
        return 119;
    }
    int motion = 0;
    if (x * mtSideBitSign(p) >= OWN_BOX_DEPTH) {
        const bool first = pairPerson(taiSideActivePair[p->side & 1][0]) == p->index;
        if (first && (mirror != 0) == mtAngleAhead(p->angleToBall, a2p) && t >= 48 && t < 97 &&
            mtAngleDiffAbs(p->facing, p->angleToBall) < 49) {
            motion = t > 64 ? 139 : (mtRandom(3) != 0 ? 130 : 139);
        } else if (mtRandom(2) != 0 && mtAngleDiffAbs(p->facing, r) < 33) {
            motion = need < NEAR_NEED ? (t < 16 ? 129 : 121) : (t < 16 ? 118 : 121);
        }
    } else if (mtRandom(2) != 0 && t < 33 && mtAngleDiffAbs(p->facing, r) < 33 && need >= NEAR_NEED) {
        motion = t < 16 ? 118 : 138;
    } else if (p->runSpeed >= 2561 && mtAngleDiffAbs(p->facing, f) >= 96) {
        p->wantDir = p->facing;
        motion = 143;
    } else if (mtAngleDiffAbs(p->facing, f) > t) {
        t = mtAngleDiffAbs(p->facing, f);
    }
    if (motion == 0) motion = t < 16 ? 136 : (t < 48 ? 138 : 139);

    // An opponent going for the ball in front.
    const uint32_t on = oppActive(p);
    const uint32_t toOpp = p->angleTo[on];
    const uint32_t u = mtAngleDiffAbs(r, toOpp);
    if (!(u > 96 && mtAngleDiffAbs(p->wantDir, p->turnGoal) >= 64) && mtAngleDiffAbs(a2p, toOpp) < 32 && need >= CHALLENGE_NEED &&
        actOppChallengesReceive(person)) {
        StrikePlan.planMirror = uint32_t(mirror);
        if (p->runSpeed > limit(p, 4352) && mtAngleDiffAbs(p->facing, p->moveDir) < 33) {
            p->wantDir = p->moveDir;
            StrikePlan.planMirror = mtAngleAhead(uint32_t(p->stateWordB), toOpp) ? 1u : 0u;
        }
        // The opponent's angle from r picks the motion: 30 gives 147, and if he already plays 147
        // the next line turns it into 148.
        motion = u < 17 ? 145 : (u <= 48 ? 147 : (u < 97 ? 148 : 146));
        if (plays(on, motion)) motion = motion == 146 ? 119 : (motion == 147 ? 148 : 147);
    }
    // Not the same receive as the team-mate or the opponent beside him.
    if (plays(otherActive(p), motion)) {
        switch (motion) {
        case 118: case 129: return 136;
        case 136: case 145: return 129;
        case 146: return 119;
        case 147: return 148;
        case 148: return 147;
        default: return motion;
        }
    }
    // 147 and 148 fall outside this range; a clash on them with the opponent has already been
    // swapped in the challenge answer.
    if (plays(on, motion) && motion >= 118 && motion <= 146) {
        switch (motion) {
        case 118: case 129: return 136;
        case 136: return 129;
        case 146: return 119;
        default: return motion;
        }
    }
    return motion;
}

// ---- the planner -----------------------------------------------------------

namespace {

constexpr float kPitchEndX = 13481.0f;  // a ball point past the goal line is met on it
constexpr int32_t kReachFirst = 82944;  // 288 squared: the side's first active person
constexpr int32_t kReachOther = 36864;  // 192 squared

int clampPath(int i) { return i < 0 ? 0 : i >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : i; }
// Distance covered in n + 1 steps as a speed; far points pass 32 bits.
int32_t speedOver(double dx, double dz, int i) {
    // Path entry 0 is already one step away, hence i + 1, which also keeps the divisor above zero.
    // Offsets of 300 and 400 at i 9 give 50 times the frame rate factor.
    return int32_t(float(int32_t(std::sqrt(dx * dx + dz * dz))) * mtFrameRateFactor / float(i + 1));
}
uint32_t turnBy(uint32_t from, uint32_t to, uint32_t by) { return mtAngleApproach(from & 0xFFFFu, to & 0xFFFFu, by); }
bool in(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

// The receive facing and its move direction, fixed by the first candidate.
void firstFacing(PersonRecord* p, uint32_t w, uint32_t a2p, int32_t need, float px, uint32_t& f, uint32_t& m,
                 bool& giveUp) {
    const uint32_t bdir = mtBall->dir;
    const float s = mtSideBitSign(p);
    const uint32_t back = (bdir + 32768u) & 0xFFFFu;
    if (need >= 3584 && mtAngleDiffAbs(a2p, p->refDir) >= 96 && s * px < OWN_BOX_DEPTH && mtAngleDiffAbs(p->facing, a2p) < 49) {
        // Clear it toward the nearer touchline.
        const float sz = p->pos[2] < 0.0f ? -1.0f : 1.0f, sx = p->pos[0] < 0.0f ? -1.0f : 1.0f;
        // From x -12000, z 3000 the aim is x -10800 or -9600 on the touchline at 8729. If that
        // direction lies within 32 of the ball's travel, the aim moves to x 13465 and z 5864.5,
        // halfway between the touchline and the person.
        float tx = float(9 - mtRandom(2)) / 10.0f * p->pos[0], tz = 8729.0f * sz;
        if (mtAngleDiffAbs(mtAngleToPoint(p, tx, tz), bdir) <= 32) {
            tx = -13465.0f * sx;
            tz = (8729.0f * sz + p->pos[2]) / 2.0f;
        }
        const uint32_t ta = mtAngleToPoint(p, tx, tz);
        m = turnBy(ta, a2p, 8192);
        f = turnBy(ta, m, 8192);
        return;
    }
    const uint8_t kind = p->motion && p->motion->header ? p->motion->header->kindByte / 2 : 0;
    if (kind == 0 || kind == 11) {
        // Running fast away from both refDir and w, more than 4096 from the own goal, he drops the
        // receive. f and m keep their old values, since the planner returns 0 before using them.
        if (p->ownGoalDist2 > GOAL_NEAR && mtAngleDiffAbs(p->moveDir, p->refDir) >= 80 && mtAngleDiffAbs(p->moveDir, w) >= 96 &&
            p->runSpeed >= limit(p, 5888)) {
            giveUp = true;
            return;
        }
        f = actSideDirNearGoal(p->index, w);
        m = turnBy(f, p->facing, (mtAngleDiff(f, p->facing) & 0xFFFFu) / 3);
        return;
    }
    m = turnBy(w, back, (mtAngleDiff(w, back) & 0xFFFFu) / 3);
    m = turnBy(m, p->facing, 8192);
    f = w;
}

}  // namespace

// Tries contact frames 16, 14 and 12 in turn and starts the first candidate that passes; a
// continue drops one candidate, a return 0 the whole plan. A result of 0 does not mean nothing was
// touched: the motion pick may already have changed wantDir and StrikePlan.
int actPlanBallReceive(int person, float frames) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (!p->motion) return 0;
    const uint32_t bdir = mtBall->dir, A = p->angleToBall;
    // Ratio of speed to vertical speed in 256ths, widened to 64 bits before the multiplication;
    // the added 1 avoids a zero divisor. Speed 3000 against vertical 1999 gives 384, just not
    // below the limit used in the loop.
    const int32_t q = int32_t(int64_t(mtBall->speed) * 256 / (std::abs(int32_t(mtBall->vertSpeed)) + 1));
    const uint32_t dOpp = plDistToOppActive(person), dGoal = p->ownGoalDist2;
    const float s = mtSideBitSign(p);
    const uint32_t on = oppActive(p);
    const PersonRecord* o = mtPerson(on);
    const bool first = pairPerson(taiSideActivePair[p->side & 1][0]) == p->index;
    const bool quick = actNeedsQuickTouch(person) != 0;
    uint32_t f0 = p->facing, m0 = p->moveDir;
    for (int k : {0, 2, 4}) {
        const uint32_t w = uint32_t(p->stateWordB) & 0xFFFFu;
        const int i = clampPath(motFramesAtSpeed(float(16 - k), frames));
        // For a steep ball, or one not coming nearly straight at him, a predicted vertical speed
        // under -3008 ends the plan; the remaining contact frames are not tried.
        if ((q < 384 || mtAngleDiffAbs(A, bdir) < 113) && mtBall->predVertSpeed[i] < -3008) return 0;
        float px = mtBall->predX[i];
        const float py = mtBall->predY[i], pz = mtBall->predZ[i];
        const uint32_t a2p = mtAngleToPoint(p, px, pz);
        const int32_t need = speedOver(double(px) - p->pos[0], double(pz) - p->pos[2], i);
        // Done once, so that the random draws are not repeated and the candidates start from the
        // same facing and move direction.
        if (k == 0) {
            bool giveUp = false;
            firstFacing(p, w, a2p, need, px, f0, m0, giveUp);
            if (giveUp) return 0;
        }
        uint32_t f = f0, m = m0;
        px = std::clamp(px, -kPitchEndX, kPitchEndX);
        // The reference direction the turn is measured from.
        uint32_t r;
        const uint32_t back = (bdir + 32768u) & 0xFFFFu;
        if (mtAngleDiffAbs(p->facing, p->moveDir) < 33 && p->runSpeed > limit(p, 4352)) r = p->moveDir;
        else if (mtAngleDiffAbs(back, A) <= 32) r = back;
        else if (mtAngleDiffAbs(p->facing, a2p) <= 32) r = a2p;
        else r = A;
        int mirror = mtAngleAhead(r, f) ? 1 : 0;
        int motion = actPickAerialReceiveMotion(person, px, need, mtAngleDiffAbs(f, r), r, a2p, f, mirror);
        // The motion's own turn and side.
        switch (motion) {
        case 119: case 131: case 139: mirror ^= 1; f = m = r; break;
        case 120: mirror ^= 1; f = m = mirror ? (r - 8192u) & 0xFFFFu : (r + 8192u) & 0xFFFFu; break;
        case 121: case 138:
            mirror ^= 1;
            f = m = r;
            if (mtAngleDiffAbs(r, p->facing) >= 25 || mtAngleDiffAbs(w, p->facing) >= 41) {
                // With the turn to r above 80, w at 96 or more from the ball's travel gives 150,
                // 48 to 95 gives 149, and less keeps the picked motion. Both replacements turn at
                // most a quarter circle, 16384, toward r.
                if (mtAngleDiffAbs(r, p->facing) > 80 && mtAngleDiffAbs(w, bdir) >= 96) {
                    motion = 150;
                    f = m = turnBy(p->facing, r, 16384);
                    mirror = mtAngleAhead(p->facing, f) ? 1 : 0;
                } else if (mtAngleDiffAbs(r, p->facing) >= 81 && mtAngleDiffAbs(w, bdir) >= 48) {
                    motion = 149;
                    f = m = turnBy(p->facing, r, 16384);
                    mirror = mtAngleAhead(p->moveDir, f) ? 1 : 0;
                }
            }
            break;
        case 130: mirror ^= 1; f = m = mirror ? (r - 2048u) & 0xFFFFu : (r + 2048u) & 0xFFFFu; break;
        case 143: mirror = mtAngleAhead(w, taiGetBodyAngle(person)) ? 1 : 0; break;
        // The pick stores planMirror before it can return 145, so this value belongs to the
        // present candidate.
        case 145: mirror = int(StrikePlan.planMirror & 1); break;
        case 147: case 148: mirror = mtAngleAhead(a2p, f) ? 1 : 0; break;
        default: break;
        }
        // How hard the opposition presses: the reach mode and radius.
        uint8_t mode;
        int32_t radius = kReachOther;
        const float sx = s * p->pos[0], az = std::fabs(p->pos[2]);
        // Deep and central, or wider with the opponent within 2048, the mode follows the threat he
        // poses: for example 255 when he is within 1024 of the person or nearer to the ball point
        // than the person. Later lines may still replace the mode before the meeting test.
        if (sx <= OWN_BOX_DEPTH && (az <= 2344.0f || (az <= 5160.0f && dOpp < 2048u * 2048u))) {
            const int j = clampPath(taiFramesToSteps(32));
            if (o->actionState == ACT_34_HEADER || actKickKind(int(on)) == 4 || p->distTo[on] < 1048576u) mode = 255;
            else if (mtDistSqExact(o->pos[0], o->pos[2], mtBall->predX[j], mtBall->predZ[j]) < 1048576.0 ||
                     mtAngleDiffAbs(bdir, o->angleToBall) > 95 || (s * px < -13465.0f && std::fabs(pz) < 963.0f))
                mode = 255;
            else
                mode = mtDistSqExact(o->pos[0], o->pos[2], px, pz) < mtDistSqExact(p->pos[0], p->pos[2], px, pz) ? 255 : 0;
            radius = first ? kReachFirst : kReachOther;
        } else {
            mode = (sx <= -6732.5f || az <= 3072.0f) ? 0 : 255;
        }
        // Where the contact point lies and how fast it must run.
        StrikeMeetFrame = uint8_t(16 - k);
        uint32_t dm = 0;
        int32_t sm = 0;
        // Refreshes BodyPoint, the direction dm and the needed speed sm from the current motion, f
        // and mirror. They go stale when one of the three changes, so this must run again before
        // they are used.
        auto contact = [&]() {
            mtMotionContactPoint(p, motion, StrikeMeetFrame, uint16_t(f), uint8_t(mirror));
            dm = mtAngleTo(BodyPoint[0], BodyPoint[2], px, pz);
            sm = speedOver(double(px) - BodyPoint[0], double(pz) - BodyPoint[2], i);
        };
        contact();
        if (sm > p->runSpeed && sm > 2560) {
            // When the ball needs more speed than he has, the angle between facing and run picks
            // another motion: 118 with a turn of 50 becomes 149, with 100 it becomes 124.
            const uint32_t turn = mtAngleDiffAbs(f, dm);
            const int was = motion;
            if (in(motion, {118, 136})) {
                if (turn >= 96) motion = 124;
                else if (turn >= 32) {
                    motion = 149;
                    mirror = mtAngleAhead(p->moveDir, f) ? 1 : 0;
                }
            } else if (in(motion, {121, 130, 138, 139})) {
                if (turn >= 96) motion = 125;
                else if (turn >= 32) {
                    motion = 150;
                    f = (f + uint32_t(motTurnRateForDegrees(150, StrikeMeetFrame, 90))) & 0xFFFFu;
                }
            }
            if (motion != was) contact();
        }
        // The speed he is expected to manage. At run speed 2000, tiredness 76 and a turn of 30 the
        // first term is 3024, and the floor (480 - 30) * 8 = 3600 wins. From 4352 upward it is
        // nine tenths of the present speed, capped by tiredness but at least 5376.
        int32_t c;
        if (p->runSpeed < 4352)
            c = mtMaxInt(mtMinInt(p->runSpeed + 1024, (576 - int32_t(p->tiredness)) * 12), (480 - int32_t(mtAngleDiffAbs(p->moveDir, dm))) * 8);
        else
            c = mtMaxInt(mtMinInt(p->runSpeed * 9 / 10, limit(p, 7424)), 5376);
        // The motion by the new geometry.
        const uint32_t u = mtAngleDiffAbs(r, bdir - 32768u);
        const bool fast = u <= 40 && sm > p->runSpeed && mtAngleDiffAbs(bdir, a2p) <= 32 && sm > 2048;
        const bool nearPlay = dGoal <= 26214400u && dOpp <= 262144u;  // goal within 5120, opponent within 512
        const uint32_t turned = uint32_t(motTurnRateForDegrees(570, StrikeMeetFrame, 180));
        const uint32_t backTurn = mirror ? (r + turned) & 0xFFFFu : (r - turned) & 0xFFFFu;
        if (motion == 118) {
            if (sm > 2560 && mtAngleDiffAbs(f, dm) <= 32) {
                motion = 140;
                // A wrapped difference above half a circle gives mirror 1: f 1000 and w 2000 make
                // 64536.
                mirror = ((f - w) & 0xFFFFu) > 32768u ? 1 : 0;
            }
        } else if (motion == 119 || (motion == 120 && sm >= 3584)) {
            if (sm > 2048 && mtAngleDiffAbs(p->facing, dm) <= 32) {
                motion = 143;
                f = p->facing;
                mirror = mtAngleAhead(m, p->facing) ? 1 : 0;
            }
        } else if (in(motion, {121, 129, 136, 138})) {
            if (fast) {
                // Without pressure the motion becomes 125. Near the own goal with an opponent
                // close, 119 is twice as likely as keeping the motion and turning the facing to
                // backTurn.
                if (!nearPlay) { motion = 125; f = r; }
                else if (mtRandom(3) != 0) { motion = 119; f = r; }
                else f = backTurn;
            } else if (sm > 2560 && mtAngleDiffAbs(f, dm) <= 40) {
                mirror = mtAngleAhead(m, f) ? 1 : 0;
            }
        } else if (in(motion, {130, 139})) {
            if (fast) {
                if (nearPlay) {
                    if (mtRandom(3) == 0) f = backTurn;
                    else { motion = 119; f = r; }
                } else {
                    motion = 125;
                    f = r;
                }
            } else if ((sm > 4096 || p->runSpeed > 4864) && mtAngleDiffAbs(p->facing, dm) <= 32 && mtAngleDiffAbs(p->moveDir, dm) <= 32) {
                motion = 142;
                f = a2p;
                mirror = mtAngleAhead(m, dm) ? 1 : 0;
            } else if (sm > 2560 && (mtAngleDiffAbs(A, dm) > 111 || mtAngleDiffAbs(p->facing, dm) > 111)) {
                motion = 125;
                f = r;
            } else if (quick && mtAngleDiffAbs(a2p, w) <= 40 && mtAngleDiffAbs(p->moveDir, dm) <= 32 && sm > 2560) {
                f = A;
            }
        } else if (motion == 148) {
            if (mtAngleDiffAbs(p->facing, dm) <= 32 && p->runSpeed > 4352 && mtAngleDiffAbs(p->facing, p->moveDir) <= 32) {
                f = p->moveDir;
                mirror = mtAngleAhead(m, p->angleTo[on]) ? 1 : 0;
            }
        }
        motion = actVaryAgainstMate(person, motion);
        contact();
        // With the opponent within 384 this check is skipped and the candidate goes on; otherwise
        // the ball must be met at nine tenths of the speed.
        if (dOpp >= 147457u &&
            actMotionMeetsBall(person, motion, f, c * 9 / 10, mirror, 0, i, StrikeMeetFrame, frames, 2) != 1)
            continue;
        contact();
        // The run: speed cap by turn and tiredness.
        if (!actRunTurnFits(person, dm)) dm = StrikePlan.planMoveDir;
        // A straight run gains a quarter of the present speed: at 6000 and no tiredness c goes
        // from 5400 to 6900. The tiredness cap comes after, so the bonus cannot pass it.
        if (mtAngleDiffAbs(p->moveDir, dm) <= 16 && mtAngleDiffAbs(p->facing, dm) <= 16) c += p->runSpeed / 4;
        c = mtMinInt(c, (640 - int32_t(p->tiredness)) * 12);
        c = plTurnSpeedLimit(person, dm, p->moveDir, c, 64);
        sm = mtMinInt(actVolleySpeedCap(person, uint16_t(motion), c), sm);
        // He cannot slow by more than 2048 for the meeting: from 6000 a need of 2500 becomes 3952.
        if (p->runSpeed > sm + 2048) sm = p->runSpeed - 2048;
        // The height: can the jump take the contact point to the ball?
        float cy = BodyPoint[1];
        if (!(py >= cy - 64.0f || (dOpp < 262145u && mtAngleDiffAbs(dm, bdir) < 96) || mtAngleDiffAbs(A, bdir) < 96)) continue;
        int32_t dh = int32_t(py - cy);
        if (quick) dh += mtRandom(128) + 192;
        if (!(mtAngleDiffAbs(A, bdir) < 112 || dh <= 768)) continue;
        int32_t rise = actHeaderJumpSpeed(person, uint32_t(motion), dh, dm);
        const int32_t jump = shot::rescaled(p, 5, 14, 50);
        // The chance is drawn only when the opponent is nearer than 224; otherwise he counts as
        // strong.
        const bool strong =
            dOpp >= 50176u || mtChance(int16_t((falls::balance(p) + int32_t(p->aerialSkill)) / 2 - 60)) != 0;
        const int32_t allowance = (strong ? 5 : 3) * jump;
        bool limited = false;
        if (sm > 1024) {
            actLimitStrikeRunSpeed(person, dm, sm, rise);
            sm = mtMinInt(sm, StrikePlan.planRunSpeed);
            rise = StrikePlan.planRise;
            limited = true;
        }
        // Height of the contact point after i + 1 steps at this rise, so that it can be compared
        // with py.
        cy += float(i + 1) * float(rise) / mtFrameRateFactor;
        if ((rise > 767 || py < cy - 72.0f || mtAngleDiffAbs(A, bdir) > 95) &&
            (mtAngleDiffAbs(A, p->facing) < 49 || mtBall->speed < 8192) && mtAngleDiffAbs(p->facing, p->moveDir) < 33 &&
            taiIsPassLaneClear(person, 2, i) == 1)
            mode = 0;
        if (s * px < -13529.0f && py - cy < 32.0f) {
            mode = 254;
            radius = 589824;
        } else if (mtBall->speed < 5632) {
            mode = 128;
        }
        // Carries the contact point along the run to step i, so BodyPoint is the expected meeting
        // place when the test below is made.
        BodyPoint[0] += float(i + 1) * float(mtCosMul(dm, sm)) / mtFrameRateFactor;
        BodyPoint[1] = cy;
        BodyPoint[2] += float(i + 1) * float(mtNegSinMul(dm, sm)) / mtFrameRateFactor;
        if (in(motion, {119, 120, 131, 146}) && !(mtBall->predVertSpeed[i] > 751 && std::fabs(py - cy) <= 24.0f))
            continue;
        if (actMeetBallAtCall(person, uint8_t(i), 1, mode, radius) != 0) {
            plTurnFacingForTurnMotion(person, f);
            sysMotionStartAtFrame(p->motion, motion, 0.0f);
            sysMotionBlendFromPose(p->motion, 6);
            // The same factor gave i, so the contact frame comes up as the ball reaches step i.
            p->motion->speed = frames;
            p->motion->mirror = uint8_t(mirror);
            p->touchMode = 3;
            p->wantDir = uint16_t(f);
            if (!limited && sm > 1024) {
                actLimitStrikeRunSpeed(person, dm, sm, rise);
                sm = mtMinInt(sm, StrikePlan.planRunSpeed);
                rise = StrikePlan.planRise;
            }
            p->velY = float(rise);
            p->turnRate = uint16_t(actTurnPerStep(person, p->wantDir, i));
            // Overwrites the word the candidates read as w, so it waits until one is accepted.
            p->stateWordB = int32_t(m);
            p->moveDir = uint16_t(dm);
            p->runSpeed = p->motionSpeed = sm;
            actContestJump(person);
            p->pos[1] = p->velY / mtFrameRateFactor;
            p->auxDir = StrikeMeetFrame;  // the contact frame, as the header start keeps it
            p->stateWordC = uint32_t(i);
            p->stateWordD = sm;
            p->actionStep = 3;
            p->actionState = quick ? 37 : 36;
            p->contactDist = 4096;
            return 1;
        }
        // Only the first candidate can fall back to a challenge, and only if it got as far as the
        // meeting test; an earlier continue skips this. The 1 then means the challenge started,
        // not the receive in state 36 or 37.
        if (k == 0 && allowance < sm && actStartChallenge(person, 0) != 0) return 1;
    }
    return 0;
}
