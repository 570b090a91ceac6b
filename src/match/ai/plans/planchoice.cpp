// The plan chooser of a computer ball holder: the team-mates' calls, the
// choice of a plan from the side's attack code and the situation, the
// follow-up queue and the direct tries (pass, shot, last-resort back pass).
#include "match/ai/plans/planchoice.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>

#include "match/ai/attackcode.h"
#include "match/ai/passtries.h"
#include "match/ai/plans/plan.h"
#include <cstdint>
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"  // the team lines
#include "match/control/abilities.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/escape.h"
#include "match/control/queries/focusstrict.h"
#include "match/control/queries/sector.h"
#include "match/core/angles.h"
#include "match/core/ball.h"
#include "match/core/ballowner.h"
#include "match/core/match.h"
#include "match/core/person.h"
#include "match/core/persontest.h"
#include "match/core/plans.h"
#include "match/core/proximity.h"
#include "match/core/random.h"
#include "match/core/squad.h"
#include "match/teamai/plansetters.h"
#include "match/teamai/teamai.h"
#include "match/setpiece/manager/tactics.h"
#include "match/setpiece/teamstep.h"  // FocusRefreshCounter
#include "runtime/motion.h"

namespace {
// Decides what a computer ball holder does next. A team-mate's call can be answered with a pass;
// otherwise the chooser takes a plan from the side's attack code and lets the situation tests
// after it overwrite that plan, so the last one set stands. A queued follow-up, a taken pass or a
// shooting chance ends the choice early, and a back pass is tried while no plan is set. The side's
// turned flag must be written before the choice by code, because the helpers read it. The
// follow-up queues keep their entries between calls.
constexpr WallPassEntry kNoFollowUp = {255, 0, 0};
}  // namespace

// The entries need explicit 255s: zeroed ones would name person 0, and takeFollowUp matches the
// holder by that number alone.
WallPassEntry WallPassRecord[2][5] = {{kNoFollowUp, kNoFollowUp, kNoFollowUp, kNoFollowUp, kNoFollowUp},
                                      {kNoFollowUp, kNoFollowUp, kNoFollowUp, kNoFollowUp, kNoFollowUp}};

namespace {

constexpr uint8_t kEmpty = 255;

// Distances are compared squared to avoid roots. The product fits 32 bits for arguments up to
// 65535; the largest used here, 9216, gives 84934656.
uint32_t sq(uint32_t d) { return d * d; }

uint32_t field(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s ? mtAbilityBits(s->ability, f) : 0;
}
bool flagBit(const PersonRecord* p, AbilityField f) {
    const SquadParamRecord* s = mtPersonSquad(p);
    return s && mtAbilityBits(s->ability, f);
}
int32_t rescaled(const PersonRecord* p, AbilityField f, uint32_t floor) {
    return int32_t(plRescalePercent(field(p, f), floor));
}
// F21: the 3-bit skill value x 14 (0..98).
int32_t skillF(const PersonRecord* p) {
    const SquadParamRecord* s = mtPersonSquad(p);
    // The tests for more than 50 therefore need a raw value of at least 4, since 3 gives 42 and 4
    // gives 56.
    return s ? int32_t(mtAbilityBits(s->ability, ABIL_F21_W3)) * 14 : 0;
}
// The side sign makes larger values mean farther forward for either side, so two team-mates can be
// compared directly.
float forwardX(const PersonRecord* p) { return p->pos[0] * mtSideSign(p); }
bool playCaseOpen(const PersonRecord* p) { return mtPlayCase->sideFlag[p->side & 1] != 0; }
// Tactics and goals are indexed by team, while play case, team lines, attack code and the queue go
// by side; the two indices must not be mixed.
const SideTacticsRecord& tactics(const PersonRecord* p) { return SideTactics[p->team & 1]; }
bool sideLeads(const PersonRecord* p) {
    return mtGetSideGoalsForTie(p->team & 1) > mtGetSideGoalsForTie((p->team & 1) ^ 1);
}

// The stop and turn motions in which a shielding holder has settled.
bool inStopMotion(const PersonRecord* p) {
    // Without a motion he counts as not settled, so the shielding step goes on waiting.
    if (!p->motion) return false;
    switch (p->motion->motionId) {
    case 38: case 50: case 51: case 52: case 64: case 68: return true;
    default: return false;
    }
}

// Squared distance to the nearest active opponent three frames ahead; with
// none, to person 1.
uint32_t nearestOppAhead(const PersonRecord* p) {
    const int first = p->side ? 1 : 12;
    // A squared distance is never negative, so -1 can mark that no active opponent has been met
    // yet.
    double best = -1.0;
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPersonAt(i);
        if (!mtPersonIsActive(q)) continue;
        // Only the opponent is moved ahead; the holder stays where he is now. The second velocity
        // component belongs to the third position component.
        const double dx = double(q->pos[0] + 3.0f * q->vel[0]) - p->pos[0];
        const double dz = double(q->pos[2] + 3.0f * q->vel[1]) - p->pos[2];
        const double d = dx * dx + dz * dz;
        if (best < 0.0 || d < best) best = d;
    }
    if (best < 0.0) return p->distTo[1];
    // Capped before the cast, because converting a double beyond the 32-bit range is undefined.
    return best >= 4294967295.0 ? 0xFFFFFFFFu : uint32_t(best);
}

