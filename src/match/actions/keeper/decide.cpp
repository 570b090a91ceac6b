#include "match/actions/keeper/decide.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <algorithm>
#include <cmath>

#include "match/actions/keeper/family.h"
#include "match/actions/keeper/family_kit.h"
#include "match/actions/keeper/keeperstep.h"
#include "match/actions/keeper/guard.h"
#include "match/actions/keeper/keeperhandling.h"
#include "match/actions/common/possessor.h"
#include "match/camera/keeper/keeperthink.h"
#include "match/control/motion/meetpoint.h"
#include "match/control/motion/opponents.h"
#include "match/control/motion/personops.h"
#include "match/core/framepoint.h"
#include "match/core/keeperbytes.h"
#include "match/core/match.h"
#include "match/core/random.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/reach.h"
#include "match/teamai/refcalls.h"

using namespace gkkit;

namespace {

constexpr float AREA_DEPTH = 9241.0f;
constexpr float CENTRE_BAND = 11929.0f;  // within this of the centre line the low reach is used
constexpr int32_t NEVER = 32767;         // a run time that cannot be made

struct Meet {
    float x, z;
};

int32_t reach(int keeper, int32_t h) { return mtReachHeight(uint32_t(keeper), h); }

int64_t dist2To(const PersonRecord* p, Meet m) { return mtDistSqWhole(p->pos[0], p->pos[2], m.x, m.z); }
int32_t distTo(const PersonRecord* p, Meet m) { return int32_t(std::sqrt(double(dist2To(p, m)))); }

// The part of his penalty area that his handling covers.
bool zone(const PersonRecord* k, Meet m) {
    const int32_t h = handling(k);
    return m.x * fdir(k) < float(20 * h - 11289) && std::fabs(m.z) < float(2 * h + 2344);
}

// Steps a person needs to run d at p per cent of his top speed, from a
// standing start; a person who cannot run never makes it.
int32_t runTime(const PersonRecord* p, int32_t d, int32_t pct) {
    const float frf = mtFrameRateFactor > 0.0f ? mtFrameRateFactor : 256.0f;
    const int32_t pace = int32_t(int64_t(p->topSpeed) * pct / 100);  // top speed x percent passes 32 bits
    if (pace <= 0) return NEVER;
    const float lead = float(F(18)) * float(mtTiredSpeed(p, 6400)) / frf;
    return int32_t(((float(d) + lead - 160.0f) * frf) / float(pace));
}

void come(PersonRecord* k) {
    k->kickMode = 0;
    k->heldWord = COME_REQUEST;
}

// Only a fast ball dropping steeply at the meeting (falling faster than it
// travels there) is met 256 units earlier along its line: he steps back under
// it. Any flatter ball is met at the point itself, so close in he still saves
// a flat shot rather than stopping it at his feet.
void pullBack(const PersonRecord* k, int b) {
    const BallRecord& ball = *mtBall;
    const int i = mtPredictStep(b);
    const bool steep = std::abs(ball.predVertSpeed[i]) > ball.predSpeed[i];
    const bool aside = k->ballDist >= 320 && mtAngleDiffAbs(k->gkGuardDir, ball.dir) > 16;
    if (!steep || ball.speed <= 6144 || aside) return;
    mtBall->meetX -= float(mtCosMul(ball.dir, 256));
    mtBall->meetZ -= float(mtNegSinMul(ball.dir, 256));
}

// The ball point frames(30) + frames(18) ahead, or the keeper himself, lies
// within the centre band.
bool nearCentre(const PersonRecord* k) {
    const int i = mtPredictStep(F(30) + F(18));
    return std::fabs(mtBall->predX[i]) < CENTRE_BAND || std::fabs(k->pos[0]) < CENTRE_BAND;
}

bool lowReach(int keeper, const PersonRecord* k, bool fastBall) {
    return k->runSpeed < mtTiredSpeed(k, 6272) && plOppActiveBallGap(keeper, F(20) + F(18)) > 1048576u && fastBall &&
           nearCentre(k);
}

// One search for the keeper's own meeting; the budget word goes down.
void search(int keeper, int32_t speed, int kind, int32_t tolerance, int32_t height) {
    plFindBallMeetPoint(keeper, keeper, speed, kind, tolerance, height);
    taiSaveReachRecord(keeper);
    mtBall->meetSteps = std::max(mtBall->meetSteps - int32_t(F(4)), int32_t(1));
}

// The race to the meeting: the race scores (weighted squared distances) and
// the frames each takes to cover his score's distance at the keeper's pace.
struct Race {
    int64_t O, Q;
    int32_t oFrames, qFrames;
};

Race raceOf(const PersonRecord* k, int64_t O, int64_t Q) {
    const int32_t pace = mtTiredSpeed(k, 6656);
    auto frames = [&](int64_t score) {
        return pace > 0 ? int32_t(std::sqrt(double(score)) * mtFrameRateFactor / float(pace)) : NEVER;
    };
    return {O, Q, frames(O), frames(Q)};
}

// The plan against the man running onto the ball, which weighs frames.
void runnerDecides(int keeper, int threat, const Race& r) { gkNarrowTest(keeper, threat, r.qFrames, r.oFrames); }

// True when he takes the meeting on; else the runner's plan has decided.
bool commits(int keeper, int threat, const Race& r, float meetX, bool inZone) {
    if (gkCommitTest(keeper, threat, r.qFrames, r.oFrames, int32_t(meetX), inZone ? 1 : 0)) return true;
    runnerDecides(keeper, threat, r);
    return false;
}

int pickThreat(int keeper) {
    const PersonRecord* k = mtPersonAt(keeper);
    const int opp = 1 - (k->side & 1);
    const uint8_t s = mtGetSeqState(SEQ_1_SITUATION);
    if ((s == 2 || s == 3 || s == 4 || s == 8) && BallTouchTimer < float(F(48))) return firstActive(opp);
    // The pair is picked afresh by the ball, as for his guard point: left as
    // the last search of the frame before wrote it (a defender's look at the
    // forward he covers, an interceptor's at the ball) it swapped the threat
    // between the man on the ball and one far from it, and with it the race,
    // so he came out and went back to ready every few frames.
    return spReadBallPair(opp, [](int side, int kp) {
        const uint8_t first = SideNearestPair[side][0];
        return gkPickThreatOpponent(first == 255 ? 1 : first, kp);
    }, keeper);
}

// The shot branch; true when it decided.
bool shotBranch(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    BallRecord& ball = *mtBall;
    const float d = fdir(k);
    int kind = 3;
    int32_t tol = 128, height = reach(keeper, 648);
    if (k->pos[0] * d > -AREA_DEPTH || (ball.touchKind == 4 && k->gkShotOnTarget && k->ballDist < 6144)) {
        kind = 2;
        tol = 256;
    } else if (lowReach(keeper, k, ball.speed > 10240)) {
        height = reach(keeper, 358);
    }
    const int32_t s = k->topSpeed * 9 / 10;
    if (mtAngleDiffAbs(k->gkGuardDir, ball.dir) <= 32 && ball.speed > s &&
        int64_t(k->distSqToBall) < int64_t(k->ownGoalDist2) - 25600)
        height = -384;
    if (!taiRestoreReachPrediction(keeper, keeper)) {
        search(keeper, s, kind, tol, height);
        const int32_t md = int32_t(std::sqrt(double(mtDistSqWhole(k->pos[0], k->pos[2], ball.meetX, ball.meetZ))));
        k->stateWordE = ball.meetSteps > 0 ? int32_t(float(md) * mtFrameRateFactor / float(ball.meetSteps)) : 0;
        if (md > 1024) k->stateWordE = std::max(k->stateWordE, k->topSpeed);
    }
    const Meet M{ball.meetX, ball.meetZ};
    const int b = ball.meetFrames;
    const bool inZone = zone(k, M);
    if (b >= F(224) - 1) {
        if (k->actionState == GK_157_COME_OUT) k->heldWord = COME_REQUEST;
        return true;
    }
    const int first = firstActive(k->side);
    const bool deep = M.x * d < -9497.0f && std::fabs(M.z) < 5032.0f;
    if (ball.touchKind != 4 && k->reaimTimer == 0 && k->gkBallThreat && deep && k->entryStep == 0 &&
        (dist2To(k, M) <= 262144 || (M.x * d < -13081.0f && std::fabs(M.z) <= 963.0f))) {
        come(k);
        if (dist2To(k, M) <= 65536 && BallTouchTimer > float(F(32)) && k->distSqToBall < mtPersonAt(first)->distSqToBall &&
            k->ballDist < 1024 && (k->actionState == GK_157_COME_OUT || k->actionState == GK_130_READY))
            gkMakeWayForKeeper(keeper, first, 1);
        pullBack(k, b);
        return true;
    }

    // The time race: the frames the ball leaves him against his run.
    const PersonRecord* o = mtPersonAt(firstActive(1 - (k->side & 1)));
    int32_t A = ballFindFrameWhen(float(height), 0);
    const int i7 = mtPredictStep(F(7)), i8 = mtPredictStep(F(8));
    const bool passing = ball.predY[i7] < float(height) && ball.predY[i8] >= float(height);
    if (passing && (std::abs(ball.predVertSpeed[i8]) > 3008 || ball.predVertSpeed[i8] > 0))
        A = runTime(o, distTo(o, M), 85);
    int32_t K = std::max(runTime(k, distTo(k, M), 90), int32_t(0));
    if (k->actionState != GK_157_COME_OUT) K += F(12) - F(handling(k) / 10);
    if (k->keeperRole == 2) K -= F(8);
    if (k->keeperRole == 0 && M.x * d <= -12057.0f) K += F(16);
    if (k->keeperRole != 2 && agility(k) > 86 && handling(k) < 80) K += F(8);
    if (k->gkBallThreat && inZone && K <= A) {
        come(k);
        ball.meetX = M.x;
        ball.meetZ = M.z;
        ball.keeperSaveFlag = 1;
        pullBack(k, b);
        return true;
    }
    pullBack(k, b);

    if (ball.touchKind == 4 && k->gkShotOnTarget && k->gkBallThreat &&
        (std::fabs(ball.pos[2]) > 13721.0f || k->ballDist < 6144)) {
        if (!(dist2To(k, M) <= 36864 && mtAngleDiffAbs(k->refDir, k->gkGuardDir) >= 64)) {
            come(k);
            const int j = mtPredictStep(F(16));
            const int force = dist2To(k, M) <= 102400 &&
                              mtDistSqWhole(k->pos[0], k->pos[2], ball.predX[j], ball.predZ[j]) <= 262144;
            gkMakeWayForKeeper(keeper, first, force);
            return true;
        }
    }

    const int oi = firstActive(1 - (k->side & 1));
    PersonRecord* op = mtPersonAt(oi);
    if (runTime(op, distTo(op, M), 85) < K && M.x * d > -GOAL_LINE_X) {
        const bool highFar = ball.predY[mtPredictStep(b)] < float(reach(keeper, 688 * 183 / 180)) && distTo(k, M) > 768;
        if (!highFar) op->stateTimer = F(2);
        const int32_t lim = k->actionState == GK_157_COME_OUT ? 2048 : 3072;
        const uint32_t angleLim = k->actionState == GK_157_COME_OUT ? 48 : 32;
        if (distTo(k, M) < lim && k->ownGoalDist2 < 1536u * 1536u) return true;
        if (!k->gkShotOnTarget && mtAngleDiffAbs(ball.dir, op->refDir) > angleLim) return true;
        gkAimPoint(keeper, oi);
        k->reaimTimer = 0;
        op->stateTimer = 0;
        return true;
    }
    return false;
}

void generalBranch(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    BallRecord& ball = *mtBall;
    const float d = fdir(k);
    const uint8_t st = k->actionState;
    if (ball.touchKind == 13 && mtAngleDiffAbs(ball.dir, k->refDir) <= 64) k->reaimTimer = 0;
    int kind = 3;
    int32_t height;
    if (k->pos[0] * d > -AREA_DEPTH || (ball.touchKind == 4 && k->gkShotOnTarget)) {
        kind = 2;
        height = reach(keeper, 544);
    } else if (lowReach(keeper, k, ball.speed < 16384)) {
        height = reach(keeper, 358);
    } else {
        height = reach(keeper, 648) - (ball.vertSpeed > 0.0f ? 0 : 48);
    }
    int32_t tol = k->gkBallThreat ? plReachByAngle(keeper, mtAngleDiffAbs(k->moveDir, ball.dir)) : 64;
    int32_t speed = k->topSpeed;
    if (st == GK_132_DIVE_RECOVER || st == GK_137_BODY_SAVE) {
        tol = 32;
        speed = mtTiredSpeed(k, 5888);
    }
    if (mtAngleDiffAbs(k->gkGuardDir, k->moveDir) <= 32 && k->runSpeed > mtTiredSpeed(k, 4352)) speed = k->topSpeed * 95 / 100;
    search(keeper, speed, kind, tol, height);
    const Meet M{ball.meetX, ball.meetZ};
    const int b = ball.meetFrames;
    const bool inZone = zone(k, M);

    if (k->ballDist < 256 || (inZone && k->gkShotOnTarget && ball.touchKind == 4)) {
        come(k);
        return;
    }
    if (b >= F(224) - 1) {
        if (st == GK_157_COME_OUT) {
            ball.meetX = float(k->stateWordA);
            ball.meetZ = float(k->stateWordB);
            k->heldWord = COME_REQUEST;
        }
        return;
    }

    const int ti = pickThreat(keeper);
    PersonRecord* t = mtPersonAt(ti);
    const int64_t lead = st == GK_157_COME_OUT ? 0 : 262144;
    if (t->actionState != ACT_16_KNOCKED_DOWN && t->actionState != ACT_24_MOVING && mtAngleDiffAbs(t->moveDir, mtAngleToPoint(t, M.x, M.z)) <= 32 &&
        dist2To(t, M) + lead < dist2To(k, M) && KeeperLastMan[k->side & 1] == 0) {
        if ((st == ACT_17_DOWN_GET_UP && k->formationPos == 0) || st == GK_131_GATHER_BALL || st == GK_132_DIVE_RECOVER) {
            gkAimPoint(keeper, ti);
            return;
        }
        const uint32_t toGoal = mtAngleTo(t->pos[0], t->pos[2], -GOAL_LINE_X * d, 0.0f);
        if (st == GK_157_COME_OUT && k->ownGoalDist2 < 3072u * 3072u && mtAngleDiffAbs(t->angleTo[keeper], toGoal) <= 4) {
            if (k->reaimTimer) {
                come(k);
                ball.keeperSaveFlag = 3;
            }
            k->gkMoveKind = (dist2To(t, M) <= 589824 || k->gkMoveKind == 6) ? 6 : 8;
            k->modeTimer = F(8);
            return;
        }
    }

    // Race scores: squared distances to the meeting, weighted by his handling.
    int64_t O = dist2To(t, M), Q = dist2To(k, M);
    const int32_t h = handling(k);
    if (h >= 50)
        O += int64_t(h - 50) * (h - 50) * 8;
    else if (st != GK_157_COME_OUT)
        Q += int64_t(50 - h) * (50 - h) * 8;
    if (st == GK_157_COME_OUT) O += 65536;
    if (mtLastToucher() == k->index) O += 262144;
    if (st != GK_157_COME_OUT && !inZone) Q += 1048576;
    const Race race = raceOf(k, O, Q);
    if (!commits(keeper, ti, race, M.x, inZone)) return;

    bool searched = false;
    const int32_t oFrames = race.oFrames, qFrames = race.qFrames;
    const bool late = oFrames + F(8) <= qFrames;
    if (actKeeperMayHandle(keeper, 0) && ball.meetX * d < -5145.0f && std::fabs(ball.meetZ) < 5160.0f &&
        (k->entryStep || ball.meetX * d < -9497.0f) && k->gkShotOnTarget == 0 &&
        !(Q < 25600 && mtAngleDiffAbs(k->gkGuardDir, ball.dir) > 112) && !actLastPossessorIsMate(keeper) && !late) {
        const int kf = mtPredictStep(F(int(std::min<int32_t>(qFrames, 32))));
        const bool behind = ball.meetX * d <= -GOAL_LINE_X;
        if (mtAngleDiffAbs(k->gkGuardDir, ball.dir) <= 111 && k->stateWordE > mtTiredSpeed(k, 5888) && mtAngleDiffAbs(k->refDir, ball.dir) >= 96) {
            const int32_t vb = ball.predSpeed[mtPredictStep(b)];
            if ((vb > 3072 || (vb >= 2048 && k->reaimTimer)) && ball.predSpeed[kf] > 5120 && behind) {
                come(k);
                k->reaimTimer = F(16);
                k->entryStep = F(16);
                ball.keeperSaveFlag = 3;
                const uint32_t toK = mtAngleTo(ball.meetX, ball.meetZ, k->pos[0], k->pos[2]);
                ball.meetX += float(mtCosMul(toK, 640));
                ball.meetZ += float(mtNegSinMul(toK, 640));
                k->gkMoveKind = (dist2To(t, M) <= 589824 || k->gkMoveKind == 6) ? 6 : 8;
                k->modeTimer = F(8);
                return;
            }
            if (behind && ball.predSpeed[kf] > 5120) {
                come(k);
                k->reaimTimer = F(4);
                k->entryStep = F(16);
                k->modeTimer = F(8);
                k->gkMoveKind = (dist2To(k, M) > 1638400 && k->gkMoveKind != 6) ? 2 : 6;
                return;
            }
        } else {
            if (ball.meetX * d < -9753.0f) ball.keeperSaveFlag = 2;
            const uint32_t near = plOppNearestDistSqTo(keeper, k->pos[0], k->pos[2]);
            int k2 = ball.meetX * d < -9753.0f ? 8 : 0;
            if (k->ballDist < 2048 && near >= 3072u * 3072u && mtAngleDiffAbs(ball.dir, k->gkGuardDir) > 95) k2 = 9;
            const int32_t bodyHeight = (!k->gkBallThreat && !actKeeperMayHandle(keeper, 1)) ? -256 : reach(keeper, 648) - 64;
            BodyPoint[1] = float(bodyHeight);
            search(keeper, k->topSpeed * 95 / 100, k2, 64, bodyHeight);
            searched = true;
            if (ball.meetX * d <= -GOAL_LINE_X) {
                ball.keeperSaveFlag = 3;
                gkAimPoint(keeper, ti);
                return;
            }
        }
    }

    const int j34 = mtPredictStep(F(34));
    if (ball.speed > 2048 && k->ballDist > 768 && O < Q && oFrames < qFrames) {
        const bool keeperFirst = inZone && qFrames < oFrames && ball.predY[j34] > BodyPoint[1];
        if (!keeperFirst && (mtAngleDiffAbs(k->gkGuardDir, ball.dir) <= 64 || oFrames + F(2) < qFrames)) {
            runnerDecides(keeper, ti, race);
            return;
        }
    }

    come(k);
    if (k->entryStep == 0) k->entryStep = F(16);
    if (BallTouchTimer > float(F(32)) && (st == GK_157_COME_OUT || st == GK_130_READY)) {
        const int force = k->ballDist < 1024 && mtAngleDiffAbs(k->angleToBall, ball.dir) > 119 &&
                          (dist2To(t, M) > 4194304 || O < 147456);
        gkMakeWayForKeeper(keeper, firstActive(k->side), force);
    }
    if (!searched) {
        ball.meetX = M.x;
        ball.meetZ = M.z;
    }
}

}  // namespace

bool gkRaceToMeet(int keeper, int threat, int64_t keeperScore, int64_t threatScore, float meetX, bool inZone) {
    return commits(keeper, threat, raceOf(mtPersonAt(keeper), threatScore, keeperScore), meetX, inZone);
}

// A ball lying still is no shot at his goal, wherever the danger test finds
// it: the shot branch, against an opponent who would reach it sooner, holds
// that opponent's wait every frame while the keeper stays, and one held in
// the shadow step never moves; with the ball at rest in the area neither of
// them went for it to the end of the match.
bool gkBallIsShotAtGoal(int keeper) { return mtBall->speed != 0 && gkDangerTest(keeper) != 0; }

void gkFreeBallDecision(int keeper) {
    PersonRecord* k = mtPersonAt(keeper);
    if (gkHoldTest(keeper)) {
        k->heldWord = 0;
        return;
    }
    if (gkBallIsShotAtGoal(keeper) && shotBranch(keeper)) return;
    generalBranch(keeper);
}
