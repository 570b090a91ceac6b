// The carry and dribble plans. Each lets the general starters act first,
// then runs its own tests and ends the frame with a run command along the
// direction it chose (often the side's run octant), or hands over to a pass,
// a move or another plan.
#include "match/ai/plans/plancarry.h"
#include "match/core/reads.h"
#include "match/core/actionstates.h"

#include <cmath>
#include <initializer_list>

#include "match/ai/attackcode.h"
#include "match/ai/dribbledir.h"
#include "match/ai/instruct.h"
#include "match/ai/passopt.h"
#include "match/ai/passtries.h"
#include <cstdint>
#include "match/ai/schedule.h"   // AiWarmupCount
#include "match/ai/passsearch.h" // aiTryPassByKind
#include "match/ai/shotrun.h"    // aiTryShotChain, aiTryWingRun, aiTryCutInShot
#include "match/ai/plans/plan.h"
#include "match/ai/plans/plansafety.h"
#include "match/ai/plans/planforward.h"
#include "match/ai/plans/plancarrykit.h"
#include "match/ai/plans/planchoice.h"
#include "match/camera/aireads/boxcount.h"
#include "match/camera/aireads/aiflags.h"    // aiHoldTime, aiOpenSpace, aiCaseCountdown
#include "match/camera/aireads/teamlines.h"
#include "match/core/backline.h"
#include "match/control/queries/areas.h"
#include "match/control/queries/focusstrict.h"
#include "match/core/ball.h"
#include "match/core/plans.h"
#include "match/core/random.h"
#include "match/setpiece/manager/tactics.h"
#include "match/teamai/clearcheck.h"
#include "match/teamai/runangle.h"
#include "match/teamai/runrisk.h"
#include "match/teamai/dribblesteer.h"  // aiDribbleSteer
#include "match/teamai/forced.h"  // aiTryForcedMove
#include "match/teamai/setters.h"  // aiTurnBackCheck
#include "match/teamai/holdersit.h"      // aiBallUnderThreat
#include "match/teamai/teamwords.h"
#include "match/teamai/holdermarks.h"    // taiMarkingTest, taiNearGoalTest
#include "match/teamai/holdertries.h"     // taiLobChance, taiTurnStep, taiAttackThirdPass
#include "match/teamai/release.h"         // aiChooseShot, taiCrossRelease
#include "match/teamai/plansetters.h"
#include "runtime/motion.h"

using namespace plancarry;

namespace {

// Directions here are 16-bit angles with 65536 as a full turn, so 16384 is a quarter turn and sums
// wrap through the casts. This marker has the same type as a real direction, so a search result
// must be compared with it before the holder is steered by it.
constexpr uint16_t kNoDir = ESCAPE_NONE;
constexpr uint32_t kNoCmd = 65534;
constexpr uint32_t kDashBit = 0x800;

void run(int person, uint16_t dir, int dash = 0) { aiSetStickCommand(person, dir, dash); }
// A true result means the frame is spent, so a caller that tests it leaves without giving a run
// command. The mask lets a direction that has run past a full turn come in unwrapped.
bool tryPass(int person, uint32_t dir, int rating, uint32_t cone) {
    return aiTryPassInRunDirection(person, dir & 0xFFFFu, rating, cone) != 0;
}
// 16384 points to negative z and 49152 to positive z, so the answer always leads away from the
// middle line z = 0. A holder exactly on it gets 49152.
int touchlineDir(const PersonRecord* p) { return p->pos[2] < 0.0f ? 16384 : 49152; }
bool standingOrRunning(const PersonRecord* p) { return p->actionState == ACT_0_STAND || p->actionState == ACT_1_RUN; }

// The box lists: side 0 keeps the +z-facing box list in 2 and the -z one in 3,
// side 1 in 4 and 5.
uint16_t boxListDir(const PersonRecord* p, bool towardMinusZ, int n, int limit) {
    const int list = (p->side ? 4 : 2) + (towardMinusZ ? 1 : 0);
    return plFirstFreeDir(list, n, limit);
}

// Near the touchline a run along it keeps to the facing or its reverse,
// whichever is nearer the wanted direction.
uint16_t wallSide(const PersonRecord* p, uint16_t c) {
    // For example, with a facing of 14000 and c = 50000 the two lie 29536 apart the short way
    // round, more than a quarter turn, so the reverse 46768 is returned.
    return near(c, p->facing, 16384) ? p->facing : uint16_t(p->facing + 32768);
}

// ---- plan 2 ---------------------------------------------------------------

void carryNone(int person, PersonRecord* p, uint16_t aim, uint16_t* d) {
    plThreatMapFor(person);
    // Either way of failing to find a direction leaves kNoDir in d, which tells aiPlan2 to stop:
    // here a pass was set, further down plan 1 was.
    if (tryPass(person, aim, 80, 18432) || tryPass(person, p->refDir, 50, 14336)) {
        *d = kNoDir;
        return;
    }
    const int s = mtSideOf(p);
    uint16_t c = plFreeDirFromList(person, 2, 3, 0);
    // The limit is loosened in stages, 0, then 30, then 50, so a more threatened direction is
    // taken only when no better one exists. Once the side's plan age is over 768 the looser
    // searches are skipped and the carry gives way to plan 1.
    if (c == kNoDir && aiPlanAge[s] <= 768u) {
        c = plFreeDirFromList(person, 2, 3, 30);
        if (c == kNoDir) c = plFreeDirFromList(person, 2, 3, 50);
    }
    if (c == kNoDir) aiSetPlan(person, PLAN_1_DRIBBLE);
    *d = c;
}

}  // namespace