// Code 10 and 12's test of the holder's individual skill: an instruction of
// kinds 0..last beating a fresh draw each, the draws stopping at the first.
bool instructionDraws(int person, int last) {
    // The last kind is included, so 3 allows four draws and 4 allows five. A value of 65 beats the
    // draws 0 to 64, which is half of them.
    for (int k = 0; k <= last; k++)
        if (aiInstructionValue(person, k) > mtRandom(130)) return true;
    return false;
}

bool turnedAndQuiet(const PersonRecord* p) { return aiTurnedFlag[p->side & 1] && aiCaseCountdown == 0; }

void planByCode(int person, PersonRecord* p, uint8_t code) {
    // The cases below often set a plan and then replace it, so the order of the calls inside a
    // case is its priority. A code without a case leaves the plan as it was.
    const int32_t f = skillF(p);
    switch (code) {
    case 1: case 2: aiSetPlan(person, PLAN_1_DRIBBLE); break;
    case 3: {
        // The chance is worked out and drawn only beyond the 3008 mark; short of it the result is
        // plan 1.
        const bool ahead = plFocusBeyond3008(person) && mtRandom(100) < aiChanceAdvance(person, 1);
        aiSetPlan(person, ahead ? 4 : 1);
        break;
    }
    case 4: case 5: case 6:
        // Sets the ordinary answer first; the feint below replaces it only in zone 3 and on a
        // lucky draw.
        aiSetPlan(person, plFocusOwnBeyond8729(person) ? 2 : 9);
        if (plFocusInOwnHalfStrict(person) && plGetFieldZone(person) == 3 &&
            mtRandom(100) < aiChanceAdvance(person, 1))
            aiSetPlan(person, PLAN_7_FEINT);
        break;
    case 7: aiSetPlan(person, PLAN_11_TURN_AND_PASS); break;
    case 8: aiStartWingRun(person); break;
    case 9: case 11: case 14: case 15: aiSetPlan(person, PLAN_9_SWITCH_PLAY); break;
    case 10: {
        // Two ways to count as skilful: an instruction draw, or, when that fails, open space ahead
        // and a draw against the skill itself, so a skill of 70 passes 70 times in 100.
        bool skill = f > 50 && instructionDraws(person, 4);
        if (!skill)
            skill = f > 50 && plFocusInOwnHalfStrict(person) && plSectorClear(person, p->refDir, 64, sq(1536)) &&
                    mtRandom(100) < f;
        aiSetPlan(person, skill ? 5 : 9);
        break;
    }
    case 12: {
        const bool skill = (f > 50 && instructionDraws(person, 3)) || (f > 50 && mtRandom(100) < f);
        // Close to the side's fore line even a successful skill draw leads to the carry, not to
        // the dribble at a marker.
        if (std::fabs(p->pos[0] - TeamLines[p->side & 1].foreLine) < 2048.0f || !skill) {
            aiSetPlan(person, PLAN_2_CARRY);
            if (turnedAndQuiet(p) &&
                (mtRandom(130) < aiInstructionValue(person, 4) || (flagBit(p, ABIL_G28_FLAG) && mtRandom(10) == 0)))
                aiSetPlan(person, PLAN_6_PASS_TO_FREE_MATE);
            // Better run timing accepts a narrower free lane: a reading of 40 asks for (12 - 4) *
            // 4 = 32, a reading of 100 for (12 - 10) * 4 = 8. This overrides a pass to a free mate
            // chosen just above.
            if (plFocusBeyond6016(person) && rescaled(p, ABIL_C14, 40) > 49 && mtAngleDiff(p->refDir, p->facing) < 8191 &&
                plSectorClear(person, p->refDir, uint16_t((12 - rescaled(p, ABIL_RUN_TIMING, 40) / 10) * 4), sq(1792)))
                aiSetPlan(person, PLAN_1_DRIBBLE);
        } else {
            aiSetPlan(person, PLAN_5_DRIBBLE_AT_MARKER);
        }
        // Drawn again after both branches, so it can also replace plan 5 or plan 1, with an extra
        // one in twenty that needs neither instruction nor flag.
        if (turnedAndQuiet(p) && (mtRandom(130) < aiInstructionValue(person, 4) ||
                                  (flagBit(p, ABIL_G28_FLAG) && mtRandom(10) == 0) || mtRandom(20) == 0))
            aiSetPlan(person, PLAN_6_PASS_TO_FREE_MATE);
        break;
    }
    case 13: {
        const bool own = plFocusInOwnHalfStrict(person);
        aiSetPlan(person, own && mtRandom(100) < aiChanceAdvance(person, 0) ? 4 : 1);
        // aiChanceAdvance makes a draw of its own, so this second chance can differ from the one
        // used for plan 4.
        if (own && plGetFieldZone(person) == 3 && mtRandom(100) < aiChanceAdvance(person, 0)) aiSetPlan(person, PLAN_7_FEINT);
        break;
    }
    default: break;
    }
}

