// The strike start test: the goal-mouth interception, the strike at a held
// ball (close and wing ladders) and the strike at a free ball.
#include "match/actions/strike/strikestart.h"
#include "match/core/reads.h"

#include <cmath>
#include <cstdlib>

#include "match/actions/turn/ballturn_stage.h"
#include "match/actions/common/kickcalls.h"
#include "match/actions/common/shared.h"
#include "match/actions/strike/strikestate.h"
#include "match/control/motion/opponents.h"
#include "match/control/queries/areas.h"
#include "match/core/level.h"
#include "match/core/random.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/strikecalls.h"
#include "match/core/actionstates.h"

using namespace bt;

namespace {


// Decides whether a running player launches a strike, and sets state 13 or 55 when he does.
// actTryStrikeStart filters on speed and facing, tries the goal-mouth interception first, then
// works out a willingness and a look-ahead from the level and hands over to freeBall or heldBall.
// Those two are long chains of refusals in which a single failed test ends the attempt with 0 and
// leaves the person's state unchanged. Distances are mostly compared as squares. mtAngleDiffAbs
// counts in 1/256 of a turn, while mtAngleDiff and the stored directions use 65536 to the turn.
int32_t highT(const PersonRecord* p) { return ((-148 - int32_t(bits(p, 9, 14, 19))) * 96) / 183; }
// The argument is widened to 64 bits before multiplying, so callers can square sums of 32-bit
// values without overflow.
int64_t sq(int64_t v) { return v * v; }
int64_t d2(float x0, float z0, float x1, float z1) { return mtDistSqInt(x0, z0, x1, z1); }
int32_t dist(float x0, float z0, float x1, float z1) {
    const double dx = double(x1) - x0, dz = double(z1) - z0;
    return int32_t(std::sqrt(dx * dx + dz * dz));
}
float pX(int k) { return mtBall->predX[pk(k)]; }
float pZ(int k) { return mtBall->predZ[pk(k)]; }

// Returns 1 so that a caller can set the state and report success in one statement.
int start(PersonRecord* p, uint8_t state) {
    p->actionState = state;
    p->actionStep = 0;
    return 1;
}

// Point 4: a free ball into the own goal mouth that an opponent is about to meet.
bool goalMouth(PersonRecord* p, const PersonRecord* o, int k16) {
    const int32_t T96 = highT(p);
    const int32_t sign = p->side ? -1 : 1;
    // The ball must lie above the height value T96 both now and k16 steps ahead, so a ball that
    // passes the limit at either end of the window is refused.
    if (BallHolder != 0 || !(float(T96) < mtBall->predY[0]) || !(float(T96) < mtBall->predY[pk(k16)])) return false;
    if (LevelSetting <= 1 || taiSideActivePair[p->side & 1][0] != p->index) return false;
    const float bx = pX(k16), bz = pZ(k16);
    // The limit is 3584 squared, measured from the middle of the person's own goal line.
    if (d2(bx, bz, float(-13465 * sign), 0.0f) > 12845056) return false;
    const int64_t dP = d2(p->pos[0], p->pos[2], bx, bz);
    const int64_t dO = d2(o->pos[0], o->pos[2], bx, bz);
    // The opponent is moved k16 steps along his velocity and must then be within 512 units of the
    // ball point, heading almost straight at it and nearer to it than this person.
    const int64_t dO2 = d2(o->pos[0] + float(k16) * o->vel[0], o->pos[2] + float(k16) * o->vel[1], bx, bz);
    if (!(dO2 <= 262144 && mtAngleDiffAbs(o->moveDir, mtAngleTo(o->pos[0], o->pos[2], bx, bz)) < 9 && dP >= 147456 && dO < dP))
        return false;
    // At level 3 the person must be at most 42 * 16 = 672 units from the ball point, which with
    // the 384 minimum above leaves a narrow band. The last test then asks for more than 62 * 256 =
    // 15872, about 87 degrees, between the line to the opponent and the opponent's movement.
    return mtAngleDiffAbs(mtAngleTo(p->pos[0], p->pos[2], bx, bz), p->angleTo[o->index]) > 23 &&
           dP <= sq((45 - int32_t(LevelSetting)) * 16) &&
           mtAngleDiff(p->angleTo[o->index], o->moveDir) > uint32_t((LevelSetting + 59) * 256);
}

// The ladders of a held ball: q sorts the ball's approach, gap the angle at the holder.
bool closeLadder(int32_t q, uint32_t gap, int32_t p10) {
    // With will 60, p10 is 6: a q of 100 needs a gap above 50, 200 needs above 54, and 256 or more
    // needs above 58. Below -384 the answer is no whatever the gap.
    if (q >= -384 && q <= -1) return true;
    if (q >= 0 && q <= 127) return int32_t(gap) > 56 - p10;
    if (q >= 128 && q <= 255) return int32_t(gap) > 60 - p10;
    if (q >= 256) return int32_t(gap) > 64 - p10;
    return false;
}
// The same idea with lower thresholds for the wing: with p10 at 6 the gap must exceed 42, 50 or
// 54.
bool wingLadder(int32_t q, uint32_t gap, int32_t p10) {
    if (q >= -384 && q <= -1) return true;
    if (q >= 1 && q <= 127) return int32_t(gap) > 48 - p10;
    if (q >= 128 && q <= 255) return int32_t(gap) > 56 - p10;
    if (q >= 256) return int32_t(gap) > 60 - p10;
    return false;
}

int heldBall(PersonRecord* p, bool selected, int32_t will, int k16) {
    const int person = p->index;
    const int32_t sign = p->side ? -1 : 1;
    const int32_t c20 = resc(p, 0, 23, 29, 20);
    if (!selected) {
        // Persons who were not selected are tested once every few frames. The fallback to 1 keeps
        // the remainder below from dividing by zero.
        const uint32_t every = FrameStepTable[5] ? FrameStepTable[5] : 1;
        if (mtFrameCounter % every != 0) return 0;
    }
    const int k = k16;
    if (mtBall->predY[pk(k)] < -160.0f) return 0;
    // Inside the defended area the strike needs a lucky roll or the parameter bit. The roll comes
    // first in the chain, so a random number is drawn wherever the person stands.
    if (!mtChance(int16_t(c20 - 40)) && !(prm(p, 7) & (1u << 26)) && plInDefendedPenaltyArea(person)) return 0;
    const PersonRecord* h = mtPerson(BallHolder);
    const float bx = mtBall->pos[0], bz = mtBall->pos[2];
    const int64_t dH = d2(h->pos[0], h->pos[2], bx, bz), dP = d2(p->pos[0], p->pos[2], bx, bz);
    // With will 60 the ball may be at most 2 * 316 = 632 units away. The holder must be within 512
    // units of it and no farther from it than the striker.
    if (dP > sq(will + 256) * 4 || dH > 262144 || dP < dH) return 0;
    if (LevelSetting < 3) return 0;
    const bool upfield = float(sign) * bx >= -4096.0f;
    int32_t base = LevelSetting == 3 ? (upfield ? 10 : 20) : (upfield ? 20 : 40);
    const SquadParamRecord* sqr = mtPersonSquad(p);
    if (sqr && sqr->strikeAversion) base /= 2;
    const int k8 = FrameStepTable[8];
    if (float(sign) * pX(k8) < -9241.0f && std::abs(int32_t(pZ(k8))) < 5160) base /= 2;
    // A holder with the higher top speed raises the chance: at level 3 upfield, a lead of 160
    // gives 10 + 160 / 16 = 20. A slower one lowers it.
    int32_t chance = base + (h->topSpeed - p->topSpeed) / (LevelSetting == 3 ? 16 : 8);
    // This replaces the sum instead of lowering it, so a team-mate's strike brings any chance to
    // 10.
    if (actTeamMateStriking(person)) chance = 10;
    if (!mtChance(int16_t(chance))) return 0;
    const int32_t w = p->controlByte == 1 && LevelSetting <= 3 ? LevelSetting : 5;
    // The look-ahead j shrinks with a short k16 and stops at 0: with k16 at 10 and w at 5 it is 4
    // steps.
    const int j = w - 11 + k16 > 0 ? w - 11 + k16 : 0;
    const float mx = p->pos[0] + float(j) * p->vel[0], mz = p->pos[2] + float(j) * p->vel[1];
    const uint32_t A = mtAngleTo(mx, mz, pX(j), pZ(j));
    // A faster ball is aimed at farther along its path: speed 8192 gives i = 8.
    const int i = mtBall->speed > 6144 ? (mtBall->speed - 6144) / 256 : 0;
    const uint32_t B = mtAngleTo(p->pos[0], p->pos[2], pX(i), pZ(i));
    const uint32_t C = mtAngleTo(mx, mz, h->pos[0] + float(j) * h->vel[0], h->pos[2] + float(j) * h->vel[1]);
    // A and C are both taken from the striker's place j steps ahead, so gap is the angle there
    // between the ball and the holder. A wide gap means the ball can be reached past the holder's
    // body.
    const uint32_t gap = mtAngleDiffAbs(A, C);
    const int64_t dd = d2(p->pos[0], p->pos[2], pX(j), pZ(j));
    const int32_t t = int32_t(std::sqrt(double(p->distSqToBall)));
    // q is the distance to the ball projected on the ball's direction: negative when the ball
    // comes toward the striker, positive when it runs away from him.
    const int32_t q = mtCosMul(mtAngleDiff(mtBall->dir, B), t);
    const int32_t p10 = will / 10;
    // The close ladder applies between 256 and 512 units. A refusal here falls through to the wing
    // tests.
    if (dd > 65536 && dd < 262144 && closeLadder(q, gap, p10)) return start(p, ACT_13_STRIKE);
    if (h->runSpeed < mtTiredSpeed(p, 6400)) return 0;
    const int32_t bz0 = std::abs(int32_t(mtBall->pos[2])), pz0 = std::abs(int32_t(p->pos[2]));
    // The wing case wants the ball wide, with the striker on the inner side of it and more than
    // 224 units farther inside than the holder.
    if (bz0 <= 7705 || pz0 >= bz0 || pz0 >= std::abs(int32_t(h->pos[2])) - 224) return 0;
    if (plDistToOppActive(person) >= 173056) return 0;
    if (LevelSetting <= 2 && !mtChance(int16_t(c20 - 40))) return 0;
    return wingLadder(q, gap, p10) ? start(p, ACT_13_STRIKE) : 0;
}

int freeBall(PersonRecord* p, int32_t will, int f, int k16) {
    const int person = p->index;
    const PersonRecord* A = mtPerson(taiSideActivePair[p->side & 1][0]);
    const float fx = pX(f), fz = pZ(f);
    // Someone other than the side's first active person may go if that one is no nearer to the
    // ball and the ball point is more than 256 units away.
    if (A->index != person) {
        if (A->distSqToBall < p->distSqToBall || d2(p->pos[0], p->pos[2], fx, fz) <= 65536) return 0;
    }
    if (mtBall->predY[pk(f)] < -160.0f) return 0;
    if (plInAttackedPenaltyArea(person) && taiCheckBallContested(person, f, 147456)) return 0;
    const int k = k16;
    if (mtBall->predY[pk(k)] < float(highT(p))) return 0;
    const uint32_t a = dirToPred(p, k);
    // The contact point of motion 733 at frame 16 is left in BodyPoint, so the gap must be read
    // from it before another call writes there.
    mtMotionContactPoint(p, 733, 16, uint16_t(a), uint8_t(preferredFoot(p) ? 1 : 0));
    const double bdx = double(pX(k)) - BodyPoint[0], bdz = double(pZ(k)) - BodyPoint[2];
    const int32_t s = needStep(float(std::sqrt(bdx * bdx + bdz * bdz)), k);
    // A run more than 2048 above the needed step is refused: with s at 4000, anything over 6048 is
    // too fast.
    if (s + 2048 < p->runSpeed) return 0;
    const uint32_t b = dirToPred(p, k + 1);
    const uint32_t g1 = mtAngleDiffAbs(p->moveDir, a), g2 = mtAngleDiffAbs(p->moveDir, b);
    // A fast runner who would have to turn does not start when waiting one more step makes the
    // angle smaller, or when it is already 20/256 or more.
    if (g1 > 8 && p->runSpeed > mtTiredSpeed(p, 5888) && (g1 > g2 || g1 >= 20)) return 0;
    const int32_t n = int32_t(std::sqrt(double(plOppNearestDistSqTo(person, fx, fz))));
    const PersonRecord* o = mtPerson(SideNearestPair[(p->side ^ 1) & 1][0]);
    const uint32_t c = dirToPred(p, f);
    if (mtAngleDiffAbs(p->facing, c) > 32) return 0;
    const int32_t e = dist(p->pos[0], p->pos[2], o->pos[0], o->pos[2]);
    // The angle asked for grows as the opponent gets nearer: 640 units away gives 64 - 20 = 44,
    // and from 1280 units on it stays at 24.
    int32_t w = int16_t(64 - e / 32);
    if (w <= 24) w = 24;
    // A rested person needs more than 5760 and one with tiredness 100 more than 4680, unless he is
    // within 2048 units of his own goal.
    if (p->runSpeed <= (57600 - 108 * int32_t(p->tiredness)) / 10 && p->ownGoalDist2 >= 4194304) return 0;
    if (mtAngleDiffAbs(p->moveDir, c) > 32 || mtAngleDiffAbs(o->facing, o->angleToBall) > 31) return 0;
    int32_t v = int32_t(mtAngleDiffAbs(p->angleTo[o->index], c));
    const bool ownArea = plInDefendedPenaltyArea(person) != 0;
    // An opponent turned well away from the ball's line counts as a wide angle. With will 60 the
    // limit is 66 outside the own area and 82 inside it.
    if (int32_t(mtAngleDiffAbs(o->facing, c)) >= (ownArea ? 88 : 72) - will / 10) v = 64;
    if (v <= w) return 0;
    const int32_t dB = dist(p->pos[0], p->pos[2], fx, fz);
    // At runSpeed 6400 the ball point must lie between 304 and 680 units away.
    if (dB < 304 || (dB < 384 && mtAngleDiffAbs(p->moveDir, c) > 31) || dB > p->runSpeed / 32 + 480 || n > 640) return 0;
    // If the person is nearer both now and at the ball point, no strike is started.
    if (p->distSqToBall < o->distSqToBall && dB < dist(o->pos[0], o->pos[2], fx, fz)) return 0;
    if (v < w + 8 && n < 256 && dB > 384) return 0;
    if (v < 32 && n + 128 < dB) return 0;
    const int32_t ff = int32_t(mtAngleDiffAbs(p->facing, o->facing));
    if (ff < 24 && v < 25 && n < dB) return 0;
    // The opponent must keep some distance from the ball, less when the two face differently: 224
    // units for equal facings, 160 for a difference of 64.
    if (d2(o->pos[0], o->pos[2], mtBall->pos[0], mtBall->pos[2]) < sq(224 - ff)) return 0;
    if (dB < n && plFocusInAttackHalf(person)) {
        if (mtPlayCase->sideFlag[(p->side ^ 1) & 1] || p->runSpeed > o->runSpeed) return 0;
    }
    // In this area the start passes just when mtRandom(10) returns 0, which keeps strikes there
    // rare.
    if (plPosInPenaltyArea(person, uint8_t(p->side ^ 1)) && mtRandom(10) != 0) return 0;
    if (dB >= p->runSpeed / 16 + 384 || std::abs(dB - n) > 256) return 0;
    // Being nearer to the ball point than the closest opponent gives state 13; a tie or a later
    // arrival gives the contest state 55.
    return start(p, dB < n ? ACT_13_STRIKE : ACT_55_STRIKE_CONTEST);
}

}  // namespace