// aiPlan2 asks this when its timer has run out; 1 lets the carry go on and 0 sends the holder to
// plan 1. A free lane ahead with the marker already behind gives 0 at once. In step 2 the marker
// must be more than 512 behind, and the position and pressure limits are wider too.
int aiCarryKeepGoing(int person) {
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const bool step2 = p->aiPlanStep == 2;
    const PersonRecord* m = mtPersonAt(oppPairFirst(p));
    if (laneFree(person, p->refDir, 32, sq(4096)) && forwardX(m) < forwardX(p) - (step2 ? 512.0f : 0.0f)) return 0;
    const uint8_t code = aiSideCode[s];
    if (!playCaseSet(p) && !aiTakeOnFlag[s] && absX(p) <= (step2 ? 7705.0f : 7193.0f) &&
        oppWithin(person, step2 ? 1792 : 1280) && (code == 0 || code > 3)) {
        // Step 1 goes on only by chance. A larger rescaled value widens the draw against the fixed
        // 20, so such a holder leaves the carry sooner.
        if (p->aiPlanStep == 1) return mtRandom(rescaled(p, ABIL_C14, 40)) < 20 ? 1 : 0;
        return 1;
    }
    return 0;
}

// Three answers: 0 means a direction was left in the side's aiRunOctantDir, 1 means the frame is
// already used by a command, pass, move or new plan, and 255 means the lists gave nothing and the
// caller must look further. aiRunOctantDir may be read as this frame's choice only after 0.
uint32_t aiCarryBlocked(int person) {
    // The direction lists and plDirThreat take no person, so the threat map has to be built for
    // this holder before they are read; otherwise the answers would belong to whoever it was last
    // built for.
    plThreatMapFor(person);
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    // distTo holds squared distances, which is why its limits go through sq(), while ballDist is
    // compared with a plain length.
    const uint32_t dm = p->distTo[oppPairFirst(p)];
    if (dm < sq(1280) && aiTurnedFlag[s] && plFocusInOwnHalfStrict(person) && aiTryReleasePass(person, 1)) return 1;
    if (dm > sq(768)) {
        uint16_t c = plFreeDirFromList(person, 1, 8, 0);
        if (c == kNoDir) c = mainListDir(p, 8, 30);
        if (c != kNoDir && aiTurnedFlag[s] && dm < sq(2048) && p->ballDist < 256 && near(c, aim, 8191)) {
            // Turned with the marker close and the way free: wait on the ball.
            aiSetStickCommand(person, kNoCmd, 0);
            // The wait command is already set, so it stands when no pass comes off. The result is
            // not needed because the frame ends here either way.
            if (aiPlanAge[s] > 80u) tryPass(person, p->facing, 80, 16384);
            return 1;
        }
        // Far from the halfway point in x, a free direction lying roughly straight across is
        // replaced by the facing or its reverse, so the holder does not swing sideways there.
        if (c != kNoDir && absX(p) > 7961.0f && (near(c, 16384, 12287) || near(c, 49152, 12287))) c = wallSide(p, c);
        if (c == kNoDir) return 255;
        if (taiNearGoalTest(person) && aiTurnedFlag[s] && p->runSpeed > 2048 && near(c, p->oppGoalDir, 8191) &&
            !near(aim, p->oppGoalDir, 16385)) {
            aiForcedMove(person, 11);
            return 1;
        }
        aiRunOctantDir[s] = c;
        return 0;
    }
    if (p->actionState != ACT_2_FIRST_TOUCH && plFocusOwnBeyond3008(person) && aiTurnedFlag[s]) {
        aiSetPlan(person, PLAN_15_KEEP_BALL);
        return 1;
    }
    // With the marker within 768 no run is offered, only a pass or a change of plan. The cones go
    // from narrow to wide so that a receiver close to the facing is taken before one further
    // round.
    for (uint32_t cone : {10240u, 16384u, 22528u})
        if (tryPass(person, p->facing, 80, cone)) return 1;
    if (aiHolderLevel >= 3 ? taiRunIsRisky(person, p->oppGoalDir) != 0 : plFocusOwnBeyond6016(person) != 0)
        aiSetPlan(person, PLAN_12_ESCAPE);
    else
        aiSetPlan(person, PLAN_1_DRIBBLE);
    return 1;
}