// The wing lists: toward the free wing lane, else away from the crowded side.
void loadWingLists(int person, const PersonRecord* p) {
    plSetEscapeLists(p->side ? 2 : 3);
    const float x = p->pos[0], z = p->pos[2];
    if (aiCaseCountdown == 0 && std::fabs(z) < 3368.0f && std::fabs(x) < 7193.0f) {
        const bool right = plSectorClear(person, 16384, 20, sq(4096));
        const bool left = plSectorClear(person, 49152, 20, sq(4096));
        // Tested first, so this lane wins when both are free.
        if (left) return plSetEscapeLists(1);
        if (right) return plSetEscapeLists(0);
        int below = 0, above = 0;
        const int first = p->side ? 1 : 12;
        for (int i = first; i < first + 11; i++) {
            const PersonRecord* q = mtPersonAt(i);
            // Counts only opponents farther from the halfway line than the holder, in either half,
            // since the absolute values are compared.
            if (!mtPersonIsActive(q) || std::fabs(q->pos[0]) <= std::fabs(x)) continue;
            (q->pos[2] <= z ? below : above)++;
        }
        // Equal counts, including none at all, give list 1.
        return plSetEscapeLists(below > above ? 0 : 1);
    }
    plSetEscapeLists(z >= 0.0f ? 0 : 1);
}

// Entry 0 of the follow-up queue when the holder is its person; true when it was taken.
bool takeFollowUp(int person, PersonRecord* p) {
    WallPassEntry* q = WallPassRecord[p->side & 1];
    // Anyone else on the ball breaks the agreed sequence, and the reset empties the queues of both
    // sides, not just his.
    if (q[0].person != p->index) {
        aiWallPassReset();
        return false;
    }
    const int target = mtPersonIndexOf(q[0].target);
    switch (q[0].kind) {
    case 1: case 2: case 6:
        // When these conditions fail no pass is set, yet the entry is still used up and the caller
        // still stops, leaving the plan chosen by code in force.
        if (plGetFieldZone(person) != 5 && !playCaseOpen(p) && !aiOpenSpace && p->distTo[target] < sq(9216)) {
            // Kind 1 becomes step 2, kind 2 becomes step 64 and kind 6 becomes step 80.
            const uint32_t step = q[0].kind == 1 ? 2 : q[0].kind == 2 ? 64 : 80;
            aiSetPassPlan(person, uint32_t(target), step, 0);
            p->aiTargetPerson = uint32_t(target);
        }
        break;
    case 3: aiSetPlanWithStep(person, PLAN_14_FORWARD_BALL, 3); break;
    case 4: {
        // The approach starts at step 3 only if the ball lies more than 1024 away and within about
        // 45 degrees of the goal direction; otherwise at step 5.
        const bool far = p->ballDist > 1024 && mtAngleDiff(p->angleToBall, p->oppGoalDir) < 8191;
        aiSetPlanWithStep(person, PLAN_13_SHOOTING_APPROACH, far ? 3 : 5);
        break;
    }
    case 5: aiSetPlan(person, PLAN_3_WING_PLAY); break;
    default: break;
    }
    // Moves the queue up by one, so the next agreed move waits in entry 0 for its own person.
    for (int i = 0; i < 4; i++) q[i] = q[i + 1];
    q[4] = {kEmpty, 0, 0};
    return true;
}

