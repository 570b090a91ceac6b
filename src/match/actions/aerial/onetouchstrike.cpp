// The air strike of an arriving ball: the next contact frames of the ball's
// path are searched for one where a kick motion meets it; the motion, its
// direction and foot, and the run to the meeting are chosen, and the person
// goes into the strike state. Without a meeting the headed pass is tried.
#include "match/actions/aerial/onetouchstrike.h"
#include "match/core/reads.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/aerial/aerialkit.h"
#include "match/actions/aerial/header.h"
#include "match/actions/aerial/headerstart.h"
#include "match/actions/aerial/onetouchkit.h"
#include "match/actions/aerial/onetouchsearch.h"
#include "match/actions/aerial/recvplanner.h"
#include "match/actions/aerial/strikeplan.h"
#include "match/actions/receive/ballcontrol.h"
#include "match/actions/common/routines.h"
#include "match/actions/defend/challengestart.h"
#include "match/actions/common/shared.h"
#include "match/actions/shot/shotcommon.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/speed.h"
#include "match/control/motion/personops.h"
#include "match/control/queries/areas.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/teamai.h"
#include "match/teamai/volleyseams.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"
#include "match/core/actionstates.h"

using namespace onetouch;

// A negative height kept in 16 unsigned bits: a body size of 32 gives 64 - 320 = -256, stored as
// 65280. A reader has to take it back as a signed 16-bit value.
uint16_t gStrikeReach;

namespace {

constexpr int32_t MEET_RANGE = 36864;       // 192 squared
constexpr int64_t OPP_NEAR_MEET = 36864;    // 192 squared
constexpr int64_t OPP_AT_HAND = 65536;      // 256 squared
constexpr uint32_t OPP_RETRY_FAR = 102400;  // 320 squared
constexpr uint32_t GOAL_RETRY = 3072u * 3072u;
constexpr float BOX_X = 9241.0f, BOX_Z = 5160.0f;
constexpr int32_t STEEP_RISE = -3760;       // predicted vertical speed of a ball still climbing hard
constexpr int CHALLENGE_ON_THE_RUN = 2;     // the challenge mode for a runner at the ball

bool in(uint32_t v, std::initializer_list<uint32_t> set) {
    for (uint32_t s : set)
        if (v == s) return true;
    return false;
}
// The first argument is the destination and the second the start: toward(aim, r, 3094) turns r by
// 3094 toward aim.
uint16_t toward(uint32_t target, uint32_t from, uint32_t by) { return uint16_t(mtAngleApproach(target & 0xFFFFu, from & 0xFFFFu, by)); }
uint16_t dirFrom(float x0, float z0, float x1, float z1) { return uint16_t(mtAngleTo(x0, z0, x1, z1)); }
int32_t reachOf(const PersonRecord* p) { return shot::bodySize(p); }
// The speed that covers the contact point's distance to (x, z) in n + 1 frames.
int32_t needFrom(float x, float z, int n) {
    const int32_t d = int32_t(aerialkit::hDist(BodyPoint[0], BodyPoint[2], x, z));
    // n + 1 is the same frame count that the planner multiplies by when it moves the contact
    // point, so the two must change together. A distance of 110 with n = 10 asks for 10 units a
    // frame.
    return int32_t(float(d) * aerialkit::rate() / float(n + 1));
}
// Writes BodyPoint for the shared StrikeMeetFrame, which must be set first. BodyPoint is out of
// date as soon as the motion, direction or foot changes, so the planner calls this again after
// such a change.
void contact(const PersonRecord* p, uint32_t motion, uint32_t dir, uint32_t foot) {
    mtMotionContactPoint(p, int(motion), StrikeMeetFrame, uint16_t(dir), uint8_t(foot & 1));
}
// Turned by the motion's own turn to its event frame toward (sign +1) the
// positive side or away from it.
uint16_t turnBy(uint32_t dir, int sign, uint32_t motion, int degrees) {
    const int32_t t = motTurnRateToEvent(int(motion), degrees);
    // The sum is signed and then wraps into 16 bits: 1000 - 2000 becomes 64536.
    return uint16_t(int32_t(dir) + sign * t);
}

}  // namespace

