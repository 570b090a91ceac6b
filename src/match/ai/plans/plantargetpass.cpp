// Plan 10, the pass to aiTargetPerson: every frame the shot and the pass
// review come first; step 0 chooses a receiver; steps 1 and 2 may swap to a
// nearer team-mate, wait, hand the ball back to plan 12, try a ball into the
// path, and release the pass when lane and angle allow, else carry toward a
// free octant; step 16 finishes a pass that must still be aimed; steps 64
// and 80 time a ball into the path of a runner beyond the line.
#include "match/ai/plans/plantargetpass.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/ai/attackcode.h"
#include "match/ai/behaviour.h"  // TrapPersons
#include "match/ai/passtries.h"
#include "match/ai/dribbledir.h"
#include "match/ai/instruct.h"
#include "match/ai/passopt.h"
#include <cstdint>
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/ai/plans/planholderkit.h"
#include "match/ai/plans/planshort.h"
#include "match/ai/plans/planchoice.h"
#include "match/ai/plans/planhandlers.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/abilities.h"
#include "match/core/backline.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/focusstrict.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/teamai/runangle.h"
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/teamwords.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/release.h"  // aiFindRelayReceiver
#include "match/teamai/setters.h"  // aiBallHighInReach
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

constexpr uint32_t kPass = 0x4000;      // the pass button of a kick request
constexpr uint32_t kIntoPath = 0x1000;  // the ball into a runner's path
constexpr uint8_t kEmpty = 255;

bool oppWithin(int person, int32_t r) { return mtPersonOpponentWithin(person, r) != 0; }
bool sectorFree(int person, uint32_t dir, uint16_t width, uint32_t range2) {
    return plSectorClear(person, uint16_t(dir), width, range2) != 0;
}
// Crowding of a direction; no direction at all counts as blocked.
int crowding(uint16_t dir) { return dir == ESCAPE_NONE ? 99 : plDirThreat(dir); }
uint16_t turnToward(uint32_t target, uint32_t from, uint32_t most) {
    return uint16_t(mtAngleApproach(target, from, most));
}
void runToward(int person, uint32_t dir) { aiSetStickCommand(person, dir, 0); }

// The pass itself, then the one-two the holder may arrange with it.
void pass(int person, int t) {
    aiSetKickToward(person, uint32_t(t), 0, kPass);
    aiTryWallPass(person);
}

// The call checks of every frame; true when the plan was dropped.
bool reviewDropsPlan(int person, PersonRecord* p) {
    const int answer = aiPassPlanReview(person);
    if (answer < 1 || answer > 4) return false;
    if (answer == 3 && p->callLevel != 3) {
        aiRecordCallDone(person);
        const uint16_t aim = taiChooseRunAngle(person, 0);
        uint16_t d = plAdjustDirAtLines(person, turnToward(aim, p->refDir, 16384));
        if (d == ESCAPE_NONE) d = mtBall->goalwardAngle;
        aiSetStickCommand(person, d, 1);
    }
    if (p->callLevel == 2 || p->callLevel == 3) return false;
    // The drop records the call fields as they now stand: after a completed
    // call, its cleared ones.
    aiRecordCallDone(person);
    aiSetPlan(person, PLAN_0_NONE);
    PassLockTimer[mtSideOf(p)] = uint8_t(taiFramesToSteps(16));
    return true;
}

// Step 0: the receiver chooser; true when the plan goes on with step 1.
bool chooseReceiver(int person, PersonRecord* p) {
    const int u = aiFindReleaseReceiver(person, 1);
    if (u == 255) {
        aiSetPlan(person, PLAN_2_CARRY);
        return false;
    }
    p->aiTargetPerson = uint32_t(u);
    aiSetPlanStep(person, 1);
    return true;
}