// Lanes toward the attacked goal free at three widths: room for a shot.
bool shotLanesFree(int person, const PersonRecord* p) {
    // The lanes widen as they shorten: 8 out to 1536, 32 out to 1280 and 64 out to 1024, so a
    // defender off to the side matters only when he is near.
    return plSectorClear(person, p->oppGoalDir, 8, sq(1536)) && plSectorClear(person, p->oppGoalDir, 32, sq(1280)) &&
           plSectorClear(person, p->oppGoalDir, 64, sq(1024));
}

bool shotChance(int person, const PersonRecord* p) {
    // Both ends are excluded: the ball must have been pushed ahead, but not beyond 2048.
    if (p->ballDist <= 1024 || p->ballDist >= 2048) return false;
    const uint32_t d = mtAngleDiff(p->facing, p->oppGoalDir);
    const uint32_t off = mtAngleDiffAbs(p->oppGoalDir, p->refDir);
    // Near the goal and almost straight on, the ability test is skipped and only the lanes decide.
    if (p->oppGoalDist2 > sq(6144) || off > 23) {
        // Shooting ability stretches the range: a reading of 30 gives 600 + 6144 = 6744, a reading
        // of 100 gives 8144. In the same way run timing widens the allowed angle from 29 at 40 to
        // 36 at 100.
        const uint32_t reach = uint32_t(rescaled(p, ABIL_SHOOTING, 30) * 20 + 6144);
        if (!(d < 8192 && p->oppGoalDist2 < reach * reach && off < uint32_t(rescaled(p, ABIL_RUN_TIMING, 40) / 8 + 24)))
            return false;
    }
    return shotLanesFree(person, p);
}

}  // namespace

uint8_t aiChanceAdvance(int person, int kind) {
    const PersonRecord* p = mtPersonAt(person);
    int32_t v;
    int instruction;
    if (kind == 1) {
        // With both readings at 70 this is 23 + 23 - 30 = 16, or 26 with the flag. Each reading is
        // divided on its own, so the fractions are lost separately.
        v = rescaled(p, ABIL_C14, 40) / 3 + rescaled(p, ABIL_RUN_TIMING, 40) / 3 - (flagBit(p, ABIL_E29_FLAG) ? 20 : 30);
        const SquadParamRecord* s = mtPersonSquad(p);
        if (s && (mtAbilityBits(s->ability, ABIL_RUN_STYLE)) == 3u) v += 10;
        instruction = 15;
    } else {
        v = rescaled(p, ABIL_C21, 40) / 3 + rescaled(p, ABIL_RUN_TIMING, 40) / 3 - (flagBit(p, ABIL_E28_FLAG) ? 10 : 30);
        instruction = 2;
    }
    if (mtRandom(100) < aiInstructionValue(person, instruction)) v += 20;
    // The clamp must come before the cast: two readings of 40 give 13 + 13 - 30 = -4, which would
    // wrap to 252 in a byte.
    return uint8_t(v < 0 ? 0 : v > 99 ? 99 : v);
}