// Shot, wing play and the pass menu come before the carry, and each ends the frame if it acts. The
// timer is set only on leaving step 0, so it measures one stay in the plan; when it is out,
// aiCarryKeepGoing must agree each frame for the carry to continue.
void aiPlan2(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    if (p->aiPlanStep == 0) {
        aiSetPlanStep(person, 1);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(16));
    }
    if (aiTryShotChain(person)) return;
    if (plGetFieldZone(person) == 4) return aiSetPlan(person, PLAN_3_WING_PLAY);
    if (aiTryPassMenu(person, 0)) return;
    if (p->aiPlanTimer == 0 && !aiCarryKeepGoing(person)) return aiSetPlan(person, PLAN_1_DRIBBLE);
    // The integer form of "at least three quarters": if taiFramesToSteps(20) gave 20, a tiredness
    // of 15 would pass (60 against 60) and 14 would not.
    if (p->aiPlanStep >= 1 && near(aim, p->refDir, 12288) && plFocusOwnBeyond6016(person) &&
        4 * int32_t(p->tiredness) >= 3 * taiFramesToSteps(20) && aiTryReleasePass(person, 0))
        return;
    const uint32_t r = aiCarryBlocked(person);
    if (r == 1) return;
    uint16_t d = r == 0 ? aiRunOctantDir[s] : kNoDir;
    if (plFocusInOwnHalf(person) && (d == kNoDir || near(d, p->facing, 8192)) && aiTryForwardPass(person)) return;
    if (d == kNoDir) {
        carryNone(person, p, aim, &d);
        if (d == kNoDir) return;
    } else if (!(near(d, p->facing, 16383) && (near(d, p->refDir, 18432) || aiTurnedFlag[s]))) {
        // The run found would turn the holder more than about a quarter turn off his facing, or
        // well away from refDir while he is not marked as turned. Passes toward the wanted angle
        // are tried first, and the run is still used if they fail.
        if (tryPass(person, aim, 80, 8192) || tryPass(person, aim, 80, 14336)) return;
        if (plFocusInOwnHalf(person) && tryPass(person, aim, 50, 14336)) return;
    }
    // Whichever search supplied d, it passes through these last checks before it becomes a
    // command.
    if (taiRunIsRisky(person, d)) return aiSetPlan(person, PLAN_12_ESCAPE);
    // Deep in the own third: the clearance check on this run decides.
    if (forwardX(p) < -9241.0f && aiCheckClearance(person, int(d))) return aiSetPlan(person, PLAN_12_ESCAPE);
    run(person, d);
}

// ---- plan 4 -----------------------------------------------------------------

int aiChaseRunAngle(int person, int mode) {
    plThreatMapFor(person);
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    // Cleared before the early returns, so a failed search cannot leave a dash from an earlier
    // frame behind.
    aiDashFlag[s] = 0;
    if (aiHolderLevel < 2) return 0;
    const float ax = absX(p), az = absZ(p);
    uint16_t cand[3];
    int n = 0;
    cand[n++] = p->oppGoalDir;
    if (ax >= 6732.5f && az >= 2344.0f) {
        // Toward the middle of the pitch: the straight-across direction to z = 0.
        const uint16_t centre = p->pos[2] > 0.0f ? 16384 : 49152;
        cand[n++] = turnToward(p->oppGoalDir, centre, 8192);
    }
    if (ax >= 9241.0f && az >= 2344.0f) {
        uint16_t t = uint16_t(touchlineDir(p));
        // The direction to the touchline is a candidate only if the holder already faces it or has
        // a free lane that way. Past 12825 in x it is also bent an eighth of a turn back, away
        // from the end of the pitch.
        if (near(t, p->facing, 6144) || laneFree(person, t, 48, sq(2048))) {
            if (ax > 12825.0f) t = turnToward(t, p->refDir + 32768u, 8192);
            cand[n++] = t;
        }
    }
    int best = -1;
    // Candidates above a threat of 95 are dropped. Equal threats go to the later one: with 40 for
    // the goal direction and 40 for the one bent to the middle, the second is chosen.
    for (int i = 0; i < n; i++)
        if (plDirThreat(cand[i]) <= 95 && (best < 0 || plDirThreat(cand[i]) <= plDirThreat(cand[best]))) best = i;
    if (best < 0) return 0;
    // mtAngleDiffAbs counts 128 to a half turn, so 16 is 22.5 degrees. In mode 0 any angle passes
    // up to x 12441, from there at least 16 off refDir is needed, and past 12697 the angle must
    // lie between 16 and 32. Mode 1 moves both limits out by 256 and makes the band 14 to 28.
    const int32_t diff = int32_t(mtAngleDiffAbs(cand[best], p->refDir));
    const bool nearLine = ax <= 12441.0f + 256.0f * float(mode) || diff >= (8 - mode) * 2;
    const bool atLine = ax <= 12697.0f + 256.0f * float(mode) || diff <= (8 - mode) * 4;
    if (!(nearLine && atLine)) return 0;
    aiRunOctantDir[s] = cand[best];
    return 1;
}

int aiBoxCutIn(int person, uint32_t angle) {
    const PersonRecord* p = mtPersonAt(person);
    return !playCaseSet(p) && plInAttackedPenaltyArea(person) && absZ(p) > 2344.0f &&
                   mtAngleDiffAbs(p->facing, p->refDir) < 16 && oppWithin(person, 1024) &&
                   mtCountPlayersInCone(person, angle & 0xFFFFu, 32, sq(3072), 1) >= 2
               ? 1
               : 0;
}

