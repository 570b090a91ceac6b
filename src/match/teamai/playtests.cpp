/*
 * Answers questions about one person and the ball: whether a mate should take the ball over,
 * whether a header or a charge is on, how fast to run, and whether he may leave play. Each answer
 * is a chain of early returns, so the order of the tests is part of the rule. They read the person
 * and ball records, the holder, the last toucher and the predicted ball path, with frame counts
 * first turned into steps. BodyPoint is shared scratch: the header choice overwrites it and the
 * height window reads what was left there.
 */
#include "match/teamai/playtests.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "match/actions/common/routines.h"
#include "match/ai/touchcmd.h"
#include "match/control/abilities.h"
#include "match/control/padcontrol.h"
#include "match/control/padcommand.h"
#include "match/control/queries/areas.h"
#include "match/control/motion/personops.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/dressing.h"
#include "match/core/later.h"
#include "match/core/match.h"
#include "match/core/openplay.h"
#include "match/core/framepoint.h"
#include "match/core/person.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/core/squad.h"
#include "match/setpiece/nearest.h"
#include "match/setpiece/setpiece.h"
#include "runtime/motion.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"

namespace {

// Truncates to whole units, and a zero or negative square gives 0: 147457 comes back as 384.
int32_t root(int64_t d2) { return d2 > 0 ? int32_t(std::sqrt(double(d2))) : 0; }
// Limits for this difference are small numbers such as 64 or 96, while mtAngleDiff is compared
// with thousands such as 8192, so the two cannot be swapped.
uint32_t diff(uint32_t a, uint32_t b) { return mtAngleDiffAbs(a & 0xFFFF, b & 0xFFFF); }
bool in(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (v == s) return true;
    return false;
}

}  // namespace