// Picks the direction the person should face as he comes to the ball, limited by what his present
// motion and speed let him turn. ballDir is his bearing to the ball now, t the bearing to the
// meeting point.
uint16_t actStrikeApproachDir(int person, uint16_t ballDir, uint16_t t, uint16_t aim) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const MotionHeader* h = p->motion ? p->motion->header : nullptr;
    if (h && (h->kindByte >> 1) == 1) return p->facing;  // a motion that keeps its direction
    uint16_t r;
    // When the meeting lies roughly toward the aim, the direction goes two thirds of the way from
    // the present bearing to the meeting bearing: 0 and 9000 give 6000. Otherwise he faces against
    // the ball's flight.
    const uint32_t gap = mtAngleDiff(ballDir, t);
    if (mtAngleDiffAbs(t, aim) < 57 && mtAngleDiffAbs(ballDir, b->dir) < 112 && gap <= 18432)
        r = toward(t, ballDir, gap * 2 / 3);
    else
        r = rev(b->dir);
    // A fast runner facing along his run does not turn. The threshold is 5376 when tiredness is 0
    // and falls as tiredness grows.
    if (p->runSpeed > (448 - int32_t(p->tiredness)) * 12 && mtAngleDiffAbs(p->facing, p->moveDir) < 33) return p->facing;
    const uint32_t m = p->motion ? uint32_t(p->motion->motionId) : 0;
    // From these motions a turn of a quarter or more is held to 7168 toward the side given by the
    // mirror flag, then 1024 toward the wanted direction.
    if (mtAngleDiffAbs(r, p->facing) >= 64 && in(m, {182, 198, 199})) {
        const uint16_t side = uint16_t(p->motion->mirror ? p->facing - 7168 : p->facing + 7168);
        return toward(r, side, 1024);
    }
    // When the aim lies between the approach and his facing he stays as he is. Otherwise he turns
    // from his facing toward r by 8192, an eighth of a turn.
    if (mtAngleDiffAbs(r, aim) < mtAngleDiffAbs(r, p->facing) && mtAngleAhead(aim, r) == mtAngleAhead(p->facing, r)) return p->facing;
    return toward(r, p->facing, 8192);
}