uint8_t aiFindForwardReceiver(int person) {
    const PersonRecord* p = mtPersonAt(person);
    // One opponent inside this short cone toward the goal is enough to rule the ball out.
    if (mtCountPlayersInCone(person, p->oppGoalDir, 32, sq(1536), 1) != 0) return 0;
    if (std::fabs(p->pos[0] - TeamLines[p->side & 1].foreLine) < 3072.0f) return 0;
    // A holder facing away needs a longer free lane, 3072 instead of 2048, and half that distance
    // clear of opponents all round him.
    const uint32_t r = aiTurnedFlag[p->side & 1] ? 3072 : 2048;
    if (!plSectorClear(person, p->oppGoalDir, 32, r * r) || mtPersonOpponentWithin(person, int32_t(r / 2))) return 0;
    // Zero can mean nobody because persons are numbered from 1.
    uint8_t found = 0;
    const int first = plSideFirstPerson(person);
    for (int i = first; i < first + 11; i++) {
        const PersonRecord* q = mtPersonAt(i);
        if (!mtPersonIsActive(q) || q->formationPos == 0) continue;
        if (forwardX(q) < forwardX(p) || p->distTo[i] < sq(3072)) continue;
        // The last match in index order is returned, not the nearest; the chooser only asks
        // whether there is one.
        if (mtAngleDiff(p->angleTo[i], p->oppGoalDir) < 8192) found = uint8_t(i);
    }
    return found;
}

void aiCheckCalls(int person) {
    PersonRecord* p = mtPersonAt(person);
    // These two plans already play the ball, so a new call must not disturb them.
    if (p->plan == PLAN_10_TARGET_PASS || p->plan == PLAN_14_FORWARD_BALL) return;
    if (p->callCounter) {
        // An answered call sets the counter to 1. The next nine checks count it up to 10 and
        // leave; the tenth wraps it to 0 and goes on to hear calls again.
        if (++p->callCounter > 10) p->callCounter = 0;
        if (p->callCounter) return;
    }
    uint8_t listed[11];
    int count = 0, demand = 0;
    const int first = plSideFirstPerson(person);
    // The highest level must be known before anyone is listed. It starts at 0, so when nobody
    // asks, every active player is listed at level 0 and the call is later turned down.
    for (int i = first; i < first + 11; i++)
        if (mtPersonIsActive(mtPersonAt(i)) && mtPersonAt(i)->requestLevel > demand) demand = mtPersonAt(i)->requestLevel;
    for (int i = first; i < first + 11; i++)
        if (mtPersonIsActive(mtPersonAt(i)) && mtPersonAt(i)->requestLevel == demand) listed[count++] = uint8_t(i);
    // Keeps the draw below from being made over an empty list.
    if (count == 0) return;
    const int caller = listed[mtRandom(count)];
    // The holder is in the list too; drawing himself ends the check without touching the refusal
    // count.
    if (caller == person) return;
    if (p->lastCallDone) {
        p->lastCallDone++;
        // After a refusal the next call of the same or a lower level is ignored and the one after
        // it is judged again. A higher level gets through at once.
        if (p->lastCallLevel < demand || p->lastCallDone > 2) p->lastCallDone = 0;
        if (p->lastCallDone) return;
    }
    // The range test must stay first, since the level minus one indexes the table.
    const bool fits = demand >= 1 && demand <= 3 && PlanClassTests[demand - 1](person);
    if (!fits) {
        p->lastCallLevel = uint8_t(demand);
        p->lastCallPerson = uint8_t(caller);
        p->lastCallDone = 1;
        return;
    }
    p->callLevel = uint8_t(demand);
    p->callPerson = uint8_t(caller);
    p->callCounter = 1;
    p->aiTargetPerson = uint32_t(caller);
    const PersonRecord* c = mtPersonAt(caller);
    const uint32_t d2 = p->distTo[caller];
    const float sign = mtSideSign(p);
    // The caller outruns the line when it reaches the offside line before the ball reaches it.
    const auto outruns = [&](int32_t decel) {
        const int32_t t = taiRootTime(int32_t(std::sqrt(double(d2))), 8000, decel);
        const float margin = TeamLines[(p->side & 1) ^ 1].rearLine2 * sign - forwardX(c);
        // Without a frame rate factor it falls back to 1, which also avoids dividing by zero
        // below.
        const float stepFactor = mtFrameRateFactor > 0.0f ? mtFrameRateFactor / 256.0f : 1.0f;
        // With a step factor of 1, a caller moving forward at 400 gains 16 a frame; for a ball
        // time of 50 that makes 16 * 80 = 1280, so a margin of 1000 counts as outrun.
        return margin < (c->vel[0] * sign - 384.0f / stepFactor) * float(t + 30);
    };
    // The lane is tested exactly as far as the caller. With it free he gets step 64 or 1;
    // otherwise step 80 if he outruns the line, else the long ball.
    if (d2 < sq(9216) && plSectorClear(person, p->angleTo[caller], 1, d2)) {
        aiSetPassPlan(person, uint32_t(caller), outruns(96) ? 64 : 1, 0);
    } else if (outruns(32)) {
        aiSetPassPlan(person, uint32_t(caller), 80, 0);
    } else {
        aiSetPlanWithStep(person, PLAN_14_FORWARD_BALL, 3);
    }
}