// 1 hands the ball over to the mate, 0 leaves it with the person. dP, dM and dO are squared
// distances of person, mate and opponent; rP and rM are weighed against each other and against
// limit. The first test that decides wins, and a case that passes them all is handed over.
int taiShouldHandOver(int32_t limit, int person, int mate, int opponent, float meetX, int64_t dP, int64_t dM,
                      int64_t dO, int32_t rP, int32_t rM) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const PersonRecord* M = mtPerson(uint32_t(mate));
    const PersonRecord* O = mtPerson(uint32_t(opponent));
    const BallRecord* b = mtBall;
    // Mirrors x for side 1, so one comparison serves both sides: with the ball at x -3000 and P at
    // -2000, d turns them into 3000 and 2000 and the ball counts as further on.
    const float d = (P->side & 1) ? -1.0f : 1.0f;
    // A mate off the pitch, on the ball or in a throw or keeper's kick motion keeps out.
    if (std::fabs(M->pos[0]) > 13593.0f || std::fabs(M->pos[2]) > 8793.0f) return 0;
    if (BallHolder == M->index || in(mtMotionIdOrNone(M), {112, 670})) return 0;
    const int kM = actKickKind(M->index);
    if ((kM == 5 || kM == 6) && M->actionStep < 128) return 0;
    if (in(kM, {17, 20, 26})) return 0;
    if (kM >= 36 && kM <= 40 && LastToucherHistory[0] == M->index) return 0;
    if (plGetOppGoalDist2(P->index) <= 26214400u && rP > rM) return 1;
    // The limit must lie strictly between the two: with limit 10, rP 12 and rM 8 hand over, but rP
    // 10 goes on to the later tests.
    if (rP > limit && limit > rM) return 1;
    if (diff(P->facing, P->angleToBall) <= 65 && P->distSqToBall < 102400u) return 0;
    // The squares stand for P more than 384 away and the mate within 320; a person in one of the
    // listed kick kinds is exempt.
    if (!in(actKickKind(P->index), {4, 5, 6, 8, 9, 10, 65}) && dP >= 147457 && M->distSqToBall < 102400u) return 1;
    const int kind = b->touchKind;
    if (BallHolder != 0 || kind == 1) {
        // Under a marking style the side's nearest man stays on a mark whose
        // opponent has been released rather than take the ball over.
        const int style = plGetFieldZone(255);
        const bool oppCase = mtPlayCase->sideFlag[(P->side & 1) ^ 1] != 0;
        // Styles 0 and 1 hold the marker back in any case, 2 and 3 only while the other side's
        // flag is set in the play case.
        if (style <= 1 || ((style == 2 || style == 3) && oppCase)) {
            const uint8_t mark = mtPerson(SideNearestPair[P->side & 1][0])->markTarget;
            // The range test has to come first, because mark indexes markState and may name no
            // player.
            if (mark >= 1 && mark <= 22 && markState[mark] == 3) return 0;
        }
        // P before the opponents' chaser at the ball's point ten frames on keeps it.
        const int n = taiFramesToSteps(10) < BALL_PREDICT_STEPS ? taiFramesToSteps(10) : BALL_PREDICT_STEPS - 1;
        const int64_t pb = mtDistSqInt(P->pos[0], P->pos[2], b->predX[n], b->predZ[n]);
        const int64_t ob = mtDistSqInt(O->pos[0], O->pos[2], b->predX[n], b->predZ[n]);
        if (pb < ob && dM + 256 > dP) return 0;
    }
    // Plain distances from here on, so that margins such as 256 or 1536 are lengths.
    const int32_t sP = root(dP), sM = root(dM), sO = root(dO);
    // A mate in formation place 0 needs a lead of at least 1536 over the opponent: at 1000 against
    // 2500 he stays out, against 2600 he may go on.
    if (M->formationPos == 0 && sM + 1536 > sO) return 0;
    if (sM > sO && P->distTo[O->index] < M->distTo[O->index] && d * b->pos[0] + 256.0f > d * P->pos[0]) return 0;
    if (in(M->actionState, {ACT_16_KNOCKED_DOWN, ACT_20_STAGGER, ACT_24_MOVING, ACT_67_PRESS_CHASE})) return 0;
    // Below this line the mate is known to be at least 256 nearer than P; the later margins only
    // tighten that.
    if (sM + 256 > sP) return 0;
    const uint32_t E = P->angleToBall;
    const uint32_t F = mtAngleTo(P->pos[0], P->pos[2], b->meetX, b->meetZ);
    if (BallLandingPoint[0] != BALL_POINT_NONE && diff(b->dir, E) >= 96 && diff(b->dir, F) >= 96 && kind != 8 &&
        kind != 11)
        return 0;
    if (KickLandingPoint[0] != BALL_POINT_NONE && sM + 384 > sP) return 0;
    if (BallHolder == 0 && kind == 1 && sM >= 512) {
        if (sM + 1536 < sP && P->distTo[M->index] >= 768u * 768u) return 1;
        if (sM + 256 < sP && P->distSqToBall > M->distSqToBall) return 1;
    }
    if (sP > sO && rP < rM && diff(b->dir, E) >= 112) return 0;
    if (BallHolder == 0 && std::fabs(M->pos[0]) > 9241.0f && std::fabs(M->pos[2]) < 5160.0f) return 1;
    if (LastToucherHistory[0] == P->index && d * meetX > d * P->pos[0] && sP < sO) return 0;
    // The remaining tests are for a loose ball only.
    if (BallHolder != 0) return 0;
    if (sP <= sO && !(d * meetX > d * M->pos[0])) {
        if (sP < 1536 && diff(b->dir, P->refDir) >= 80 && d * P->pos[0] > d * meetX) return 1;
        // Reached when P is no farther than the opponent and the meeting point is not beyond the
        // mate: the mate then gets the ball only if he is within 512 and P is at least 1025 away.
        if (sM >= 512 || sP < 1025) return 0;
    }
    return 1;
}

