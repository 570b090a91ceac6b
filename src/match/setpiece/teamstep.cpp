#include "match/setpiece/teamstep.h"

#include "match/ai/passopt.h"
#include "match/ai/schedule.h"
#include "match/ai/shotrun.h"
#include "match/camera/defline.h"
#include "match/control/motion/support.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/framesteps.h"
#include "match/teamai/pending_tteam.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

uint8_t taiSideActivePair[2][2] = {{255, 255}, {255, 255}};
float TeamFocusPoint[2];
uint8_t FocusRefreshCounter;
uint8_t taiSidePairB[2][2] = {{255, 255}, {255, 255}};
uint8_t TeamShapeFlags[3];
uint16_t DefendingSteps[2];
float StepsSinceKick;
uint8_t ActiveTurnFlag[2];

namespace {

constexpr int64_t kFar = INT64_MAX;

PersonRecord& P(int i) { return *mtPerson(uint32_t(i)); }

int64_t dist2(const PersonRecord& p, float x, float z) {
    const int64_t dx = int32_t(p.pos[0] - x), dz = int32_t(p.pos[2] - z);
    return dx * dx + dz * dz;
}

bool runningForBall(int s) { return s == 15 || s == 22 || s == 27 || s == 37 || s == 40 || s == 42; }

bool ofSide(uint8_t person, int side) { return person >= side * 11 + 1 && person <= side * 11 + 11; }

// A pair entry that is no person of its side (the start value 255, a stale
// index) reads as the side's first outfield player, so that every reader
// finds a person of the right side.
void keepPairValid(int side) {
    uint8_t* pair = taiSideActivePair[side];
    const uint8_t first = uint8_t(side * 11 + 2);
    if (!ofSide(pair[0], side)) pair[0] = first;
    if (!ofSide(pair[1], side) || pair[1] == pair[0]) pair[1] = pair[0] == first ? uint8_t(first + 1) : first;
}

// The frame-step table is read modulo its entries: fill it before the
// first step of a match that has not done so.
void ensureFrameSteps() {
    if (FrameStepTable[1] == 0 || FrameStepTable[20] == 0) mtFillFrameStepTable();
}

void updateFocus() {
    const BallRecord& b = *mtBall;
    if (BallOwner == 0 && BallLandingPoint[0] != BALL_POINT_NONE) {
        if (FocusRefreshCounter == 0 || FocusRefreshCounter % 4 == 1) {
            int k = ballFindFrameWhen(-512.0f, 0);
            if (k < 0) k = 0;
            if (k >= BALL_PREDICT_STEPS) k = BALL_PREDICT_STEPS - 1;
            TeamFocusPoint[0] = b.predX[k];
            TeamFocusPoint[1] = b.predZ[k];
        }
        FocusRefreshCounter++;
        return;
    }
    const int k = mtSteps(4) < BALL_PREDICT_STEPS ? mtSteps(4) : BALL_PREDICT_STEPS - 1;
    TeamFocusPoint[0] = b.predX[k];
    TeamFocusPoint[1] = b.predZ[k];
    FocusRefreshCounter = 0;
}

// Writes the pair when it changed; a pick of one person twice keeps the
// previous second man (or the previous chaser when he differs).
void commitPair(int side, uint8_t chaser, uint8_t second) {
    uint8_t* pair = taiSideActivePair[side];
    if (chaser == 255) chaser = pair[0];
    if (second == 255 || second == chaser) second = pair[1] != chaser ? pair[1] : pair[0];
    if (pair[0] != chaser) pair[0] = chaser;
    if (pair[1] != second) pair[1] = second;
    keepPairValid(side);
}

}  // namespace

void taiChooseSupportPair(int first) {
    const int side = P(first).side & 1;
    uint8_t* sp = taiSidePairB[side];
    sp[0] = sp[1] = 255;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = P(i);
        if (!mtPersonIsAvailable(&p) || p.distSqToBall >= 262144) continue;
        if (i == taiSideActivePair[side][0] || i == taiSideActivePair[side][1]) continue;
        if (sp[0] == 255) {
            sp[0] = uint8_t(i);
        } else if (p.distSqToBall < P(sp[0]).distSqToBall) {
            sp[1] = sp[0];
            sp[0] = uint8_t(i);
        } else if (sp[1] == 255 || P(sp[1]).distSqToBall > p.distSqToBall) {
            sp[1] = uint8_t(i);
        }
    }
}

