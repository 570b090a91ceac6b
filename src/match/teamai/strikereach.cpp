// The strike test every computer kick, volley, header, block and touch goes
// through, the ball carrier's own push of the ball, and the coarse reach test
// the choosers ask before they pick a motion.
#include "match/teamai/strikereach.h"
#include "match/core/reads.h"
#include "match/core/motiongroups.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/actions/common/routines.h"
#include "match/actions/common/joints.h"
#include "match/actions/receive/meet.h"
#include "match/actions/common/shared.h"
#include "match/ai/touchcmd.h"
#include "match/control/abilities.h"
#include "match/control/motion/touch.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/casenotes.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/framepoint.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/seqstate.h"
#include "match/core/situation.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "match/teamai/kickhelpers.h"
#include "match/teamai/playtests.h"
#include "match/teamai/reach.h"
#include "match/teamai/teamai.h"
#include "runtime/motion.h"
#include "runtime/motionfile.h"

namespace {

constexpr float kHighestStrike = -544.0f;      // a ball higher than this is out of every motion's reach
constexpr int64_t kStrikeRunReach2 = 409600;   // 640 units: where the run can take the body by frame F
// 192 squared plus one, so the strict comparison in strikeAtFrame still counts a ball exactly 192
// units from the keeper.
constexpr int64_t kKeeperTakes2 = 36865;       // the own keeper's hands around the ball
constexpr int kKeeperHand = 16;                // the keeper's joint compared with the ball's height
constexpr int kKickKindFree = 65;              // the kick kind that ignores the cancels

bool in(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}
// Counts up to 32 are read straight from the table and larger ones are computed. There is no lower
// check, so frames must not be negative.
int S(int frames) { return frames <= 32 ? FrameStepTable[frames] : taiFramesToSteps(frames); }
// Clamps to the entries the predicted path has. With an empty path last is -1 and the result is 0,
// so callers still index entry 0.
int pathIndex(int k) {
    const int last = ballPathLength() - 1;
    return k < 0 ? 0 : k > last ? (last < 0 ? 0 : last) : k;
}
int32_t root(int64_t d2) { return d2 > 0 ? int32_t(std::sqrt(double(d2))) : 0; }
uint32_t abilityField(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0u;
}
// A kick state that a lost ball turns back into running.
bool inKickState(const PersonRecord* p) { return in(p->actionState, {ACT_4_SHOT, ACT_5_KICK, ACT_6_KICK_OTHER_KIND, ACT_8_PASS, ACT_9_CROSS, ACT_10_CLEAR}); }
// Returns 0 so that a caller can cancel and report "no strike" in one statement.
int cancelKick(PersonRecord* p) {
    p->ballActionPending = 0;
    p->actionState = ACT_24_MOVING;
    p->actionStep = 0;
    return 0;
}
// Distance over the time to the motion's event as a speed; the guarded
// divide gives "no move" (a speed no limit admits) for a count of zero.
int32_t neededSpeed(int32_t dist, int32_t t) {
    if (t <= 0) return INT32_MAX;
    const double v = double(dist) * double(mtFrameRateFactor) * 256.0 / double(t);
    // The clamp comes before the conversion because a double beyond the int32_t range has no
    // defined integer value.
    return v >= double(INT32_MAX) ? INT32_MAX : int32_t(v);
}

// The fastest approach each motion allows (the rows share one rule each).
int32_t speedLimitFor(const PersonRecord* p, int m, int32_t L, uint32_t A) {
    const int32_t pen = int32_t(p->tiredness);
    const int32_t cap6400 = 6400 - 12 * pen;
    const int32_t speed = p->runSpeed;
    const auto min = [](int32_t a, int32_t b) { return a < b ? a : b; };
    const bool straight = speed > 1024 && mtAngleDiffAbs(p->facing, p->moveDir) <= 32;
    const bool facesBall = mtAngleDiffAbs(p->facing, A) <= 32;
    if (in(m, {37, 233, 235})) return min(L, 2048);
    if (in(m, {179, 180, 181})) {
        // Up to the tiredness cap the caller's L still counts. A runner already above the cap is
        // measured by his own speed or topSpeed - 512, whichever is less, and L plays no part.
        if (speed <= cap6400) return min(L, cap6400);
        return min(speed, p->topSpeed - 512);
    }
    if (in(m, {203, 204, 220, 222, 236})) return min(L, p->topSpeed - 512);
    // The threshold is 95 percent of cap6400. With tiredness 0 it is 6080: a run of 7000 allows at
    // most 6650, while a run of 6000 leaves L as it is.
    if (m == 207) return speed > (608000 - 1140 * pen) / 100 ? min(L, speed * 95 / 100) : L;
    if (in(m, {208, 223, 244, 252, 254, 934})) return min(L, cap6400);
    if (in(m, {221, 257, 584, 585})) {
        // The floor is applied last, so it wins even over a smaller L. With tiredness 0 and L
        // 5000, a run of 3000 gives 2850, and a run of 1000 gives 950, raised to 2560.
        int32_t v = min(L, speed * 95 / 100);
        v = min(v, 4352 - 12 * pen);
        return v < 2560 ? 2560 : v;
    }
    // Being lined up lowers the limit here, from 5120 to 4096; in turnRow below it raises it, from
    // 2048 to 3584.
    if (in(m, {224, 225, 231, 259, 260, 262, 457, 586, 870})) return min(L, (straight || facesBall) ? 4096 : 5120);
    if (in(m, {226, 229, 230, 232})) return min(L, 4096);
    if (m == 234) return min(L, 4608);
    const auto turnRow = [&] { return min(L, (straight || facesBall) ? 3584 : 2048); };
    if (in(m, {263, 446, 686, 687, 688})) return turnRow();
    if (m == 304) return L;
    // Group and header tests come after the numbered rows, so a motion named above keeps its own
    // row even if it also belongs to this group.
    if (mtMotionIn(uint32_t(m), MOTIONS_FIRST_TIME_STRIKE)) return min(L, 5120);
    if (BallHolder == p->index) {
        const MotionHeader* h = sysMotionGetHeader(m);
        if (h && (h->kindByte & ~1u) == 6) return turnRow();
    }
    return L;
}

// Whether the ball's height b at the frame suits the motion's contact height pt.
bool heightFits(const PersonRecord* p, int m, float pt, float b) {
    // Height grows towards negative y, as kHighestStrike shows. So b >= x reads "no higher than x"
    // and b <= x reads "no lower than x" throughout this function.
    const float low = float(mtReachHeight(p->index, 96));
    const float high = float(mtReachHeight(p->index, 232));
    // For a contact height of -100 the ball may lie between -196 and -68: 96 above the contact
    // point, but just 32 below it.
    if (in(m, {37, 233, 234})) return b <= pt + 32.0f && b >= pt - 96.0f;
    if (in(m, {215, 221, 222, 223})) return b >= high;
    if (m == 220) {
        const int32_t d = int32_t(pt - b);
        return d >= -40 && d <= 40;
    }
    if (m == 230) return true;
    if (in(m, {231, 305, 586})) return b <= pt + 88.0f;
    if (m == 232) {
        // The difference is cut to a whole number, so the upper edge reaches just short of 65
        // above the contact point. Below it the 16 unit test is the tighter one and decides.
        const int32_t d = int32_t(pt - b);
        return b <= pt + 16.0f && d >= -64 && d <= 64;
    }
    if (in(m, {237, 253, 255, 256, 449, 776, 777, 778})) {
        const int32_t d = int32_t(b - pt);
        return d >= -71 && d <= 71;
    }
    if (in(m, {246, 250, 251, 252, 257, 258, 360, 445, 517, 902, 903, 904, 906, 907}))
        return taiIsBallInHeightWindow(p->index, m, b) != 0;
    if (m == 254) return b >= high && b <= pt + 32.0f;
    if (m == 457) return b < pt + 48.0f;
    if (in(m, {584, 585})) return b <= pt + 74.0f && b >= pt - 40.0f;
    if (m == 712) return b > pt - 16.0f;
    if (m == 870) return b >= pt - 48.0f;
    return b >= low;
}

// Motions that only take a ball coming straight on: facing, run and aim must all point at it.
bool needsLinedUpBall(int m) {
    return in(m, {98, 99, 100, 101, 102, 240, 399, 515, 567, 585, 684, 773, 774, 775});
}

// Doubled because path entries are half frames: event frame 12 becomes 24. A motion without a
// header gives 0.
int eventFrames2(int m) {
    const MotionHeader* h = sysMotionGetHeader(m);
    return h ? int(h->eventFrame) * 2 : 0;
}

}  // namespace