// Step 1 waits and looks for a move or pass, step 2 runs along the chosen angle, step 3 turns back
// from a crowded box until the turned flag is set, and step 4 picks up speed inside the box. Other
// step numbers steer by the general dribble choice.
void aiPlan4(int person) {
    plThreatMapFor(person);
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    // Outlasts this frame: aiCarryKeepGoing refuses to extend a carry while it is set, and
    // aiFindDribbleTarget tolerates one more opponent nearby.
    aiTakeOnFlag[s] = 1;
    if (p->aiPlanStep == 0) {
        aiSetPlanStep(person, 1);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(16));
    }
    if (aiTryShotChain(person)) return;
    const bool inBox = plInAttackedPenaltyArea(person) != 0;
    switch (p->aiPlanStep) {
    case 1:
        if (aiDribbleSteer(person) || aiTryForcedMove(person)) return;
        if (plGetFieldZone(person) == 4 && recBoxOccupancyCode(person) > 2) return aiSetPlan(person, PLAN_3_WING_PLAY);
        if (mtRandom(100) > rescaled(p, ABIL_RUN_TIMING, 40) && !aiMoveMemory[s] && absX(p) >= 6732.5f &&
            mtCountPlayersInCone(person, p->refDir, 40, sq(3072), 2) >= 3 && aiTryReleasePass(person, 0))
            return;
        if (!near(p->refDir, aiRunOctantDir[s], 8192) && aiTryPassMenu(person, 0)) return;
        // Step 2 falls back to step 1 without setting the timer again, so whatever is left of
        // these 48 frames must run out before a new run angle is tried.
        if (p->aiPlanTimer == 0 && aiChaseRunAngle(person, 0)) {
            aiSetPlanStep(person, 2);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(48));
        } else if (p->aiPlanTimer == 0 && aiHolderLevel < 2) {
            // Below level 2 the run angle never answers: the direct run has no
            // way on, and a holder kept in this step stands on the ball with
            // no command for as long as nobody comes to take it.
            aiSetPlan(person, PLAN_1_DRIBBLE);
        }
        return;
    case 2: {
        // The angle is searched afresh each frame, which also resets the dash flag, so the run
        // follows the moving opponents and the dash has to be earned again below.
        if (!aiChaseRunAngle(person, 1)) return void(aiSetPlanStep(person, 1));
        const uint16_t o = aiRunOctantDir[s];
        if (plDirThreat(o) == 0 && near(p->facing, o, 8192)) aiDashFlag[s] = 1;
        if (inBox && forwardX(p) > 10265.0f && laneFree(person, o, 8, sq(1024))) aiDashFlag[s] = 1;
        if (aiBoxCutIn(person, o)) return void(aiSetPlanStep(person, 3));
        if (aiTryPassMenu(person, 0)) return;
        return run(person, o, aiDashFlag[s]);
    }
    case 3:
        if (aiTurnedFlag[s]) return void(aiSetPlanStep(person, inBox ? 4 : 2));
        {
            // An eighth of a turn off the goal direction toward the own goal, or straight back
            // when that way is less threatened.
            uint16_t d = turnToward(p->oppGoalDir, p->ownGoalDir, 8192);
            if (plDirThreat(p->ownGoalDir) < plDirThreat(d)) d = p->ownGoalDir;
            return run(person, d);
        }
    case 4: {
        uint16_t d = turnToward(p->oppGoalDir, p->ownGoalDir, 8192);
        if (plDirThreat(p->oppGoalDir) <= plDirThreat(d))
            aiDashFlag[s] = 1;
        else
            d = p->oppGoalDir;
        // The speed to reach drops with tiredness: at 100 it is 7342 - 1600 = 5742. Once it is
        // reached, or outside the box, the plan returns to step 2 and gives no run command this
        // frame.
        if (inBox && p->runSpeed < 7342 - 16 * int32_t(p->tiredness)) return run(person, d, aiDashFlag[s]);
        return void(aiSetPlanStep(person, 2));
    }
    default: {
        // An answer of 1 means the frame was already used and kNoDir means no direction was found;
        // otherwise the direction is read from the side's aiRunOctantDir, not from r.
        const uint16_t r = aiChooseDribbleDir(person);
        if (r == 1) return;
        if (r == kNoDir) {
            if (inBox) return void(aiSetPlanStep(person, 4));
            return aiSetPlan(person, PLAN_1_DRIBBLE);
        }
        return run(person, aiRunOctantDir[s], aiDashFlag[s]);
    }
    }
}

// ---- plan 5 -----------------------------------------------------------------

int aiFindDribbleTarget(int person) {
    // Returns 1 for a mate ahead with open space, 2 for a plain pass receiver and 0 for nobody.
    // aiTargetPerson is written only with 1 or 2, and aiPlan5 turns these into steps 4 and 3.
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    if (aiPassPlanReview(person)) return 0;
    const int32_t d0 = rescaled(p, ABIL_D0, 30);
    const uint8_t zone = plGetFieldZone(person);
    // A better rating narrows the lane that must be free and lengthens the reach. With d0 = 59 in
    // zone 2 the width is 14 + 2 = 16 and the reach 59 * 25 + 4096 = 5571.
    const uint32_t width = uint32_t((zone == 2 ? 14 : zone == 3 ? 12 : zone == 5 ? 10 : 16) + (99 - d0) / 20);
    const uint32_t reach = uint32_t(d0 * 25 + 4096);
    int t = 0;
    const int first = plSideFirstPerson(person);
    // Runs from the last of the side downward and stops before its first person, who is never a
    // target here.
    for (int i = first + 10; i > first; i--) {
        const PersonRecord* m = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(m) || m->passRating <= 1 || forwardX(m) < forwardX(p)) continue;
        if (mtPersonOpponentWithin(i, 768) || p->distTo[i] >= sq(reach) || p->distTo[i] < sq(512)) continue;
        const float mx = (p->pos[0] + m->pos[0]) * 0.5f, mz = (p->pos[2] + m->pos[2]) * 0.5f;
        const double dx = double(mx) - p->pos[0], dz = double(mz) - p->pos[2];
        // Only the lane to the halfway point has to be free, since the holder will carry the ball
        // part of the way before playing it.
        const uint32_t toMid = uint32_t(dx * dx + dz * dz);
        if (!laneFree(person, mtAngleTo(p->pos[0], p->pos[2], mx, mz), width, toMid)) continue;
        if (!laneFree(i, m->refDir, 32, sq(1024)) || !laneFree(i, m->refDir, 26, sq(2048)) ||
            !laneFree(i, m->refDir, uint32_t(absX(m)) / 1024 + 20, sq(6144)))
            continue;
        t = i;
        // A suitable mate ends the search on one outcome of the draw; on the other the search goes
        // on and a later suitable mate replaces him. If none follows, he stays the target.
        if (mtRandom(2) == 0) break;
    }
    if (t) {
        p->aiTargetPerson = uint32_t(t);
        return 1;
    }
    const bool ownHalf = plFocusInOwnHalf(person) != 0;
    if (!playCaseSet(p)) {
        // The holder keeps the ball a while first: longer for a good dribbler, none around a play case.
        const uint32_t delay = uint32_t(taiFramesToSteps(aiCaseCountdown ? 0 : d0));
        // In the attacking half up to one opponent within 2048 still counts as room, or two while
        // the take-on flag is set. Both the waiting time and the room must hold to keep the ball;
        // losing the room lets the pass search start early.
        const bool room = ownHalf ? laneFree(person, p->refDir, 16, sq(1024))
                                  : mtCountOppNearPerson(person, 2048) < int(aiTakeOnFlag[s]) + 2;
        if (aiPlanAge[s] < uint32_t(mtRateByte) + delay && room) return 0;
    }
    if (flagBit(p, ABIL_F28_FLAG) && !ownHalf && aiPlanAge[s] < uint32_t(taiFramesToSteps(256))) return 0;
    int u = aiPickPassReceiver(person, taiChooseRunAngle(person, 0), 80, 16384);
    if (u < 0 && someoneHolds()) u = aiPickPassReceiver(person, p->refDir, 50, 16384);
    if (u < 0) return 0;
    p->aiTargetPerson = uint32_t(u);
    return 2;
}