// Swaps the chosen motion for one that suits the run better, in four steps where a later step sees
// what an earlier one changed. The direction and foot come back in StrikePlan on every return.
// Steps 2 and 3 overwrite BodyPoint for trial motions even when they reject them, so the caller
// must place the contact point again.
uint16_t actStrikeRefineMotion(uint8_t foot, uint16_t d, uint16_t r, int person, uint16_t motion, int32_t need,
                               uint8_t n, uint16_t aim) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    uint16_t dir = r;
    uint8_t f = foot;
    auto done = [&](uint16_t m) {
        StrikePlan.planFaceDir = dir;
        StrikePlan.planMirror = f;
        return m;
    };
    // 1. The ball comes to where he runs and faces: a plain swing at it.
    if ((mtAngleDiffAbs(p->moveDir, d) < 33 || (mtAngleDiffAbs(r, d) < 53 && mtAngleDiffAbs(p->facing, d) < 57)) && mtAngleDiffAbs(p->facing, d) < 41 &&
        need >= 3585) {
        if (in(motion, {72, 170, 465, 561})) {
            motion = 364;
        } else {
            dir = d;
            f = mtAngleAhead(aim, d) ? 1 : 0;
            const uint32_t e = mtAngleDiffAbs(aim, d);
            // When his facing and the ball's direction lie on different sides of the aim, the
            // straight swing 164 is used whatever the angle.
            if (!in(motion, {172, 175, 178}) && (mtAngleAhead(aim, p->facing) ? 1 : 0) != f) return done(164);
            if (e < 16) {
                motion = 164;
            } else if (e < 48) {
                motion = 165;
            } else {
                motion = 166;
                // Turns back from the aim toward the ball by 18432, about 101 degrees: with d = 0
                // and the aim at 24576 the motion points to 6144.
                dir = toward(d, aim, 18432);
            }
        }
    }
    // 2. The turn on the run across the ball (168).
    if (in(motion, {166, 172, 175})) {
        // The test uses the contact point of motion 168 itself and the ball ten frames ahead,
        // hence the division by 11.
        contact(p, 168, dir, f);
        const int i10 = at(taiFramesToSteps(10));
        const uint16_t q10 = dirFrom(BodyPoint[0], BodyPoint[2], b->predX[i10], b->predZ[i10]);
        need = int32_t(float(int32_t(aerialkit::hDist(BodyPoint[0], BodyPoint[2], b->predX[i10], b->predZ[i10]))) *
                       aerialkit::rate() / 11.0f);
        if (p->runSpeed < mtTiredSpeed(p, 5888) && mtAngleDiffAbs(q10, p->moveDir) < 25 && mtAngleDiffAbs(b->dir, aim) >= 24 &&
            mtAngleDiffAbs(p->facing, p->angleToBall) < 41 && mtAngleDiffAbs(q10, aim) >= 96 && need > 2560 &&
            (need > p->runSpeed + 1536 || need > 3072)) {
            uint8_t g = mtAngleAhead(aim, dir) ? 1 : 0;
            // He stands a quarter turn from the aim, on the side nearer his facing. With aim 16384
            // and g = 1, q is 0; if he faces 40000, q becomes 32768 and g becomes 0. Foot and
            // quarter must flip together because g also sets the sign of T below.
            uint16_t q = uint16_t(g ? aim - 16384 : aim + 16384);
            if (mtAngleDiffAbs(q, p->facing) >= 64) {
                q = uint16_t(q + 32768);
                g ^= 1;
            }
            const int32_t T = motTurnRateToEvent(168, 50);
            dir = uint16_t(g ? int32_t(q) + T : int32_t(q) - T);
            f = g;
            return done(168);
        }
    }
    // 3. The swing round to the aim (572) for a ball passing wide.
    if (in(motion, {171, 172, 177, 178})) {
        contact(p, 572, dir, f);
        const int i = at(n);
        const uint16_t p2 = dirFrom(BodyPoint[0], BodyPoint[2], b->predX[i], b->predZ[i]);
        need = needFrom(b->predX[i], b->predZ[i], n);
        if (mtAngleDiffAbs(dir, p2) >= 80 && need > 5120) {
            // Scales the motion's quarter-turn value by the angle to the aim, where 64 units are
            // 90 degrees: a difference of 32 uses half of it.
            const uint32_t by = mtAngleDiffAbs(dir, aim) * uint32_t(motTurnRateForDegrees(572, StrikeMeetFrame, 90)) / 64;
            dir = toward(aim, dir, by);
            return done(572);
        }
    }
    // 4. The sidefoot along the motion direction (167).
    const uint32_t g = mtAngleDiffAbs(r, d);
    if (mtAngleDiffAbs(p->facing, r) < 41 && g >= 25 && g <= 95 && mtAngleDiffAbs(aim, r) < 33 && need >= 3073 &&
        need <= mtTiredSpeed(p, 6399) && in(motion, {164, 165, 166, 168, 169, 171, 172, 176, 177, 178})) {
        motion = 167;
        f = mtAngleAhead(d, r) ? 1 : 0;
        dir = r;
        // Makes up what the gap lacks to 40 units: g = 30 shifts the direction by 10 * 256 = 2560.
        if (g < 40) dir = uint16_t(f ? int32_t(r) - int32_t(40 - g) * 256 : int32_t(r) + int32_t(40 - g) * 256);
    }
    return done(motion);
}