void taiChoosePairForFlight(int first) {
    const int side = P(first).side & 1;
    uint8_t* pair = taiSideActivePair[side];
    const float lx = float(BallLandingPoint[0]), lz = float(BallLandingPoint[1]);
    uint8_t cand[2] = {255, 255};
    int64_t best[2] = {kFar, kFar};
    int count = 0;
    for (int i = first - 1; i < first + 10; i++) {
        const PersonRecord& p = P(i);
        if (!mtPersonIsAvailable(&p) || taiControllerKind(i) != 1 || p.controlByte == 1) continue;
        count++;
        const int64_t v = dist2(p, lx, lz) / 65536;
        if (v <= best[0]) {
            cand[1] = cand[0];
            best[1] = best[0];
            cand[0] = uint8_t(i);
            best[0] = v;
        } else if (v <= best[1]) {
            cand[1] = uint8_t(i);
            best[1] = v;
        }
    }
    if (count == 0) {
        if (pair[0] == pair[1]) {
            spSortSideByDistTo(side, lx, lz, 0);
            commitPair(side, pair[0], uint8_t(plOwnNearestOther(pair[0])));
        }
        return;
    }
    if (count == 1) {
        if (cand[0] != pair[0]) commitPair(side, cand[0], pair[0]);
        return;
    }
    commitPair(side, cand[0], cand[1]);
}

void taiChooseActivePair(int first) {
    const int side = P(first).side & 1;
    if (mtGetSeqState(1) != 1) return;
    uint8_t* pair = taiSideActivePair[side];
    const int keeper = first - 1;
    const PersonRecord& gk = P(keeper);
    const bool withKeeper = BallOwner == keeper || BallHolder == keeper || gk.actionState == 11 || pair[0] == keeper;
    const int lo = withKeeper ? keeper : first, hi = first + 9;

    if (BallHolder != 0) {
        // The holder scores 0, everybody else his ball distance.
        uint8_t c = 255, s = 255;
        int64_t bc = kFar, bs = kFar;
        for (int i = lo; i <= hi; i++) {
            const PersonRecord& p = P(i);
            if (!mtPersonIsActive(&p)) continue;
            int64_t v = i == BallHolder ? 0 : int64_t(p.ballDist);
            if (taiControllerKind(i) == 1) v /= 256;
            if (v < bc) {
                s = c;
                bs = bc;
                c = uint8_t(i);
                bc = v;
            } else if (v < bs) {
                s = uint8_t(i);
                bs = v;
            }
        }
        commitPair(side, c, s);
        return;
    }
    if (BallLandingPoint[0] != BALL_POINT_NONE) {
        taiChoosePairForFlight(first);
        keepPairValid(side);
        return;
    }
    // A loose ball: nearest to its point steps(10) ahead, the running
    // players cheaper, the present chaser favoured.
    const int k = mtSteps(10) < BALL_PREDICT_STEPS ? mtSteps(10) : BALL_PREDICT_STEPS - 1;
    const float tx = float(int32_t(mtBall->predX[k])), tz = float(int32_t(mtBall->predZ[k]));
    uint8_t c = 255, s = 255;
    int64_t bc = kFar, bs = kFar;
    for (int i = lo; i <= hi; i++) {
        const PersonRecord& p = P(i);
        if (!mtPersonIsActive(&p)) continue;
        int64_t v;
        if (taiControllerKind(i) == 1) {
            v = dist2(p, tx, tz) / 65536;
        } else if (runningForBall(p.actionState)) {
            v = dist2(p, tx, tz) / 4096;
        } else {
            if (!taiIsReadyToAct(i)) continue;
            v = dist2(p, tx, tz);
        }
        if (i != pair[0]) v += 4194304;
        if (v <= bc) {
            s = c;
            bs = bc;
            c = uint8_t(i);
            bc = v;
        } else if (v <= bs) {
            s = uint8_t(i);
            bs = v;
        }
    }
    commitPair(side, c, s);
}

void taiTeamStep(int) {
    ensureFrameSteps();
    updateFocus();
    // The sides' lines the referee, the offside watch and the action states
    // read, kept from where the players stand now.
    taiUpdateDirectionLines();
    const uint32_t n = mtFrameCounter;
    const int first = (n & 1) ? 2 : 13;
    const int side = P(first).side & 1;
    taiChooseActivePair(first);
    taiChooseSupportPair(first);
    if (SideOutOfPossession[P(first).team & 1]) {
        if (DefendingSteps[side] < 255) DefendingSteps[side]++;
        DefendingSteps[side ^ 1] = 0;
    }
    // The player AI's side countdowns (the pass pick lock, the wing-run
    // wait): left standing they would bar the side's passes for good.
    for (int s = 0; s < 2; s++) {
        if (PassLockTimer[s]) PassLockTimer[s]--;
        if (aiLongBallWait[s]) aiLongBallWait[s]--;
    }
    aiRunTeamSchedule();
    // The defending block's line, from the lines the schedule just measured.
    recUpdateDefensiveLine();
    // The chasers' turn flags at slot 3 of the 10-frame cycle.
    if (aiScheduleDue(n, 10, 3)) {
        for (int s = 0; s < 2; s++) {
            const PersonRecord& c = P(taiSideActivePair[s][0]);
            ActiveTurnFlag[s] = mtAngleDiff(c.facing, c.refDir) > 18432 ? 1 : 0;
        }
    }
    if (StepsSinceKick <= 500.0f) StepsSinceKick += 1.0f;
    taiCpuMinuteCheckAll();
    taiTeamOrderTimersStep();
    taiPadMentalityStep();
    keepPairValid(0);
    keepPairValid(1);
}
