#include "match/setpiece/teamstep.h"
#include "match/core/actionstates.h"

#include "match/core/behaviours.h"
#include "match/core/situation.h"
#include "match/setpiece/strategybits.h"

#include "match/ai/passopt.h"
#include "match/ai/schedule.h"
#include "match/ai/shaperoles.h"  // ShapeRunFrames
#include "match/ai/shotrun.h"
#include "match/camera/aireads/aiflags.h"
#include "match/camera/aireads/defline.h"
#include "match/control/motion/personops.h"
#include "match/control/padcontrol.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/frame.h"
#include "match/core/keeperbytes.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/seqstate.h"
#include "match/setpiece/nearest.h"
#include "match/teamai/framesteps.h"
#include "match/ai/sidelead.h"         // SideLeadPlayer
#include "match/teamai/holdersit.h"    // taiBallLowAtReach
#include "match/teamai/secondactive.h"
#include "match/teamai/teamwords.h"
#include "match/teamai/setters.h"  // aiBallIsPlayableHigh
#include "match/teamai/runangle.h"     // aiCutInCheck, aiOppKeeperOffLine
#include "match/teamai/release.h"  // sidePlanCount
#include "match/teamai/smalltests.h"  // taiHasBallControl
#include "match/actions/strike/strikearrival.h"  // actTryStrikeOnArrival
#include "match/teamai/excludedperson.h"
#include "match/teamai/formplace.h"  // taiPlacePerson
#include "match/teamai/restartzone.h"  // taiRestartRadius, taiPickThrowInRunner
#include <cstdint>
#include "match/teamai/controllers.h"  // taiControllerKind
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"
#include "match/teamai/teamroutines.h"
#include "match/ai/services.h"
#include "match/control/queries/areas.h"
#include "match/core/level.h"
#include "match/core/match.h"
#include "match/core/modefiverules.h"
#include <cstdlib>

uint8_t taiSideActivePair[2][2] = {{255, 255}, {255, 255}};
float TeamFocusPoint[2];
uint8_t FocusRefreshCounter;
uint8_t taiSidePairB[2][2] = {{255, 255}, {255, 255}};
uint8_t TeamShapeFlags[3];
uint16_t DefendingSteps[2];
uint8_t ActiveTurnFlag[2];

namespace {

constexpr int64_t kFar = INT64_MAX;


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

// A pass on its way: how many frames it has still to travel (the kicks set
// it, every live frame lowers it while the pass runs).
int32_t passFramesLeft() { return mtBall->possessionCountdown; }

// A kicked pass still with two or more frames to run: its aim point.
bool passInFlight() { return mtBall->touchKind == 1 && passFramesLeft() >= 2; }

void updateFocus() {
    const BallRecord& b = *mtBall;
    if (passInFlight()) {
        // The team works around where the pass is aimed.
        TeamFocusPoint[0] = float(PassTarget[0]);
        TeamFocusPoint[1] = float(PassTarget[1]);
        return;
    }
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
    // A second man in state 67 stays second unless he is one of the new picks.
    if (ofSide(pair[1], side) && pair[1] != chaser && pair[1] != second && mtPersonRef(pair[1]).actionState == ACT_67_PRESS_CHASE) second = pair[1];
    if (second == 255 || second == chaser) second = pair[1] != chaser ? pair[1] : pair[0];
    if (pair[0] != chaser) pair[0] = chaser;
    if (pair[1] != second) pair[1] = second;
    keepPairValid(side);
}

}  // namespace

void taiChooseSupportPair(int first) {
    const int side = mtPersonRef(first).side & 1;
    uint8_t* sp = taiSidePairB[side];
    sp[0] = sp[1] = 255;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsAvailable(&p) || p.distSqToBall >= 262144) continue;
        if (i == taiSideActivePair[side][0] || i == taiSideActivePair[side][1]) continue;
        if (sp[0] == 255) {
            sp[0] = uint8_t(i);
        } else if (p.distSqToBall < mtPersonRef(sp[0]).distSqToBall) {
            sp[1] = sp[0];
            sp[0] = uint8_t(i);
        } else if (sp[1] == 255 || mtPersonRef(sp[1]).distSqToBall > p.distSqToBall) {
            sp[1] = uint8_t(i);
        }
    }
}