// Offers one of the side-on swings 573 to 575 when the planned run is too slow for the first
// choice. If none fits, the motion comes back unchanged, which the caller uses as the sign of
// failure. StrikePlan is filled in both cases, so the caller can read it without a check.
uint16_t actStrikeRetryMotion(int ahead, uint16_t t, uint16_t aim, int person, uint16_t motion, uint16_t motionDir,
                              uint8_t foot) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    auto stay = [&]() {
        StrikePlan.planFaceDir = motionDir;
        StrikePlan.planMirror = foot;
        return motion;
    };
    if (!ahead &&
        !(mtAngleDiffAbs(p->facing, t) < 48 && (mtAngleDiffAbs(p->angleToBall, b->dir) < 96 || mtAngleDiffAbs(p->angleToBall, aim) > 32)))
        return stay();
    const uint32_t e = mtAngleDiffAbs(t, aim);
    // With a wide angle, no opponent within 320 units and a ball that is not quick, the first
    // choice is kept.
    if (e >= 56 && plDistToOppActive(person) >= OPP_RETRY_FAR && b->speed < mtTiredSpeed(p, 6400)) return stay();
    if (e > 83) return stay();
    const bool aimLeft = mtAngleAhead(aim, t);
    const int away = aimLeft ? -1 : 1;
    uint16_t m, dir;
    // The wider the angle to the aim, the more the swing itself turns: 49 to 83 units use the 90
    // degree turn, 17 to 48 the 45 degree turn and smaller angles none.
    if (e >= 49) {
        m = 575;
        dir = turnBy(t, away, 575, 90);
    } else if (e >= 17) {
        m = 574;
        dir = turnBy(t, away, 574, 45);
    } else {
        m = 573;
        dir = t;
    }
    StrikePlan.planFaceDir = dir;
    StrikePlan.planMirror = aimLeft ? 1 : 0;
    return m;
}

// True means the meeting point is free: the nearest person of the other side is at least 192 units
// from it, or there is none. The search overwrites that side's entry in SideNearestPair.
bool actOppNearMeet(int person, int frame) {
    const PersonRecord* p = mtPersonAt(person);
    const int i = at(frame);
    const float x = mtBall->predX[i], z = mtBall->predZ[i];
    const int side = (p->side ^ 1) & 1;
    spPickNearestPairInReach(side, x, z, 128);
    const uint8_t o = SideNearestPair[side][0];
    if (o == 0 || o == 255) return true;  // nobody to challenge the meeting
    return distSq(mtPersonAt(o % 23), x, z) >= OPP_NEAR_MEET;
}

// Two separate grounds lead to a yes. The first is a ball running roughly the way he goes that the
// other side's first person will be nearer to in 18 frames. The second is the list of limits on a
// quick, high ball further down.
bool actChallengeWorthIt(int person, uint16_t dir, int32_t speed, int32_t speedB, uint16_t dir2) {
    const PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    const uint16_t bdir = b->dir;
    if (mtAngleDiffAbs(dir, bdir) < 66) {
        const int i = at(taiFramesToSteps(18));
        const PersonRecord* k = mtPersonAt(plOtherSideFirstPerson(p->index));
        if (distSq(p, b->predX[i], b->predZ[i]) > distSq(k, b->predX[i], b->predZ[i])) return true;
    }
    // The challenge on a quicker ball that the planning does not ask for
    // (it passes one speed as both).
    if (!(speed < speedB && speedB < 16384)) return false;
    if (mtAngleDiffAbs(dir, bdir) < 49 && int64_t(b->speed) < int64_t(14) * p->runSpeed / 10) return false;
    const int k12 = taiFramesToSteps(12), j = at(k12);
    const float x = b->predX[j], z = b->predZ[j];
    // He must be within 576 units of the ball's place in 12 frames, and the ball must be at least
    // as high as his scaled 384, since larger y is lower.
    if (distSq(p, x, z) > 331776 || b->predY[j] > float(actScaleByAbility36(person, -384))) return false;
    const float ax = p->pos[0] + float(k12) * p->vel[0], az = p->pos[2] + float(k12) * p->vel[1];
    const int64_t dx = int32_t(x - ax), dz = int32_t(z - az);
    // If his present velocity brings him within 320 units of that place, the allowed angle between
    // the motion and the ball's flight drops from 112 to 80 units, about 112 degrees.
    const uint32_t wide = dx * dx + dz * dz < 102400 ? 80 : 112;
    if (mtAngleDiffAbs(dir2, bdir) >= wide || b->predSpeed[j] <= 12288 || mtAngleDiffAbs(dir, bdir) >= 81) return false;
    return p->runSpeed > (576 - int32_t(p->tiredness)) * 12 ||
           plPosInPenaltyArea(person, uint8_t((p->side & 1) ^ 1)) != 0;
}