namespace {

int S(int frames) { return taiFramesToSteps(frames); }
// Keeps an index inside the predicted path; a time past its end reads the last predicted point.
int pathStep(int n) { return n < 0 ? 0 : (n >= BALL_PREDICT_STEPS ? BALL_PREDICT_STEPS - 1 : n); }
uint32_t abilityBits(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* sq = mtPersonSquad(p);
    return sq ? mtAbilityBits(sq->ability, f) : 0u;
}
// The reach height k scaled by the 6-bit jump ability; negative upwards.
float reachH(const PersonRecord* p, int32_t k) {
    // An ability value of 35 gives exactly -k, so 448 becomes -448; a value of 0 gives only -362.
    // Since up is negative, a smaller result is a higher reach.
    const int32_t a = int32_t(abilityBits(p, ABIL_BODY_SIZE));
    return float(((-148 - a) * k) / 183);
}
const PersonRecord* oppChaser(const PersonRecord* p) { return mtPerson(taiSideActivePair[(p->side ^ 1) & 1][0]); }
int64_t distSq(float ax, float az, float bx, float bz) { return mtDistSqInt(ax, az, bx, bz); }

}  // namespace

// BodyPoint must already hold the body point in question, as the person and the second argument
// are ignored. Both ends of the 64-unit window count as inside.
int taiIsBallInHeightWindow(int, int, float ballY) {
    const float d = ballY - BodyPoint[1];
    return d >= -64.0f && d <= 64.0f ? 1 : 0;
}

// Samples the next 16 frames at two-frame strides, moving the person on at his present velocity,
// and succeeds at the first sample where the ball is at heading height and within 128 of him.
int taiCanHeadBallSoon(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    if (diff(P->moveDir, b->dir) >= 64 || b->vertSpeed < 376.0f) return 0;
    const uint32_t f = diff(P->facing, b->dir);
    if (f >= 32) return 0;
    if (f < 17 && P->ballDist >= 256 && b->speed > 4096) return 0;
    const int stride = S(2), end = S(16);
    // A stride of 0 would keep the loop below from ever advancing.
    if (stride <= 0) return 0;
    const float hi = reachH(P, 448), lo = reachH(P, 256);
    for (int t = stride; t < end; t += stride) {
        const int i = pathStep(t - 1);
        const float y = b->predY[i];
        // hi is the smaller number: at ability value 35 a ball at -300 lies in the band from -448
        // to -256, while one at -200 is too low.
        if (!(y > hi && y < lo)) continue;
        const float x = P->pos[0] + P->vel[0] * float(t), z = P->pos[2] + P->vel[1] * float(t);
        if (distSq(x, z, b->predX[i], b->predZ[i]) <= 16384) return 1;
    }
    return 0;
}

int taiIsPassLaneClear(int person, int mode, int t) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    const int i = pathStep(t);
    const int candidates[2] = {taiSideActivePair[(P->side ^ 1) & 1][0], plOwnNearestOther(P->index)};
    // Mode 0 tests only the own nearest mate, mode 2 only the opponents' chaser, and other modes
    // test both.
    for (int c = mode == 0 ? 1 : 0; c < (mode == 2 ? 1 : 2); c++) {
        const PersonRecord* K = mtPerson(uint32_t(candidates[c]));
        if (K->index == P->index) continue;
        if (distSq(K->pos[0], K->pos[2], b->predX[i], b->predZ[i]) <= 65536) return 0;
        const uint32_t dK = P->distTo[K->index];
        if (dK < P->distSqToBall) {
            // Nearer than the ball and in its line: a near body blocks a wider cone.
            const uint32_t off = diff(P->angleToBall, P->angleTo[K->index]);
            // A body 12 off the line blocks from 400 away but not from 600, where the limit has
            // dropped to 8.
            if (off <= (dK <= 512u * 512u ? 16u : 8u)) return 0;
        }
    }
    return 1;
}