namespace {
// Runs through refusals from ball state, rivals and situation first, then tests height, needed
// speed and finally the motion itself. A refusal is not free of effects: it may push the ball on,
// cancel the kick state, or leave new values in ContactSpeed, BodyPoint and SideNearestPair.
int strikeAtFrame(int person, int M, int mirror, int32_t startFrame, int32_t frame, uint32_t D, int32_t speedLimit,
                  float runStep, int force) {
    PersonRecord* p = mtPerson(uint32_t(person));
    BallRecord& b = *mtBall;
    const int F = pathIndex(frame);
    D &= 0xFFFFu;
    // Set before the first refusal, so an early return leaves this person's run speed and not the
    // value of an earlier call.
    ContactSpeed = p->runSpeed;
    if (BallOwner != 0 && BallOwner == p->index) {
        taiCarryBall(p->index);
        return 0;
    }
    if (b.contactCountdown != 0 || b.predY[F] < kHighestStrike) return 0;
    const bool lastTouch = LastToucherHistory[0] == p->index;
    const bool holder = BallHolder == p->index;
    if (lastTouch && holder && p->runSpeed > 4096 && ToucherStreak <= 1 && BallTouchTimer < float(S(6))) return 0;
    const int kind = actKickKind(p->index);
    // Every path in this block refuses the strike. The tests decide whether the person also loses
    // his kick state: kind 65, a forced call, or a ball that is still his or free long enough
    // keeps it.
    if (actInReactionTime(p->index)) {
        if (kind == kKickKindFree || force) return 0;
        if ((lastTouch || BallTouchTimer > float(S(2))) && (holder || BallHolder == 0)) return 0;
        return inKickState(p) ? cancelKick(p) : 0;
    }
    if (b.touchKind == 5 && ToucherStreak == 0 && BallTouchTimer <= 0.0f) return 0;
    // One path entry is half a velocity step, so for F = 10 the body is moved on by five times its
    // velocity.
    const float fx = float(F) * 0.5f;
    if (mtDistSqInt(p->pos[0] + fx * p->vel[0], p->pos[2] + fx * p->vel[1], b.predX[F], b.predZ[F]) >
        kStrikeRunReach2)
        return 0;
    const int E2 = eventFrames2(M);

    // The own keeper coming for a ball below his hands takes it.
    int k = plSideFirstPerson(p->index);
    const PersonRecord* K = mtPerson(uint32_t(k));
    // Without an active keeper motion K falls back to the person himself, which switches the test
    // below off through K != p. The same happens when the person is the keeper.
    if (!K->motion || !K->motion->active) k = p->index, K = p;
    actBoneWorldPos(k, kKeeperHand);
    if (K != p && BodyPoint[1] < b.predY[F] &&
        mtDistSqInt(K->pos[0], K->pos[2], b.predX[F], b.predZ[F]) < kKeeperTakes2)
        return 0;

    const int opp = (p->side & 1) ^ 1;
    spPickNearestPairInReach(opp, b.predX[F], b.predZ[F], 1);
    const PersonRecord* O = mtPerson(uint32_t(mtPersonIndexOf(taiSideActivePair[opp][0])));
    // Squares of 288 and 512: the opponent's active man is within 288 of the ball while the person
    // is more than 512 away.
    if (O->distSqToBall < 82944u && p->distSqToBall > 262144u && mtAngleDiffAbs(O->angleToBall, b.dir) > 47) return 0;
    const int N = mtPersonIndexOf(SideNearestPair[opp][0]);
    // An opponent in the line of a ball coming at the person.
    if (p->distTo[N] < p->distSqToBall && mtAngleDiffAbs(p->angleToBall, b.dir) > 95 && mtAngleDiffAbs(p->angleToBall, p->angleTo[N]) < 13)
        return 0;
    // The same block tested against the predicted ball point, with a margin between the squared
    // distances. For a ball 300 away (90000) the opponent must be nearer than about 271 (73616).
    // The sum is made in 64 bits so that a large distance cannot wrap.
    if (!force && mtAngleDiffAbs(p->angleToBall, p->angleTo[N]) < 12) {
        const uint32_t a0 = mtAngleTo(p->pos[0], p->pos[2], b.predX[F], b.predZ[F]);
        if (mtAngleDiffAbs(a0, p->angleTo[N]) < 12 && uint64_t(p->distTo[N]) + 16384u < p->distSqToBall) return 0;
    }
    const uint8_t sit = mtGetSeqState(SEQ_1_SITUATION);
    if ((p->actionState != ACT_251_FORCED_SHOT && sit == SIT_7_SCRIPTED_STOPPAGE) || sit == SIT_3_THROW_IN) return 0;
    if (ReceptionGuard) return cancelKick(p);
    // Another man touched the ball within the last two frames, or holds it. A person in a kick
    // state drops the kick; one in another state goes on to the tests below.
    if (kind != kKickKindFree && !force) {
        if ((!lastTouch && BallTouchTimer <= float(S(2))) || (!holder && BallHolder != 0))
            if (inKickState(p)) return cancelKick(p);
    }
    if ((M == 584 || M == 585) && taiCheckBallContested(p->index, F, 25600) != 0) return 0;

    const uint32_t A = mtAngleTo(p->pos[0], p->pos[2], b.predX[F], b.predZ[F]);
    // The extra allowance is added after the table, so it also lifts the limits that the table
    // itself lowered.
    int32_t L = speedLimitFor(p, M, speedLimit, A);
    if (M == 238)
        L += 1024;
    else if (taiIsMotionInGroupA(M))
        L += 512;
    // BodyPoint still holds the joint position from the keeper test. It has to be worked out for
    // this motion before the height and distance tests read it.
    mtMotionContactPoint(p, M, 0, uint16_t(D), uint8_t(mirror));
    plContactOffset(p->index, M, D, uint8_t(mirror));
    const float pt = BodyPoint[1], ball = b.predY[F];
    if (ball < pt - 120.0f || !heightFits(p, M, pt, ball)) return 0;

    const float cx = BodyPoint[0], cz = BodyPoint[2];
    const uint32_t C = mtAngleTo(cx, cz, b.predX[F], b.predZ[F]);
    // A ball coming at the person takes the stricter branch: some motions need him lined up, and
    // the meeting is tested at nine tenths of his run speed. When that branch refuses,
    // ContactSpeed is his run speed; the other branch leaves the needed speed there.
    const bool comingAtP = mtAngleDiffAbs(p->facing, b.dir) >= 64 && mtAngleDiffAbs(p->angleToBall, b.dir) >= 64;
    const int32_t dist = root(mtDistSqInt(cx, cz, b.predX[F], b.predZ[F]));
    const int32_t T = actFramesToMotionEvent(p->index, M, float(startFrame), E2, runStep);
    const int32_t need = neededSpeed(dist, T);
    if (comingAtP) {
        ContactSpeed = p->runSpeed;
        if (need > L) return 0;
        if (needsLinedUpBall(M) && !force &&
            (mtAngleDiffAbs(p->moveDir, C) >= 16 || mtAngleDiffAbs(p->facing, C) >= 32 || mtAngleDiffAbs(D, C) >= 48))
            return 0;
        if (!actMotionMeetsBall(p->index, M, D, p->runSpeed * 9 / 10, mirror, startFrame, F, E2, runStep, 2)) {
            ContactSpeed = p->runSpeed;
            return 0;
        }
        ContactDir = uint16_t(C);
        ContactSpeed = need;
        return 1;
    }
    ContactSpeed = need;
    if (need > L) return 0;
    if (!actMotionMeetsBall(p->index, M, D, p->runSpeed, mirror, startFrame, F, E2, runStep, 2)) {
        ContactSpeed = need;
        return 0;
    }
    // Written for a ball that is not coming at him; the branch above leaves goalwardAngle
    // untouched.
    b.goalwardAngle = uint16_t(C);
    ContactSpeed = need;
    ContactDir = uint16_t(C);
    return 1;
}
}  // namespace