int aiDribbleLane(int person) {
    plThreatMapFor(person);
    const PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    aiDashFlag[s] = 0;
    uint16_t c;
    const bool across = near(p->facing, 16384, 8191) || near(p->facing, 49152, 8191);
    // Early in the plan a holder running across keeps to that side's box list. Later, or when not
    // facing across, the main list serves one who faces forward, and anyone else is led toward his
    // nearer touchline.
    if (aiPlanAge[s] < uint32_t(taiFramesToSteps(128)) && across)
        c = boxListDir(p, near(p->facing, 16384, 8191), 4, 0);
    else if (near(p->facing, p->refDir, 8191))
        c = mainListDir(p, 5, 0);
    else
        c = boxListDir(p, p->pos[2] < 0.0f, 4, 0);
    if (c == kNoDir) return 0;
    aiRunOctantDir[s] = c;
    return 1;
}

namespace {

// Side-step width toward the target's lane by the dribbling class.
uint32_t sideStepWidth(int person, const PersonRecord* p, int t) {
    // The result widens the angle at which dribbleAtTarget releases the ball. A rating of 59 gives
    // class 4 and 1792; with exactly one of the two flags set the class drops to 2 and the width
    // rises to 6144. At 32768 the later sums exceed a half turn, so direction no longer matters.
    int32_t k = (99 - rescaled(p, ABIL_D0, 30)) / 10;
    if (flagBit(p, ABIL_F28_FLAG) != flagBit(p, ABIL_F29_FLAG)) k -= 2;
    if (k < 0) k = 0;
    if (k <= 1) return p->distTo[t] < sq(3072) && laneFree(person, p->refDir, 24, sq(1024)) ? 32768 : 6144;
    if (k == 2) return 6144;
    if (k == 3) return 4096;
    if (k <= 7) return 1792;
    return 0;
}

// Steps 3 and 4: dribble toward the target and play him in.
uint16_t dribbleAtTarget(int person, PersonRecord* p, uint16_t aim, bool* done) {
    plThreatMapFor(person);
    *done = true;
    // The remainder keeps the stored number inside the person table before it is used as an index.
    const int t = int(p->aiTargetPerson % MT_PERSONS);
    const PersonRecord* m = mtPersonAt(t);
    const uint32_t w = sideStepWidth(person, p, t);
    const uint16_t toT = p->angleTo[t];
    if (p->aiPlanStep == 4 && absX(p) < 9753.0f) {
        // Step 4 aims at a point halfway to the mate in x but level with him in z: from (1000, 0)
        // with the mate at (5000, 3000) it is (3000, 3000). Too far up or down the pitch for that,
        // the step uses the direct release below.
        const float hx = (p->pos[0] + m->pos[0]) * 0.5f;
        const uint16_t a = uint16_t(mtAngleTo(p->pos[0], p->pos[2], hx, m->pos[2]));
        if (laneFree(person, a, 16, p->distTo[t]) && near(aim, a, w + 12288)) {
            aiSetPassPlan(person, uint32_t(t), 64, 0);
            return kNoDir;
        }
    } else if (near(aim, toT, w + 14336)) {
        if (!aiTryWallPass(person)) aiSetPassPlan(person, uint32_t(t), 1, 0);
        return kNoDir;
    }
    *done = false;
    if (int32_t(p->aiPlanTimer) > 0 && !laneFree(person, toT, 16, p->distTo[t])) {
        if (!oppWithin(person, 1536)) return toT;
        const uint32_t e = mtAngleDiffAbs(toT, aim);
        // The more the mate lies off the wanted angle, the wider and longer the lane asked for.
        // With e = 32 the width is 48 and the squared range 160 * 160 * 64, a distance of 1280; at
        // e = 128 they are 80 and 2048.
        const uint32_t width = (e / 48 + 3) * 16;
        const uint64_t range = uint64_t(e + 128) * (e + 128) * 64;  // up to 65536 x 64: wide
        const uint32_t r2 = range > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(range);
        if (laneFree(person, toT, width, r2)) return toT;
        if (!someoneHolds()) {
            const uint16_t b = turnToward(toT, p->angleToBall, 8192);
            if (laneFree(person, b, width, r2)) return b;
        }
        for (int32_t off : {10240, -10240}) {
            const uint16_t a = uint16_t(toT + off);
            if (laneFree(person, a, width, r2)) return a;
        }
        // Last choice: straight at the mate although no lane was free. aiPlan5 still puts this
        // direction through its risk test.
        return toT;
    }
    // The way is open or the time is up without a release. Step 0 makes the next run of the plan
    // start again at step 2 and look for a new target.
    aiSetPlanStep(person, 0);
    return plChooseEscapeDir(person);
}

}  // namespace

