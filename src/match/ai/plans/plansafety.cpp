// Plan 12, escaping pressure near the own goal, by plan step: 0 arms the
// timer; 1 looks for a pass, a back pass or a clearance before dribbling; 2
// turns toward the keeper and plays the back pass; 3 clears; 4 retreats
// toward the own goal while the way back is free; later steps dribble.
#include "match/ai/plans/plansafety.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/attackcode.h"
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
#include "match/ai/plans/planhandlers.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/sector.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/persontest.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/teamwords.h"
#include "match/teamai/release.h"        // aiClearBall, aiSetKickAim
#include "match/teamai/plansetters.h"
#include "match/teamai/refcalls.h"
#include "match/teamai/teamai.h"

using namespace plankit;

namespace {

// Goes to aiSetStickCommand in the place of a heading; dribblePart sends it for a weak receiver
// whose chosen direction is threatened.
constexpr uint32_t kNoRun = 65534;
constexpr uint32_t kBackPassFar2 = 132120576u;  // just under 11494 squared

bool isKeeper(int person) { return person == 1 || person == 12; }
bool oppWithin(int person, int32_t r) { return mtPersonOpponentWithin(person, r) != 0; }
// Takes a plain distance and squares it. The keeper lane tests already hold a squared distance, so
// they call plSectorClear directly.
bool sectorFree(int person, uint32_t dir, uint16_t width, uint32_t range) {
    return plSectorClear(person, uint16_t(dir), width, sq(range)) != 0;
}
// The wanted heading comes first and the starting one second. Angles are 16-bit, so a limit of
// 16384 is a quarter turn and 8192 an eighth.
uint16_t turnToward(uint32_t target, uint16_t from, uint32_t most) {
    return uint16_t(mtAngleApproach(target, from, most));
}
// The timer is stored unsigned but timerOut reads it as signed, so a count that has gone below
// zero still reads as run out.
void loadTimer(PersonRecord* p, int frames) { p->aiPlanTimer = uint32_t(taiFramesToSteps(frames)); }
bool timerOut(const PersonRecord* p) { return int32_t(p->aiPlanTimer) <= 0; }

// For the steps that read the timer on entry. Steps 2 and 3 do not read it, so moves to them use
// aiSetPlanStep alone.
void toStep(int person, uint32_t step, int frames) {
    aiSetPlanStep(person, step);
    loadTimer(mtPersonAt(person), frames);
}

// The pass tries of step 1: along the facing, wider when pressed close.
bool passUnderPressure(int person, const PersonRecord* p) {
    // The last argument doubles from try to try, 8192 to 16384 to 32768, so the narrowest pass is
    // preferred and the wider ones are reached only when it fails.
    if (aiTryPassInRunDirection(person, p->facing, 80, 8192)) return true;
    if (aiTryPassInRunDirection(person, p->facing, 80, 16384)) return true;
    // The widest try needs an opponent within 1536 and somebody on the ball; a loose ball skips
    // it.
    if (oppWithin(person, 1536) && BallHolder != 0 && aiTryPassInRunDirection(person, p->facing, 80, 32768))
        return true;
    // Same width as the second try, but with 50 in place of 80, and open only while the side's
    // turned flag is set.
    return aiTurnedFlag[mtSideOf(p)] && aiTryPassInRunDirection(person, p->facing, 50, 16384);
}

// The clearance of a danger: a back pass when it is on, else the clearing
// kick. True when either took over.
bool backPassOrClear(int person) {
    // Strict mode leaves out the instruction draw and the score test. Only the step changes here;
    // step2 turns and plays the pass on a later call.
    if (aiBackPassCheck(person, 1)) {
        aiSetPlanStep(person, 2);
        return true;
    }
    return aiClearBall(person) != 0;
}

// The common fallback of steps 1 and 4 and of any step without its own case. It tries to release
// the ball before it gives a run command, then tests once more for a clearance after it.
void dribblePart(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    // The return value serves only as the "no direction" signal. The direction itself is read from
    // aiRunOctantDir afterwards, so this call has to come first.
    if (aiChooseDribbleDir(person) == 65535) {
        aiClearBall(person);
        return;
    }
    const uint16_t d = aiRunOctantDir[s];
    // Reads 0 when the person has no squad record, which gives the longest lane range below and
    // the cautious branch for receivers.
    const int32_t c = rescaled(p, ABIL_C14, 40);
    // Applies when the new direction is 6144 or more off the facing, about 34 degrees. Each
    // ability point takes 6 off the free lane demanded: 0 asks for 2642, 50 for 2342 and 99 for
    // 2048.
    if (!within(d, p->facing, 6144) && !sectorFree(person, d, 32, uint32_t(2642 - 6 * c)) && aiClearBall(person))
        return;
    // He still faces near refDir but the chosen run would swing him well off it, so a pass along
    // refDir is tried before giving up that heading.
    if (within(p->facing, p->refDir, 12288) && !within(d, p->facing, 12288)) {
        if (aiTryPassInRunDirection(person, p->refDir, 50, 10240)) return;
        // Looks at the direction and an eighth of a turn to both sides. The casts wrap the sum:
        // 4096 - 8192 becomes 61440.
        if ((plDirThreat(d) >= 50 || plDirThreat(uint16_t(d + 8192)) >= 50 || plDirThreat(uint16_t(d - 8192)) >= 50) &&
            aiClearBall(person))
            return;
    }
    if (p->actionState == ACT_14_RECEIVE && c < 20 && plDirThreat(d) > 0)
        aiSetStickCommand(person, kNoRun, 0);
    else
        aiSetStickCommand(person, d, aiDashFlag[s]);
    // Runs after the stick command: if he must still turn through a blocked facing close to his
    // own rear line, the clearance is tried in the same frame.
    if (mtAngleDiff(d, p->facing) > 6144 && !sectorFree(person, p->facing, 32, 1536) &&
        std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 2048.0f && std::fabs(p->pos[2]) < 5160.0f)
        aiClearBall(person);
}

void step1(int person, PersonRecord* p) {
    // Once the timer is out, a turned holder who is central or has an opponent within 512 moves to
    // the retreat of step 4 for 64 frames.
    if (timerOut(p) && aiTurnedFlag[mtSideOf(p)] && (std::fabs(p->pos[2]) < 5160.0f || oppWithin(person, 512))) {
        toStep(person, 4, 64);
        return;
    }
    if (oppWithin(person, 2048) && mtBall->predY[0] > -256.0f) {
        if (passUnderPressure(person, p)) return;
        // A clearance by way of step 3 waits for the timer, so the 48 frames armed in step 0 are
        // spent looking for passes first.
        if (timerOut(p) && within(p->facing, p->refDir, 16384)) {
            aiSetPlanStep(person, 3);
            return;
        }
    }
    if (aiBackPassCheck(person, 0)) {
        aiSetPlanStep(person, 2);
        return;
    }
    // The check above ran with the draw. When danger is found, backPassOrClear asks again without
    // it, so a back pass the draw had refused can still be chosen. If neither release works, he
    // dribbles.
    if (aiClearDangerCheck(person) && backPassOrClear(person)) return;
    dribblePart(person, p);
}

// Stays in step 2 while turning: each call brings him closer to the keeper's direction, and the
// pass is ordered once his facing is within a quarter turn of it.
void step2(int person, PersonRecord* p) {
    const int keeper = plSideFirstPerson(person);
    const uint16_t toKeeper = p->angleTo[keeper];
    if (within(toKeeper, p->facing, 16384))
        aiSetPassPlan(person, uint32_t(keeper), 1, 1);
    else
        aiSetStickCommand(person, turnToward(toKeeper, p->facing, 16384), 0);
}

void step4(int person, PersonRecord* p) {
    const int s = mtSideOf(p);
    if (aiBackPassCheck(person, 0)) {
        aiSetPlanStep(person, 2);
        return;
    }
    if (aiClearDangerCheck(person) && backPassOrClear(person)) return;
    if (timerOut(p)) {
        // Reloaded before the decision, so if he stays in this step the question comes up again
        // after another 32 frames.
        loadTimer(p, 32);
        // With nobody within 2048 he goes back to step 1 and its search, without the 48-frame load
        // of step 0.
        if (!oppWithin(person, 2048)) {
            aiSetPlanStep(person, 1);
            return;
        }
        if (backPassOrClear(person)) return;
    }
    // Retreat toward the own goal while the way back is free.
    if (sectorFree(person, p->ownGoalDir, 32, 4096) && sectorFree(person, p->ownGoalDir, 64, 2048) &&
        !oppWithin(person, 1024) && std::fabs(p->pos[0]) < 8217.0f) {
        // Early in the plan he just retreats. After 128 frames he looks for a pass an eighth and
        // then a quarter of a turn toward the attacked goal, and after 256 frames also for a wider
        // one along his facing.
        if (aiPlanAge[s] > uint32_t(taiFramesToSteps(128))) {
            if (aiTryPassInRunDirection(person, turnToward(p->oppGoalDir, p->facing, 8192), 80, 8192)) return;
            if (aiTryPassInRunDirection(person, turnToward(p->oppGoalDir, p->facing, 16384), 80, 8192)) return;
        }
        if (aiPlanAge[s] > uint32_t(taiFramesToSteps(256)) && aiTryPassInRunDirection(person, p->facing, 80, 16384))
            return;
        aiSetStickCommand(person, turnToward(p->ownGoalDir, p->facing, 16384), 0);
        return;
    }
    // From here the way back is blocked or an opponent is within 1024: a clearance first, then
    // passes turned toward refDir, and the dribble as the last resort.
    if (aiClearDangerCheck(person) && plFocusOwnBeyond3008(person) && !aiTurnedFlag[s] && aiClearBall(person)) return;
    if (aiTryPassInRunDirection(person, turnToward(p->refDir, p->facing, 16384), 80, 8192)) return;
    if (aiTryPassInRunDirection(person, turnToward(p->refDir, p->facing, 8192), 80, 12288)) return;
    dribblePart(person, p);
}

// Starts at first + 1 to leave out the keeper and covers the ten after him. One active mate with a
// pass rating of 50 or more is enough.
bool mateRatedHigh(int person) {
    const int first = plSideFirstPerson(person);
    for (int i = first + 1; i < first + 11; i++)
        if (i != person && mtPersonIsActive(mtPersonAt(i)) && mtPersonAt(i)->passRating >= 50) return true;
    return false;
}

}  // namespace