// A low, steady ball and a higher one take separate branches; both first need the opponents'
// chaser more than 1024 away.
int taiShouldCharge(int person, uint32_t dir) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const BallRecord* b = mtBall;
    if (mtMotionIdOrNone(P) == 20) return 0;
    if (ForcedDirCode != 0 && b->predY[0] > reachH(P, 420) && diff(plGetDir8(P->index), P->moveDir) < 49) return 0;
    if (b->predY[pathStep(S(8))] < reachH(P, 384)) return 0;
    const PersonRecord* O = oppChaser(P);
    const uint32_t dO = P->distTo[O->index];
    if (dO < 1048577u) return 0;
    const int32_t full = mtTiredSpeed(P, 6400);
    if (b->predY[0] > reachH(P, 144) && std::fabs(b->vertSpeed) < 3008.0f) {
        // For the low ball he must already be running along its line at full tired speed, faster
        // than the ball, outside the tested penalty area and with the chaser more than 3072 away.
        if (!(diff(P->moveDir, b->dir) <= 4 && P->runSpeed >= full && b->speed < full &&
              !plPosInPenaltyArea(P->index, P->side & 1) && dO >= 9437185u && std::fabs(b->meetZ) < 8217.0f))
            return 0;
        if (P->distSqToBall < 102400u) return 1;
        return distSq(P->pos[0], P->pos[2], b->meetX, b->meetZ) <= 102400 ? 1 : 0;
    }
    if (b->vertSpeed < 0.0f || P->distSqToBall > 65536u) return 0;
    if (uint64_t(P->distSqToBall) + 65536u > uint64_t(dO)) return 0;
    // The radius grows with his speed advantage: 640 faster gives 40 + 208 = 248. The floor of 208
    // comes after the doubling, so 1600 slower gives 108, which is raised to 208, or doubled to
    // 216 in motions 51 and 52. The earlier 256-unit test still caps the reach.
    int32_t R = (P->runSpeed - b->speed) / 16 + 208;
    if (mtMotionIdOrNone(P) == 51 || mtMotionIdOrNone(P) == 52) R *= 2;
    if (R < 208) R = 208;
    if (diff(dir, b->dir) > 48 && b->speed >= full / 2) return 0;
    return int64_t(P->distSqToBall) < int64_t(R) * R ? 1 : 0;
}

// Tries each motion's contact point against the ball's present height and keeps the closest; a tie
// keeps the earlier one. BodyPoint is left at the last motion tried, which need not be the one
// returned.
int taiPickHeaderMotion(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const uint8_t mirror = P->motion ? P->motion->mirror : 0;
    int best = 773;
    float bestGap = 0.0f;
    bool first = true;
    for (int m : {773, 778, 776}) {
        mtMotionContactPoint(P, m, 0, P->facing, mirror);
        const float gap = std::fabs(BodyPoint[1] - mtBall->pos[1]);
        if (first || gap < bestGap) best = m, bestGap = gap, first = false;
    }
    return best;
}

int32_t taiReactionDelay(int person) {
    const PersonRecord* p = mtPerson(uint32_t(person));
    const int32_t a = int32_t(plRescalePercent(abilityBits(p, ABIL_C0), 40));
    const PersonRecord* o = oppChaser(p);
    // With the opponents' chaser in front and tackling or within 384, the delay starts at 768. For
    // a rescaled ability of 59 the random bound is 320 here and 80 in the calm case.
    if (diff(p->facing, p->angleTo[o->index]) <= 81 && (o->actionState == ACT_12_TACKLE || p->distTo[o->index] < 147457u))
        return 768 + mtRandom((99 - a) * 8);
    if (ToucherStreak > 1) return 0;
    return mtRandom((99 - a) * 2);
}

int32_t taiLimitRunSpeed(int person, int32_t speed) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    BallRecord* b = mtBall;
    // The path search leaves its result in the ball's scratch, so the old contents are saved and
    // put back for whoever else uses them.
    const auto kept = b->scratch;
    const int n = ballFindFrameWhen(reachH(P, 96), 0);
    const float d = std::trunc(std::sqrt(float(distSq(P->pos[0], P->pos[2], b->scratch.x, b->scratch.z))));
    b->scratch = kept;
    const int frames = S(2) + n;
    if (frames <= 0) return speed;  // no time to the ball: no limit to work out
    // The speed that just covers the distance in the time left: 600 units in 20 steps needs 30
    // times mtFrameRateFactor. The result does not exceed the speed passed in.
    const float need = std::trunc(d * mtFrameRateFactor / float(frames));
    return need < float(speed) ? int32_t(need) : speed;
}