void aiPlan5(int person) {
    plThreatMapFor(person);
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    if (p->aiPlanStep == 0) aiSetPlanStep(person, 2);
    if (p->aiPlanStep != 3 && p->aiPlanStep != 4) {
        const int r = aiFindDribbleTarget(person);
        if (r == 1 || r == 2) {
            aiSetPlanStep(person, r == 1 ? 4 : 3);
            // Six tenths of the rating, at most 32, sets how long the target is pursued: 40 gives
            // 24 frames, while 60 would give 36 and is cut to 32.
            const int32_t f = rescaled(p, ABIL_D0, 30) * 6 / 10;
            p->aiPlanTimer = uint32_t(mtRateByte) + uint32_t(taiFramesToSteps(f < 32 ? f : 32));
        }
    }
    if (aiTryShotChain(person)) return;
    if ((aiOpenSpace || aiMoveMemory[s]) && aiDribbleSteer(person)) return;
    if (plGetFieldZone(person) == 4 && taiCrossRelease(person)) return aiSetPlan(person, PLAN_3_WING_PLAY);
    if (playCaseSet(p)) return aiSetPlan(person, PLAN_1_DRIBBLE);
    if (aiTryPassMenu(person, 0)) return;
    aiDashFlag[s] = 0;
    uint16_t d;
    if (p->aiPlanStep == 3 || p->aiPlanStep == 4) {
        bool done = false;
        d = dribbleAtTarget(person, p, aim, &done);
        if (done) return;
    } else {
        if (aiDribbleLane(person)) {
            d = aiRunOctantDir[s];
        } else {
            const uint16_t r = aiChooseDribbleDir(person);
            if (r == 1) return;
            d = r == kNoDir ? plLeastThreatDir() : aiRunOctantDir[s];
        }
        if (taiRunIsRisky(person, d)) return aiSetPlan(person, PLAN_12_ESCAPE);
        return run(person, d);
    }
    if (plGetFieldZone(person) == 4 && laneFree(person, p->refDir, 48, sq(1536)) && !oppWithin(person, 512))
        return aiSetPlan(person, PLAN_3_WING_PLAY);
    if (taiRunIsRisky(person, d)) return aiSetPlan(person, PLAN_12_ESCAPE);
    run(person, d, aiDashFlag[s]);
}

// ---- plan 6 -----------------------------------------------------------------

void aiPlan6(int person) {
    plThreatMapFor(person);
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    p->aiHeldCmd = 0;
    // Patience shrinks with the plan's age: pg grows by 6 per count up to 2048. The space a free
    // mate needs falls from 3072 to 1024, while the distance at which an opponent makes the holder
    // run grows from 1536 to 3584. Testing the age first also keeps the product from overflowing.
    const int32_t pg = aiPlanAge[s] > 341u ? 2048 : int32_t(6 * aiPlanAge[s]);
    if (p->aiPlanStep == 0) aiSetPlanStep(person, 1);
    if (p->aiPlanStep == 2) {
        if (!tryPass(person, 16384, 80, 8192)) tryPass(person, 16384, 80, 12288);
        return;
    }
    if (p->aiPlanStep != 1) return;
    if (aiSideCode[s] == 12 && aiTryPassMenu(person, 0)) return;
    const bool open = !oppWithin(person, 1536) && laneFree(person, p->refDir, 32, sq(4096)) &&
                      laneFree(person, p->refDir, 48, sq(3072));
    const uint16_t d = open ? p->refDir : kNoDir;
    // A holder already running along refDir passes this line and goes on to the pass search, so
    // the run command is only used to start or straighten the run.
    if (d != kNoDir && (p->facing != d || p->runSpeed == 0)) return run(person, d);
    // A bit set here also makes heldWord non-zero, so unless one of the passes below is set first,
    // the plan stops at the heldWord test.
    if (p->motion && p->motion->motionId == 52 && p->facing != d) p->heldWord |= kDashBit;
    const int first = plSideFirstPerson(person);
    for (int i = first + 1; i <= first + 10; i++) {
        const PersonRecord* m = mtPersonAt(i);
        if (i == person || !mtPersonIsActive(m) || mtPersonOpponentWithin(i, 3072 - pg)) continue;
        if (m->passRating >= 2 && p->distTo[i] < sq(6144)) return aiSetPassPlan(person, uint32_t(i), 1, 0);
        // The free mate i cannot be reached directly, so a go-between j is sought: close enough
        // and well rated, with a free lane on to i, and lying in roughly the same direction from
        // the holder as i.
        for (int j = first + 1; j <= first + 10; j++) {
            const PersonRecord* q = mtPersonAt(j);
            if (j == person || j == i || !mtPersonIsActive(q) || q->passRating < 2 || p->distTo[j] >= sq(6144))
                continue;
            if (!laneFree(j, q->angleTo[i], 32, q->distTo[i]) || !near(p->angleTo[j], p->angleTo[i], 12287)) continue;
            aiSetPassPlan(person, uint32_t(j), 1, 0);
            WallPassRecord[s][0] = {uint8_t(j), 1, uint8_t(i)};
            return;
        }
    }
    if (p->heldWord) return;
    if (tryPass(person, aim, 80, 8192)) return;
    if (oppWithin(person, pg + 1536)) {
        for (int limit : {0, 30}) {
            const uint16_t c = mainListDir(p, 8, limit);
            if (c != kNoDir) return run(person, c);
        }
    }
    // The list goes on from the narrower try above, and the first success ends the frame. If all
    // five fail, the plan gives no command this frame.
    static constexpr struct {
        int rating;
        uint32_t cone;
    } kTries[5] = {{80, 12288}, {50, 12288}, {50, 16384}, {80, 32768}, {50, 32768}};
    for (const auto& t : kTries)
        if (tryPass(person, aim, t.rating, t.cone)) return;
}