void aiPlanEscape(int person) {
    PersonRecord* p = mtPersonAt(person);
    switch (p->aiPlanStep) {
    case 0:
        // Arms the timer and runs step 1 in the same call, so the entry frame already gets a
        // decision.
        toStep(person, 1, 48);
        step1(person, p);
        break;
    case 1: step1(person, p); break;
    case 2: step2(person, p); break;
    case 3: aiClearBall(person); break;
    case 4: step4(person, p); break;
    default: dribblePart(person, p); break;
    }
}

// Two routes lead to 1. The first needs the full list of conditions and can be stopped by the
// draw; the second serves a pressed, turned holder without a well-rated mate and allows a longer
// pass.
int aiBackPassCheck(int person, int strict) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const int keeper = plSideFirstPerson(person);
    const PersonRecord* k = mtPersonAt(keeper);
    const int instruction = aiInstructionValue(keeper, 8);
    // Nobody holds the ball and it both moves and lies within a quarter turn of refDir: no back
    // pass is considered.
    if (BallHolder == 0 && within(mtBall->dir, p->refDir, 16384) && within(p->angleToBall, p->refDir, 16384)) return 0;
    const bool eligible = !(p->ownGoalDist2 < sq(4096) || !aiBallIsPlayable() || !oppWithin(person, 2048) ||
                            !plFocusOwnBeyond6016(person) || taiIsPersonLocked(keeper) ||
                            k->actionState == GK_157_COME_OUT);
    bool r = false, t = false;
    if (!strict) {
        // The keeper's instruction value works as a percentage: at 30, a draw of 30 or more, 70 in
        // 100, sets r. The first route is then refused only if the side is level or behind as
        // well.
        r = mtRandom(100) >= instruction;
        if (r) t = mtGetSideGoalsForTie(p->team & 1) <= mtGetSideGoalsForTie((p->team & 1) ^ 1);
    }
    const uint32_t d2 = p->distTo[keeper];
    const uint16_t toKeeper = p->angleTo[keeper];
    // The pass must cover between 1280 and 9216. The lane is tested to 5/4 of the squared
    // distance, about 12 percent beyond the keeper: for 4000 it reaches about 4472.
    if ((strict || !r || !t) && eligible && d2 > sq(1280) && d2 < sq(9216) && within(toKeeper, p->facing, 14336) &&
        plSectorClear(person, toKeeper, 32, rangeOneAndAQuarter(d2)) && sectorFree(person, toKeeper, 48, 2048))
        return 1;
    if (mateRatedHigh(person)) return 0;
    bool press = oppWithin(person, 2048) && aiTurnedFlag[s];
    // Deep and central in front of his own goal, pressure no longer opens the second route.
    if (forwardX(p) <= -9241.0f && std::fabs(p->pos[2]) <= 5160.0f) press = false;
    if (!plFocusOwnBeyond6016(person) || !press) return 0;
    if (d2 <= sq(1280) || d2 >= kBackPassFar2) return 0;
    if (!within(toKeeper, p->facing, 16384)) return 0;
    return plSectorClear(person, toKeeper, 32, rangeOneAndAQuarter(d2)) ? 1 : 0;
}