// True when the other person stands within 45 degrees of the line to the ball and is nearer to him
// than the ball is. Both distances are squared.
bool actOppAheadInRange(int person, int other) {
    const PersonRecord* p = mtPersonAt(person);
    const int o = other % 23;
    return mtAngleDiffAbs(p->angleTo[o], p->angleToBall) < 32 && p->distSqToBall > p->distTo[o];
}

namespace {

// The candidate meeting the search tries at one contact frame.
struct Try {
    int n, i;          // frames to the contact, its path entry
    // t is the bearing from the person to the path entry, while dir is the direction the motion is
    // started for; they often differ because a swing brings its own turn.
    uint16_t motion, dir, t;
    uint8_t foot;
    // The speed needed from the current contact point, to be worked out again whenever that point
    // moves.
    int32_t v;
};

// The challenge a runner at the ball may take instead (mode 2 on the man).
bool challenge(PersonRecord* p, const Try& c) {
    if (!actChallengeWorthIt(p->index, c.t, c.v, c.v, c.dir)) return false;
    if (!actStartChallenge(p->index, CHALLENGE_ON_THE_RUN)) return false;
    p->velY = 0.0f;
    return true;
}

// The motion 72 or 561 whose contact lies nearer the ball's height; false
// when the ball falls too steeply or runs too slowly for them.
bool volleyByHeight(const PersonRecord* p, float by, Try& c) {
    if (!(mtBall->vertSpeed >= -3008.0f && mtBall->speed >= 10240)) return false;
    // c.motion changes only on success; on false both callers drop the contact frame.
    c.motion = uint16_t(motPickOfTwoByHeight(p->index, by, 72, 561));
    return true;
}

}  // namespace