// The direction the holder and t meet in, each led by k steps of velocity.
uint16_t meetingDir(const PersonRecord* p, const PersonRecord* t) {
    const float ad = std::fabs(t->pos[0] - p->pos[0]) + std::fabs(t->pos[2] - p->pos[2]);
    const float k = float(uint8_t((int32_t(ad) >> 8) + 2));
    return uint16_t(mtAngleTo(p->pos[0] + k * p->vel[0], p->pos[2] + k * p->vel[1], t->pos[0] + k * t->vel[0],
                              t->pos[2] + k * t->vel[1]));
}

// The hold-up rules: for every holder, or only the side's two back-line
// persons near the centre when the back-line test says so.
bool holdUpAllowed(int person, const PersonRecord* p) {
    if (mtBackLineTest(person) != 0) return true;
    // The side's back-line holders, one per wing (the side with the ball is the holder's).
    const float az = std::fabs(p->pos[2]);
    return (TrapPersons[0] == person && az < 5160.0f) || (TrapPersons[1] == person && az < 2344.0f);
}

void stepsOneTwo(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    int t = personOf(p->aiTargetPerson);
    // A nearer team-mate on the same line takes the pass and plays on to t.
    if (p->callLevel < 2) {
        const int v = aiNearerReceiver(person, t, 1);
        if (v != 0) {
            if (mtPersonAt(t)->distTo[personOf(uint32_t(v))] > sq(1280))
                WallPassRecord[s][0] = {uint8_t(v), 1, uint8_t(t)};
            t = personOf(uint32_t(v));
            p->aiTargetPerson = uint32_t(t);
        }
    }
    const PersonRecord* tp = mtPersonAt(t);
    const uint32_t d2 = p->distTo[t];
    const uint16_t tdir = p->angleTo[t];
    const uint16_t aim = taiChooseRunAngle(person, 0);
    if (p->callLevel < 2 && tp->passRating < 2 && p->actionState != ACT_2_FIRST_TOUCH && BallHolder != 0 &&
        WallPassRecord[s][0].person == kEmpty && mtAngleDiff(tdir, aim) > 16384 && !sectorFree(person, tdir, 16, d2) &&
        aiFindRelayReceiver(person, t))
        return;
    const uint16_t md = meetingDir(p, tp);
    const uint32_t a = mtAngleDiff(aim, md);

    // Deep in the own half, turned away with the way ahead shut: back to plan 12.
    if (p->callLevel < 3 && aiHolderLevel < 3 && tp->formationPos != 0 && plFocusOwnBeyond6016(person) && a > 12288 &&
        within(aim, p->refDir, 16384) && p->actionState == ACT_1_RUN && p->actionStep == 16 &&
        mtCountPlayersInCone(person, uint16_t(p->refDir + 32768), 32, sq(4096), 1) == 0 &&
        !sectorFree(person, p->refDir, 48, sq(1536))) {
        aiSetPlanWithStep(person, PLAN_12_ESCAPE, 4);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(16));
        return;
    }

    // The ball into the path.
    if (p->actionState != ACT_3_DRIBBLE) {
        const bool ownHalf = plFocusInOwnHalfStrict(person) != 0;
        bool into = false;
        if (d2 < sq(4096)) {
            if (!ownHalf && !plFocusOwnBeyond3008(person))
                into = aiPassOptionIntoBox(person, t);
            else if (ownHalf)
                into = aiPassOptionThroughShort(person, t) || aiPassOptionIntoBox(person, t) ||
                       aiPassOptionInside(person, t);
        }
        if (!into && d2 < sq(6144) && ownHalf) into = aiPassOptionThrough(person, t);
        if (into) {
            aiSetPassPlan(person, uint32_t(t), 64, 0);
            return;
        }
    }

    // The release.
    bool blocked = aiHoldPassCheck(person, md, d2) != 0;
    if (p->aiPlanStep == 2 && BallHolder == 0 && !oppWithin(person, 2048)) blocked = true;
    if (mtAngleDiff(p->facing, aim) > 12288) blocked = true;
    if (aiBallHighInReach(person)) blocked = true;
    const int other = s ^ 1;
    const int oppFirst = personOf(taiSideActivePair[other][0]);
    if (!blocked && a < aiPassTurnWindow(person, md, d2)) return pass(person, t);
    if (!blocked && a < 16384 && aiTurnedFlag[s] && p->distTo[oppFirst] < sq(1024)) return pass(person, t);

    uint8_t wayBlocked = 0;
    uint16_t c = plFreeDirAround(person, md, &wayBlocked);
    if (aiHolderLevel >= 5 && !blocked) {
        if (!sectorFree(person, md, 56, sq(1536)) && a > 24576 && mtPersonAt(oppFirst)->passRating > 79)
            return pass(person, t);
        if (a < 20480 && ((crowding(c) > 40 && crowding(md) > 50) || crowding(c) > 70)) return pass(person, t);
    }
    if (a <= 16384 && ((wayBlocked && aiHolderLevel > 2) || mtAngleDiff(c, md) > 20480)) return pass(person, t);

    if (holdUpAllowed(person, p)) {
        if (a < 16384) {
            if (crowding(c) > 60 || crowding(uint16_t(c + 8192)) > 60 || crowding(uint16_t(c - 8192)) > 60) {
                aiSetPlanStep(person, 16);
                return;
            }
        } else {
            const int32_t r = (99 - rescaled(p, ABIL_C14, 40)) * 2560 / 99 + 1280;
            if (oppWithin(person, r)) {
                aiSetPlan(person, PLAN_12_ESCAPE);
                return;
            }
        }
    }
    if (aiHolderLevel >= 5 && a <= 16384) c = turnToward(aim, c, 10240);
    if ((aiHolderLevel > 2 && taiMarkingTest(person) == 2) ||
        (a <= 20480 && ((tp->passRating > 79 && mtAngleDiff(c, md) > 16384) ||
                        (mtCountPlayersInCone(person, p->ownGoalDir, 32, p->ownGoalDist2, 1) == 0 && crowding(c) > 50)))) {
        aiSetPlanStep(person, 16);
        return;
    }
    if (crowding(c) <= 75) {
        if (taiNearGoalTest(person) && within(c, p->oppGoalDir, 8192))
            aiForcedMove(person, 11);
        else
            runToward(person, c);
    } else {
        aiSetPlan(person, forwardX(p) >= -7449.0f ? 0 : 12);
    }
}