// The tests run in order and the first match decides, so moving one changes the answer. Positive
// and negative results are mixed: a free lane or a counted player in the cone ends the search with
// 0 before the position rules.
int aiClearDangerCheck(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const bool keeper = isKeeper(person);
    const float ax = std::fabs(p->pos[0]), az = std::fabs(p->pos[2]);
    const bool alongHeading = within(p->facing, p->refDir, 16384);
    if (keeper) {
        if (!sectorFree(person, p->facing, 48, 4096) || oppWithin(person, 2048)) return 1;
        // A keeper facing near refDir who already appears in either of these two touch entries is
        // told to release the ball.
        if (within(p->facing, p->refDir, 8192) && (LastToucherHistory[1] == person || LastToucherHistory[2] == person))
            return 1;
    }
    const bool free = sectorFree(person, p->refDir, 30, 2560) && !oppWithin(person, 1280);
    // Stands before the free-lane exit, so a keeper this far off his line releases the ball even
    // when nobody is near.
    if (keeper && alongHeading && ax < 9241.0f) return 1;
    if (free) return 0;
    if (mtCountPlayersInCone(person, p->refDir, 56, sq(512), 2) > 0) return 0;
    if (keeper && alongHeading) return 1;
    // ax has no side sign, so this and the next two bounds measure the distance from the centre
    // line alone.
    if (ax > 8217.0f && az < 2856.0f && oppWithin(person, 1024)) return 1;
    if (ax > 9241.0f && az < 6681.0f && within(p->facing, p->refDir, 16896) && oppWithin(person, 2560)) return 1;
    if (p->actionState == ACT_14_RECEIVE && ax > 7193.0f && az < 5160.0f && mtAngleDiff(aiRunOctantDir[s], p->facing) > 10240 &&
        !sectorFree(person, p->refDir, 30, 2048))
        return 1;
    if (within(p->facing, p->refDir, 12288) && (oppWithin(person, 512) || !sectorFree(person, p->refDir, 30, 2304))) {
        const int32_t g = rescaled(p, ABIL_RUN_TIMING, 40);
        // Patience grows with the rating: one second plus a third of g in frames, so g = 60 allows
        // 20 extra frames before the danger is reported.
        if (aiPlanAge[s] > uint32_t(mtFramesPerSecond) + uint32_t(taiFramesToSteps(g / 3))) return 1;
        if (plFocusOwnBeyond6016(person) && oppWithin(person, 1280)) return 1;
        if (oppWithin(person, 1536) && p->actionState == ACT_14_RECEIVE && std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 256.0f)
            return 1;
    }
    if (mtAngleDiff(p->facing, p->refDir) > 16384) return 0;
    // Uses the signed forward x, so this rule holds in his own half only.
    if (oppWithin(person, 1024) && forwardX(p) < -6169.0f) return 1;
    return aiPlanAge[s] > uint32_t(taiFramesToSteps(256)) && !aiTurnedFlag[s] && p->actionState == ACT_2_FIRST_TOUCH ? 1 : 0;
}