void aiChoosePlan(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = p->side & 1;
    const SideTacticsRecord& t = tactics(p);
    // Set when he faces more than about 101 degrees away from his reference direction, 65536 being
    // a full turn.
    aiTurnedFlag[s] = mtAngleDiff(p->facing, p->refDir) > 18432 ? 1 : 0;
    aiMoveMemory[s] = 0;
    p->aiReactTimer = 0;
    aiPlanChanged[s] = 1;
    plPickEscapeLists(person, 1);
    const uint32_t d2 = nearestOppAhead(p);

    // Mode 0 goes straight to the plan choice, 1 first tries a lead pass or shielding, 2 first
    // draws for a long ball.
    int mode;
    if (plFocusOwnBeyond6016(person)) {
        mode = 0;
    } else {
        mode = 1;
        if ((!plFocusOwnBeyond3008(person) && plSectorClear(person, p->refDir, 10, sq(8192))) ||
            (p->actionState == ACT_11_PASS_RECEIVER && p->actionStep == 4))
            mode = 0;
    }
    // A styleA of 80 passes 50 times in 100, and 30 or less never does. The receiver search runs
    // only after a lucky draw.
    if (aiForceLongBall || (mtRandom(100) < int32_t(t.styleA) - 30 && aiFindForwardReceiver(person))) mode = 2;
    // Comes last so that an open play case cancels even a forced long ball.
    if (playCaseOpen(p)) mode = 0;

    if (mode == 1) {
        if (d2 <= sq(2304) || aiPlanAge[s] >= uint32_t(taiFramesToSteps(256))) {
            // Skill makes the blocked-lane test stricter: the width goes from 48 at skill 0 down
            // to 48 - 19 = 29 at 98.
            if (d2 <= sq(768) && forwardX(p) >= -9241.0f && aiTurnChanceCheck(person) == 0 && !flagBit(p, ABIL_E28_FLAG) &&
                !flagBit(p, ABIL_F28_FLAG) && !plSectorClear(person, p->refDir, uint16_t(48 - skillF(p) / 5), sq(1536)) &&
                aiTryLeadPass(person))
                return;
        } else if (p->aiPlanStep <= 1) {
            // A side two goals up late on keeps the ball: turn and shield.
            const int32_t g = mtGetSideGoalsForTie(p->team & 1) - mtGetSideGoalsForTie((p->team & 1) ^ 1);
            // At exactly two goals ahead one of these flags is needed; from three on it is not.
            const bool oneFlag = flagBit(p, ABIL_F28_FLAG) || flagBit(p, ABIL_F29_FLAG);
            if (mtPeriod != 0 && g >= 2 && mtCountOppNearPerson(person, 2304) == 0 && (g != 2 || oneFlag)) {
                aiSetPlanStep(person, 2);
                return;
            }
        } else if (p->aiPlanStep == 2) {
            // Until he has come to rest each call ends here, turning him when he is more than 45
            // degrees off. Step 3 then matches none of these branches, so the choice goes on.
            if (!inStopMotion(p) || p->runSpeed > 4095) {
                if (mtAngleDiff(p->facing, p->refDir) > 8192) aiSetStickCommand(person, p->refDir, 0);
                return;
            }
            aiSetPlanStep(person, 3);
        }
    } else if (mode == 2) {
        // Used as one in so many: a styleB of 60 gives 10, halved to 5 by the styleA draw, so the
        // smaller number means more long balls.
        int32_t chance = int32_t(t.styleB) / 10 + 4;
        if (mtRandom(100) < t.styleA) chance /= 2;
        if (aiSideCode[s] == 1 || aiSideCode[s] == 15) chance = 0;
        if (mtRandom(chance) == 0 && d2 > sq(2048)) {
            aiSetPlan(person, PLAN_14_FORWARD_BALL);
            return;
        }
    }

    // A holder chasing the ball he pushed ahead keeps on.
    const BallRecord& b = *mtBall;
    if (p->runSpeed != 0 && mtAngleDiff(p->moveDir, b.dir) < 12288 && mtAngleDiff(p->angleToBall, b.dir) < 12288 &&
        p->ballDist > 512)
        return;

    planByCode(person, p, aiSideCode[s]);

    if (plFocusInOwnHalfStrict(person)) {
        if (!mtPersonOpponentWithin(person, 1024) && plSectorClear(person, p->refDir, 32, sq(3072)) &&
            plSectorClear(person, p->refDir, 48, sq(2048)))
            aiSetPlan(person, PLAN_1_DRIBBLE);
        if (plFocusBeyond6016(person) && mtAngleDiff(p->facing, p->refDir) < 24576 && aiCaseCountdown &&
            mtCountPlayersInCone(person, p->oppGoalDir, 40, p->oppGoalDist2, 2) < 3)
            aiSetPlan(person, PLAN_1_DRIBBLE);
    }
    // A loose ball out of reach with an opponent close by overrides whatever was chosen above.
    if (!playCaseOpen(p) && aiCaseCountdown == 0 && BallHolder == 0 && p->ballDist > 1024 &&
        mtPersonOpponentWithin(person, 512))
        aiSetPlan(person, PLAN_11_TURN_AND_PASS);

    // Must run before the follow-up is taken, because that return would otherwise leave the lists
    // from the start of the choice.
    loadWingLists(person, p);
    if (takeFollowUp(person, p)) return;

    if (aiHolderLevel > 2) {
        int kind = 0;
        if (BallHolder == 0 && b.possessionCountdown >= taiFramesToSteps(16)) {
            const SquadParamRecord* sq7 = mtPersonSquad(p);
            // A reading of 60 gives 30, and the flag and a level above 3 bring it to 90. The
            // instruction gets its own draw only when this one fails.
            int32_t chance = rescaled(p, ABIL_D0, 30) / 2;
            if (sq7 && (mtAbilityBits(sq7->ability, ABIL_SHOT_RANGE_FLAG))) chance += 30;
            if (aiHolderLevel > 3) chance += 30;
            if (mtRandom(100) < chance || mtRandom(100) < aiInstructionValue(person, 14)) kind = 1;
        }
        if (aiTryPassMenu(person, kind)) return;
    }

    const uint8_t code = aiSideCode[s];
    if ((code == 4 || code == 5 || code == 6 || code == 9) && plFocusInOwnHalf(person) && aiPlan15Allowed[s] &&
        std::fabs(p->pos[2]) < 5160.0f && (p->formationPos <= 7 || std::fabs(p->pos[0]) >= 2048.0f) &&
        plFocusOwnBeyond3008(person)) {
        aiSetPlan(person, PLAN_15_KEEP_BALL);
        return;
    }

    if (shotChance(person, p)) {
        aiSetPlan(person, PLAN_13_SHOOTING_APPROACH);
        return;
    }

    // Last resort while no plan was found: a back pass toward the own goal,
    // while the team step's focus has followed a ball in flight no longer than
    // the limit (0 while the ball is held).
    if (p->plan != PLAN_0_NONE) return;
    // A draw above 20 is impossible for a styleB of 21 or less, which leaves one frame. At 42 half
    // the draws give fifteen, and a leading side gets a second try.
    const int n = mtRandom(t.styleB) > 20 ? 15 : 1;
    const int32_t limit = sideLeads(p) && mtRandom(t.styleB) > 20 ? taiFramesToSteps(15) : taiFramesToSteps(n);
    if (int32_t(FocusRefreshCounter) <= limit) {
        PassLockTimer[s] = 0;
        aiTryWallPass(person);
        // Aims from his facing toward the own goal, turned by at most 112.5 degrees.
        aiTryPassInRunDirection(person, mtAngleApproach(p->ownGoalDir, p->facing, 20480), 80, 8192);
    }
}

void aiWallPassReset() {
    for (auto& side : WallPassRecord)
        for (WallPassEntry& e : side) e = {kEmpty, 0, 0};
}