// ---- plan 7 -----------------------------------------------------------------

void aiPlan7(int person) {
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t r = aiChooseDribbleDir(person);
    uint16_t d;
    if (r == 0) {
        d = plAdjustDirAtLines(person, aiRunOctantDir[s]);
        if (d == kNoDir) d = p->oppGoalDir;
    } else {
        d = r == kNoDir ? p->oppGoalDir : r;
    }
    if (p->aiPlanStep == 0) {
        aiSetPlanStep(person, 1);
        p->aiPlanTimer = uint32_t(taiFramesToSteps(48));
    }
    // Copied before any change, so the switch acts on the step this frame started with even after
    // next() has moved the stored one on.
    const uint32_t step = p->aiPlanStep;
    if (step == 1 && !near(p->facing, p->refDir, 12289) && !near(d, p->refDir, 12289))
        d = turnToward(d, p->oppGoalDir, 8192);
    // Given before the step's own work, so a step that is only waiting for its timer still keeps
    // the holder moving.
    run(person, d);
    const bool timerOut = p->aiPlanTimer == 0;
    // The timer is not set again after a move step, so the rest follows quickly: 16 goes to 17
    // when it runs out, then to 240 and then to plan 1, one run of the plan each.
    const auto next = [&](uint32_t to) {
        if (timerOut) aiSetPlanStep(person, to);
    };
    switch (step) {
    case 1:
        if (!timerOut && !near(p->facing, p->refDir, 16385)) return;
        if (!someoneHolds()) return;
        if (!oppWithin(person, 1024) && laneFree(person, p->oppGoalDir, 8, sq(2048))) {
            aiSetPlanStep(person, 16);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(32));
        } else {
            aiSetPlanStep(person, mtRandom(2) ? 48 : 32);
            p->aiPlanTimer = uint32_t(taiFramesToSteps(48));
        }
        return;
    case 16:
        next(17);
        if (near(p->facing, p->refDir, 12287) && near(d, p->oppGoalDir, 12287) && standingOrRunning(p))
            aiForcedMove(person, 1);
        return;
    case 32:
        next(33);
        if (!playCaseSet(p) && standingOrRunning(p)) aiForcedMove(person, 2);
        return;
    case 33:
        if (!playCaseSet(p) && !oppWithin(person, 1024) && near(p->oppGoalDir, p->facing, 8191)) aiForcedMove(person, 15);
        aiSetPlanStep(person, 240);
        return;
    case 48:
        next(49);
        if (plFocusInOwnHalfStrict(person) && !playCaseSet(p) &&
            (absZ(p) < 7449.0f || !near(p->facing, uint32_t(touchlineDir(p)), 8192)) && standingOrRunning(p))
            aiForcedMove(person, 3);
        return;
    case 64: return next(65);
    case 80:
        next(81);
        if (p->runSpeed > 4096 && p->actionState == ACT_1_RUN) aiForcedMove(person, 5);
        return;
    case 96:
        next(97);
        aiForcedMove(person, 6);
        return;
    case 112:
        next(113);
        if (someoneHolds()) aiForcedMove(person, 7);
        return;
    case 17: case 49: case 65: case 81: case 97: case 113: return void(aiSetPlanStep(person, 240));
    case 240: return aiSetPlan(person, PLAN_1_DRIBBLE);
    default: return;
    }
}

// ---- plan 15 ----------------------------------------------------------------

namespace {

// The first opposing pair person gets to the holder first from well off the direction.
bool markerGetsThere(const PersonRecord* p, uint16_t d) {
    const int m = oppPairFirst(p);
    // Only a marker more than 135 degrees off the run direction is weighed, that is, one coming
    // from behind it.
    if (mtAngleDiff(p->angleTo[m], d) <= 24576) return false;
    const PersonRecord* o = mtPersonAt(m);
    const int32_t e14 = rescaled(p, ABIL_E14, 40);
    const double v = std::sqrt(double(o->vel[0]) * o->vel[0] + double(o->vel[1]) * o->vel[1]);
    // With e14 = 50 and a speed of 40 the reach is 40 * 25 + 49 * 25.6 = 2254.4, and any marker
    // nearer than that stops the run. The root is taken because distTo is squared.
    const double reach = v * double(e14 / 10 + 20) + double(99 - e14) * 25.6;
    return reach > std::sqrt(double(p->distTo[m]));
}

bool lastCasePerson(int r) {
    // A person number of 0 marks an empty record and must not match; others are reduced to a table
    // index before the comparison with r.
    const PlayCaseBlock* h = mtPlayCase->history;
    return (h[0].person != 0 && h[0].person % MT_PERSONS == r) || (h[1].person != 0 && h[1].person % MT_PERSONS == r);
}

// Step 1's short pass; true when one was set.
bool keepBallPass(int person, PersonRecord* p, uint16_t aim) {
    const int s = mtSideOf(p);
    const uint32_t wide = aiTurnedFlag[s] ? 16384 : 12288;
    const struct {
        uint16_t dir;
        uint32_t cone;
    } tries[3] = {{aim, 8192}, {aim, wide}, {p->refDir, 12288}};
    for (const auto& t : tries) {
        const int r = aiPickPassReceiver(person, t.dir, 80, t.cone);
        // While the lock timer runs, a mate named in the last two play-case records is passed
        // over. The search then moves on to the next direction, not to the next mate in the same
        // cone.
        if (r < 0 || (PassLockTimer[s] && lastCasePerson(r))) continue;
        aiSetPassPlan(person, uint32_t(r), 1, 0);
        p->aiTargetPerson = uint32_t(r);
        aiPassChain++;
        return true;
    }
    return false;
}

}  // namespace