void taiChoosePairForFlight(int first) {
    const int side = mtPersonRef(first).side & 1;
    uint8_t* pair = taiSideActivePair[side];
    const float lx = float(BallLandingPoint[0]), lz = float(BallLandingPoint[1]);
    uint8_t cand[2] = {255, 255};
    int64_t best[2] = {kFar, kFar};
    int count = 0;
    for (int i = first - 1; i < first + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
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

namespace {

// The pressing-class additions of a loose ball after a touch, for a side
// that has not the ball: score1 (chaser), score2 (second man).
struct PressAdd { int cls; int64_t chase, second; };
constexpr PressAdd kLoosePressAdd[] = {
    {0, 67108864, 67108864}, {16, 67108864, 67108864}, {1, 9437184, 9437184},  {2, 2359296, 2359296},
    {17, 9437184, 67108864}, {18, 2359296, 67108864},
};

constexpr int64_t kClassAdd[3] = {8192, 3072, 1536};
constexpr int64_t kClassAddOverride[3] = {4096, 512, 256};

uint8_t& padSwitchHold(const PersonRecord& p) {
    const int slot = p.index <= 11 ? p.index - 1 : p.index - 12;
    const int i = (p.team & 1) * 11 + (slot < 0 ? 0 : slot);
    return PersonSwitchCooldown[i < 22 ? i : 21];
}

bool padAssisted(int i) { return taiControllerKind(i) == 1 && mtPersonRef(i).controlByte != 1; }
bool selectedHolding(const PersonRecord& p) { return p.controlByte == 1 && padSwitchHold(p) != 0; }

struct Best {
    uint8_t who = 255;
    int64_t v = kFar;
    // A later candidate wins a tie.
    void take(int i, int64_t x) {
        if (x <= v) {
            v = x;
            who = uint8_t(i);
        }
    }
};

// A loose ball after a touch. False while the kick is too fresh to judge.
bool chooseAfterTouch(int side, int lo, int hi, bool parked, uint8_t& chaser, uint8_t& second) {
    // The steps since the ball was last played: the one count the kick and
    // touch code set (below 0 after a reception) and every step raises.
    if (BallTouchTimer < float(mtSteps(2))) return false;
    const BallRecord& b = *mtBall;
    // A pass still running is met where it is aimed, else the ball now.
    const bool running = passInFlight();
    float tx = b.predX[0], tz = b.predZ[0];
    if (running) {
        tx = float(PassTarget[0]);
        tz = float(PassTarget[1]);
    }
    const uint8_t* pair = taiSideActivePair[side];
    const bool early = BallTouchTimer <= float(mtSteps(48));
    const bool fresh = passFramesLeft() < int32_t(mtSteps(16));
    Best b1, b2;
    for (int i = lo; i <= hi; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsActive(&p) || (parked && p.actionState == ACT_255_INACTIVE)) continue;
        int64_t s1 = 0, s2 = 0;
        if (p.actionState == ACT_11_PASS_RECEIVER) {
            s1 = s2 = 0;
        } else if (padAssisted(i)) {
            s1 = dist2(p, tx, tz) / 65536;
        } else {
            if (!early) continue;
            const bool run = runningForBall(p.actionState);
            s1 = s2 = run ? dist2(p, tx, tz) / 4096 : dist2(p, tx, tz);
            if (i != pair[0]) s1 += running ? 9437184 : 4194304;
            if (!run && SideOutOfPossession[p.team & 1]) taiLoosePressAdd(taiMarkCodeB(i), s1, s2);
            if (p.markTarget != 0) {
                const uint8_t mate = p.nearest[p.side & 1][0];
                const bool near = mate != 255 && dist2(p, mtPersonRef(mate).pos[0], mtPersonRef(mate).pos[2]) < 4194304;
                s2 += near ? 4194304 : 16777216;
            }
            if (fresh) {
                if (i == pair[0]) {
                    s1 /= 16;
                    s2 /= 16;
                } else if (i == pair[1]) {
                    s2 /= 16;
                }
            }
        }
        if (selectedHolding(p)) s1 += 16777216;
        b1.take(i, s1);
        if (s2 != 0) b2.take(i, s2);
    }
    chaser = b1.who;
    second = b2.who;
    return true;
}

}  // namespace

int64_t taiPressClassAdd(int cls, bool reduced) {
    const int64_t(&add)[3] = reduced ? kClassAddOverride : kClassAdd;
    return cls >= 0 && cls <= 2 ? add[cls] : 0;
}

void taiLoosePressAdd(int cls, int64_t& chase, int64_t& second) {
    for (const PressAdd& a : kLoosePressAdd)
        if (a.cls == cls) {
            chase += a.chase;
            second += a.second;
        }
}

// Additions of the pressing pair by class: the chaser's by pressing class
// (0/16, 1/17, 2/18), the others' support class 0..2 (and while the
// override byte is set), the second man's support class 0..2.
uint8_t taiPressOverride;

void taiChoosePressingPair(int person) {
    const int side = mtPersonRef(person).side & 1;
    const int first = side * 11 + 2;
    const int d = side == 0 ? 1 : -1;
    uint8_t* pair = taiSideActivePair[side];
    const uint8_t oldChaser = pair[0], oldSecond = pair[1];
    const BallRecord& b = *mtBall;
    const float bx = b.pos[0], bz = b.pos[2];
    markHalfFlag = 0;
    const bool parked = taiFewInactiveAfter(first, 9, 0) != 0;
    const bool oppCase = mtPlayCase->sideFlag[side ^ 1] != 0;
    const uint32_t cycle = mtSteps(20);
    const uint32_t phase = cycle ? mtFrameCounter % cycle : 0;

    // Keep-second: a second man in state 67 left far from the play keeps his
    // whole score.
    const PersonRecord& sec = mtPersonRef(oldSecond);
    const PersonRecord& cha = mtPersonRef(oldChaser);
    const bool keepSecond = sec.actionState == ACT_67_PRESS_CHASE &&
                            ((dist2(sec, cha.pos[0], cha.pos[2]) > 512 * 512 && sec.ballDist > 512) || sec.ballDist > 1024);

    // The chaser: the strictly smallest.
    uint8_t chaser = 255;
    int64_t best = kFar;
    const uint32_t holderDist = BallHolder ? mtPersonRef(BallHolder).ballDist : 0;
    for (int i = first; i < first + 10; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsActive(&p) || (parked && p.actionState == ACT_255_INACTIVE)) continue;
        int64_t v;
        if (padAssisted(i)) {
            v = int64_t(p.ballDist) / 256;
        } else {
            if (!taiIsReadyToAct(i) || p.actionState == ACT_16_KNOCKED_DOWN || p.actionState == ACT_24_MOVING) continue;
            if (i == oldChaser && taiPressOverride) continue;
            v = int64_t(p.ballDist) + std::abs(int32_t(bz - p.pos[2])) / 2;
            v += taiPressClassAdd(taiMarkCodeB(i) & ~16, false);  // 16..18 are classes 0..2 too
            if (i == oldChaser) {
                if (!taiHoldLineCheck(i)) v /= 3;
                if (BallHolder != 0 && p.ballDist < holderDist) v /= 4;
            } else if (LevelSetting >= 2 && !oppCase) {
                v += taiPressClassAdd(taiMarkCodeA(i), taiPressOverride != 0);
            }
        }
        if (v < best) {
            best = v;
            chaser = uint8_t(i);
        }
    }

    // The ball behind both pressing men, on a wing or deep in the own half.
    const int t = plGetFieldZone(255);
    const bool wing = std::abs(int32_t(bz)) > 5160;
    const bool deep = oppCase && float(d) * TeamFocusPoint[0] < -3008.0f;
    if (chaser != 255 && (wing || deep) && (t == 2 || t == 3 || t == 5)) {
        const PersonRecord& c = mtPersonRef(chaser);
        if (float(d) * c.pos[0] > float(d) * bx && float(d) * sec.pos[0] > float(d) * bx) markHalfFlag = 1;
    }

    // The second man: nearest, weighed by the angle off the line to the own goal.
    const uint32_t toGoal = mtAngleTo(bx, bz, float(-d * 13465), 0.0f);
    uint8_t second = 255;
    best = kFar;
    for (int i = first; i < first + 10; i++) {
        if (i == chaser) continue;
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsActive(&p) || (parked && p.actionState == ACT_255_INACTIVE)) continue;
        const int64_t a = int64_t(mtAngleDiffAbs(toGoal, mtAngleTo(bx, bz, p.pos[0], p.pos[2])));
        int64_t v = int64_t(p.ballDist);
        const int st = p.actionState;
        if (st == ACT_13_STRIKE || st == ACT_16_KNOCKED_DOWN || st == ACT_24_MOVING || st == ACT_55_STRIKE_CONTEST || st == ACT_68_STRIKE_DEFLECT || !taiIsReadyToAct(i)) v += 8192;
        const int sup = taiMarkCodeC(i);
        v += taiPressClassAdd(sup, false);
        if (sup == 3 && t == 5) v = taiScaleMarkDistance(int(a), int32_t(v), i);
        const bool keep = keepSecond && i == oldSecond;
        if (!keep) {
            if (i == oldSecond || p.behaviour == BEH_51_MID_BLOCK) {
                if (phase >= mtSteps(2)) v /= 2;
                if (a < 32) v = v / 2 + a * (v / 2) / 32;
            } else if (v < 768 && a < 32) {
                v = v / 2 + a * (v / 2) / 32;
            }
        }
        if (v <= best) {
            best = v;
            second = uint8_t(i);
        }
    }
    if (mtGameModeWord == 5) {
        if (second == 0) second = oldSecond;
    } else {
        taiPressOverride = 0;
    }
    commitPair(side, chaser, second);
}