// State 55 does not count here, and neither does a person without an active motion.
int actTeamMateStriking(int person) {
    const int first = plSideFirstPerson(person);
    for (int i = first; i < first + 11; ++i) {
        if (i == person) continue;
        const PersonRecord& q = mtPersons[i];
        if (q.motion && q.motion->active && q.actionState == ACT_13_STRIKE) return 1;
    }
    return 0;
}

int actTryStrikeStart(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    const bool selected = p->actionState == ACT_65_CLEAR_OTHER_KIND;
    if (!selected && p->controlByte == 0) return 0;
    if (p->runSpeed < mtTiredSpeed(p, 4352) || mtAngleDiffAbs(p->facing, p->moveDir) > 24) return 0;
    const PersonRecord* o = mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]);
    const int k16 = motFramesAtSpeed(16.0f, actRunFrameStep(person));
    // This comes before the willingness is worked out because the goal-mouth test does not depend
    // on it.
    if (goalMouth(p, o, k16)) return start(p, ACT_13_STRIKE);
    const int32_t r = resc(p, 6, 7, 13, 40);
    const uint8_t tendency = StrikeTendency[p->team & 1];
    // The order of steps matters: with r at 70 and tendency 0 the sum is 120, which period 0
    // halves to 60, while in other periods the cap brings it to 99.
    int32_t will = tendency == 0 ? r + 50 : tendency == 2 ? r / 2 : r;
    if (mtPeriod == 0) will /= 2;
    if (will > 99) will = 99;
    int f;
    switch (LevelSetting) {
    case 0:
    case 1:
        // At the two lowest levels just a person already selected through state 65 may go on.
        if (!selected) return 0;
        f = 18;
        break;
    case 2: f = 16; break;
    case 3: f = 12; break;
    default: f = 13; break;
    }
    if (BallHolder == 0) return freeBall(p, will, f, k16);
    const int m = taiFramesToSteps(resc(p, 0, 23, 29, 20) / 10 - 5 + f);
    // Soon after a touch the striker must roughly face along the ball's direction, within 47/256
    // of a turn.
    if (BallTouchTimer <= float(m) && mtAngleDiffAbs(p->facing, mtBall->dir) > 47) return 0;
    // With this touch kind a held ball is judged by the free-ball tests.
    if (mtBall->touchKind == 5) return freeBall(p, will, f, k16);
    return heldBall(p, selected, will, k16);
}