int taiIsTakerInRunUp(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    const PersonRecord* ref = mtPerson(0);
    const uint16_t toRef = uint16_t(mtAngleTo(P->pos[0], P->pos[2], ref->pos[0], ref->pos[2]));
    const uint32_t D = mtAngleDiff(P->facing, toRef);
    const int d = (P->side & 1) ? -1 : 1;
    const bool kicker = SetPieceKicker == P->index;
    const int mirror = P->motion ? P->motion->mirror : 0;
    if (recPenaltyAreaSide(RestartPoint[0], RestartPoint[2]) * d > 0) {
        // In the box he attacks the taker must run in from the side his foot allows.
        if (mtAngleDiff(uint16_t(D), P->facing) <= 8192) return 0;
        // The 16-bit subtraction wraps, so facing 1000 against a direction of 64000 gives 2536 and
        // falls in the first half turn, which requires mirror 1.
        if ((mirror == 1) != (uint16_t(P->facing - toRef) <= 32768)) return 0;
        if (!kicker) return 0;
        if (P->pos[2] > 4364.5f && D >= 32768) return 0;
        if (P->pos[2] < -4364.5f && D < 32769) return 0;
    }
    if (!kicker || !P->motion) return 0;
    const int f = int(P->motion->frame);
    // State 50 holds each window open four frames longer: motion 725 then counts on frames 30 to
    // 49 instead of 30 to 45.
    const int more = P->actionState == ACT_50_FOUL_OFFENDER ? 4 : 0;
    switch (P->motion->motionId) {
    case 725: return f >= 30 && f < 46 + more ? 1 : 0;
    case 729: case 730: return f < 36 + more ? 1 : 0;
    case 733: case 734: return f >= 30 && f < 36 + more ? 1 : 0;
    case 735: return f >= 50 && f < 56 + more ? 1 : 0;
    default: return 0;
    }
}

namespace {
// The control byte of a person a computer-run record (no pad) drives, or of a
// team-mate of a locked pad's player: 1 (a team with no pad at all) is the
// ordinary computer side, whose chasers must keep their kicks.
constexpr uint8_t kComputerRun = 2;
// 251 the state that never leaves; 65 the clearance of a high ball; play kind
// 11 a touch off the body, a keeper or a deflection.
constexpr uint8_t kHighBallClear = 65, kDeflection = 11, kDeadBallSituation = 7;
constexpr float kInPlayX = 13721.0f, kInPlayZ = 8857.0f;
}  // namespace

// 1 lets the person go, 0 keeps him in play. The first rule that applies decides, so the
// computer-run and dead-ball exits come before the checks on holder and last toucher.
int taiMayLeavePlay(int person) {
    const PersonRecord* P = mtPerson(uint32_t(person));
    if (P->actionState == ACT_251_FORCED_SHOT) return 0;
    const uint8_t second = taiSideActivePair[P->side & 1][1];
    const bool holder = BallHolder != 0 && BallHolder == P->index;
    if (P->controlByte == kComputerRun && P->formationPos != 0 && !holder && !taiHasActiveController(P->index) &&
        second != P->index)
        return 1;
    const BallRecord* b = mtBall;
    if (std::fabs(b->pos[0]) > kInPlayX || std::fabs(b->pos[2]) > kInPlayZ) return 1;
    if (mtGetSeqState(SEQ_1_SITUATION) == kDeadBallSituation) return 1;
    // A kick sets BallTouchTimer below 0, so this holds from the kick until the count has passed
    // two frames' worth of steps.
    const bool justKicked = BallTouchTimer <= float(S(2));
    if (b->touchKind == kDeflection && justKicked) return 1;
    if (actKickKind(P->index) == kHighBallClear) return 0;
    if (holder) return 0;
    // The person himself is ruled out as holder above, so a holder here is somebody else.
    if (BallHolder != 0 || ReceptionGuard) return 1;
    // With the ball loose its last toucher stays; others may leave only just after a touch.
    if (LastToucherHistory[0] == P->index) return 0;
    return justKicked ? 1 : 0;
}