void taiChooseActivePair(int first) {
    const int side = mtPersonRef(first).side & 1;
    if (mtGetSeqState(SEQ_1_SITUATION) != SIT_1_OPEN_PLAY || mtBall->touchKind == 12) return;
    uint8_t* pair = taiSideActivePair[side];
    const int keeper = first - 1;
    const PersonRecord& gk = mtPersonRef(keeper);
    const bool withKeeper = BallOwner == keeper || BallHolder == keeper || gk.actionState == ACT_11_PASS_RECEIVER || pair[0] == keeper;
    const int lo = withKeeper ? keeper : first, hi = first + 9;
    const int kf = withKeeper ? 1 : 0;

    if (BallHolder != 0) {
        if (!aiKeeperBallUp() && SideOutOfPossession[mtPersonRef(first).team & 1]) {
            taiChoosePressingPair(first);
            return;
        }
        // The holder scores 0, everybody else his ball distance.
        const bool parked = taiFewInactiveAfter(lo, hi - lo, kf) != 0;
        uint8_t c = 255, s = 255;
        int64_t bc = kFar, bs = kFar;
        for (int i = lo; i <= hi; i++) {
            const PersonRecord& p = mtPersonRef(i);
            if (!mtPersonIsActive(&p) || (parked && p.actionState == ACT_255_INACTIVE)) continue;
            int64_t v = i == BallHolder ? 0 : int64_t(p.ballDist);
            if (i != BallHolder) {
                if (taiControllerKind(i) == 1) v /= 256;
                if (selectedHolding(p)) v += 4096;
            }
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
    const bool parked = taiFewInactiveAfter(lo, 9, kf) != 0;
    if (mtBall->touchKind == 1) {
        uint8_t c = 255, s = 255;
        if (chooseAfterTouch(side, lo, hi, parked, c, s)) commitPair(side, c, s);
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
    const uint32_t window = mtSteps(60) ? mtSteps(60) : 1;
    const bool downCheck = mtFrameCounter % window < mtSteps(2);
    const uint8_t* support = taiSidePairB[side];
    const uint8_t oppChaser = taiSideActivePair[side ^ 1][0];
    const uint8_t style = plGetFieldZone(255);
    const bool oppCase = mtPlayCase->sideFlag[side ^ 1] != 0;
    // The defenders stay with their men while the style keeps them marking.
    const bool markersStay = style <= 1 || ((style == 2 || style == 3) && !oppCase);
    for (int i = lo; i <= hi; i++) {
        const PersonRecord& p = mtPersonRef(i);
        if (!mtPersonIsActive(&p)) continue;
        int64_t v;
        if (taiControllerKind(i) == 1) {
            v = dist2(p, tx, tz) / 65536;
        } else {
            if (runningForBall(p.actionState)) {
                v = dist2(p, tx, tz) / 4096;
            } else {
                // A downed man whose body height is above 256 sits out the
                // first steps of every second; state 17 counts only for the
                // support pair.
                if (p.actionState == ACT_16_KNOCKED_DOWN) {
                    if (downCheck && p.pos[1] > 256.0f) continue;
                } else if (p.actionState == ACT_17_DOWN_GET_UP) {
                    if (support[0] != i && support[1] != i) continue;
                } else if (!taiIsReadyToAct(i)) {
                    continue;
                }
                v = dist2(p, tx, tz);
            }
            // The forwards hold their shape while it has only just formed.
            if (p.formationPos >= 29 && ShapeRunFrames < mtSteps(8)) v += 16777216;
            const uint8_t marked = p.markTarget;
            if (p.formationPos >= 1 && p.formationPos <= 9 && marked != 0 && marked != oppChaser && markersStay)
                v = 76195440;
            if (i != pair[0]) v += 4194304;
        }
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
    const int side = mtPersonRef(first).side & 1;
    taiChooseActivePair(first);
    taiChooseSupportPair(first);
    if (SideOutOfPossession[mtPersonRef(first).team & 1]) {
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
    // The records' play flags the players read this frame: pressure, the
    // lanes and hold time of open play, space around the ball, the watch on
    // the deep roles.
    recUpdatePressure();
    recUpdateLaneFlags();
    recUpdateBallPressure();
    recUpdateForwardWatch();
    // The chasers' turn flags at slot 3 of the 10-frame cycle.
    if (aiScheduleDue(n, 10, 3)) {
        for (int s = 0; s < 2; s++) {
            const PersonRecord& c = mtPersonRef(taiSideActivePair[s][0]);
            ActiveTurnFlag[s] = mtAngleDiff(c.facing, c.refDir) > 18432 ? 1 : 0;
        }
    }
    taiCpuMinuteCheckAll();
    // Mode five's drills of sub-modes 1 and 2 have no strategy or mentality
    // buttons.
    if (!(mtGameModeWord == 5 && (mtMode5IsSub1() || mtMode5IsSub2()))) {
        taiStrategyButtonStep();
        taiTeamOrderTimersStep();
        taiPadMentalityStep();
    }
    keepPairValid(0);
    keepPairValid(1);
    aiSideLeadStep();
}