void aiPlan15(int person) {
    plThreatMapFor(person);
    PersonRecord* p = mtPersonAt(person);
    const int s = mtSideOf(p);
    const uint16_t aim = taiChooseRunAngle(person, 0);
    // The first frame either escapes, passes under pressure or starts a run and the lock timer;
    // the chain logic below begins with the next run of the plan.
    if (p->aiPlanStep == 0) {
        if (aiHolderLevel < 3 ? plFocusOwnBeyond8729(person) != 0 : taiRunIsRisky(person, p->oppGoalDir) != 0)
            return aiSetPlan(person, PLAN_12_ESCAPE);
        const bool pressed = oppWithin(person, 1536);
        if (pressed && near(p->refDir, p->facing, 12287) && tryPass(person, p->facing, 80, 12288)) return;
        if (pressed && std::fabs(p->pos[0] - TeamLines[s].rearLine2) < 1536.0f && near(p->refDir, p->facing, 12287))
            return aiSetPlan(person, PLAN_12_ESCAPE);
        uint8_t blocked = 0;
        uint16_t d = plFreeDirAround(person, p->oppGoalDir, &blocked);
        if (d == kNoDir || blocked) d = p->facing;
        aiSetPlanStep(person, 1);
        PassLockTimer[s] = uint8_t(taiFramesToSteps(16));
        if (!oppWithin(person, 1024) && laneFree(person, p->facing, 56, sq(1536))) d = p->facing;
        return run(person, d);
    }
    if (aiBackPassCheck(person, 1)) return void(aiSetPlanWithStep(person, PLAN_12_ESCAPE, 2));
    const int32_t c14 = rescaled(p, ABIL_C14, 40);
    // The distance that counts as pressure shrinks with the rating: c14 = 99 gives 1280, c14 = 50
    // gives 1267 + 1280 = 2547. Without pressure a short pass needs someoneHolds and either a
    // chain under 3 or the turned flag.
    if (aiBallIsPlayable() && ((someoneHolds() && (aiPassChain < 3 || aiTurnedFlag[s])) ||
                               oppWithin(person, (99 - c14) * 2560 / 99 + 1280))) {
        if (keepBallPass(person, p, aim)) return;
        if (mtBackLineTest(person)) return aiSetPlan(person, PLAN_12_ESCAPE);
    }
    uint16_t d = plFreeDirFromList(person, 1, 8, 0);
    if (d == kNoDir) {
        uint8_t blocked = 0;
        d = plFreeDirAround(person, p->oppGoalDir, &blocked);
        if (blocked || d == kNoDir) return aiSetPlan(person, PLAN_12_ESCAPE);
    }
    const SideTacticsRecord& t = SideTactics[p->team & 1];
    // n is how long the pass chain may grow before the ball should go forward. A styleB of 7 gives
    // 3, the draws may make it 2, and side codes 1 and 15 come last so that their 0 overrides
    // both. The draws are repeated every frame, so n can change during one spell on the ball.
    int n = t.styleB / 2;
    if (mtRandom(60) < aiInstructionValue(person, 1) || mtRandom(100) < t.styleA) n = 2;
    if (aiSideCode[s] == 1 || aiSideCode[s] == 15) n = 0;
    if (aiPassChain > n) {
        if (n == 0 && aiFindForwardReceiver(person)) return aiSetPlan(person, PLAN_14_FORWARD_BALL);
        if (tryPass(person, p->refDir, 80, 12288)) return;
        if (aiFindForwardReceiver(person)) return aiSetPlan(person, PLAN_14_FORWARD_BALL);
    }
    if (mtCountOppNearPerson(person, 2048) >= 2) {
        if (tryPass(person, p->facing, 80, 12288)) return;
        if (tryPass(person, turnToward(p->facing, p->refDir, 8192), 50, 12288)) return;
    }
    // The forward ball is also chosen by chance before the chain is full: an instruction value of
    // 20 and e14 of 50 set the bar at 40 + 5 = 45 against a draw from 150.
    if (aiFindForwardReceiver(person) &&
        mtRandom(150) < 2 * aiInstructionValue(person, 1) + rescaled(p, ABIL_E14, 40) / 10)
        return aiSetPlan(person, PLAN_14_FORWARD_BALL);
    if (aiTurnBlockedCheck(person, d) || taiRunIsRisky(person, d)) return aiSetPlan(person, PLAN_12_ESCAPE);
    if (markerGetsThere(p, d)) return aiSetPlan(person, PLAN_12_ESCAPE);
    run(person, d);
}