void stepSixteen(int person, PersonRecord* p) {
    const int t = personOf(p->aiTargetPerson);
    if (aiTryWallPass(person)) return;
    const PersonRecord* tp = mtPersonAt(t);
    const double dx = double(tp->pos[0] + tp->vel[0]) - p->pos[0];
    const double dz = double(tp->pos[2] + tp->vel[1]) - p->pos[2];
    if (dx * dx + dz * dz > 768.0 * 768.0)
        aiSetKickToward(person, uint32_t(t), 0, kPass);
    else
        aiSetPlan(person, PLAN_0_NONE);
}

// The carry of steps 64 and 80 in the first five seconds, when one fits:
// toward a free octant near t when he lies well off the aim, from level 4
// toward t turned to the aim while that is uncrowded, and round the holder's
// side when t is more than 1024 behind him. None (ESCAPE_NONE) leaves the
// frame to the release: a runner ahead gets the ball at once.
uint16_t carryDir(int person, const PersonRecord* p, uint16_t tdir, uint16_t aim, uint32_t a, uint32_t d2) {
    const PersonRecord* tp = mtPersonAt(personOf(p->aiTargetPerson));
    if ((a <= 28672 || d2 >= sq(1536)) && a > 16384) {
        uint8_t blocked = 0;
        const uint16_t c = plFreeDirAround(person, tdir, &blocked);
        if (c != ESCAPE_NONE && !blocked && (within(c, aim, 24576) || a >= 24576)) return c;
    }
    if (aiHolderLevel >= 4) {
        const uint16_t e = turnToward(aim, tdir, 16384);
        if (crowding(e) < 31) return e;
    }
    if (forwardX(p) - forwardX(tp) > 1024.0f && d2 > sq(1024)) {
        for (uint32_t most : {8192u, 16384u, 24576u}) {
            const uint16_t e = turnToward(aim, tdir, most);
            if (!sectorFree(person, e, 32, sq(1024))) return e;
        }
        return tdir;
    }
    return ESCAPE_NONE;
}