int taiTryStrikeAtFrame(int person, int motion, int mirror, int32_t startFrame, int32_t frame, uint32_t dir,
                        int32_t speedLimit, float runStep, int force) {
    int ok = taiStrikeHookAnswer(person, motion, mirror, startFrame, frame, dir);
    // A negative hook answer means that no test has scripted one. The note below is made for
    // scripted and real answers alike.
    if (ok < 0) ok = strikeAtFrame(person, motion, mirror, startFrame, frame, dir, speedLimit, runStep, force);
    taiStrikeHookNote(ok, motion, mirror, startFrame, frame, dir, speedLimit);
    return ok;
}

void taiCarryBall(int person) {
    PersonRecord* p = mtPerson(uint32_t(person));
    if (p->actionState == ACT_2_FIRST_TOUCH) return;
    BallRecord& b = *mtBall;
    const int32_t pen = int32_t(p->tiredness);
    int32_t K = 0;
    if (p->runSpeed != 0 || b.speed != 0) {
        // With tiredness 0 a run of 5376 gives 6400, and a run of 4000 gives 5424. A run of 2000
        // gives 3224, which the floor raises to 4864. If man and ball both stand still, K stays 0.
        K = p->runSpeed >= (448 - pen) * 12 ? p->runSpeed + 1024 : p->runSpeed * 110 / 100 + 1024;
        if (K < 4864 - 12 * pen) K = 4864 - 12 * pen;
    }
    uint32_t dir = p->facing;
    if (in(mtMotionIdOrNone(p), {46, 96, 97}))
        dir = p->kickDir;
    else if (mtAngleDiffAbs(p->facing, b.dir) <= 24)
        dir = mtAngleApproach(b.dir, p->facing, 3072);
    ballKickWithCurve(p->index, dir & 0xFFFFu, K, int32_t(b.predY[0] * 0.05f + 2.0f));
    BallHolder = p->index;
    plRefCaseNoteDribble(p->index);
    // Backspin keeps the pushed ball near the dribbler's feet; better dribblers keep it closer.
    b.spin = -1536 - 7 * int32_t(plRescalePercent(abilityField(p, ABIL_C14), 40));
    // Predicted after the kick and the spin are set, so that the new path includes both.
    ballPredictPath(S(24));
    b.reachCountdown = uint8_t(S(4));
    taiClearReachRecord(p->index);
}