// Tries contact frames from the earliest to the latest and starts the first that passes every
// test. The early returns give 0 without trying the headed pass, which is reached only after the
// whole search. A result of 1 can also mean that a challenge was started, so the state need not be
// a strike state.
int actPlanOneTouchStrike(int person, uint16_t aim, int shot) {
    PersonRecord* p = mtPersonAt(person);
    const BallRecord* b = mtBall;
    if (!p->motion) return 0;
    if (actBallHighOrFar(person)) return 0;
    // A ball still climbing hard eight entries ahead is left, unless both his bearing to it and
    // his facing are nearly opposite to its flight.
    if (b->predVertSpeed[at(8)] < STEEP_RISE &&
        (mtAngleDiffAbs(p->angleToBall, b->dir) <= 112 || mtAngleDiffAbs(p->facing, b->dir) <= 112))
        return 0;
    const int32_t reach = reachOf(p);
    gStrikeReach = uint16_t(64 - (reach + 148) * 320 / 180);
    // With no active opponent index 1 stands in, so the distance and angle lookups below have a
    // valid person.
    const int opp = oppActive(p) ? oppActive(p) : 1;
    const int ahead = actOppAheadInRange(person, opp) ? 1 : 0;
    const bool pressedNow = actNeedsQuickTouch(person) != 0;
    const bool oppClose = distSq(p, mtPersonAt(opp)->pos[0], mtPersonAt(opp)->pos[2]) < OPP_AT_HAND;
    const float step = sysMotionBaseStep();
    // With a body size of 35 this is -144, so the ball must be at least 144 units up.
    const int32_t airLine = -((148 + reach) * 144 / 183);

    // k = 4 down to 0 makes the contact frame e run from 6 to 10. The order matters: the first
    // success wins, and a challenge is considered only at k = 0, after the earlier contacts have
    // failed.
    for (int k = 4; k >= 0; --k) {
        const int e = 10 - k;
        StrikeMeetFrame = uint8_t(e);
        Try c{};
        c.n = motFramesAtSpeed(float(e), step);
        if (c.n <= 0) continue;  // a motion step that never reaches the contact
        c.i = at(c.n);
        const float bx = b->predX[c.i], by = b->predY[c.i], bz = b->predZ[c.i];
        if (by > float(airLine)) continue;  // low balls are for the other strikes

        // The motion by the turn from the approach to the aim.
        c.t = dirFrom(p->pos[0], p->pos[2], bx, bz);
        uint16_t r = actStrikeApproachDir(person, p->angleToBall, c.t, aim);
        const uint32_t a = mtAngleDiffAbs(r, aim);
        const bool left = uint16_t(aim - r) < 32769u;
        const int toAim = left ? 1 : -1;
        const bool keen = shot || pressedNow;
        // An aim almost behind the approach gets the motions 465 or 170, provided he already faces
        // roughly along the approach.
        if (a >= 108 && mtAngleDiffAbs(p->facing, r) < 81) {
            if (b->speed < 16385) {
                c.motion = 465;
                r = turnBy(r, -toAim, 465, 130);
            } else {
                c.motion = 170;
            }
        } else if (a < 48) {
            if ((keen || b->speed < 4096) && b->speed <= 24576 && taiBallAheadOfMarker(person, 1, c.n)) {
                c.motion = a < 23 ? (p->actionState == ACT_40_FIRST_TIME_PRESSED ? 576 : 169) : 171;
            } else if (a < 23) {
                c.motion = 176;
                // 128 * a is half the angle, since a counts steps of 256: a = 20 turns the
                // approach by 2560, or 10 units.
                r = toward(aim, r, 128 * a);
            } else {
                c.motion = 177;
                r = toward(aim, r, 3094);
            }
        } else {
            c.motion = keen && taiBallAheadOfMarker(person, 1, c.n) ? 172 : 178;
            r = turnBy(r, toAim, c.motion, 90);
        }
        c.foot = left ? 1 : 0;
        contact(p, c.motion, r, c.foot);
        const float cy = BodyPoint[1];
        // Larger y is lower, so this is a ball more than 32 units below the contact point.
        const bool low = by > cy + 32.0f;
        const bool oppInWay = oppClose && mtAngleDiffAbs(p->angleTo[opp], r) < 49;
        // With the contact point at -300, a ball at -260 is low and changes the motion unless a
        // close opponent stands in the way. One at -280 is not low, and changes it only for a
        // person already in state 40.
        const bool stays = (low && oppInWay) || (!low && p->actionState != ACT_40_FIRST_TIME_PRESSED) ||
                           (p->actionState == ACT_40_FIRST_TIME_PRESSED && by < cy);
        if (!stays) {
            if (c.motion == 465 || c.motion == 170) {
                if (!volleyByHeight(p, by, c)) continue;
            } else if (c.motion == 171 || c.motion == 177) {
                c.motion = 174;
                r = turnBy(r, toAim, 174, 45);
            } else if (c.motion == 172 || c.motion == 178) {
                if (mtAngleDiffAbs(r, p->facing) < 32 && a >= 96) {
                    if (!volleyByHeight(p, by, c)) continue;
                } else {
                    c.motion = 175;
                    r = turnBy(r, toAim, 175, 50);
                }
            } else {
                c.motion = 173;
            }
            // The new motion has another contact point, and the needed speed below is measured
            // from it.
            contact(p, c.motion, r, c.foot);
        }

        // The needed speed and the motion's variant for it.
        c.v = needFrom(bx, bz, c.n);
        const uint16_t d = dirFrom(BodyPoint[0], BodyPoint[2], bx, bz);
        c.motion = actStrikeRefineMotion(c.foot, d, r, person, c.motion, c.v, uint8_t(c.n), aim);
        c.dir = StrikePlan.planFaceDir;
        c.foot = uint8_t(StrikePlan.planMirror & 1);
        // A short run does not suit 166, so it becomes 172 with that motion's own turn added to
        // the direction.
        if (c.motion == 166 && c.v < 2560) {
            c.motion = 172;
            c.dir = turnBy(c.dir, toAim, 172, 90);
        }
        contact(p, c.motion, c.dir, c.foot);
        c.v = needFrom(bx, bz, c.n);
        uint16_t runDir = dirFrom(BodyPoint[0], BodyPoint[2], bx, bz);

        int32_t cap;
        if (mtAngleDiffAbs(p->moveDir, c.t) < 32 && mtAngleDiffAbs(p->facing, c.t) < 32 && c.v >= 4865 && p->runSpeed >= mtTiredSpeed(p, 3328)) {
            // The long stride onto a ball running ahead of him.
            if (k == 0 && !actOppNearMeet(person, c.n)) {
                if (challenge(p, c)) return 1;
                continue;
            }
            const uint32_t ta = mtAngleDiffAbs(c.t, aim);
            if (ta >= 40) {
                const uint16_t quarter = uint16_t(left ? c.t + 16384 : c.t - 16384);
                c.motion = b->speed > 8192 && mtAngleDiffAbs(quarter, b->dir) < 33 ? 158 : 159;
            } else {
                c.motion = ta > 18 ? 158 : 157;
            }
            // At runSpeed 4000 and topSpeed 6500 this is the smaller of 6048 and 5850, so 5850.
            const int32_t u = mtMinInt(p->runSpeed + 2048, 9 * p->topSpeed / 10);
            contact(p, c.motion, c.dir, c.foot);
            c.v = needFrom(bx, bz, c.n);
            if (c.v < mtTiredSpeed(p, 4352)) continue;
            // For a ball more than 32 units below the contact point the stride gets a variant, and
            // the contact point and speed follow it.
            if (by > BodyPoint[1] + 32.0f) {
                if (c.motion == 157) c.motion = 160;
                else if (c.motion == 158) c.motion = uint16_t(motPickOfTwoByHeight(person, by, 161, 158));
                else c.motion = 162;
                contact(p, c.motion, c.dir, c.foot);
                c.v = needFrom(bx, bz, c.n);
            }
            runDir = dirFrom(BodyPoint[0], BodyPoint[2], bx, bz);
            cap = mtMaxInt(plTurnSpeedLimit(person, runDir, p->moveDir, u, 80), 3072);
            if (k == 0 && challenge(p, c)) return 1;
        } else {
            // The speed limit follows from the need, a gain of at most 2048 over his present speed
            // and the turn into the run, but does not fall below 3072 here. The motions below
            // narrow or raise it further.
            cap = mtMaxInt(plTurnSpeedLimit(person, runDir, p->moveDir, mtMinInt(c.v, p->runSpeed + 2048), 80), 3072);
            if (c.motion == 170 || c.motion == 465) cap = mtMinInt(cap, 3072);
            if (c.motion >= 173 && c.motion <= 175) cap = mtMinInt(cap, 4096);
            if (c.motion == 166 || c.motion == 168) cap = mtMinInt(mtMaxInt(cap, 3840), mtTiredSpeed(p, 6400));
            if (c.motion == 166 && mtAngleDiffAbs(aim, b->dir) < 48 && b->predVertSpeed[c.i] < 752) continue;
            if (k == 0 && challenge(p, c)) return 1;
        }

        // A meeting the run cannot reach: a side-on swing, or a slower run.
        if (ahead || mtAngleDiffAbs(p->moveDir, b->dir) <= 96 || mtAngleDiffAbs(p->angleToBall, b->dir) <= 96) {
            if (c.v > cap) {
                const uint16_t was = c.motion;
                if (c.v > 4608) {
                    c.motion = actStrikeRetryMotion(ahead, c.t, aim, person, c.motion, c.dir, c.foot);
                    c.dir = StrikePlan.planFaceDir;
                    c.foot = uint8_t(StrikePlan.planMirror & 1);
                    contact(p, c.motion, c.dir, c.foot);
                    c.v = needFrom(bx, bz, c.n);
                }
                if (c.v > cap) {
                    // An unchanged motion means no other swing was found, or none was tried
                    // because c.v was 4608 or less. The slower run is accepted only with a new
                    // swing and within 3072 units of the opponents' goal; it falls short of the
                    // ball, and the meeting test decides whether the gap is small enough.
                    if (c.motion == was || p->oppGoalDist2 > GOAL_RETRY) continue;
                    c.v = cap;
                }
            }
        }

        // Acceptance: the run, the contact height and the meeting.
        runDir = dirFrom(BodyPoint[0], BodyPoint[2], bx, bz);
        if (!actRunTurnFits(person, runDir)) runDir = StrikePlan.planMoveDir;
        // Reverses needFrom: 10 units a frame with n = 10 give back 110 units, so the contact
        // point lands about on the ball. A real gap remains only where the speed was cut or the
        // run direction replaced.
        const float ahd = float(c.v) * float(c.n + 1) / aerialkit::rate();
        BodyPoint[0] += float(mtCosMul(runDir, int32_t(ahd)));
        BodyPoint[2] += float(mtNegSinMul(runDir, int32_t(ahd)));
        const float y = BodyPoint[1];
        if ((c.motion == 72 || c.motion == 561) && !(b->predVertSpeed[c.i] >= 752 && by >= y - 24.0f)) continue;
        // The ball may be up to 8 units a frame above the contact point, 80 at n = 10, and at most
        // 48 below it.
        if (by < y - float(8 * c.n) || by > y + 48.0f) continue;
        if (mtAngleDiffAbs(c.dir, b->dir) < 17 && by > y + 32.0f) continue;
        if (c.motion == 870) {
            if (by > float(-((148 + reach) * 272 / 180))) continue;
            gStrikeReach = uint16_t(64 - (reach + 148) * 272 / 180);
        }
        const uint8_t inBox = std::fabs(p->pos[0]) >= BOX_X && std::fabs(p->pos[2]) < BOX_Z ? 1 : 0;
        // Height mode 0 accepts any height within 40 units sideways, since the height was tested
        // above. Inside either box the flag is 1 and a gap of up to 192 units can pass.
        if (actMeetBallAtCall(person, uint8_t(c.i), 0, inBox, MEET_RANGE) == 0) continue;

        // Start: the motion reaches its contact frame in n frames.
        plTurnFacingForTurnMotion(person, c.dir);
        // These settings come after the turn call on purpose, as they replace the facing for
        // motions that start toward the ball.
        if (c.motion == 174) p->facing = p->angleToBall;
        if (c.motion == 164 || (c.motion >= 573 && c.motion <= 575)) p->facing = c.t;
        sysMotionStart(p->motion, c.motion, 0);
        // Stretches the motion so that frame e falls n game frames ahead: e = 8 and n = 16 play it
        // at 0.5.
        p->motion->speed = float(e) / float(c.n);
        sysMotionBlendFromPose(p->motion, 6);
        p->motion->mirror = c.foot;
        p->turnRate = uint16_t(actTurnPerStep(person, c.dir, c.n));
        p->moveDir = runDir;
        p->stateWordB = aim;  // the strike's aim
        p->wantDir = c.dir;
        p->runSpeed = p->motionSpeed = p->stateWordD = c.v;
        p->auxDir = uint16_t(e);             // the motion frame of the contact
        p->stateWordC = uint32_t(c.n);       // the frames to the contact
        p->poseClass = 3;
        p->contactDist = 4096;
        const float gap = by - y;
        // Under pressure the first 32 units of a rise are left out and he never moves down: a gap
        // of -72 over 10 frames gives -4, against -7.2 without pressure.
        if (pressedNow) {
            p->velY = gap <= -32.0f ? (gap + 32.0f) / float(c.n) : 0.0f;
        } else {
            p->velY = gap / float(c.n);
        }
        // Has to follow both settings of velY, as it limits the value just written.
        actClampVelYToStep(person);
        p->actionStep = 3;
        if (shot) {
            p->actionState = ACT_39_FIRST_TIME_SHOT;
            p->kickDir = aim;
            p->kickBytes[0] = 0;  // not kicked yet
        } else {
            p->actionState = pressedNow ? ACT_40_FIRST_TIME_PRESSED : ACT_38_FIRST_TIME_PASS;
        }
        return 1;
    }
    return actPlanStrikeFallback(person, aim, shot);
}

// strikeDir must hold the clearance aim before the call. State 40 is not forced here: it follows
// from actNeedsQuickTouch inside the planner.
int kpTryJumpHeader(int person) {
    return actPlanOneTouchStrike(person, uint16_t(mtPersonAt(person)->strikeDir), 0);
}