// Steps 64 and 80: a ball into the path of a runner.
void stepIntoPath(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    const int t = personOf(p->aiTargetPerson);
    const PersonRecord* tp = mtPersonAt(t);
    const float sign = mtSideSign(p);
    const float tFwdSpeed = tp->vel[0] * sign, hFwdSpeed = p->vel[0] * sign;
    const bool tRuns = tp->runSpeed > 0;
    if (tRuns && tFwdSpeed < 0.0f && forwardX(tp) < forwardX(p) && std::fabs(tp->pos[2] - p->pos[2]) < 2048.0f) {
        aiSetPlan(person, PLAN_0_NONE);
        return;
    }
    const uint16_t tdir = p->angleTo[t];
    const uint16_t aim = taiChooseRunAngle(person, 0);
    const uint32_t a = mtAngleDiff(tdir, aim);
    const uint32_t d2 = p->distTo[t];
    const uint32_t carry = aiPlanAge[s];

    if (BallHolder != 0) {
        const bool free = !(forwardX(p) < forwardX(tp) && !oppWithin(t, 768) && within(tp->refDir, tp->moveDir, 8192) &&
                            tRuns);
        if (std::fabs(p->pos[2] - tp->pos[2]) >= 1792.0f && free) {
            const float lineX = TeamLines[s ^ 1].rearLine2 * sign;
            const uint32_t reach = carry + 512 > 0x7FFFFFFFu ? 0x7FFFFFFFu : carry + 512;
            if (tFwdSpeed > hFwdSpeed && std::fabs(lineX - forwardX(tp)) > 1024.0f &&
                std::fabs(tp->pos[0] - p->pos[0]) < 1536.0f && !oppWithin(t, 1024) &&
                sectorFree(t, tp->refDir, 32, sq(2560)) && !oppWithin(person, int32_t(reach)) &&
                sectorFree(person, tdir, 40, d2)) {
                runToward(person, turnToward(tdir, p->oppGoalDir, 4096));
                return;
            }
            if (tFwdSpeed > hFwdSpeed && forwardX(tp) < forwardX(p) && !oppWithin(person, 512) && !oppWithin(t, 768) &&
                sectorFree(person, tdir, 40, d2)) {
                runToward(person, tdir);
                return;
            }
        }
    }

    if (carry <= 5u * uint32_t(mtFramesPerSecond)) {
        const uint16_t c = carryDir(person, p, tdir, aim, a, d2);
        if (c != ESCAPE_NONE) {
            runToward(person, c);
            return;
        }
    }

    if (aiHoldPassCheck(person, tdir, d2) == 0 || !oppWithin(person, 512)) {
        if (a <= 24576) {
            const bool timed = p->aiPlanStep == 80 && (aiHolderLevel >= 3 || aiPassLaneState(person, t) == 2);
            aiSetKickToward(person, uint32_t(t), timed ? 3 : 1, kIntoPath);
            return;
        }
    }
    runToward(person, tdir);
}

}  // namespace

void aiPlan10(int person) {
    PersonRecord* p = mtPersonAt(person);
    const uint32_t target = p->aiTargetPerson;
    const bool targetInBox = target != 0 && target != 255 && plInAttackedPenaltyArea(personOf(target));
    if (!targetInBox && aiTryShotChain(person)) return;
    if (reviewDropsPlan(person, p)) return;
    if (!aiIsOtherOfSameSide(person, int(p->aiTargetPerson))) aiSetPlanStep(person, 0);
    switch (p->aiPlanStep) {
    case 0:
        if (chooseReceiver(person, p)) stepsOneTwo(person, p);
        break;
    case 1: case 2: stepsOneTwo(person, p); break;
    case 16: stepSixteen(person, p); break;
    case 64: case 80: stepIntoPath(person, p); break;
    default: break;
    }
}