// A coarse filter that leaves the person and the ball unchanged but overwrites BodyPoint. Here f
// is the motion's start frame and t the path entry.
int taiCheckStrikeReach(int person, int m, int32_t f, uint32_t dir, int mirror, int32_t t, float step) {
    const int hooked = taiReachHookAnswer(person, m, f, t);
    if (hooked >= 0) return hooked;
    const PersonRecord* p = mtPerson(uint32_t(person));
    const BallRecord& b = *mtBall;
    const int T = pathIndex(t);
    dir &= 0xFFFFu;
    const int32_t L = m == 179 ? 3072 : m == 684 ? 2560 : 2048;
    // A fast run straight ahead passes before any look at the ball, so the height, angle and speed
    // tests below apply to the other cases.
    if (mtAngleDiffAbs(p->facing, p->moveDir) < 32 && p->runSpeed > 3584) return 1;
    if (mtAngleDiffAbs(dir, b.dir) >= 96 && actKickKind(p->index) != 4 && m == 254 && b.speed > 2048 &&
        b.predY[T] < float(mtReachHeight(p->index, 96)))
        return 0;
    const uint32_t W = (m == 203 || m == 236) ? 96 : 48;
    mtMotionContactPoint(p, m, 0, uint16_t(dir), uint8_t(mirror));
    const uint32_t C = mtAngleTo(BodyPoint[0], BodyPoint[2], b.predX[T], b.predZ[T]);
    if (mtAngleDiffAbs(p->facing, p->moveDir) > 48 || p->runSpeed < L || mtAngleDiffAbs(p->facing, dir) > W ||
        mtAngleDiffAbs(p->facing, C) > 40 || mtAngleDiffAbs(p->moveDir, C) > 40)
        return 0;
    const int32_t d = root(mtDistSqInt(BodyPoint[0], BodyPoint[2], b.predX[T], b.predZ[T]));
    const int32_t n = actFramesToMotionEvent(p->index, m, float(f), eventFrames2(m), step);
    // Must come before neededSpeed, whose INT32_MAX for a zero count would pass the comparison
    // below.
    if (n <= 0) return 0;
    // L is a floor here, not a ceiling as in strikeAtFrame: with L 2048, a needed speed of 2500
    // passes and 1500 fails.
    return neededSpeed(d, n) >= L ? 1 : 0;
}
